// The application as a user meets it, on the large store at the sizes the command line names (1 4 16 by
// default): every step is a real press and release (or key) given to the window system's input of the
// started program (a wheel notch, which Qt 6.4 lets no one put there, goes where Qt would pass it on),
// and is timed from that input to the end of the last repaint of any of its windows before the program
// falls quiet (no repaint, no data view loading, no worker busy for a while). The start is timed from
// the process start to its first painted frame. Five tries, each a new process on the same store;
// prints the median and the longest try of each step, and the memory the program holds.
//
// bench_bedienung [--ordner DIR] [factor]...   DIR keeps the generated stores for the next run.
// The program runs itself as the started program: bench_bedienung --lauf <documents folder>; with
// BENCH_PROTOKOLL set, that one writes every repaint with its time since the input to stderr, and each
// step's input and last repaint on the monotonic clock (as perf record -k CLOCK_MONOTONIC stamps).

#include "AngebotDetailScreen.h"
#include "AngeboteTab.h"
#include "BaustelleDetailScreen.h"
#include "BaustellenScreen.h"
#include "BueroScreen.h"
#include "BueroTabLeiste.h"
#include "EchteEingabe.h"
#include "ErstesBild.h"
#include "GrosserBestand.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "KundeDetailScreen.h"
#include "KundenScreen.h"
#include "LagerModell.h"
#include "LagerScreen.h"
#include "MitarbeiterDetailScreen.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "NavEintrag.h"
#include "Plattform.h"
#include "Prozess.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "RohSql.h"
#include "Snackbar.h"
#include "Start.h"
#include "StartMarker.h"
#include "StatistikScreen.h"
#include "SuchFeld.h"
#include "TeilDetailScreen.h"
#include "BuchenDelegate.h"
#include "BuchenModell.h"
#include "TeileBuchenScreen.h"
#include "TestUmgebung.h"
#include "ZeilenListe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <QMap>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QToolButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int versuche = 5;
// The program counts as quiet after this long without a repaint while nothing loads.
constexpr int ruheMs = 600;
constexpr int grenzeMs = 120000;

// ---- The started program ----------------------------------------------------------------------------

// Notes the end of every repaint: a widget's paint, a window's exposure or its update request (which
// paints the dirty widgets and puts the frame on screen).
class MessAnwendung : public QApplication
{
public:
    using QApplication::QApplication;

    QElapsedTimer uhr;
    qint64 letztesBild = 0;  // ns on uhr
    qint64 erstesBildNachEingabe = 0;
    qint64 eingabe = 0;
    bool gemalt = false;
    // The window whose first frame counts: the start's backup may show a window of its own before it.
    QWidget *fenster = nullptr;
    const bool protokoll = qEnvironmentVariableIsSet("BENCH_PROTOKOLL");
    std::function<void()> beimErstenBild;

    // The dialogs and sheets shown so far, so that finding one never walks every widget.
    QList<QPointer<QDialog>> dialoge;

    bool notify(QObject *empfaenger, QEvent *e) override
    {
        const QEvent::Type art = e->type();
        if (art == QEvent::Show)
            if (auto *d = qobject_cast<QDialog *>(empfaenger))
                dialoge << d;
        const bool bild = art == QEvent::UpdateRequest || art == QEvent::Paint
                          || (art == QEvent::Expose && empfaenger->isWindowType());
        const bool ergebnis = QApplication::notify(empfaenger, e);
        if (bild) {
            letztesBild = uhr.nsecsElapsed();
            if (protokoll)
                std::fprintf(stderr, "  %8.1f %s %s %s\n", (letztesBild - eingabe) / 1e6,
                             art == QEvent::Paint ? "paint" : art == QEvent::Expose ? "expose" : "update",
                             empfaenger->metaObject()->className(), qPrintable(empfaenger->objectName()));
            if (!erstesBildNachEingabe && letztesBild > eingabe)
                erstesBildNachEingabe = letztesBild;
            if (!gemalt && fenster && (art == QEvent::UpdateRequest || art == QEvent::Expose)
                && (empfaenger == fenster || empfaenger == fenster->windowHandle())) {
                gemalt = true;
                if (beimErstenBild)
                    beimErstenBild();
            }
        }
        return ergebnis;
    }
};

MessAnwendung *anwendung() { return static_cast<MessAnwendung *>(QCoreApplication::instance()); }

void melde(const QString &zeile)
{
    std::printf("%s\n", qPrintable(zeile));
    std::fflush(stdout);
}

QWidget *hauptfenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Navigation *>(w))
            return w;
    return nullptr;
}

