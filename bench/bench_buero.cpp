// The office's figures and follow-ups on a store of many years: the business figures and the follow-up list,
// with the offers, expenses and appointments lists beside them. Each runs many times; prints the fastest
// and the median run, in milliseconds.

#include "GrosserBestand.h"
#include "Repo.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int laeufe = 25;

struct Messung
{
    QString name;
    std::function<qsizetype()> lauf;
};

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
    const QList<Messung> messungen = {
        {u"gfStatistik()"_s, [&] { return qsizetype(repo.gfStatistik().kundenAnzahl); }},
        {u"wiedervorlagen()"_s, [&] { return repo.wiedervorlagen().size(); }},
        {u"angeboteListe()"_s, [&] { return repo.angeboteListe().size(); }},
        {u"angebotPostenJeAngebot()"_s, [&] { return qsizetype(repo.angebotPostenJeAngebot().size()); }},
        {u"ausgabenListe()"_s, [&] { return repo.ausgabenListe().size(); }},
        {u"ausgabenListe(100000)"_s, [&] { return repo.ausgabenListe(100000).size(); }},
        {u"termine()"_s, [&] { return repo.termine().size(); }},
    };
    for (const Messung &m : messungen) {
        QList<double> zeiten;
        qsizetype zeilen = 0;
        for (int i = 0; i < laeufe; ++i) {
            QElapsedTimer t;
            t.start();
            zeilen = m.lauf();
            zeiten << t.nsecsElapsed() / 1e6;
        }
        std::sort(zeiten.begin(), zeiten.end());
        aus << u"  "_s << m.name.leftJustified(24) << u"result %1"_s.arg(zeilen, 6)
            << u"   min %1 ms"_s.arg(zeiten.first(), 7, 'f', 2) << u"   median %1 ms"_s.arg(zeiten[zeiten.size() / 2], 7, 'f', 2)
            << Qt::endl;
    }
    return 0;
}
