// Pictures of the warehouse screens on a small fixture store, at phone and desktop width, for looking at:
//   build/tests/sites/sites_lager_bilder <folder>
// Not a test; it asserts nothing.

#include "Fehler.h"
#include "LagerModell.h"
#include "LagerFilterLeiste.h"
#include "LagerScreen.h"
#include "SuchFeld.h"
#include "Chip.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "TeileBuchenScreen.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Finds a part's id from its code by taking the first entry the stock search returns for that
// code.
qint64 teilId(const QString &kuerzel)
{
    return *Repo::i().teileMitBestand(std::nullopt, kuerzel).first().teil.id;
}

// Stock, minimums, prices, a photo and bookings on an active and a closed site.
void fuelle(const TestUmgebung &u)
{
    // Makes two sites by name; their ids stay local to this function.
    Repo &repo = Repo::i();
    const qint64 neubau = repo.speichereBaustelle({.name = u"Neubau Lindenweg 4"_s});
    const qint64 altbau = repo.speichereBaustelle({.name = u"Altbau Gartenstraße 12"_s});
    // Each tuple is a code, a stock and a minimum. Two parts fall below their minimum, VRA 200 (30
    // < 40) and SF 60 (10 < 12), which gives the reorder filter something to show.
    const QList<std::tuple<QString, int, int>> bestand = {
        {u"VR 200"_s, 120, 20}, {u"VR 150"_s, 80, 0}, {u"VR 100"_s, 40, 0},  {u"VRA 200"_s, 30, 40},
        {u"SB 73"_s, 60, 0},    {u"SB 109"_s, 45, 0}, {u"SF 60"_s, 10, 12}, {u"DIW 12"_s, 8, 4},
    };
    for (const auto &[kuerzel, menge, mindest] : bestand) {
        // The whole stored part is loaded and only stock, minimum and price are changed, so every
        // other field is saved back as it was.
        Teil t = repo.teilMitBestand(teilId(kuerzel))->teil;
        t.bestand = menge;
        t.mindestbestand = mindest;
        // Only VR 200 gets a sale price.
        if (kuerzel == u"VR 200"_s)
            t.preis_vk = 4.2;
        repo.speichereTeil(t);
    }
    // After the two bookings, 8 VR 200 are booked back from Neubau, leaving 40 of the first 48
    // there.
    repo.bucheMehrere(neubau, {{teilId(u"VR 200"_s), 48}, {teilId(u"SB 73"_s), 24}, {teilId(u"SF 60"_s), 4}});
    repo.bucheMehrere(altbau, {{teilId(u"VR 200"_s), 16}, {teilId(u"VRA 200"_s), 30}});
    repo.buche(neubau, teilId(u"VR 200"_s), -8);
    // Altbau is closed after its bookings, so the part pages show a closed site in their data as
    // well.
    repo.setzeBaustellenStatus(altbau, u"abgeschlossen"_s);

    QImage foto(800, 800, QImage::Format_RGB32);
    QPainter p(&foto);
    QLinearGradient verlauf(0, 0, 800, 800);
    verlauf.setColorAt(0, QColor(0x8d, 0x6e, 0x63));
    verlauf.setColorAt(1, QColor(0x42, 0x42, 0x42));
    p.fillRect(foto.rect(), verlauf);
    p.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 28));
    p.drawLine(260, 80, 260, 720);
    p.drawLine(540, 80, 540, 720);
    p.drawLine(260, 120, 540, 120);
    p.drawLine(260, 400, 540, 400);
    // Painting is ended before the image is saved, so the painter no longer holds the image.
    p.end();
    // The image folder of the environment is created first. The photo goes there as a JPEG at
    // quality 85, and the part stores only its file name, relative to that folder.
    QDir().mkpath(u.bilder());
    foto.save(u.bilder() + u"/teil_1.jpg"_s, "JPG", 85);
    repo.setzeTeilBild(repo.teilMitBestand(teilId(u"VR 200"_s))->teil, u"teil_1.jpg"_s);
}

// Waits until the screen's builder reports that it has loaded, for at most 5 seconds. The short
// pauses before and after give time for the load to start and for the result to be painted.
void warte(RepoBuilderBasis *b)
{
    QTest::qWait(50);
    QTRY_VERIFY_WITH_TIMEOUT(b->geladen(), 5000);
    QTest::qWait(50);
}