// Every widget of every window, so a dialog that is a window of its own is found too.
template <typename T = QWidget>
QList<T *> alle()
{
    QList<T *> liste;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w))
            liste << t;
        liste << w->findChildren<T *>();
    }
    return liste;
}

bool sichtbar(QWidget *w) { return w && w->isVisible() && w->window()->isVisible(); }

QAbstractButton *knopf(const QString &text, QWidget *in = nullptr)
{
    const QList<QAbstractButton *> knoepfe = in ? in->findChildren<QAbstractButton *>() : alle<QAbstractButton>();
    for (QAbstractButton *k : knoepfe)
        if (sichtbar(k) && (k->text() == text || k->toolTip() == text || k->accessibleName() == text))
            return k;
    return nullptr;
}

// Whether a data view on screen (with `auchVerdeckte` any data view) still waits for a load, or a worker is
// still busy.
bool laedtNoch(bool auchVerdeckte = false)
{
    // The views are gathered anew at most every 100 ms: walking every widget each time would hold up the
    // program being timed.
    static QList<QPointer<RepoBuilderBasis>> ansichten;
    static QElapsedTimer gesammelt;
    if (!gesammelt.isValid() || gesammelt.elapsed() > 100) {
        ansichten.clear();
        for (RepoBuilderBasis *b : alle<RepoBuilderBasis>())
            ansichten << b;
        gesammelt.start();
    }
    for (const QPointer<RepoBuilderBasis> &b : std::as_const(ansichten))
        if (b && (auchVerdeckte || sichtbar(b)) && (!b->geladen() || b->laedt()))
            return true;
    return QThreadPool::globalInstance()->activeThreadCount() > 0;
}

// Runs the event loop until `fertig` holds and the program is quiet; the time from `eingabeNs` to the end
// of the last repaint, and to the first one.
struct Antwort
{
    double letzte = -1;
    double erste = -1;
};

Antwort bisRuhe(qint64 eingabeNs, const std::function<bool()> &fertig, bool auchVerdeckte = false)
{
    MessAnwendung *a = anwendung();
    QEventLoop schleife;
    QTimer takt;
    // Since when `fertig` holds: the quiet counts from then on, also after the thread was held up long.
    qint64 erfuellt = -1;
    QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
        const qint64 jetzt = a->uhr.nsecsElapsed();
        if (erfuellt < 0 && fertig())
            erfuellt = jetzt;
        if (erfuellt >= 0 && laedtNoch(auchVerdeckte))
            erfuellt = jetzt;
        if (erfuellt >= 0 && jetzt - std::max(a->letztesBild, erfuellt) > ruheMs * 1000000LL)
            schleife.quit();
        if (jetzt - eingabeNs > grenzeMs * 1000000LL)
            schleife.exit(1);
    });
    takt.start(5);
    const bool zeitUm = schleife.exec() != 0;
    if (zeitUm)
        return {};
    Antwort antwort;
    antwort.letzte = (a->letztesBild - eingabeNs) / 1e6;
    antwort.erste = a->erstesBildNachEingabe ? (a->erstesBildNachEingabe - eingabeNs) / 1e6 : antwort.letzte;
    return antwort;
}

void beginneEingabe(qint64 zeitpunkt)
{
    MessAnwendung *a = anwendung();
    a->eingabe = zeitpunkt;
    a->erstesBildNachEingabe = 0;
}

int zeitstempel()
{
    QTest::lastMouseTimestamp += 1000;
    return int(QTest::lastMouseTimestamp);
}

// A press and a release of the left button over the middle of `ziel` (or the point in it).
void klicke(QWidget *ziel, QPoint punkt = {})
{
    if (punkt.isNull())
        punkt = ziel->rect().center();
    QWindow *fenster = ziel->window()->windowHandle();
    const QPointF global = ziel->mapToGlobal(QPointF(punkt));
    const QPointF lokal = fenster->mapFromGlobal(global);
    const int t = zeitstempel();
    qt_handleMouseEvent(fenster, lokal, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, t);
    qt_handleMouseEvent(fenster, lokal, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, t + 60);
}

void taste(QWidget *in, Qt::Key key, QChar zeichen = {})
{
    QWindow *fenster = in->window()->windowHandle();
    const QString text = zeichen.isNull() ? QString() : QString(zeichen);
    QTest::sendKeyEvent(QTest::Press, fenster, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, fenster, key, text, Qt::NoModifier);
}

void ruhe();

double monotonSekunden()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

