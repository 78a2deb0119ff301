// The warehouse tab on a store of many years, offscreen: how long until the screen is painted after
// showing the tab, after typing a first search letter and after a booking elsewhere; how long one
// scroll step takes to paint; the same for the booking screen's list. Prints the median and the
// slowest of several runs in milliseconds, as wall time and as the UI thread's processor time (the
// latter says what the code costs when other programs load the machine). At each size the command line
// names as a factor of the large store.

#include "GrosserBestand.h"
#include "LagerModell.h"
#include "LagerScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "RohSql.h"
#include "SuchFeld.h"
#include "TeileBuchenScreen.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Seven runs per row, so the median is the element at index 3 and the maximum is the last one.
constexpr int runden = 7;

// CLOCK_THREAD_CPUTIME_ID counts only the calling thread's processor time, so waiting and work on
// other threads do not show in it.
double prozessorMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Zeit
{
    double wand = 0;
    double prozessor = 0;
};

// Notes when a widget is painted.
class Maler : public QObject
{
public:
    // The filter only records paint events. Returning false lets the widget still handle every
    // event itself.
    explicit Maler(QWidget *w) { w->installEventFilter(this); }
    bool gemalt = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            gemalt = true;
        return false;
    }
};

// Runs `ausloesen` and the event loop until `fertig` holds and `ziel` has been painted after that:
// the time until the new state is on screen.
Zeit bisGemalt(QWidget *ziel, const std::function<void()> &ausloesen, const std::function<bool()> &fertig)
{
    // The filter lives only as long as this call.
    Maler maler(ziel);
    QElapsedTimer uhr;
    uhr.start();
    const double p0 = prozessorMs();
    ausloesen();
    bool bereit = false;
    while (!(bereit && maler.gemalt)) {
        // fertig is checked before each round of events. The first time it holds, any paint seen
        // so far is discarded, so only a paint of the new state ends the wait.
        if (!bereit && fertig()) {
            bereit = true;
            maler.gemalt = false;
        }
        QCoreApplication::processEvents();
        // After 20 s without that paint, the benchmark aborts instead of hanging.
        if (uhr.elapsed() > 20000)
            qFatal("not painted");
    }
    return {uhr.nsecsElapsed() / 1e6, prozessorMs() - p0};
}

// Empties a search field and waits for the list of everything, when there was a search.
void leere(SuchFeld *feld, RepoBuilderBasis *daten);

// Waits until a data loader has applied a result started after now.
std::function<bool()> angewendet(RepoBuilderBasis *b)
{
    // The counter is shared with the connected slot, so the returned check keeps working after
    // this function returns.
    auto zaehler = std::make_shared<int>(0);
    // Only signals emitted after this connect raise the counter, so an earlier result does not
    // count.
    QObject::connect(b, &RepoBuilderBasis::angewendet, b, [zaehler] { ++*zaehler; });
    return [zaehler] { return *zaehler > 0; };
}

void leere(SuchFeld *feld, RepoBuilderBasis *daten)
{
    // An empty field is left alone and nothing is waited for.
    if (feld->text().isEmpty())
        return;
    auto leer = angewendet(daten);
    feld->clear();
    while (!leer())
        QCoreApplication::processEvents();
    // One more round of events after the result is applied, so work queued by that result is not
    // billed to the next measurement.
    QCoreApplication::processEvents();
}

struct Reihe
{
    QString name;
    QList<Zeit> zeiten;
    QString anmerkung;
};

void drucke(QTextStream &aus, Reihe &r)
{
    QList<double> wand, cpu;
    for (const Zeit &z : std::as_const(r.zeiten)) {
        wand << z.wand;
        cpu << z.prozessor;
    }
    std::sort(wand.begin(), wand.end());
    std::sort(cpu.begin(), cpu.end());
    // Prints the median and maximum wall time, and only the median processor time.
    aus << u"  %1  median %2 ms  max %3 ms   (UI thread processor: median %4 ms)  %5"_s
               .arg(r.name.leftJustified(46))
               .arg(wand[wand.size() / 2], 6, 'f', 1)
               .arg(wand.last(), 6, 'f', 1)
               .arg(cpu[cpu.size() / 2], 6, 'f', 1)
               .arg(r.anmerkung)
        << Qt::endl;
}

