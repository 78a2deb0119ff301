// The office's figures and follow-ups on a store of many years: the business figures and the follow-up list,
// with the offers, expenses and appointments lists beside them, each beside the engine's own time for the
// same statements on the same file in the same run.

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
    TestUmgebung u;
    u.oeffneRepo();

    QElapsedTimer uhr;
    uhr.start();
    const GrosserBestand::Groesse g;
    GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
    aus << u"%1 sites, %2 customers, %3 parts, %4 bookings, %5 hour entries, %6 reports, %7 offers with %8 items, "
           u"%9 expenses, %10 appointments, %11 acceptances; filled in %12 s"_s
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
    vergleiche(aus, roh,
               {
                   {u"gfStatistik()"_s, [&] { return qsizetype(repo.gfStatistik().kundenAnzahl); }},
                   {u"wiedervorlagen()"_s, [&] { return repo.wiedervorlagen().size(); }},
                   {u"angeboteListe()"_s, [&] { return repo.angeboteListe().size(); }},
                   {u"angebotPostenJeAngebot()"_s, [&] { return qsizetype(repo.angebotPostenJeAngebot().size()); }},
                   {u"ausgabenListe()"_s, [&] { return repo.ausgabenListe().size(); }},
                   {u"ausgabenListe(100000)"_s, [&] { return repo.ausgabenListe(100000).size(); }},
                   {u"termine()"_s, [&] { return repo.termine().size(); }},
               },
               laeufe);
    return 0;
}