void schritt(const QString &name, const std::function<void()> &eingabe, const std::function<bool()> &fertig)
{
    ruhe();
    MessAnwendung *a = anwendung();
    const double monoton = monotonSekunden();
    if (a->protokoll)
        std::fprintf(stderr, "== %s from %.3f\n", qPrintable(name), monoton);
    const qint64 beginn = a->uhr.nsecsElapsed();
    beginneEingabe(beginn);
    eingabe();
    const Antwort antwort = bisRuhe(beginn, fertig);
    if (a->protokoll)
        std::fprintf(stderr, "== %s to %.3f\n", qPrintable(name), monoton + std::max(0.0, antwort.letzte) / 1e3);
    if (antwort.letzte < 0)
        melde(u"fehler %1: no answer within %2 s"_s.arg(name).arg(grenzeMs / 1000));
    else
        melde(u"schritt %1 %2 %3"_s.arg(name).arg(antwort.letzte, 0, 'f', 1).arg(antwort.erste, 0, 'f', 1));
}

bool meldungDa()
{
    const QList<Snackbar *> meldungen = alle<Snackbar>();
    return std::any_of(meldungen.begin(), meldungen.end(), [](Snackbar *s) { return sichtbar(s); });
}

// Lets the program fall quiet without timing anything. A short message still shown goes first (it closes
// by itself within seconds), so its sliding out does not fall into the next step.
void ruhe()
{
    MessAnwendung *a = anwendung();
    const qint64 beginn = a->uhr.nsecsElapsed();
    bisRuhe(beginn, [] { return true; }, true);
    while (meldungDa()) {
        if (a->uhr.nsecsElapsed() - beginn > 8000 * 1000000LL)
            for (Snackbar *s : alle<Snackbar>())
                s->schliessen();
        bisRuhe(a->uhr.nsecsElapsed(), [] { return !meldungDa(); });
    }
}

HauptRahmen *rahmen() { return hauptfenster()->findChild<HauptRahmen *>(); }

NavEintrag *tabKnopf(const QString &label)
{
    for (NavEintrag *e : hauptfenster()->findChildren<NavEintrag *>())
        if (sichtbar(e) && e->text() == label)
            return e;
    qFatal("no tab %s", qPrintable(label));
}

template <typename T>
T *seiteOben()
{
    auto *nav = qobject_cast<Navigation *>(hauptfenster());
    return qobject_cast<T *>(nav->oben());
}

// Every data view of the page has applied its data.
bool alleGeladen(QWidget *seite)
{
    if (!sichtbar(seite))
        return false;
    for (RepoBuilderBasis *b : seite->findChildren<RepoBuilderBasis *>())
        if (sichtbar(b) && !b->geladen())
            return false;
    return true;
}

// Every data view of the page has applied the newest state of the store.
bool frisch(QWidget *seite)
{
    if (!alleGeladen(seite))
        return false;
    for (RepoBuilderBasis *b : seite->findChildren<RepoBuilderBasis *>())
        if (sichtbar(b) && b->laedt())
            return false;
    return true;
}

bool tabGezeigt(int index)
{
    HauptRahmen *r = rahmen();
    return r->tab() == index && alleGeladen(r->tabScreen(index));
}

QPoint zeilenMitte(QListView *liste, int zeile)
{
    return liste->viewport()->mapTo(liste, liste->visualRect(liste->model()->index(zeile, 0)).center());
}

// Scrolls the page so that the widget can be clicked.
void zeigeAn(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *flaeche = qobject_cast<QScrollArea *>(p)) {
            flaeche->ensureWidgetVisible(w, 0, 40);
            break;
        }
    }
    ruhe();
}

QWidget *blatt();

// The sheet of a finished document that was not there before the step.
std::function<bool()> neuesBlatt()
{
    QPointer<QWidget> vorher = blatt();
    return [vorher] { return blatt() && blatt() != vorher; };
}

// A dialog on screen now: the one with the object name, or the sheet of a finished document.
QDialog *dialog(const QString &name)
{
    MessAnwendung *a = anwendung();
    a->dialoge.removeIf([](const QPointer<QDialog> &d) { return !d; });
    for (const QPointer<QDialog> &d : std::as_const(a->dialoge)) {
        if (!sichtbar(d))
            continue;
        if (name.isEmpty() ? knopf(u"PDF auf Gerät speichern"_s, d) != nullptr : d->objectName() == name)
            return d;
    }
    return nullptr;
}

QWidget *blatt() { return dialog({}); }

void schliesseBlatt()
{
    if (auto *d = qobject_cast<QDialog *>(blatt()))
        d->reject();
    ruhe();
}

void zurueck()
{
    qobject_cast<Navigation *>(hauptfenster())->pop();
    ruhe();
}

