// The statistics screen and the business overview on a store of many years, at the sizes named on the
// command line ("1 4 16"; 1 when none): opening the screen (also with the stock list kept, as the stock tab
// leaves it), its reload after a write (the figures, every open receivable and the re-order list), and
// making the PDF, whose receivables table runs over many pages: its reading, layout and writing, the pages
// per second, and the memory the process holds before, at the peak and after the document is gone. Then
// the document as the screen makes it: from the figures it shows, written in the worker while the event
// loop runs (its longest pause, as a 10 ms timer sees it), and the memory once it is written. Prints the
// fastest and the median run, in milliseconds.

#include "Angewendet.h"
#include "BestandKopie.h"
#include "Dokumentauftrag.h"
#include "GfBericht.h"
#include "GrosserBestand.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Prozess.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "StatistikScreen.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QFile>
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

QList<double> oeffne()
{
    QList<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        Navigation nav;
        nav.resize(412, 900);
        auto *s = new StatistikScreen;
        nav.push(s);
        nav.show();
        bisAngewendet(s->findChild<RepoBuilderBasis *>(), &nav);
        zeiten << t.nsecsElapsed() / 1e6;
    }
    return zeiten;
}

void bildschirm(QTextStream &aus)
{
    const QList<double> oeffnen = oeffne();
    // As in the program, whose stock tab has read the whole list: the stock's figures come from it.
    Repo::i().teileMitBestand();
    const QList<double> oeffnenMitListe = oeffne();
    // The rest without it, as always measured.
    BestandKopie::store().verwirf();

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
        Repo::i().forderungen(true);
        offen << t.nsecsElapsed() / 1e6;
        t.restart();
        Repo::i().nachbestellen();
        kurz << t.nsecsElapsed() / 1e6;
    }
    aus << u"statistics screen, window 412 × 900:"_s << Qt::endl;
    ausgabe(aus, u"opening the screen"_s, oeffnen);
    ausgabe(aus, u"opening it, the stock list kept"_s, oeffnenMitListe);
    ausgabe(aus, u"a setting written, with the reload"_s, neuLaden);
    ausgabe(aus, u"  of the load: gfStatistik()"_s, zahlen);
    ausgabe(aus, u"  of the load: forderungen(true)"_s, offen);
    ausgabe(aus, u"  of the load: nachbestellen()"_s, kurz);
}

void dokument(QTextStream &aus, int runden)
{
    QList<double> lesen, setzen, schreiben, ganz;
    int seiten = 0;
    const double vorher = Prozess::speicherMb("VmRSS:");
    double spitze = 0;
    for (int i = 0; i < runden; ++i) {
        Prozess::spitzeZuruecksetzen();
        QElapsedTimer t;
        t.start();
        const GfBerichtDaten daten = ladeGfBerichtDaten();
        lesen << t.nsecsElapsed() / 1e6;
        QElapsedTimer teil;
        teil.start();
        auto datei = setzeGfBericht(daten, ladeDokumentbild());
        setzen << teil.nsecsElapsed() / 1e6;
        teil.restart();
        seiten = datei->seiten();
        datei->bytes();
        datei.reset();
        schreiben << teil.nsecsElapsed() / 1e6;
        ganz << t.nsecsElapsed() / 1e6;
        spitze = std::max(spitze, Prozess::speicherMb("VmHWM:"));
    }
    const double nachher = Prozess::speicherMb("VmRSS:");
    aus << u"business overview PDF, %1 pages (load %2):"_s.arg(seiten).arg(Prozess::last()) << Qt::endl;
    ausgabe(aus, u"reading from the store"_s, lesen);
    ausgabe(aus, u"layout"_s, setzen);
    ausgabe(aus, u"drawing and serialising"_s, schreiben);
    ausgabe(aus, u"together"_s, ganz);
    std::sort(ganz.begin(), ganz.end());
    aus << u"  %1 pages per second; memory %2 MB before, peak %3 MB, %4 MB after the document is gone"_s
               .arg(seiten / (ganz[ganz.size() / 2] / 1000), 0, 'f', 0)
               .arg(vorher, 0, 'f', 0)
               .arg(spitze, 0, 'f', 0)
               .arg(nachher, 0, 'f', 0)
        << Qt::endl;
}

// As the screen makes it: the figures it shows, the document written in the worker.
void imHintergrund(QTextStream &aus, const StatistikDaten &gezeigt, int runden)
{
    QList<double> start, ganz, pausen;
    double nachher = 0;
    for (int i = 0; i < runden; ++i) {
        double laengste = 0;
        QElapsedTimer seitTakt;
        QTimer takt;
        takt.setInterval(10);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            laengste = std::max(laengste, seitTakt.nsecsElapsed() / 1e6);
            seitTakt.restart();
        });
        QElapsedTimer uhr;
        uhr.start();
        seitTakt.start();
        takt.start();
        GfBerichtDaten d;
        d.firma = Repo::i().firma();
        d.zahlen = gezeigt.zahlen;
        d.forderungen = gezeigt.forderungen;
        d.nachbestellen = gezeigt.nachbestellen;
        d.stand = QDateTime::currentDateTime();
        QFutureWatcher<PdfDokument> beobachter;
        beobachter.setFuture(::imHintergrund(gfBerichtsauftrag(std::move(d))));
        start << uhr.nsecsElapsed() / 1e6;
        QEventLoop warten;
        QObject::connect(&beobachter, &QFutureWatcherBase::finished, &warten, &QEventLoop::quit);
        if (!beobachter.isFinished())
            warten.exec();
        ganz << uhr.nsecsElapsed() / 1e6;
        takt.stop();
        pausen << std::max(laengste, seitTakt.nsecsElapsed() / 1e6);
        beobachter.result();
        nachher = Prozess::speicherMb("VmRSS:");
    }
    aus << u"as the screen makes it, from the figures it shows (load %1):"_s.arg(Prozess::last()) << Qt::endl;
    ausgabe(aus, u"on the user-interface thread until it runs"_s, start);
    ausgabe(aus, u"until the document is written"_s, ganz);
    ausgabe(aus, u"longest pause of the event loop meanwhile"_s, pausen);
    aus << u"  memory once it is written: %1 MB"_s.arg(nachher, 0, 'f', 0) << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream aus(stdout);
    for (const int faktor : GrosserBestand::faktoren(app.arguments())) {
        TestUmgebung u;
        u.oeffneRepo();
        richteOberflaecheEin();
        const GrosserBestand::Groesse g = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
        // What the screen loads, read here in one go.
        StatistikDaten d;
        d.zahlen = Repo::i().gfStatistik();
        d.forderungen = Repo::i().forderungen(true);
        d.nachbestellen = Repo::i().nachbestellen();
        aus << u"At %1×: %2 reports (%3 open), %4 parts (%5 to re-order), %6 hour entries"_s.arg(faktor)
                   .arg(g.berichte)
                   .arg(d.forderungen.size())
                   .arg(g.teile)
                   .arg(d.nachbestellen.size())
                   .arg(g.stunden)
            << Qt::endl;
        bildschirm(aus);
        dokument(aus, faktor >= 16 ? 3 : 5);
        imHintergrund(aus, d, faktor >= 16 ? 3 : 5);
    }
    return 0;
}
