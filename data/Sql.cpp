#include "Sql.h"

#include "Fehler.h"

#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace Sql {

QString fehlerText(const QSqlError &fehler)
{
    const QString db = fehler.databaseText();
    return db.isEmpty() ? fehler.text() : db;
}

QSqlQuery ausfuehren(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Fehler(fehlerText(q.lastError()));
    for (const QVariant &a : args) {
        // A null QString is an empty text here; only an invalid QVariant means NULL.
        if (a.typeId() == QMetaType::QString && a.toString().isNull())
            q.addBindValue(QString(u""_s));
        else
            q.addBindValue(a);
    }
    if (!q.exec())
        throw Fehler(fehlerText(q.lastError()));
    return q;
}

QVariantMap zeileAus(const QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QVariantMap m;
    for (int i = 0; i < rec.count(); ++i)
        m.insert(rec.fieldName(i), rec.value(i));
    return m;
}

Leser::Leser(QSqlQuery q) : m_q(std::move(q))
{
    const QSqlRecord rec = m_q.record();
    for (int i = 0; i < rec.count(); ++i) {
        m_namen << rec.fieldName(i);
        m_index.insert(rec.fieldName(i), i);
    }
    m_werte.resize(rec.count());
}

bool Leser::next()
{
    if (m_q.next()) {
        for (int i = 0; i < m_werte.size(); ++i)
            m_werte[i] = m_q.value(i);
        return true;
    }
    if (m_q.lastError().isValid())
        throw Fehler(fehlerText(m_q.lastError()));
    return false;
}

QVariantMap Leser::karte() const
{
    QVariantMap m;
    for (int i = 0; i < m_namen.size(); ++i)
        m.insert(m_namen[i], m_werte[i]);
    return m;
}

QList<QVariantMap> zeilen(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    Leser l(ausfuehren(db, sql, args));
    QList<QVariantMap> ergebnis;
    while (l.next())
        ergebnis.append(l.karte());
    return ergebnis;
}

std::optional<QVariantMap> zeile(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    QSqlQuery q = ausfuehren(db, sql, args);
    if (q.next())
        return zeileAus(q);
    if (q.lastError().isValid())
        throw Fehler(fehlerText(q.lastError()));
    return std::nullopt;
}

QVariant wert(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    QSqlQuery q = ausfuehren(db, sql, args);
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        throw Fehler(fehlerText(q.lastError()));
    return {};
}

qint64 einfuegen(const QSqlDatabase &db, const QString &tabelle, const QVariantMap &werte)
{
    QStringList spalten;
    QStringList platzhalter;
    QVariantList args;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        if (it.key() == u"id"_s && it.value().isNull())
            continue;
        spalten << it.key();
        platzhalter << u"?"_s;
        args << it.value();
    }
    const QString sql = u"INSERT INTO "_s + tabelle + u" ("_s + spalten.join(u", "_s) + u") VALUES ("_s
                        + platzhalter.join(u", "_s) + u")"_s;
    const QSqlQuery q = ausfuehren(db, sql, args);
    return q.lastInsertId().toLongLong();
}

int geaendert(const QSqlQuery &q)
{
    return q.numRowsAffected();
}

std::optional<qint64> optId(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<QString> optText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toString();
}

} // namespace Sql

Transaktion::Transaktion(const QSqlDatabase &db, Art art) : m_db(db)
{
    const QString begin = art == Art::Exklusiv ? u"BEGIN EXCLUSIVE"_s
                          : art == Art::Sofort ? u"BEGIN IMMEDIATE"_s
                                               : u"BEGIN"_s;
    Sql::ausfuehren(m_db, begin);
    m_offen = true;
}

Transaktion::~Transaktion()
{
    if (!m_offen)
        return;
    QSqlQuery q(m_db);
    q.exec(u"ROLLBACK"_s);
}

void Transaktion::commit()
{
    Sql::ausfuehren(m_db, u"COMMIT"_s);
    m_offen = false;
}