// The back arrow of the page on top, until the page below it shows with its data.
void zurueckSchritt(const QString &name)
{
    auto *nav = qobject_cast<Navigation *>(hauptfenster());
    QWidget *oben = nav->oben();
    QWidget *darunter = nav->widget(nav->indexOf(oben) - 1);
    QAbstractButton *pfeil = knopf(u"Zurück"_s, oben);
    if (!pfeil || !darunter) {
        melde(u"fehler %1: no back arrow"_s.arg(name));
        zurueck();
        return;
    }
    schritt(name, [pfeil] { klicke(pfeil); },
            [nav, darunter] { return nav->oben() == darunter && alleGeladen(darunter); });
}

QScrollArea *flaecheUm(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *flaeche = qobject_cast<QScrollArea *>(p))
            return flaeche;
    return nullptr;
}

// The first row of the list that fits, scrolled into view; -1 when there is none.
int ersteZeile(QListView *liste, const std::function<bool(const QModelIndex &)> &passt)
{
    for (int zeile = 0; zeile < liste->model()->rowCount(); ++zeile) {
        const QModelIndex index = liste->model()->index(zeile, 0);
        if (!passt(index))
            continue;
        if (!liste->viewport()->rect().contains(liste->visualRect(index))) {
            liste->scrollTo(index, QAbstractItemView::PositionAtTop);
            ruhe();
        }
        return zeile;
    }
    return -1;
}

