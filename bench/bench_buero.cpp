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
                   },
                   laeufe);
    }
    return 0;
}
