// Site costs: the consumables used on a site and the hours booked to it.

#include "Repo.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

BaustellenKosten Repo::baustellenKosten(qint64 baustelleId)
{
    BaustellenKosten k;
    k.material = materialVerbrauch(baustelleId);
    k.stunden = stundenJeMitarbeiter(baustelleId);
    return k;
}

// Only parts marked as consumables are listed, summed per part; HAVING m > 0 drops a part whose
// bookings net to zero or less, e.g. 10 delivered and 10 taken back.
QList<MaterialPosten> Repo::materialVerbrauch(qint64 baustelleId)
{
    // Consumption bookings only record that the delivered units were used up: counting them too would
    // make a closed site's material vanish.
    QList<MaterialPosten> liste = Sql::liste<MaterialPosten>(
        _d(),
        u"SELECT t.*, SUM(CASE WHEN bu.verbrauch = 0 THEN bu.menge ELSE 0 END) AS m "
        u"FROM buchungen bu JOIN teile t ON t.id = bu.teil_id "
        u"WHERE bu.baustelle_id = ? AND t.verbrauch = 1 GROUP BY t.id HAVING m > 0"_s,
        {baustelleId});
    sortiereNachTeil(liste);
    return liste;
}

QList<StundenSumme> Repo::stundenJeMitarbeiter(qint64 baustelleId)
{
    // Each employee's hours on the site are summed to one row, ordered by name with the deutsch
    // collation.
    return Sql::liste<StundenSumme>(
        _d(),
        u"SELECT m.*, SUM(s.stunden) AS summe FROM stunden s JOIN mitarbeiter m ON m.id = s.mitarbeiter_id "
        u"WHERE s.baustelle_id = ? GROUP BY m.id ORDER BY m.name COLLATE deutsch"_s,
        {baustelleId});
}

double Repo::ausgabenBaustelle(qint64 baustelleId)
{
    // COALESCE gives 0 rather than NULL when the site has no expenses.
    return Sql::wert(_d(), u"SELECT COALESCE(SUM(betrag), 0) FROM ausgaben WHERE baustelle_id = ?"_s, {baustelleId})
        .toDouble();
}

std::optional<std::pair<QDate, QDate>> Repo::leistungszeitraum(qint64 baustelleId)
{
    // SUBSTR keeps the day part of each datum; ISO text compares in date order, so MIN and MAX are
    // the first and last day over hours, bookings and acceptances.
    QSqlQuery q = Sql::ausfuehren(_d(),
                                  u"SELECT MIN(tag), MAX(tag) FROM ("
                                  u"SELECT SUBSTR(datum, 1, 10) AS tag FROM stunden WHERE baustelle_id = ? "
                                  u"UNION ALL SELECT SUBSTR(datum, 1, 10) FROM buchungen WHERE baustelle_id = ? "
                                  u"UNION ALL SELECT SUBSTR(datum, 1, 10) FROM abnahmen WHERE baustelle_id = ?)"_s,
                                  {baustelleId, baustelleId, baustelleId});
    if (!q.next())
        return std::nullopt;
    const QDate von = QDate::fromString(q.value(0).toString(), Qt::ISODate);
    const QDate bis = QDate::fromString(q.value(1).toString(), Qt::ISODate);
    // An aggregate without GROUP BY returns one row even with no matches; its NULLs give invalid
    // dates, so a site with no entries ends here with no period.
    if (!von.isValid() || !bis.isValid())
        return std::nullopt;
    return std::pair{von, bis};
}