void schritte()
{
    // Customers.
    schritt(u"kunde"_s, [] {
        auto *liste = rahmen()->tabScreen(3)->findChild<QListView *>(u"KundenListe"_s);
        klicke(liste, zeilenMitte(liste, 0));
    }, [] { return alleGeladen(seiteOben<KundeDetailScreen>()); });
    zurueck();

    // Sites, a site's page and its documents.
    schritt(u"baustellen"_s, [] { klicke(tabKnopf(u"Baustellen"_s)); }, [] {
        auto *liste = rahmen()->tabScreen(1)->findChild<QListView *>(u"BaustellenListe"_s);
        return tabGezeigt(1) && liste->model()->rowCount() > 0;
    });
    schritt(u"baustelle"_s, [] {
        auto *liste = rahmen()->tabScreen(1)->findChild<QListView *>(u"BaustellenListe"_s);
        klicke(liste, zeilenMitte(liste, 0));
    }, [] { return alleGeladen(seiteOben<BaustelleDetailScreen>()); });

    QWidget *seite = seiteOben<BaustelleDetailScreen>();
    QWidget *abschlag = seite ? seite->findChild<QWidget *>(u"Abschlag"_s) : nullptr;
    if (abschlag) {
        zeigeAn(abschlag);
        schritt(u"abschlagdialog"_s, [abschlag] { klicke(abschlag); },
                [] { return dialog(u"AbschlagDialog"_s) != nullptr; });
        if (QDialog *betrag = dialog(u"AbschlagDialog"_s)) {
            for (const QChar c : u"100"_s)
                taste(betrag, Qt::Key(c.unicode()), c);
            ruhe();
            QAbstractButton *erstellen = knopf(u"Erstellen"_s, betrag);
            schritt(u"abschlag"_s, [erstellen] { klicke(erstellen); }, neuesBlatt());
            schliesseBlatt();
        }
    } else {
        melde(u"fehler abschlagdialog: no button"_s);
    }
    QWidget *rechnung = seite ? seite->findChild<QWidget *>(u"Schlussrechnung"_s) : nullptr;
    if (rechnung) {
        zeigeAn(rechnung);
        schritt(u"rechnung"_s, [rechnung] { klicke(rechnung); }, neuesBlatt());
        schliesseBlatt();
    }

    // The site page's hours dialog, one wheel notch over the page, its booking screen and back to the list.
    QWidget *erfassen = seite ? seite->findChild<QWidget *>(u"StundenErfassen"_s) : nullptr;
    if (erfassen) {
        zeigeAn(erfassen);
        schritt(u"erfassen"_s, [erfassen] { klicke(erfassen); }, [] { return dialog(u"StundenDialog"_s) != nullptr; });
        QDialog *stunden = dialog(u"StundenDialog"_s);
        if (QAbstractButton *speichern = stunden ? knopf(u"Speichern"_s, stunden) : nullptr)
            schritt(u"stundengespeichert"_s, [speichern] { klicke(speichern); },
                    [seite] { return !dialog(u"StundenDialog"_s) && frisch(seite); });
        else
            melde(u"fehler stundengespeichert: no button"_s);
    } else {
        melde(u"fehler erfassen: no button"_s);
    }
    if (QScrollArea *flaeche = flaecheUm(erfassen)) {
        flaeche->verticalScrollBar()->setValue(0);
        ruhe();
        schritt(u"rad"_s, [flaeche] { EchteEingabe::rad(flaeche->viewport(), -1); },
                [flaeche] { return flaeche->verticalScrollBar()->value() > 0; });
    } else {
        melde(u"fehler rad: no scrolling page"_s);
    }
    QWidget *buchen = seite ? seite->findChild<QWidget *>(u"TeileBuchen"_s) : nullptr;
    if (buchen) {
        schritt(u"buchen"_s, [buchen] { klicke(buchen); }, [] { return alleGeladen(seiteOben<TeileBuchenScreen>()); });
        zurueckSchritt(u"buchenzurueck"_s);
        // Once more, to book one unit of the first part: its plus, then the button that books.
        klicke(buchen);
        bisRuhe(anwendung()->uhr.nsecsElapsed(), [] { return alleGeladen(seiteOben<TeileBuchenScreen>()); });
        ruhe();
        if (auto *buchung = seiteOben<TeileBuchenScreen>(); buchung && buchung->modell()->rowCount() > 0) {
            QListView *liste = buchung->liste();
            const QRect zeile = liste->visualRect(liste->model()->index(0, 0));
            const QPoint plus = liste->viewport()->mapTo(liste, buchung->delegate()->plusFeld(zeile).center());
            schritt(u"plus"_s, [liste, plus] { klicke(liste, plus); },
                    [buchung] { return buchung->buchenKnopf()->isEnabled(); });
            schritt(u"gebucht"_s, [buchung] { klicke(buchung->buchenKnopf()); },
                    [seite] { return seiteOben<BaustelleDetailScreen>() == seite && frisch(seite); });
        } else {
            melde(u"fehler gebucht: no part to book"_s);
            zurueck();
        }
    } else {
        melde(u"fehler buchen: no button"_s);
    }
    zurueckSchritt(u"baustellenzurueck"_s);

    // The warehouse and its search.
    schritt(u"lager"_s, [] { klicke(tabKnopf(u"Lager"_s)); }, [] { return tabGezeigt(0); });
    auto *lager = qobject_cast<LagerScreen *>(rahmen()->tabScreen(0));
    klicke(lager->suchFeld());
    ruhe();
    schritt(u"suche"_s, [lager] { taste(lager->suchFeld(), Qt::Key_1, u'1'); },
            [lager] { return lager->daten()->daten() && lager->suchFeld()->text() == u"1"_s; });
    schritt(u"leeren"_s, [lager] { klicke(lager->suchFeld()->leeren()); },
            [lager] { return lager->suchFeld()->text().isEmpty(); });

    // A part of the list, and back to it.
    QListView *teile = lager->liste();
    const int teil = ersteZeile(teile, [](const QModelIndex &i) {
        return LagerModell::Art(i.data(LagerModell::ArtRolle).toInt()) == LagerModell::Art::Teil;
    });
    if (teil >= 0) {
        schritt(u"teil"_s, [teile, teil] { klicke(teile, zeilenMitte(teile, teil)); },
                [] { return alleGeladen(seiteOben<TeilDetailScreen>()); });
        zurueckSchritt(u"teilzurueck"_s);
    } else {
        melde(u"fehler teil: no part in the list"_s);
    }

    // The statistics and the business overview.
    schritt(u"mehr"_s, [] { klicke(tabKnopf(u"Mehr"_s)); }, [] { return tabGezeigt(4); });
    QAbstractButton *statistik = knopf(u"Geschäftsführer-Übersicht"_s);
    zeigeAn(statistik);
    schritt(u"statistik"_s, [statistik] { klicke(statistik); },
            [] { return alleGeladen(seiteOben<StatistikScreen>()); });
    if (QAbstractButton *pdf = knopf(u"Als PDF exportieren"_s)) {
        schritt(u"uebersicht"_s, [pdf] { klicke(pdf); }, neuesBlatt());
        schliesseBlatt();
    }
    zurueck();

    // The employees and one of them.
    QAbstractButton *mitarbeiter = knopf(u"Mitarbeiter & Löhne"_s);
    zeigeAn(mitarbeiter);
    schritt(u"mitarbeiter"_s, [mitarbeiter] { klicke(mitarbeiter); },
            [] { return alleGeladen(seiteOben<MitarbeiterScreen>()); });
    QListView *leute = seiteOben<MitarbeiterScreen>()->findChild<QListView *>(u"MitarbeiterListe"_s);
    if (leute && leute->model()->rowCount() > 0) {
        schritt(u"person"_s, [leute] { klicke(leute, zeilenMitte(leute, 0)); },
                [] { return alleGeladen(seiteOben<MitarbeiterDetailScreen>()); });
        zurueckSchritt(u"personzurueck"_s);
    } else {
        melde(u"fehler person: no employee in the list"_s);
    }
    zurueck();

    // The office tab, each of its lists and an offer.
    schritt(u"buero"_s, [] { klicke(tabKnopf(u"Büro"_s)); }, [] { return tabGezeigt(2); });
    auto *buero = qobject_cast<BueroScreen *>(rahmen()->tabScreen(2));
    const auto bueroTab = [buero](const QString &name, int index) {
        schritt(name, [buero, index] { klicke(buero->tabLeiste()->knopf(index)); }, [buero, index] {
            return buero->stapel()->currentIndex() == index && alleGeladen(buero->stapel()->widget(index));
        });
    };
    bueroTab(u"angebote"_s, 1);
    ZeilenListe *angebote = buero->angebote()->liste();
    const int angebot = ersteZeile(angebote, [angebote](const QModelIndex &i) {
        const Kartenzeile &z = angebote->modell()->zeile(i.row());
        return z.art == Kartenzeile::Art::Karte && z.id > 0;
    });
    if (angebot >= 0) {
        schritt(u"angebot"_s, [angebote, angebot] { klicke(angebote->viewport(), angebote->klickPunkt(angebot, {})); },
                [] { return alleGeladen(seiteOben<AngebotDetailScreen>()); });
        zurueckSchritt(u"angebotzurueck"_s);
    } else {
        melde(u"fehler angebot: no offer in the list"_s);
    }
    bueroTab(u"rechnungen"_s, 2);
    bueroTab(u"ausgaben"_s, 3);
    bueroTab(u"termine"_s, 0);
}

