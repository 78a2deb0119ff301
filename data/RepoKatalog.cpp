// The standard catalogue: written into a new database, topped up by upgrades and on request.

#include "Katalog.h"
#include "Repo.h"

#include "Fehler.h"
#include "Sql.h"

#include <QSet>
#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

namespace {

// Nine placeholders in the same order as the nine values that zeile returns and the nine column
// lists that _katalogAuffuellen binds; bestand is always inserted as 0, so catalogue parts start
// with no stock.
const QString einfuegenSql = u"INSERT INTO teile (kuerzel, name, kategorie, beschreibung, bestand, created_at, "
                             u"verbrauch, einheit, preis_ek, preis_vk) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"_s;

QVariantList zeile(const SeedTeil &s, const QString &jetzt)
{
    // A null description is bound as an empty string because the column is NOT NULL, and an
    // explicit NULL would break that rule instead of taking the default; the bool verbrauch is
    // stored as 1 or 0.
    return {s.kuerzel, s.name, s.kategorie, s.beschreibung.isNull() ? QString(u""_s) : s.beschreibung, jetzt,
            s.verbrauch ? 1 : 0, s.einheit, s.preis_ek, s.preis_vk};
}

// The codes are upper-cased so that "ab" and "AB" count as one, as the kuerzel column's UNIQUE
// COLLATE NOCASE would also treat them.
QSet<QString> gespeicherteKuerzel(const QSqlDatabase &db)
{
    QSet<QString> codes;
    QSqlQuery q = Sql::ausfuehren(db, u"SELECT kuerzel FROM teile"_s);
    while (q.next())
        codes.insert(q.value(0).toString().toUpper());
    return codes;
}

// The catalogue rows whose code (upper-cased) is not yet taken, in catalogue order.
QList<const SeedTeil *> fehlende(QSet<QString> codes)
{
    QList<const SeedTeil *> neu;
    for (const SeedTeil &s : standardKatalog()) {
        const QString code = s.kuerzel.toUpper();
        if (codes.contains(code))
            continue;
        // codes is a copy, so adding each chosen code also skips repeats inside the catalogue
        // itself: with "ab" and then "AB" in it, only "ab" is inserted and the unique column is
        // not hit.
        codes.insert(code);
        neu.append(&s);
    }
    return neu;
}

} // namespace

void Repo::_katalogAuffuellen(const QSqlDatabase &db, bool neu)
{
    // A new database has an empty teile table, so the stored codes are not read.
    const QList<const SeedTeil *> rows = fehlende(neu ? QSet<QString>() : gespeicherteKuerzel(db));
    if (rows.isEmpty())
        return;
    // One batch: column-wise value lists bound once.
    QList<QVariantList> spalten(9);
    // One timestamp is used for the whole batch.
    const QString jetzt = _jetzt();
    for (const SeedTeil *s : rows) {
        const QVariantList z = zeile(*s, jetzt);
        for (int i = 0; i < z.size(); ++i)
            spalten[i].append(z[i]);
    }
    QSqlQuery q(db);
    if (!q.prepare(einfuegenSql))
        throw Fehler(Sql::fehlerText(q.lastError()));
    for (const QVariantList &s : std::as_const(spalten))
        q.addBindValue(s);
    if (!q.execBatch())
        throw Fehler(Sql::fehlerText(q.lastError()));
}

int Repo::seedNachruesten()
{
    const QSqlDatabase db = _d();
    int anzahl = 0;
    // Unlike the batch, each missing row is inserted on its own with a fresh _jetzt(); the views
    // are notified only when at least one row was added.
    for (const SeedTeil *s : fehlende(gespeicherteKuerzel(db))) {
        Sql::ausfuehren(db, einfuegenSql, zeile(*s, _jetzt()));
        ++anzahl;
    }
    if (anzahl > 0)
        _benachrichtige();
    return anzahl;
}

int Repo::leereKatalog()
{
    // Only parts with no stock that no booking refers to are removed; the views are notified even
    // when nothing was deleted.
    const QSqlQuery q = Sql::ausfuehren(
        _d(), u"DELETE FROM teile WHERE bestand = 0 AND id NOT IN (SELECT DISTINCT teil_id FROM buchungen)"_s);
    const int anzahl = q.numRowsAffected();
    _benachrichtige();
    return anzahl;
}
