// The office tab's lists on a store of many years, offscreen: the offers tab with all its offers and the
// expenses tab with its sums and newest entries, each shown from scratch and reloaded after a change.
// Prints the fastest and the median run in milliseconds, with the machine's load beside them.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_buero_tabs

#include "Angewendet.h"
#include "AngeboteTab.h"
#include "AusgabenTab.h"
#include "GrosserBestand.h"
#include "Oberflaeche.h"
#include "RechnungenTab.h"
#include "Repo.h"
#include "TermineTab.h"
#include "TestUmgebung.h"
#include "ZeilenListe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int laeufe = 9;

QString last()
{
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : u"?"_s;
}

struct Ergebnis
{
    double zeigen;
    double neuLaden;
    int zeilen;
};

template <typename Tab>
Ergebnis miss()
{
    QElapsedTimer t;
    t.start();
    Tab tab;
    tab.resize(412, 860);
    tab.show();
    bisAngewendet(tab.builder(), &tab);
    const double zeigen = t.nsecsElapsed() / 1e6;

    t.restart();
    // A change anywhere in the store reloads the list.
    emit Repo::i().geaendert();
    bisAngewendet(tab.builder(), &tab);
    return {zeigen, t.nsecsElapsed() / 1e6, tab.liste()->modell()->rowCount()};
}

double median(QList<double> w)
{
    std::sort(w.begin(), w.end());
    return w[w.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream aus(stdout);
    TestUmgebung u;
    u.oeffneRepo();
    richteOberflaecheEin();
    const GrosserBestand::Groesse g;
    GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
    aus << u"%1 offers, %2 expenses, %3 reports, %4 appointments; load %5"_s.arg(g.angebote)
               .arg(g.ausgaben)
               .arg(g.berichte)
               .arg(g.termine)
               .arg(last())
        << Qt::endl;

    const QList<std::pair<QString, std::function<Ergebnis()>>> tabs = {
        {u"Angebote"_s, &miss<AngeboteTab>},
        {u"Ausgaben"_s, &miss<AusgabenTab>},
        {u"Rechnungen"_s, &miss<RechnungenTab>},
        {u"Termine"_s, &miss<TermineTab>},
    };
    for (const auto &[name, lauf] : tabs) {
        QList<double> zeigen, neu;
        int zeilen = 0;
        for (int i = 0; i < laeufe; ++i) {
            const Ergebnis e = lauf();
            zeigen << e.zeigen;
            neu << e.neuLaden;
            zeilen = e.zeilen;
        }
        aus << u"  %1 %2 rows   show min %3 ms median %4 ms   reload min %5 ms median %6 ms   load %7"_s
                   .arg(name.leftJustified(11))
                   .arg(zeilen, 6)
                   .arg(*std::min_element(zeigen.cbegin(), zeigen.cend()), 7, 'f', 1)
                   .arg(median(zeigen), 7, 'f', 1)
                   .arg(*std::min_element(neu.cbegin(), neu.cend()), 7, 'f', 1)
                   .arg(median(neu), 7, 'f', 1)
                   .arg(last())
            << Qt::endl;
    }
    return 0;
}