int lauf(int argc, char *argv[], const QString &dokumente)
{
    MessAnwendung app(argc, argv);
    app.uhr.start();
    // A blinking cursor is no answer to anything, and would never let the program fall quiet.
    QApplication::setCursorFlashTime(0);
    Plattform::setzeDokumentePfad(dokumente);
    Plattform::setzeTempPfad(dokumente + u"/../tmp"_s);
    // The clock of the store's data: this month and this year have their bookings, hours and expenses.
    const qint64 versatz = QDateTime(QDate(2026, 3, 10), QTime(9, 30)).toMSecsSinceEpoch() * 1000
                           - QDateTime::currentMSecsSinceEpoch() * 1000;
    Plattform::setzeUhr([versatz] { return QDateTime::currentMSecsSinceEpoch() * 1000 + versatz; });
    Plattform::setzeStandardServer(u"https://127.0.0.1:1"_s);
    if (!bereiteStartVor())
        return 1;
    Navigation fenster;
    fenster.push(new HauptScreen);
    fenster.setMinimumSize(360, 480);
    fenster.resize(1100, 760);
    app.fenster = &fenster;

    // The first frame; a click 300 ms after it, wherever the program then is.
    // When every data view, those of the hidden tabs too, has its data.
    QTimer alles;
    QObject::connect(&alles, &QTimer::timeout, &alles, [&alles] {
        if (laedtNoch(true))
            return;
        melde(u"alles %1"_s.arg(QDateTime::currentMSecsSinceEpoch()));
        alles.stop();
    });
    app.beimErstenBild = [&app, &alles] {
        melde(u"bild %1"_s.arg(QDateTime::currentMSecsSinceEpoch()));
        alles.start(5);
        const qint64 klick = app.uhr.nsecsElapsed() + 300 * 1000000LL;
        QTimer::singleShot(300, [&app, klick] {
            app.eingabe = klick;
            app.erstesBildNachEingabe = 0;
            klicke(tabKnopf(u"Kunden"_s));
            const Antwort a = bisRuhe(klick, [] { return tabGezeigt(3); });
            melde(u"schritt klick300 %1 %2"_s.arg(a.letzte, 0, 'f', 1).arg(a.erste, 0, 'f', 1));
            // Held once every tab has read its data.
            ruhe();
            melde(u"speicher start %1"_s.arg(Prozess::speicherMb("VmRSS:"), 0, 'f', 0));
            schritte();
            melde(u"speicher ende %1"_s.arg(Prozess::speicherMb("VmRSS:"), 0, 'f', 0));
            melde(u"speicher spitze %1"_s.arg(Prozess::speicherMb("VmHWM:"), 0, 'f', 0));
            QCoreApplication::exit(0);
        });
    };
    ErstesBild::abwarten(&fenster);
    fenster.show();
    return app.exec();
}

// ---- The measuring program --------------------------------------------------------------------------

struct Schritt
{
    QString schluessel;
    QString name;
};

