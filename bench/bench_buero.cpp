// The office's figures and follow-ups on a store of many years: the business figures and the follow-up list,
// with the offers, expenses and appointments lists beside them, each beside the engine's own time for the
// same statements on the same file in the same run; at each size the command line names as a factor of it.

#include "GrosserBestand.h"
#include "Repo.h"
#include "RohSql.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int laeufe = 25;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    for (const int faktor : GrosserBestand::faktoren(app.arguments())) {
        TestUmgebung u;
        u.oeffneRepo();

        QElapsedTimer uhr;
        uhr.start();
        const GrosserBestand::Groesse g = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
        aus << u"At %1× the large store: %2 sites, %3 customers, %4 parts, %5 bookings, %6 hour entries, "
               u"%7 reports, %8 offers with %9 items, %10 expenses, %11 appointments, %12 acceptances; "
               u"filled in %13 s"_s
                   .arg(faktor)
                   .arg(g.baustellen)
                   .arg(g.kunden)
                   .arg(g.teile)
                   .arg(g.buchungen)
                   .arg(g.stunden)
                   .arg(g.berichte)
                   .arg(g.angebote)
                   .arg(g.angebotPosten)
                   .arg(g.ausgaben)
                   .arg(g.termine)
                   .arg(g.abnahmen)
                   .arg(uhr.elapsed() / 1000.0, 0, 'f', 1)
            << Qt::endl;

        Repo &repo = Repo::i();
        RohSql roh(u.dokumente() + u"/korvi.db"_s);
        // Where the 2000th row of each paged list stands, for a page further down.
        WiedervorlagenStelle nachVorlagen;
        repo.wiedervorlagen(2000, nachVorlagen);
        const QList<AngebotInfo> angebote = repo.angeboteListe(2000);
        const std::pair nachAngeboten(angebote.last().angebot.datum, *angebote.last().angebot.id);
        QList<qint64> seitenAngebote;
        for (const AngebotInfo &a : angebote.mid(0, 200))
            seitenAngebote << *a.angebot.id;
        const QList<BerichtInfo> forderungen = repo.forderungen(false, 2000);
        const std::pair nachForderungen(forderungen.last().bericht.datum, *forderungen.last().bericht.id);
        vergleiche(aus, roh,
                   {
                       {u"gfStatistik()"_s, [&] { return qsizetype(repo.gfStatistik().kundenAnzahl); }},
                       {u"wiedervorlagen()"_s, [&] { return repo.wiedervorlagen().size(); }},
                       {u"angeboteListe()"_s, [&] { return repo.angeboteListe().size(); }},
                       {u"angebotMengenUndPreise()"_s,
                        [&] { return repo.angebotMengenUndPreise().posten.size(); }},
                       {u"ausgabenListe()"_s, [&] { return repo.ausgabenListe().size(); }},
                       {u"ausgabenListe(100000)"_s, [&] { return repo.ausgabenListe(100000).size(); }},
                       {u"termine()"_s, [&] { return repo.termine().size(); }},
                       // What the office tab reads first, a page of each of its lists, and a page further on.
                       {u"wiedervorlagen(200)"_s,
                        [&] {
                            WiedervorlagenStelle ab;
                            return repo.wiedervorlagen(200, ab).size();
                        }},
                       {u"wiedervorlagen(200) from the 2000th"_s,
                        [&] {
                            WiedervorlagenStelle ab = nachVorlagen;
                            return repo.wiedervorlagen(200, ab).size();
                        }},
                       {u"angeboteListe(200)"_s, [&] { return repo.angeboteListe(200).size(); }},
                       {u"angeboteListe(200) from the 2000th"_s,
                        [&] { return repo.angeboteListe(200, nachAngeboten).size(); }},
                       {u"angebotMengenUndPreise(200 offers)"_s,
                        [&] { return repo.angebotMengenUndPreise(seitenAngebote).posten.size(); }},
                       {u"forderungen(false, 200)"_s, [&] { return repo.forderungen(false, 200).size(); }},
                       {u"forderungen(true, 200)"_s, [&] { return repo.forderungen(true, 200).size(); }},
                       {u"forderungen(false, 200) from the 2000th"_s,
                        [&] { return repo.forderungen(false, 200, nachForderungen).size(); }},
                       {u"termine(10)"_s, [&] { return repo.termine(10).size(); }},
                   },
                   laeufe);
    }
    return 0;
}
