// The three CSV exports, written to the temporary folder.

#include "Repo.h"

#include "Csv.h"
#include "Datei.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Sql.h"

#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file appears under its name only once it is complete; a file of the same name is replaced.
QString schreibeDatei(const QString &name, const std::function<void(QIODevice &)> &schreibe)
{
    const QString pfad = Plattform::pfad(Plattform::tempPfad(), name);
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Fehler(u"Die CSV-Datei konnte nicht angelegt werden: "_s + Datei::fehlerText(datei));
    schreibe(datei);
    if (!Datei::fertig(datei))
        throw Fehler(u"Die CSV-Datei konnte nicht geschrieben werden: "_s + Datei::fehlerText(datei));
    return pfad;
}

// The parts on every site, active sites first, each group newest first: one query for all sites' parts
// instead of one per site.
QList<Csv::BaustellenBestand> teileJeBaustelle(const QSqlDatabase &db)
{
    QHash<qint64, QList<BaustellenTeil>> jeBaustelle;
    Sql::Leser teile(db, u"SELECT bu.baustelle_id AS bu_baustelle, t.*, SUM(bu.menge) AS menge "
                                     u"FROM buchungen bu JOIN teile t ON t.id = bu.teil_id "
                                     u"GROUP BY bu.baustelle_id, t.id HAVING SUM(bu.menge) <> 0"_s);
    const Sql::Stellen stellen(teile, BaustellenTeil::spalten());
    // A NOT NULL integer column of the query's own.
    const int baustelle = teile.stelle(u"bu_baustelle"_s);
    while (teile.next())
        jeBaustelle[teile.ganzzahl(baustelle)].append(BaustellenTeil::lies(teile, stellen));

    QList<Csv::BaustellenBestand> liste;
    Sql::Leser baustellen(db, u"SELECT id, name FROM baustellen "
                                          u"WHERE status IN ('aktiv', 'abgeschlossen') "
                                          u"ORDER BY status = 'aktiv' DESC, created_at DESC, id DESC"_s);
    while (baustellen.next()) {
        auto it = jeBaustelle.find(baustellen.ganzzahl(0));
        if (it == jeBaustelle.end())
            continue;
        sortiereNachTeil(*it);
        liste.append({baustellen.wert(1).toString(), std::move(*it)});
    }
    return liste;
}

} // namespace

QString Repo::erstelleAusgabenCsv()
{
    QList<AusgabeInfo> zeilen = ausgabenListe(100000);
    std::reverse(zeilen.begin(), zeilen.end());
    return schreibeDatei(u"korvi_ausgaben_"_s + _stempel() + u".csv"_s,
                         [&](QIODevice &ziel) { Csv::schreibeAusgaben(ziel, zeilen); });
}

QString Repo::erstelleRechnungsjournalCsv()
{
    QList<BerichtInfo> zeilen = forderungen();
    std::reverse(zeilen.begin(), zeilen.end());
    return schreibeDatei(u"korvi_rechnungsjournal_"_s + _stempel() + u".csv"_s,
                         [&](QIODevice &ziel) { Csv::schreibeRechnungsjournal(ziel, zeilen); });
}

QString Repo::erstelleCsv()
{
    const QList<TeilMitBestand> teile = teileMitBestand();
    const QList<Csv::BaustellenBestand> baustellen = teileJeBaustelle(_d());
    return schreibeDatei(u"korvi_lagerliste_"_s + _stempel() + u".csv"_s,
                         [&](QIODevice &ziel) { Csv::schreibeLagerliste(ziel, teile, baustellen); });
}