const QList<Schritt> &tabelle()
{
    static const QList<Schritt> t{
        {u"start"_s, u"start to the first frame (warm)"_s},
        {u"alles"_s, u"start until every tab's data is read (hidden too)"_s},
        {u"klick300"_s, u"a click 300 ms after the first frame (tab Kunden)"_s},
        {u"kunde"_s, u"opening a customer"_s},
        {u"baustellen"_s, u"first switch to \"Baustellen\""_s},
        {u"baustelle"_s, u"opening a site from the list"_s},
        {u"abschlagdialog"_s, u"opening the \"Abschlag\" dialog"_s},
        {u"abschlag"_s, u"progress invoice until its sheet"_s},
        {u"rechnung"_s, u"final invoice until its sheet"_s},
        {u"erfassen"_s, u"the hours dialog of a site (\"Erfassen\")"_s},
        {u"stundengespeichert"_s, u"saving its hours, until the site page shows them"_s},
        {u"rad"_s, u"one wheel notch down the site page"_s},
        {u"buchen"_s, u"opening \"Teile buchen\" from a site"_s},
        {u"buchenzurueck"_s, u"back from \"Teile buchen\" to the site"_s},
        {u"plus"_s, u"\"+\" on a part in \"Teile buchen\""_s},
        {u"gebucht"_s, u"booking it, until the site page shows it"_s},
        {u"baustellenzurueck"_s, u"back from a site to the site list"_s},
        {u"lager"_s, u"showing the tab \"Lager\" again"_s},
        {u"suche"_s, u"typing one character in the stock search"_s},
        {u"leeren"_s, u"clearing the stock search"_s},
        {u"teil"_s, u"opening a part from the stock list"_s},
        {u"teilzurueck"_s, u"back from a part to the stock list"_s},
        {u"mehr"_s, u"first switch to \"Mehr\""_s},
        {u"statistik"_s, u"opening the statistics screen"_s},
        {u"uebersicht"_s, u"business overview PDF until its sheet"_s},
        {u"mitarbeiter"_s, u"opening the employees (\"Mitarbeiter\")"_s},
        {u"person"_s, u"opening an employee"_s},
        {u"personzurueck"_s, u"back from an employee to the list"_s},
        {u"buero"_s, u"first switch to \"Büro\" (\"Termine\")"_s},
        {u"angebote"_s, u"its tab \"Angebote\""_s},
        {u"angebot"_s, u"opening an offer"_s},
        {u"angebotzurueck"_s, u"back from an offer to the list"_s},
        {u"rechnungen"_s, u"its tab \"Rechnungen\""_s},
        {u"ausgaben"_s, u"its tab \"Ausgaben\""_s},
        {u"termine"_s, u"its tab \"Termine\" again"_s},
    };
    return t;
}

QString &laufzeitOrdner()
{
    static QString ordner;
    return ordner;
}

struct Ergebnis
{
    QMap<QString, QList<double>> letzte;
    QMap<QString, QList<double>> erste;
    QMap<QString, QList<double>> speicher;
    QStringList fehler;
};

void versuch(const QString &dokumente, Ergebnis &e)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    if (!env.contains(u"XDG_RUNTIME_DIR"_s))
        env.insert(u"XDG_RUNTIME_DIR"_s, laufzeitOrdner());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 beginn = QDateTime::currentMSecsSinceEpoch();
    p.start(QCoreApplication::applicationFilePath(), {u"--lauf"_s, dokumente});
    if (!p.waitForStarted())
        qFatal("cannot start");
    QByteArray rest;
    const auto lies = [&] {
        rest += p.readAllStandardOutput();
        QList<QByteArray> zeilen = rest.split('\n');
        rest = zeilen.takeLast();
        for (const QByteArray &z : std::as_const(zeilen)) {
            const QStringList t = QString::fromUtf8(z).split(u' ');
            if (t.value(0) == u"bild"_s)
                e.letzte[u"start"_s] << double(t.value(1).toLongLong() - beginn);
            else if (t.value(0) == u"alles"_s)
                e.letzte[u"alles"_s] << double(t.value(1).toLongLong() - beginn);
            else if (t.value(0) == u"schritt"_s && t.size() == 4) {
                e.letzte[t[1]] << t[2].toDouble();
                e.erste[t[1]] << t[3].toDouble();
            } else if (t.value(0) == u"speicher"_s && t.size() == 3)
                e.speicher[t[1]] << t[2].toDouble();
            else if (t.value(0) == u"fehler"_s)
                e.fehler << QString::fromUtf8(z);
        }
    };
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(1000);
        lies();
    }
    lies();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        e.fehler << u"the started program ended with %1"_s.arg(p.exitCode());
}

double median(QList<double> z)
{
    std::sort(z.begin(), z.end());
    return z.isEmpty() ? -1 : z[z.size() / 2];
}

