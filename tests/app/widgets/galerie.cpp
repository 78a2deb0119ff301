// Shows the shared controls in light and dark and saves a picture of each, for looking at them:
//   xvfb-run -a -s "-screen 0 1280x900x24" build/tests/app/widgets/app_galerie <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "BottomSheet.h"
#include "Chip.h"
#include "Dialoge.h"
#include "ErweiterterFab.h"
#include "FirmenLogo.h"
#include "Icon.h"
#include "Karte.h"
#include "Kalender.h"
#include "KategorieIcon.h"
#include "Knoepfe.h"
#include "KuerzelChip.h"
#include "LadeKreis.h"
#include "LeerHinweis.h"
#include "MengenBadge.h"
#include "MengenStepper.h"
#include "Oberflaeche.h"
#include "PlzOrtFelder.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "Seite.h"
#include "Snackbar.h"
#include "TeilBild.h"
#include "TestUmgebung.h"
#include "TextFeld.h"
#include "Thema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the page body, one row or grid per group of controls, most shown in several states
// (enabled and disabled, filled, empty and with error, checked, at both stepper limits) so one
// picture covers them. Sublayouts and their widgets become children of seite once the layouts are
// installed on it, so the caller owns only the returned widget.
QWidget *inhalt()
{
    auto *seite = new QWidget;
    auto *spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(16, 8, 16, 16);
    spalte->setSpacing(16);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Knoepfe::gefuellt(u"Speichern"_s));
    knoepfe->addWidget(Knoepfe::tonal(u"Teile buchen"_s));
    knoepfe->addWidget(Knoepfe::umrandet(u"Abbrechen"_s));
    knoepfe->addWidget(Knoepfe::text(u"Mehr anzeigen"_s));
    // A disabled filled button beside the enabled ones, to show the greyed-out state.
    auto *aus = Knoepfe::gefuellt(u"Gesperrt"_s);
    aus->setEnabled(false);
    knoepfe->addWidget(aus);
    knoepfe->addWidget(Knoepfe::icon(Icon::edit, u"Bearbeiten"_s));
    knoepfe->addWidget(Knoepfe::icon(Icon::deleteIcon, u"Löschen"_s));
    knoepfe->addStretch();
    spalte->addLayout(knoepfe);

    auto *felder = new QGridLayout;
    felder->setHorizontalSpacing(12);
    auto *name = new TextFeld(u"Name *"_s);
    name->setText(u"Gerüstbau Müller GmbH"_s);
    auto *leer = new TextFeld(u"Telefon"_s);
    auto *fehler = new TextFeld(u"Kürzel *"_s);
    // Puts this field into its error state with the given message.
    fehler->setzeFehler(u"Kürzel angeben"_s);
    auto *suche = new TextFeld(u"Suchen"_s);
    suche->setzeIcon(Icon::search);
    felder->addWidget(name, 0, 0);
    felder->addWidget(leer, 0, 1);
    // AlignTop keeps both fields of row 1 flush at the top even when their heights differ.
    felder->addWidget(fehler, 1, 0, Qt::AlignTop);
    felder->addWidget(suche, 1, 1, Qt::AlignTop);
    auto *plz = new PlzOrtFelder;
    plz->plz()->setText(u"79098"_s);
    plz->ort()->setText(u"Freiburg im Breisgau"_s);
    felder->addWidget(plz, 2, 0);
    auto *combo = new QComboBox;
    combo->addItems({u"Stück"_s, u"Meter"_s, u"m²"_s});
    felder->addWidget(combo, 2, 1);
    spalte->addLayout(felder);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto *alle = new Chip(u"Alle"_s, Chip::Art::Auswahl);
    alle->setChecked(true);
    chips->addWidget(alle);
    auto *rahmen = new Chip(u"Rahmen"_s);
    // Instead of an icon constant this chip draws its symbol through a callback, here the category
    // drawing for "rahmen" in whatever colour c the chip passes.
    rahmen->setzeIconMaler([](QPainter &p, const QRectF &f, const QColor &c) { KategorieIcon::male(p, f, u"rahmen"_s, c); });
    chips->addWidget(rahmen);
    auto *knapp = new Chip(u"Nur knappe"_s);
    knapp->setChecked(true);
    chips->addWidget(knapp);
    auto *ort = new Chip(u"Baustelle"_s);
    ort->setzeIcon(Icon::place);
    chips->addWidget(ort);
    chips->addSpacing(16);
    auto *segmente = new SegmentKnoepfe({u"Hell"_s, u"Dunkel"_s, u"System"_s});
    // Index 2 selects the third segment, "System".
    segmente->setzeAuswahl(2);
    chips->addWidget(segmente);
    chips->addStretch();
    spalte->addLayout(chips);

    auto *karten = new QHBoxLayout;
    karten->setSpacing(12);
    auto *karte = new Karte;
    auto *kz = new QGridLayout(karte);
    kz->setContentsMargins(16, 12, 16, 12);
    Teil teil;
    teil.kuerzel = u"RA-200"_s;
    teil.name = u"Rahmen 2,00 × 0,73 m"_s;
    teil.kategorie = u"rahmen"_s;
    // Spans rows 0 and 1 of column 0, so the picture sits beside both the title and the code line;
    // the badge in column 2 spans them the same way.
    kz->addWidget(new TeilBild(teil, 48, 12), 0, 0, 2, 1);
    auto *tn = new QLabel(teil.name);
    tn->setProperty("stil", u"titelMittel"_s);
    kz->addWidget(tn, 0, 1);
    auto *zeile2 = new QHBoxLayout;
    zeile2->addWidget(new KuerzelChip(teil.kuerzel));
    auto *gedaempft = new QLabel(u"Gerüst · 84 im Lager"_s);
    gedaempft->setProperty("stil", u"gedaempft"_s);
    zeile2->addWidget(gedaempft);
    zeile2->addStretch();
    kz->addLayout(zeile2, 1, 1);
    kz->addWidget(new MengenBadge(84, u"Lager"_s, true), 0, 2, 2, 1);
    // Only the text column stretches, so picture and badge keep their width when the card grows.
    kz->setColumnStretch(1, 1);
    karten->addWidget(karte, 1);
    auto *karte2 = new Karte;
    karte2->setzeKlickbar(true);
    auto *k2 = new QHBoxLayout(karte2);
    k2->setContentsMargins(16, 12, 16, 12);
    k2->addWidget(new KuerzelChip(u"GL-150"_s, true));
    // Zero stock with warnen set, which tst_controls expects to show the warning state.
    k2->addWidget(new MengenBadge(0, u"Lager"_s, true));
    // Steppers at 0, 3 and 5 of a maximum of 5 show minus disabled, both enabled, and plus
    // disabled.
    k2->addWidget(new MengenStepper(0, 5));
    k2->addWidget(new MengenStepper(3, 5));
    k2->addWidget(new MengenStepper(5, 5));
    karten->addWidget(karte2);
    spalte->addLayout(karten);

    auto *icons = new QHBoxLayout;
    icons->setSpacing(10);
    // One icon per known category, then an unknown key to show the drawing unknown keys fall back
    // to.
    for (const Kategorie &k : kategorien())
        icons->addWidget(new KategorieIcon(k.schluessel, 32));
    icons->addWidget(new KategorieIcon(u"unbekannt"_s, 32));
    icons->addSpacing(12);
    icons->addWidget(new FirmenLogo(48, 12));
    icons->addWidget(new LadeKreis(32));
    icons->addStretch();
    spalte->addLayout(icons);

    auto *unten = new QHBoxLayout;
    auto *liste = new QListWidget;
    liste->addItems({u"Baustelle Hauptstraße 12"_s, u"Neubau Kita Sonnenschein"_s, u"Sanierung Rathaus"_s});
    liste->setCurrentRow(1);
    liste->setFixedHeight(110);
    unten->addWidget(liste, 1);
    auto *rechts = new QVBoxLayout;
    auto *check = new QCheckBox(u"Fotos in den Bericht"_s);
    check->setChecked(true);
    rechts->addWidget(check);
    // A fixed date keeps this part of the picture the same on every run.
    auto *datum = new QDateEdit(QDate(2026, 3, 10));
    datum->setCalendarPopup(true);
    rechts->addWidget(datum);
    auto *fortschritt = new QProgressBar;
    fortschritt->setValue(60);
    rechts->addWidget(fortschritt);
    rechts->addWidget(trenner());
    auto *klein = new QLabel(u"Stand 10.03.2026, 09:30 Uhr"_s);
    klein->setProperty("stil", u"klein"_s);
    rechts->addWidget(klein);
    unten->addLayout(rechts, 1);
    spalte->addLayout(unten);

    auto *leerHinweis = new LeerHinweis(Icon::inventory2, u"Noch keine Teile"_s, u"Lege dein erstes Teil mit „Neues Teil“ an."_s);
    leerHinweis->setFixedHeight(200);
    spalte->addWidget(leerHinweis);
    spalte->addStretch();
    return seite;
}