// The short pause lets pending paint events run before the window is grabbed.
void speichere(QWidget *fenster, const QString &datei)
{
    QTest::qWait(30);
    fenster->grab().save(datei);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestUmgebung u;
    u.oeffneRepo();
    richteOberflaecheEin();
    // The folder defaults to "." and is created if it is missing.
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"."_s;
    QDir().mkpath(ziel);
    // Any Fehler thrown while filling ends the program with its message, because pictures of a
    // half-filled store would be misleading.
    try {
        fuelle(u);
    } catch (const Fehler &f) {
        qFatal("%s", f.what());
    }

    // Each width has its own window. The warehouse list, its search and filter, two part pages,
    // the form and the booking screen are shot one after another on one stack.
    for (const auto &[name, breite] : {std::pair(u"telefon"_s, 412), std::pair(u"desktop"_s, 1280)}) {
        Navigation fenster;
        fenster.resize(breite, 860);
        auto *lager = new LagerScreen;
        fenster.push(lager);
        fenster.show();
        warte(lager->daten());
        speichere(&fenster, ziel + u"/lager_"_s + name + u".png"_s);
        // Typing "VR" into the search field filters the list. The 200 ms wait gives the filter
        // time before the picture; afterwards the field is cleared and the reorder filter is
        // shown, and "alle" then brings back the full list for the pages that follow.
        QTest::keyClicks(lager->suchFeld(), u"VR"_s);
        QTest::qWait(200);
        speichere(&fenster, ziel + u"/lager_suche_"_s + name + u".png"_s);
        lager->suchFeld()->clear();
        QTest::mouseClick(lager->filterLeiste()->nachbestellen(), Qt::LeftButton);
        QTest::qWait(200);
        speichere(&fenster, ziel + u"/lager_knapp_"_s + name + u".png"_s);
        QTest::mouseClick(lager->filterLeiste()->alle(), Qt::LeftButton);
        QTest::qWait(200);

        // VR 200 has the photo and SF 60 has none, so the two part pages show both cases.
        auto *detail = new TeilDetailScreen(teilId(u"VR 200"_s));
        fenster.push(detail);
        warte(detail->daten());
        speichere(&fenster, ziel + u"/teil_"_s + name + u".png"_s);
        fenster.pop();

        auto *ohneFoto = new TeilDetailScreen(teilId(u"SF 60"_s));
        fenster.push(ohneFoto);
        warte(ohneFoto->daten());
        speichere(&fenster, ziel + u"/teil_sf60_"_s + name + u".png"_s);
        fenster.pop();

        // The form is taken without waiting for a builder. For the second picture, focus goes to
        // the save button and the scroll bar is set to 10000, which Qt limits to its maximum, so
        // the bottom of the form is shown.
        auto *form = new TeilFormScreen(Repo::i().teilMitBestand(teilId(u"DIW 12"_s))->teil);
        fenster.push(form);
        speichere(&fenster, ziel + u"/form_"_s + name + u".png"_s);
        form->speichernKnopf()->setFocus();
        form->findChild<QScrollArea *>()->verticalScrollBar()->setValue(10000);
        speichere(&fenster, ziel + u"/form_unten_"_s + name + u".png"_s);
        fenster.pop();

        auto *buchen = new TeileBuchenScreen(1, u"Neubau Lindenweg 4"_s);
        fenster.push(buchen);
        warte(buchen->daten());
        speichere(&fenster, ziel + u"/buchen_"_s + name + u".png"_s);
        fenster.pop();
    }
    // The category drop-down with an entry highlighted, and a part whose code is longer than its chip
    // has room for at 412 px: in the list and on its page. Light and dark.
    const qint64 lang = Repo::i().speichereTeil(Teil{.kuerzel = u"GELÄNDERPFOSTEN-ZW-2000-VZ-SCHWARZ"_s,
                                                .name = u"Geländerpfosten für Zwischengeländer, 2,00 m, verzinkt und "
                                                        u"schwarz pulverbeschichtet"_s,
                                                .kategorie = u"gelaender"_s,
                                                .bestand = 14});
    // The long-coded part is saved once, before this loop; each mode then opens a new phone-width
    // window.
    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString thema = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        themaNotifier().setzeWert({0xFFE8630A, modus});
        QTest::qWait(50);
        Navigation fenster;
        fenster.resize(412, 860);
        auto *form = new TeilFormScreen(Repo::i().teilMitBestand(teilId(u"DIW 12"_s))->teil);
        fenster.push(form);
        fenster.show();
        QTest::qWait(100);
        // The drop-down is opened and row 3 is made current, so the picture shows a highlighted
        // entry. The popup is its own top-level window, so its window is grabbed and not the main
        // window.
        form->kategorie()->showPopup();
        QTest::qWait(100);
        QAbstractItemView *liste = form->kategorie()->view();
        liste->setCurrentIndex(liste->model()->index(3, 0));
        QTest::qWait(50);
        speichere(liste->window(), ziel + u"/kategorie_"_s + thema + u".png"_s);
        // The popup is closed before the form is popped, so it does not stay open over the next
        // screen.
        form->kategorie()->hidePopup();
        fenster.pop();

        // The warehouse list is pushed onto the same window, and the search for "GELÄNDER" narrows
        // it to the long-coded part.
        auto *lager = new LagerScreen;
        fenster.push(lager);
        warte(lager->daten());
        QTest::keyClicks(lager->suchFeld(), u"GELÄNDER"_s);
        QTest::qWait(200);
        speichere(&fenster, ziel + u"/lager_langer_code_"_s + thema + u".png"_s);
        // The part page stays on the stack. The window, and everything on it, ends with the loop
        // pass.
        auto *detail = new TeilDetailScreen(lang);
        fenster.push(detail);
        warte(detail->daten());
        speichere(&fenster, ziel + u"/teil_langer_code_"_s + thema + u".png"_s);
    }
    return 0;
}
