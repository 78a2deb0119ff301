// Stock bookings: moving units between the warehouse and the sites, and what stands where.

#include "Repo.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

// Writes one signed row into the booking ledger. A site's stock of a part is the sum of its rows'
// menge, so a negative menge books units back. verbrauch is stored as 0 or 1. The callers open the
// transaction and send the notice.
void Repo::_fuegeBuchungEin(const QSqlDatabase &db, qint64 baustelleId, qint64 teilId, int menge,
                            const QString &notiz, const QString &datum, bool verbrauch)
{
    Sql::ausfuehren(db,
                    u"INSERT INTO buchungen (teil_id, baustelle_id, menge, notiz, datum, verbrauch) "
                    u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {teilId, baustelleId, menge, notiz, datum, verbrauch ? 1 : 0});
}

void Repo::buche(qint64 baustelleId, qint64 teilId, int menge)
{
    // A zero quantity would add a row that changes no sum, so nothing is written and no notice
    // goes out.
    if (menge == 0)
        return;
    // A single insert needs no explicit transaction here.
    _fuegeBuchungEin(_d(), baustelleId, teilId, menge, u""_s, _jetzt(), false);
    _benachrichtige();
}

void Repo::bucheMehrere(qint64 baustelleId, const QList<std::pair<qint64, int>> &mengen)
{
    const QSqlDatabase db = _d();
    {
        // Either every row of the list lands or none does. The notice goes out once, after the
        // commit.
        Transaktion t(db, Transaktion::Art::Sofort);
        // Zero entries are skipped as in buche. Each row reads the clock on its own, so times
        // within one batch can differ slightly.
        for (const auto &[teilId, menge] : mengen)
            if (menge != 0)
                _fuegeBuchungEin(db, baustelleId, teilId, menge, u""_s, _jetzt(), false);
        t.commit();
    }
    _benachrichtige();
}

void Repo::alleZurueckbuchen(qint64 baustelleId)
{
    const QSqlDatabase db = _d();
    {
        // Read inside the transaction, so no booking slips in between reading and booking back.
        Transaktion t(db, Transaktion::Art::Sofort);
        // For every part still on the site, this books the negative of its sum, which brings the
        // site's sum to zero. For example, 6 units on site give a row of -6.
        for (const BaustellenTeil &bt : teileAufBaustelle(baustelleId))
            _fuegeBuchungEin(db, baustelleId, *bt.teil.id, -bt.menge, u""_s, _jetzt(), false);
        t.commit();
    }
    _benachrichtige();
}

QList<BaustellenTeil> Repo::teileAufBaustelle(qint64 baustelleId)
{
    // HAVING drops parts whose bookings cancel out, so a part booked back in full no longer
    // appears. A negative sum still appears.
    QList<BaustellenTeil> liste = Sql::liste<BaustellenTeil>(
        _d(),
        u"SELECT t.*, SUM(bu.menge) AS menge FROM buchungen bu JOIN teile t ON t.id = bu.teil_id "
        u"WHERE bu.baustelle_id = ? GROUP BY t.id HAVING SUM(bu.menge) <> 0"_s,
        {baustelleId});
    // The order comes from sortiereNachTeil, not from the query.
    sortiereNachTeil(liste);
    return liste;
}

QList<TeilOrt> Repo::teilAufBaustellen(qint64 teilId)
{
    // This is the current sum per site for one part. Sites where it is zero are left out, and the
    // rest are ordered by name.
    return Sql::liste<TeilOrt>(_d(),
                               u"SELECT ba.id, ba.name, ba.status, SUM(bu.menge) AS menge FROM buchungen bu "
                               u"JOIN baustellen ba ON ba.id = bu.baustelle_id WHERE bu.teil_id = ? "
                               u"GROUP BY ba.id HAVING SUM(bu.menge) <> 0 ORDER BY ba.name"_s,
                               {teilId});
}

QList<Buchung> Repo::buchungen(std::optional<qint64> baustelleId, std::optional<qint64> teilId)
{
    // Each given filter adds one condition and one bound value in matching order. With neither
    // given, the query covers all bookings.
    QStringList bedingungen;
    QVariantList args;
    if (teilId) {
        bedingungen << u"bu.teil_id = ?"_s;
        args << *teilId;
    }
    if (baustelleId) {
        bedingungen << u"bu.baustelle_id = ?"_s;
        args << *baustelleId;
    }
    QString sql = u"SELECT bu.*, t.kuerzel AS t_kuerzel, t.name AS t_name, ba.name AS ba_name FROM buchungen bu "
                  u"JOIN teile t ON t.id = bu.teil_id JOIN baustellen ba ON ba.id = bu.baustelle_id"_s;
    if (!bedingungen.isEmpty())
        sql += u" WHERE "_s + bedingungen.join(u" AND "_s);
    // Newest first, with id breaking ties between equal dates. At most 30 rows come back.
    sql += u" ORDER BY bu.datum DESC, bu.id DESC LIMIT 30"_s;
    return Sql::liste<Buchung>(_d(), sql, args);
}
