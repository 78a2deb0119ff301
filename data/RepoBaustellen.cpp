// Sites: the site list with its figures, saving, the status, closing a site and deleting it.

#include "Repo.h"

#include "Fehler.h"
#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kopfSql = u"SELECT ba.*, k.name AS kunde_name, "_s;
// What a card of the list shows; notes and creation time stay unread, a list's status is that of its query.
const QString zeilenKopfSql = u"SELECT ba.id, ba.name, ba.adresse, ba.kunde_id, k.name AS kunde_name, "_s;
// Each figure is summed from its table's index for the sites read only.
const QString zahlenSql =
    u"(SELECT COALESCE(SUM(menge), 0) FROM buchungen WHERE baustelle_id = ba.id) AS teile, "
    u"(SELECT COALESCE(SUM(stunden), 0) FROM stunden WHERE baustelle_id = ba.id) AS std, "
    u"(SELECT COALESCE(SUM(betrag), 0) FROM berichte WHERE baustelle_id = ba.id "
    u"AND typ IN ('rechnung', 'abschlag') AND status = 'offen') AS offen "_s;
const QString ohneZahlenSql = u"0 AS teile, 0 AS std, 0 AS offen "_s;
const QString vonSql = u"FROM baustellen ba LEFT JOIN kunden k ON k.id = ba.kunde_id "_s;
const QString statusSql = u"WHERE ba.status = ? ORDER BY ba.created_at DESC, ba.id DESC"_s;

// Ids bound one by one: beyond this many a statement of its own, under every SQLite's limit of values.
constexpr qsizetype idsJeAbfrage = 500;

} // namespace

QList<BaustelleInfo> Repo::baustellenListe(bool aktiv)
{
    return Sql::liste<BaustelleInfo>(_d(), kopfSql + zahlenSql + vonSql + statusSql,
                                     {aktiv ? u"aktiv"_s : u"abgeschlossen"_s});
}

QList<BaustelleInfo> Repo::baustellenOhneZahlen(bool aktiv)
{
    const QString status = aktiv ? u"aktiv"_s : u"abgeschlossen"_s;
    QList<BaustelleInfo> liste =
        Sql::liste<BaustelleInfo>(_d(), zeilenKopfSql + ohneZahlenSql + vonSql + statusSql, {status});
    for (BaustelleInfo &b : liste)
        b.baustelle.status = status;
    return liste;
}

QList<BaustelleInfo> Repo::baustellenMitZahlen(const QList<qint64> &ids)
{
    QList<BaustelleInfo> ergebnis;
    ergebnis.reserve(ids.size());
    for (qsizetype ab = 0; ab < ids.size(); ab += idsJeAbfrage) {
        const qsizetype n = qMin(idsJeAbfrage, ids.size() - ab);
        QString platzhalter = u"?"_s;
        QVariantList werte{ids[ab]};
        for (qsizetype i = 1; i < n; ++i) {
            platzhalter += u",?"_s;
            werte << ids[ab + i];
        }
        ergebnis << Sql::liste<BaustelleInfo>(_d(), zeilenKopfSql + u"ba.status, "_s + zahlenSql + vonSql
                                                       + u"WHERE ba.id IN ("_s + platzhalter + u")"_s,
                                              werte);
    }
    return ergebnis;
}

std::optional<BaustelleInfo> Repo::baustelleInfo(qint64 id)
{
    return Sql::eins<BaustelleInfo>(
        _d(),
        u"SELECT ba.*, k.name AS kunde_name, "
        u"(SELECT COALESCE(SUM(menge), 0) FROM buchungen WHERE baustelle_id = ba.id) AS teile "
        u"FROM baustellen ba LEFT JOIN kunden k ON k.id = ba.kunde_id WHERE ba.id = ?"_s,
        {id});
}

qint64 Repo::speichereBaustelle(const Baustelle &baustelle)
{
    QVariantMap zeile = baustelle.toMap();
    if (!baustelle.id)
        zeile.insert(u"created_at"_s, _jetzt());
    const qint64 id = _speichereZeile(u"baustellen"_s, zeile, baustelle.id);
    _benachrichtige();
    return id;
}

void Repo::setzeBaustellenStatus(qint64 id, const QString &status)
{
    _aktualisiere(u"baustellen"_s, {{u"status"_s, status}}, id);
    _benachrichtige();
}

void Repo::baustelleAbschliessen(qint64 id)
{
    const QSqlDatabase db = _d();
    {
        // The parts are read inside the transaction: a booking made in between cannot escape the closing.
        Transaktion t(db, Transaktion::Art::Sofort);
        const QString jetzt = _jetzt();
        for (const BaustellenTeil &bt : teileAufBaustelle(id)) {
            if (bt.menge == 0)
                continue;
            const qint64 teilId = *bt.teil.id;
            if (bt.teil.verbrauch) {
                _fuegeBuchungEin(db, id, teilId, -bt.menge, u"Verbraucht (Baustelle abgeschlossen)"_s, jetzt, true);
                Sql::ausfuehren(db, u"UPDATE teile SET bestand = MAX(0, bestand - ?) WHERE id = ?"_s,
                                {bt.menge, teilId});
            } else {
                _fuegeBuchungEin(db, id, teilId, -bt.menge, u"Baustelle abgeschlossen"_s, jetzt, false);
            }
        }
        _aktualisiere(db, u"baustellen"_s, {{u"status"_s, u"abgeschlossen"_s}}, id);
        t.commit();
    }
    _benachrichtige();
}

void Repo::loescheBaustelle(qint64 id)
{
    const QSqlDatabase db = _d();
    QStringList bilder;
    {
        // The names are read with the deletion, so exactly the images of the rows that cascade away go.
        Transaktion t(db, Transaktion::Art::Sofort);
        for (const QVariantMap &z : Sql::zeilen(db,
                                                u"SELECT datei AS bild FROM baustellen_fotos WHERE baustelle_id = ? "
                                                u"UNION ALL SELECT unterschrift_datei FROM abnahmen "
                                                u"WHERE baustelle_id = ?"_s,
                                                {id, id}))
            bilder << z.value(u"bild"_s).toString();
        _loescheZeile(u"baustellen"_s, id);
        t.commit();
    }
    _loescheBilderDanach(bilder);
    _benachrichtige();
}

void Repo::_loescheBilderDanach(const QStringList &namen)
{
    for (const QString &name : namen) {
        try {
            _loescheBild(name);
        } catch (const Fehler &) {
        }
    }
}
