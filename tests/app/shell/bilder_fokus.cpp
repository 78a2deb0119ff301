// Pictures of the focused controls, light and dark: each control without and with the keyboard focus side
// by side, with the contrast of the focused look against the unfocused one at the pixels it changes (the
// largest and the median), and the search field's hint against its ground. The figures are printed for
// the default colour and, as the lowest over them, for all colour presets:
//   build/tests/app/shell/shell_bilder_fokus <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "BottomSheet.h"
#include "Chip.h"
#include "EinstellungsZeile.h"
#include "ErweiterterFab.h"
#include "Icon.h"
#include "InfoZeile.h"
#include "Kalender.h"
#include "Karte.h"
#include "Knoepfe.h"
#include "Kontrast.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "SegmentKnoepfe.h"
#include "SuchFeld.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "Umschalter.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Grabs the part of the window covered by w, with w's origin mapped into window coordinates. Both
// grabs are converted to RGB32 so they can be compared pixel by pixel in one format.
QImage ausschnitt(QWidget *fenster, QWidget *w)
{
    return fenster->grab(QRect(w->mapTo(fenster, QPoint(0, 0)), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// One control to photograph. The name appears in the printed line and is the key for the lowest
// medians.
struct Probe
{
    QString name;
    QWidget *steuerung;
};

// A page with one of each focusable control on the window's ground.
QList<Probe> baue(QWidget *seite, QPushButton **anfang, SuchFeld **suche)
{
    // Lays out a column on seite. Through the out-parameters the caller gets the Anfang button,
    // where focus is parked between shots, and the search field, which is measured apart from the
    // probes.
    auto *spalte = new QVBoxLayout(seite);
    spalte->setSpacing(6);
    *anfang = new QPushButton(u"Anfang"_s);
    spalte->addWidget(*anfang);
    QList<Probe> proben;
    // Puts the control in its own row with a stretch after it, so it keeps its own width, and
    // records it as a probe.
    auto neben = [&](const QString &name, QWidget *w) {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(w);
        zeile->addStretch();
        spalte->addLayout(zeile);
        proben.append({name, w});
    };
    neben(u"Knopf gefüllt"_s, Knoepfe::gefuellt(u"Speichern"_s));
    neben(u"Knopf tonal"_s, Knoepfe::tonal(u"Gesamtbestand ändern"_s));
    neben(u"Knopf umrandet"_s, Knoepfe::umrandet(u"Frei"_s));
    neben(u"Knopf Text"_s, Knoepfe::text(u"Abbrechen"_s));
    QToolButton *werkzeug = Knoepfe::icon(Icon::deleteOutline, u"Löschen"_s);
    werkzeug->setFixedSize(48, 48);
    neben(u"Symbolknopf"_s, werkzeug);
    neben(u"Schwebender Knopf"_s, new ErweiterterFab(Icon::add, u"Kunde"_s));
    neben(u"Chip aus"_s, new Chip(u"Rahmen"_s, Chip::Art::Auswahl));
    auto *chipAn = new Chip(u"Alle"_s, Chip::Art::Auswahl);
    chipAn->setChecked(true);
    neben(u"Chip an"_s, chipAn);
    auto *segmente = new SegmentKnoepfe({u"Aktiv"_s, u"Abgeschlossen"_s});
    segmente->setzeAuswahl(0);
    // The segment control is added whole, but each of its two segments is probed on its own.
    spalte->addWidget(segmente);
    proben.append({u"Segment gewählt"_s, segmente->segment(0)});
    proben.append({u"Segment frei"_s, segmente->segment(1)});
    auto *schalterAus = new Umschalter;
    schalterAus->setFixedSize(52, 32);
    neben(u"Schalter aus"_s, schalterAus);
    auto *schalterAn = new Umschalter;
    schalterAn->setFixedSize(52, 32);
    schalterAn->setChecked(true);
    neben(u"Schalter an"_s, schalterAn);
    auto *karte = new Karte;
    karte->setzeKlickbar(true);
    karte->setFixedSize(300, 56);
    (new QVBoxLayout(karte))->addWidget(new QLabel(u"SF 60 Fußspindel 60 cm"_s));
    neben(u"Karte"_s, karte);
    auto *infoKarte = new Karte;
    infoKarte->setFixedWidth(300);
    auto *info = new InfoZeile(Icon::place, u"Lindenweg 4, Leipzig"_s, Icon::map, true);
    (new QVBoxLayout(infoKarte))->addWidget(info);
    spalte->addWidget(infoKarte);
    proben.append({u"Zeile einer Karte"_s, info});
    auto *einstellung = new EinstellungsZeile(Icon::edit, u"Firmendaten"_s, u"Name, Adresse, Bank"_s);
    einstellung->setFixedWidth(300);
    neben(u"Zeile der Einstellungen"_s, einstellung);
    auto *kalender = new Kalender(QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1), QDate(2026, 3, 9));
    spalte->addWidget(kalender);
    *suche = new SuchFeld(u"Kürzel oder Name suchen …"_s);
    spalte->addWidget(*suche);
    spalte->addStretch();
    // The probed day is the calendar's first date argument, 2026-03-10.
    proben.append({u"Kalendertag gewählt"_s, kalender->tag(QDate(2026, 3, 10))});
    return proben;
}

} // namespace

// For light and then dark, runs every colour preset with a fresh window. It grabs each control
// without and with focus, measures the change and keeps the lowest median per control. It also
// measures the search field's hint. Only the default preset saves pictures and prints per-control
// lines; the summary over all presets is printed after each mode.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    richteOberflaecheEin();

    for (const bool dunkel : {false, true}) {
        QMap<QString, double> niedrigste;  // the lowest median over the colour presets
        // Starts at 100 so the first std::min takes the measured value; niedrigste.value uses the
        // same default.
        double hinweisNiedrigst = 100;
        for (const Farbschema &schema : farbschemata()) {
            // Only the first preset counts as the default. It gets the pictures and the
            // per-control lines, and the other presets only feed the minima.
            const bool standard = schema.seed == farbschemata().first().seed;
            setzeThema({.seed = schema.seed, .modus = dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
            Navigation nav;
            nav.resize(520, 1300);
            auto *seite = new QWidget;
            QPushButton *anfang = nullptr;
            SuchFeld *suche = nullptr;
            QList<Probe> proben = baue(seite, &anfang, &suche);
            nav.push(new QWidget);
            nav.push(seite);
            nav.show();
            nav.activateWindow();
            (void)QTest::qWaitForWindowActive(&nav);
            // The default preset gets a longer wait before its first grab.
            QTest::qWait(standard ? 300 : 100);
            // The keyboard has been used in the window, as when the user came by Tab.
            nav.setAttribute(Qt::WA_KeyboardFocusChange);

            // Two columns of 340 plus a 30-pixel margin, and 76 pixels per probe plus 20. With the
            // 16 probes built by baue, that gives 710 × 1236.
            QImage tafel(2 * 340 + 30, int(proben.size()) * 76 + 20, QImage::Format_RGB32);
            tafel.fill(Thema::i().rollen().surface);
            QPainter maler(&tafel);
            maler.setPen(Thema::i().rollen().onSurface);
            int y = 10;
            for (const Probe &probe : std::as_const(proben)) {
                // Focus goes to Anfang first so the control is grabbed unfocused, then the control
                // takes focus with the Tab reason. The 30 ms waits let each repaint land before
                // the grab.
                anfang->setFocus(Qt::TabFocusReason);
                QTest::qWait(30);
                const QImage ohne = ausschnitt(&nav, probe.steuerung);
                probe.steuerung->setFocus(Qt::TabFocusReason);
                QTest::qWait(30);
                const QImage mit = ausschnitt(&nav, probe.steuerung);
                const Kontrast::Aenderung a = Kontrast::aenderung(ohne, mit);
                // Keeps, for each probe name, the lowest median over the presets seen so far.
                niedrigste[probe.name] = std::min(niedrigste.value(probe.name, 100.0), a.median);
                if (!standard)
                    continue;
                std::printf("%-6s %-24s groesste %5.2f:1  median %5.2f:1\n", dunkel ? "dunkel" : "hell",
                            qPrintable(probe.name), a.groesste, a.median);
                maler.drawText(QRect(10, y, 660, 16), Qt::AlignLeft,
                               u"%1 — %2:1 (Median %3:1)"_s.arg(probe.name).arg(a.groesste, 0, 'f', 2).arg(a.median, 0, 'f', 2));
                // Each grab is scaled down only if it is larger than 330 × 52, keeping its aspect
                // ratio.
                maler.drawImage(10, y + 18, ohne.scaled(ohne.size().boundedTo(QSize(330, 52)), Qt::KeepAspectRatio));
                maler.drawImage(350, y + 18, mit.scaled(mit.size().boundedTo(QSize(330, 52)), Qt::KeepAspectRatio));
                y += 76;
            }
            maler.end();
            // Focus is moved away so the search field is grabbed unfocused.
            anfang->setFocus(Qt::TabFocusReason);
            QTest::qWait(30);
            const QImage feld = ausschnitt(&nav, suche);
            // The text is sampled from x 44 to half the field's width, over the middle half of its
            // height. The ground is sampled at a point 60 pixels in from the right edge and 4
            // pixels down.
            const double hinweis = Kontrast::textGegenGrund(
                feld, QRect(44, feld.height() / 4, feld.width() / 2 - 44, feld.height() / 2), QPoint(feld.width() - 60, 4),
                dunkel);
            hinweisNiedrigst = std::min(hinweisNiedrigst, hinweis);
            if (standard) {
                tafel.save(ziel + (dunkel ? u"/fokus_dunkel.png"_s : u"/fokus_hell.png"_s));
                feld.save(ziel + (dunkel ? u"/suchfeld_dunkel.png"_s : u"/suchfeld_hell.png"_s));
                std::printf("%-6s %-24s %5.2f:1\n", dunkel ? "dunkel" : "hell", "Suchfeld-Hinweis", hinweis);
            }
        }
        // QMap iterates in key order, so the summary lines come sorted by control name.
        for (auto i = niedrigste.cbegin(); i != niedrigste.cend(); ++i)
            std::printf("%-6s alle Farben: %-24s median mindestens %5.2f:1\n", dunkel ? "dunkel" : "hell",
                        qPrintable(i.key()), i.value());
        std::printf("%-6s alle Farben: %-24s mindestens %5.2f:1\n", dunkel ? "dunkel" : "hell", "Suchfeld-Hinweis",
                    hinweisNiedrigst);
    }
    return 0;
}
