#include "Nummern.h"

#include "Sql.h"

#include <QRegularExpression>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Nummern {

namespace {

const QString schluesselAnfang = u"hoechste_nummer_"_s;

QString schluessel(const QString &praefix) { return schluesselAnfang + praefix.chopped(1); }

qint64 gemerkt(const QSqlDatabase &db, const QString &praefix)
{
    return Sql::wert(db, u"SELECT wert FROM einstellungen WHERE schluessel = ?"_s, {schluessel(praefix)})
        .toString()
        .toLongLong();
}

// The series ("RE-2026-") and the number in it.
std::optional<std::pair<QString, qint64>> serie(const QString &nummer)
{
    static const QRegularExpression muster(uR"(^((?:RE|AN)-\d{4}-)(\d{1,18})$)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = muster.match(nummer.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{m.captured(1).toUpper(), m.captured(2).toLongLong()};
}

void setze(const QSqlDatabase &db, const QString &praefix, qint64 n)
{
    Sql::ausfuehren(db, u"INSERT OR REPLACE INTO einstellungen (schluessel, wert) VALUES (?, ?)"_s,
                    {schluessel(praefix), QString::number(n)});
}

} // namespace

QString naechste(const QSqlDatabase &db, const QString &tabelle, const QString &praefix)
{
    // The numbers beginning with the prefix, as a range of the number index: only the year's rows are read,
    // not every one.
    const qint64 gespeichert = Sql::wert(db,
                                         u"SELECT COALESCE(MAX(CAST(SUBSTR(nummer, ?) AS INTEGER)), 0) FROM "_s +
                                             tabelle + u" WHERE nummer >= ? AND nummer < ?"_s,
                                         {praefix.size() + 1, praefix, Sql::praefixEnde(praefix)})
                                   .toLongLong();
    return praefix + QString::number(std::max(gespeichert, gemerkt(db, praefix)) + 1).rightJustified(3, u'0');
}

void merke(const QSqlDatabase &db, const QString &nummer)
{
    const auto s = serie(nummer);
    if (s && s->second > gemerkt(db, s->first))
        setze(db, s->first, s->second);
}

void gibZurueck(const QSqlDatabase &db, const QString &nummer)
{
    const auto s = serie(nummer);
    if (s && s->second == gemerkt(db, s->first))
        setze(db, s->first, s->second - 1);
}

QMap<QString, qint64> hoechste(const QSqlDatabase &db)
{
    QMap<QString, qint64> h;
    const auto hebe = [&h](const QString &praefix, qint64 n) {
        qint64 &wert = h[praefix];
        wert = std::max(wert, n);
    };
    Sql::Leser gemerkte(db, u"SELECT schluessel, wert FROM einstellungen WHERE schluessel >= ? AND schluessel < ?"_s,
                        {schluesselAnfang, Sql::praefixEnde(schluesselAnfang)});
    while (gemerkte.next())
        hebe(gemerkte.wert(0).toString().mid(schluesselAnfang.size()) + u'-',
             gemerkte.wert(1).toString().toLongLong());
    for (const QString &tabelle : {u"berichte"_s, u"angebote"_s}) {
        Sql::Leser l(db, u"SELECT nummer FROM "_s + tabelle + u" WHERE nummer <> ''"_s);
        while (l.next())
            if (const auto s = serie(l.wert(0).toString()))
                hebe(s->first, s->second);
    }
    return h;
}

void uebernimm(const QSqlDatabase &db, const QMap<QString, qint64> &hoechste)
{
    for (auto it = hoechste.cbegin(); it != hoechste.cend(); ++it)
        if (it.value() > gemerkt(db, it.key()))
            setze(db, it.key(), it.value());
}

} // namespace Nummern
