// The statistics screen and the business overview on a store of many years: opening the screen, its
// reload after a write (the figures, every open receivable and the re-order list), and making the PDF,
// whose receivables table runs over many pages. Prints the fastest and the median run, in milliseconds.

#include "Angewendet.h"
#include "GfBericht.h"
#include "GrosserBestand.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "StatistikScreen.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int laeufe = 11;

void ausgabe(QTextStream &aus, const QString &name, QList<double> zeiten)
{
    std::sort(zeiten.begin(), zeiten.end());
    aus << u"  "_s << name.leftJustified(44) << u"min %1 ms"_s.arg(zeiten.first(), 8, 'f', 2)
        << u"   median %1 ms"_s.arg(zeiten[zeiten.size() / 2], 8, 'f', 2) << Qt::endl;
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
    GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
    aus << u"%1 reports (%2 open), %3 parts (%4 to re-order), %5 hour entries"_s.arg(g.berichte)
               .arg(Repo::i().forderungen(true).size())
               .arg(g.teile)
               .arg(Repo::i().nachbestellen().size())
               .arg(g.stunden)
        << Qt::endl;

    QList<double> oeffnen;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        Navigation nav;
        nav.resize(412, 900);
        auto *s = new StatistikScreen;
        nav.push(s);
        nav.show();
        bisAngewendet(s->findChild<RepoBuilderBasis *>(), &nav);
        oeffnen << t.nsecsElapsed() / 1e6;
    }

    Navigation nav;
    nav.resize(412, 900);
    auto *s = new StatistikScreen;
    nav.push(s);
    nav.show();
    auto *daten = s->findChild<RepoBuilderBasis *>();
    bisAngewendet(daten, &nav);
    QList<double> neuLaden;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        Repo::i().setzeEinstellung(u"bench"_s, QString::number(i));
        bisAngewendet(daten, &nav);
        neuLaden << t.nsecsElapsed() / 1e6;
    }

    // The screen's three loads on their own.
    QList<double> zahlen, offen, kurz;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        Repo::i().gfStatistik();
        zahlen << t.nsecsElapsed() / 1e6;
        t.restart();
        Repo::i().forderungen(true, StatistikScreen::listenLaenge);
        offen << t.nsecsElapsed() / 1e6;
        t.restart();
        Repo::i().nachbestellen();
        kurz << t.nsecsElapsed() / 1e6;
    }

    QList<double> pdf;
    int seiten = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const GfBerichtDaten daten = ladeGfBerichtDaten();
        const auto datei = setzeGfBericht(daten, ladeDokumentbild());
        seiten = datei->seiten();
        datei->bytes();
        pdf << t.nsecsElapsed() / 1e6;
    }

    aus << u"statistics screen, window 412 × 900:"_s << Qt::endl;
    ausgabe(aus, u"opening the screen"_s, oeffnen);
    ausgabe(aus, u"a setting written, with the reload"_s, neuLaden);
    ausgabe(aus, u"  of the load: gfStatistik()"_s, zahlen);
    ausgabe(aus, u"  of the load: forderungen(true, 8)"_s, offen);
    ausgabe(aus, u"  of the load: nachbestellen()"_s, kurz);
    ausgabe(aus, u"business overview PDF (%1 pages)"_s.arg(seiten), pdf);
    return 0;
}
