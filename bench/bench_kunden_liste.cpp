// The customer tab on a store of many years (500 customers, 2,000 sites): opening the tab, typing a
// search letter and the reload after a write, each until the list is applied and painted.
// Prints the fastest and the median run of each, in milliseconds.

#include "Angewendet.h"
#include "GrosserBestand.h"
#include "KundenScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "TestUmgebung.h"
#include "SuchFeld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTextStream>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each measurement is repeated this many times, so the median is the element at index 7.
constexpr int laeufe = 15;

// One printed row: the run times in milliseconds and the list's row count from the last run.
struct Messung
{
    QString name;
    QList<double> zeiten;
    qsizetype zeilen = 0;
};

void ausgabe(QTextStream &aus, Messung &m)
{
    // Sorting in place makes first() the fastest run and the middle element the median.
    std::sort(m.zeiten.begin(), m.zeiten.end());
    aus << u"  "_s << m.name.leftJustified(40) << u"rows %1"_s.arg(m.zeilen, 5)
        << u"   min %1 ms"_s.arg(m.zeiten.first(), 7, 'f', 2) << u"   median %1 ms"_s.arg(m.zeiten[m.zeiten.size() / 2], 7, 'f', 2)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream aus(stdout);
    TestUmgebung u;
    u.oeffneRepo();
    richteOberflaecheEin();
    const GrosserBestand::Groesse g;
    QElapsedTimer uhr;
    uhr.start();
    GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
    aus << u"%1 customers, %2 sites, %3 reports; filled in %4 s"_s.arg(g.kunden).arg(g.baustellen).arg(g.berichte)
               .arg(uhr.elapsed() / 1000.0, 0, 'f', 1)
        << Qt::endl;

    // Each run builds a new window and tab, so construction and the first load are inside the
    // time.
    Messung oeffnen{u"opening the tab"_s};
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        Navigation nav;
        nav.resize(1280, 860);
        auto *tab = new KundenScreen;
        nav.push(tab);
        nav.show();
        // The clock stops once bisAngewendet returns for the tab's data loader.
        bisAngewendet(tab->findChild<RepoBuilderBasis *>(), &nav);
        oeffnen.zeiten << t.nsecsElapsed() / 1e6;
        oeffnen.zeilen = tab->findChild<QListView *>()->model()->rowCount();
    }

    Navigation nav;
    nav.resize(1280, 860);
    auto *tab = new KundenScreen;
    nav.push(tab);
    nav.show();
    auto *daten = tab->findChild<RepoBuilderBasis *>();
    bisAngewendet(daten, &nav);
    // The search field is used through QLineEdit. A tab without one aborts the benchmark.
    QLineEdit *suche = tab->findChild<SuchFeld *>();
    if (!suche)
        qFatal("the customer tab has no search field");
    auto *liste = tab->findChild<QListView *>();

    Messung buchstabe{u"a search letter (\"1\", then none again)"_s};
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        // Each run types "1" and then clears the field again, waiting a second time, so every run
        // starts from the unfiltered list. That second wait is outside the timing.
        suche->setText(u"1"_s);
        bisAngewendet(daten, &nav);
        buchstabe.zeiten << t.nsecsElapsed() / 1e6;
        buchstabe.zeilen = liste->model()->rowCount();
        suche->clear();
        bisAngewendet(daten, &nav);
    }

    Messung schreiben{u"a customer saved, with the reload"_s};
    Messung nurNeuLaden{u"of that, the reload alone"_s};
    // The same customer is saved in every run, with different notes each time, so each save writes
    // a changed value.
    Kunde k = Repo::i().kunden().first();
    for (int i = 0; i < laeufe; ++i) {
        k.notizen = u"Notiz %1"_s.arg(i);
        QElapsedTimer t;
        t.start();
        Repo::i().speichereKunde(k);
        // The write's time is taken apart here. The reload alone is the total minus this value.
        const qint64 geschrieben = t.nsecsElapsed();
        bisAngewendet(daten, &nav);
        schreiben.zeiten << t.nsecsElapsed() / 1e6;
        nurNeuLaden.zeiten << (t.nsecsElapsed() - geschrieben) / 1e6;
        schreiben.zeilen = nurNeuLaden.zeilen = liste->model()->rowCount();
    }

    aus << u"customer tab, window 1280 × 860, "_s << laeufe << u" runs each:"_s << Qt::endl;
    for (Messung *m : {&oeffnen, &buchstabe, &schreiben, &nurNeuLaden})
        ausgabe(aus, *m);
    return 0;
}