// Wraps the content in a Seite titled "Lager" with two action icons and an extended FAB;
// setWidgetResizable lets the content follow the scroll area's size and scroll when it is larger.
QWidget *fenster()
{
    auto *seite = new Seite(u"Lager"_s);
    seite->resize(1100, 900);
    seite->aktion(Icon::icon(Icon::search), u"Suchen"_s);
    seite->aktion(Icon::icon(Icon::moreVert), u"Mehr"_s);
    auto *bereich = new QScrollArea;
    bereich->setWidgetResizable(true);
    bereich->setWidget(inhalt());
    seite->setzeInhalt(bereich);
    seite->setzeFab(new ErweiterterFab(Icon::add, u"Neues Teil"_s));
    return seite;
}

// Combines two grabs so an overlay shows in the picture: ueber's grab is painted at its position
// relative to f, both mapped into f's top-level window first. Example: ueber at (300,200) and f at
// (0,50) in the window put the overlay at (300,150) of the image.
QImage mitUeberlagerung(QWidget *f, QWidget *ueber)
{
    QImage bild = f->grab().toImage();
    QPainter p(&bild);
    p.drawPixmap(ueber->mapTo(f->window(), QPoint(0, 0)) - f->mapTo(f->window(), QPoint(0, 0)), ueber->grab());
    return bild;
}

} // namespace