// The memory the program holds now and the most it has held, as the system counts it.
QString speicher()
{
    // Reads the Linux process status file. When it cannot be opened, the text is "?".
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return u"?"_s;
    QString jetzt, hoechstens;
    for (const QByteArray &zeile : f.readAll().split('\n')) {
        // "VmRSS:" and "VmHWM:" are both six characters long, so mid(6) leaves just the value with
        // its unit.
        const QString wert = QString::fromLatin1(zeile.mid(6)).trimmed();
        if (zeile.startsWith("VmRSS:"))
            jetzt = wert;
        else if (zeile.startsWith("VmHWM:"))
            hoechstens = wert;
    }
    return u"%1 (at most %2)"_s.arg(jetzt, hoechstens);
}

// Times a direct call with no event loop, for the store's reads and writes.
template <typename F>
Zeit messeDirekt(F f)
{
    QElapsedTimer uhr;
    uhr.start();
    const double p0 = prozessorMs();
    f();
    return {uhr.nsecsElapsed() / 1e6, prozessorMs() - p0};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream aus(stdout);
    // One full round of measurements for each factor named on the command line, each on a newly
    // filled store.
    for (const int faktor : GrosserBestand::faktoren(app.arguments())) {
        TestUmgebung umgebung;
        umgebung.oeffneRepo();
        richteOberflaecheEin();
        const GrosserBestand::Groesse groesse = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(umgebung.dokumente() + u"/korvi.db"_s, groesse);
        Repo &repo = Repo::i();
        // Every booking in this round goes to the first site this list returns.
        const qint64 baustelle = *repo.baustellenListe(true).first().baustelle.id;
        const int teile = int(repo.teileMitBestand().size());
        // Parts beyond the generated count are counted as catalogue parts.
        aus << u"At %1× the large store: %2 parts (%3 of them catalogue), %4 bookings, %5 sites"_s.arg(faktor)
                   .arg(teile).arg(teile - groesse.teile)
                   .arg(groesse.buchungen).arg(groesse.baustellen)
            << Qt::endl;

        Reihe lesen{u"store: teileMitBestand() unfiltered"_s};
        Reihe stats{u"store: stats()"_s};
        for (int i = 0; i < runden; ++i) {
            lesen.zeiten << messeDirekt([&] { repo.teileMitBestand(); });
            stats.zeiten << messeDirekt([&] { repo.stats(); });
        }
        aus << u"The store's part of it:"_s << Qt::endl;
        drucke(aus, lesen);
        drucke(aus, stats);

        for (const auto &[breite, name] : {std::pair(412, u"phone 412 × 860"_s), std::pair(1280, u"desktop 1280 × 860"_s)}) {
            aus << u"Stock list, "_s << name << u":"_s << Qt::endl;
            Navigation fenster;
            fenster.resize(breite, 860);
            // A plain widget is the bottom page beneath every pushed screen. It is popped last, by
            // the second of the two pops at the end.
            fenster.push(new QWidget);
            fenster.show();
            QCoreApplication::processEvents();

            Reihe zeigen{u"showing the tab"_s};
            LagerScreen *lager = nullptr;
            for (int i = 0; i < runden; ++i) {
                // From the second run on, the previous screen is popped. Its deferred deletion is
                // flushed here, outside the timing.
                if (lager)
                    fenster.pop();
                // Outside exec() the event loop deletes nothing by itself.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
                // fertig starts as never true. The trigger replaces it once the screen exists. The
                // check lambda captures it by reference, so bisGemalt sees the replacement.
                std::function<bool()> fertig = [] { return false; };
                QWidget *viewport = nullptr;
                zeigen.zeiten << bisGemalt(
                    &fenster,
                    [&] {
                        lager = new LagerScreen;
                        fertig = angewendet(lager->daten());
                        viewport = lager->liste()->viewport();
                        fenster.push(lager);
                    },
                    [&] { return fertig() && viewport->isVisible(); });
            }
            drucke(aus, zeigen);

            // The screen from the last run stays pushed and is used for the search, booking,
            // scroll and new-part rows.
            QListView *liste = lager->liste();
            QWidget *viewport = liste->viewport();
            for (const auto &[buchstabe, art] :
                 {std::pair(u"v"_s, u"few matches"_s), std::pair(u"1"_s, u"many matches"_s),
                  std::pair(u"g"_s, u"matches every generated part"_s)}) {
                Reihe tippen{u"typing \"%1\" into the empty search"_s.arg(buchstabe)};
                qsizetype treffer = 0;
                for (int i = 0; i < runden; ++i) {
                    // Every run types into an empty search, because the previous run's letter is
                    // cleared first.
                    leere(lager->suchFeld(), lager->daten());
                    auto fertig = angewendet(lager->daten());
                    tippen.zeiten << bisGemalt(viewport, [&] { QTest::keyClicks(lager->suchFeld(), buchstabe); }, fertig);
                    // The match count is taken after the last run, for the row's note.
                    treffer = lager->modell()->daten().teile.anzahl();
                }
                tippen.anmerkung = u"%1 parts, %2"_s.arg(treffer).arg(art);
                drucke(aus, tippen);
            }
            leere(lager->suchFeld(), lager->daten());

            // A booking elsewhere while the list is scrolled half-way.
            liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum() / 2);
            QCoreApplication::processEvents();
            // The position is remembered so the rows below can tell whether the reloads kept it.
            const int platz = liste->verticalScrollBar()->value();
            Reihe buchen{u"reload after a booking (write included)"_s};
            Reihe schreiben{u"  of which the booking's write"_s};
            // The part shown at viewport point (1, 200) of the half-scrolled list is booked in
            // every run.
            const qint64 teil = *lager->modell()->teil(liste->indexAt(QPoint(1, 200)).row()).teil.id;
            for (int i = 0; i < runden; ++i) {
                auto fertig = angewendet(lager->daten());
                buchen.zeiten << bisGemalt(
                    viewport, [&] { schreiben.zeiten << messeDirekt([&] { repo.buche(baustelle, teil, 1); }); }, fertig);
            }
            buchen.anmerkung = liste->verticalScrollBar()->value() == platz ? u"place kept"_s : u"PLACE LOST"_s;
            drucke(aus, buchen);
            drucke(aus, schreiben);

            // Scrolling: one wheel notch at a time, painted after each.
            Reihe rollen{u"one scroll step of 120 px, painted"_s};
            // fertig is always true, so each step waits only for one paint after the scroll bar
            // moves by 120.
            for (int i = 0; i < 60; ++i) {
                rollen.zeiten << bisGemalt(
                    viewport, [&] { liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->value() + 120); },
                    [] { return true; });
            }
            drucke(aus, rollen);

            Reihe neuAufbau{u"reload after a new part (rows rebuilt)"_s};
            for (int i = 0; i < 3; ++i) {
                auto fertig = angewendet(lager->daten());
                neuAufbau.zeiten << bisGemalt(viewport, [&] {
                    Teil t;
                    // The code holds the width and the run, so the new parts differ across both
                    // windows and all three runs.
                    t.kuerzel = u"BENCH %1 %2"_s.arg(breite).arg(i);
                    t.name = u"Messteil"_s;
                    t.kategorie = u"rahmen"_s;
                    repo.speichereTeil(t);
                }, fertig);
            }
            drucke(aus, neuAufbau);

            aus << u"Booking screen, "_s << name << u":"_s << Qt::endl;
            Reihe oeffnen{u"opening it"_s};
            TeileBuchenScreen *buchenSeite = nullptr;
            // The same pattern as for the stock list, with the booking screen opened for the
            // chosen site.
            for (int i = 0; i < runden; ++i) {
                if (buchenSeite)
                    fenster.pop();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
                std::function<bool()> fertig = [] { return false; };
                QWidget *vp = nullptr;
                oeffnen.zeiten << bisGemalt(
                    &fenster,
                    [&] {
                        buchenSeite = new TeileBuchenScreen(baustelle, u"Baustelle 0"_s);
                        fertig = angewendet(buchenSeite->daten());
                        vp = buchenSeite->liste()->viewport();
                        fenster.push(buchenSeite);
                    },
                    [&] { return fertig() && vp->isVisible(); });
            }
            drucke(aus, oeffnen);
            Reihe suchen{u"typing \"1\" into the empty search"_s};
            for (int i = 0; i < runden; ++i) {
                // As in the stock list, every run types "1" into an empty search.
                leere(buchenSeite->suchFeld(), buchenSeite->daten());
                auto fertig = angewendet(buchenSeite->daten());
                suchen.zeiten << bisGemalt(buchenSeite->liste()->viewport(),
                                           [&] { QTest::keyClicks(buchenSeite->suchFeld(), u"1"_s); }, fertig);
            }
            drucke(aus, suchen);
            // Pops the booking screen and then the placeholder. Flushing the deferred deletions
            // destroys both before the next window is built.
            fenster.pop();
            fenster.pop();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Memory is printed once per factor, after both window sizes.
        aus << u"Memory held: "_s << speicher() << u"; load average: "_s << last() << Qt::endl;
    }
    aus << u"goal: showing, typing and the reload each under 100 ms until painted"_s << Qt::endl;
    return 0;
}