double hoechstens(const QList<double> &z) { return z.isEmpty() ? -1 : *std::max_element(z.begin(), z.end()); }

QString zahl(double ms) { return ms < 0 ? u"–"_s : QString::number(ms, 'f', 0); }

// A store of the size in the folder, made once: consent and setup are done, so the first frame is the
// main frame.
void bereiteBestandVor(const QString &ordner, int faktor)
{
    const QString dokumente = ordner + u"/Dokumente"_s;
    if (QFile::exists(ordner + u"/fertig"_s))
        return;
    QDir(ordner).removeRecursively();
    QDir().mkpath(dokumente);
    QDir().mkpath(ordner + u"/tmp"_s);
    Plattform::setzeDokumentePfad(dokumente);
    Plattform::setzeTempPfad(ordner + u"/tmp"_s);
    Repo::i().init();
    GrosserBestand::fuelle(dokumente + u"/korvi.db"_s, GrosserBestand::mal(faktor));
    setzeAgbAkzeptiert();
    setzeEinrichtungErledigt();
    Repo::i().schliesse();
    QFile marker(ordner + u"/fertig"_s);
    if (!marker.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(marker.fileName()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--lauf") == 0)
        return lauf(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    QStringList argumente = app.arguments();
    QString behalten;
    if (const qsizetype i = argumente.indexOf(u"--ordner"_s); i > 0 && i + 1 < argumente.size()) {
        behalten = argumente[i + 1];
        argumente.remove(i, 2);
    }
    const QList<int> faktoren = argumente.size() > 1 ? GrosserBestand::faktoren(argumente) : QList<int>{1, 4, 16};
    QTemporaryDir temp;
    // The started programs' runtime folder, which Qt wants private.
    QDir(temp.path()).mkpath(u"laufzeit"_s);
    QFile::setPermissions(temp.path() + u"/laufzeit"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    laufzeitOrdner() = temp.path() + u"/laufzeit"_s;

    QMap<int, Ergebnis> ergebnisse;
    for (const int f : faktoren) {
        const QString ordner = (behalten.isEmpty() ? temp.path() : behalten) + u"/x%1"_s.arg(f);
        QElapsedTimer uhr;
        uhr.start();
        bereiteBestandVor(ordner, f);
        const QString dokumente = ordner + u"/Dokumente"_s;
        aus << u"%1×: database %2 MB, ready in %3 s; load average %4"_s.arg(f)
                   .arg(QFileInfo(dokumente + u"/korvi.db"_s).size() / 1048576.0, 0, 'f', 0)
                   .arg(uhr.elapsed() / 1000.0, 0, 'f', 1)
                   .arg(last())
            << Qt::endl;
        // A first start warms the file cache and makes the day's backup; it is not counted.
        Ergebnis warm;
        versuch(dokumente, warm);
        Ergebnis &e = ergebnisse[f];
        for (int i = 0; i < versuche; ++i)
            versuch(dokumente, e);
        for (const QString &z : std::as_const(e.fehler))
            aus << u"  "_s << z << Qt::endl;
        aus << u"  after the tries: load average "_s << last() << Qt::endl;
    }

    aus << Qt::endl << u"ms from the input to the last repaint, median / longest of %1 tries (first repaint median in brackets)"_s.arg(versuche) << Qt::endl;
    aus << u"step"_s.leftJustified(52);
    for (const int f : faktoren)
        aus << (QString::number(f) + u"×"_s).rightJustified(22);
    aus << Qt::endl;
    for (const Schritt &s : tabelle()) {
        aus << s.name.leftJustified(52);
        for (const int f : faktoren) {
            const Ergebnis &e = ergebnisse[f];
            const QList<double> l = e.letzte.value(s.schluessel);
            QString zelle = zahl(median(l)) + u" / "_s + zahl(hoechstens(l));
            if (e.erste.contains(s.schluessel))
                zelle += u" ("_s + zahl(median(e.erste.value(s.schluessel))) + u")"_s;
            aus << zelle.rightJustified(22);
        }
        aus << Qt::endl;
    }
    aus << Qt::endl << u"memory held (VmRSS), median MB"_s << Qt::endl;
    for (const auto &[schluessel, name] : {std::pair{u"start"_s, u"after the start, every tab's data read"_s},
                                          std::pair{u"ende"_s, u"after every step"_s},
                                          std::pair{u"spitze"_s, u"peak (VmHWM)"_s}}) {
        aus << name.leftJustified(52);
        for (const int f : faktoren)
            aus << zahl(median(ergebnisse[f].speicher.value(schluessel))).rightJustified(22);
        aus << Qt::endl;
    }
    aus << u"load average: "_s << last() << Qt::endl;
    return 0;
}