// Takes the output folder from Bilder::ziel, opens a test repository and loads theme and
// application setup, then for light and dark builds the window and saves four PNGs: the page with
// a snackbar, the confirmation dialog over it, a calendar alone, and a bottom sheet over the page.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    // umgebung lives until main returns, so the repository it opens stays available while every
    // picture is made.
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        // Switches to this mode with a fixed colour value; the window is built only after the
        // switch, so it is made in this mode's look.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        QWidget *f = fenster();
        f->show();
        // About 400 ms of event processing (20 × 20 ms) so showing, layout and delayed work such
        // as the asynchronously loading company logo settle before anything is grabbed.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        Snackbar::zeige(f, u"Teil gespeichert."_s, u"Rückgängig"_s);
        // Another 400 ms so the snackbar is laid out and painted before the page is grabbed.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        f->grab().save(ziel + u"/galerie_"_s + name + u".png"_s);
        // The callback ignores the answer; the dialog exists only for the picture and is rejected
        // right after.
        QDialog *d = bestaetigen(f, u"Teil löschen?"_s, u"„Rahmen 2,00 × 0,73 m“ wird endgültig gelöscht."_s, [](bool) {});
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        mitUeberlagerung(f, d).save(ziel + u"/dialog_"_s + name + u".png"_s);
        d->reject();
        // Fixed dates make the calendar picture the same on every run; it is shown as its own
        // window, grabbed alone and deleted at once.
        auto *kalender = new Kalender(QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2026, 3, 11), QDate(2026, 3, 10));
        kalender->resize(320, 320);
        kalender->show();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        kalender->grab().save(ziel + u"/kalender_"_s + name + u".png"_s);
        delete kalender;
        auto *sheet = new BottomSheet(f);
        sheet->eintrag(Icon::photoCamera, u"Foto aufnehmen"_s);
        sheet->eintrag(Icon::photoLibrary, u"Aus Galerie wählen"_s);
        sheet->open();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        // Same overlay grab as the dialog, with the sheet opened over the page.
        mitUeberlagerung(f, sheet).save(ziel + u"/sheet_"_s + name + u".png"_s);
        sheet->reject();
        // Deleting the window before the next pass means the dark pictures come only from widgets
        // built after the switch to dark.
        delete f;
    }
    return 0;
}
