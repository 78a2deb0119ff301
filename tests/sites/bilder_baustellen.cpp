// Pictures of the site list and the site page at phone and desktop width, in light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1280x900x24" build/tests/sites/sites_bilder_baustellen <folder>
// Not a test; it asserts nothing.

#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "Baustellenbestand.h"
#include "BaustellenScreen.h"
#include "Bilder.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "SegmentKnoepfe.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;
using namespace Baustellenbestand;

namespace {

using Bilder::warte;

// Holds the ids of the four sites that fuelle creates, so main can open each one's page by id.
struct Bestand
{
    qint64 neubau;
    qint64 altbau;
    qint64 garage;
    qint64 schule;
};

// Fills the repository through the Baustellenbestand helpers, each of which returns the id of the
// row it made. Garage Müller gets no address, customer, parts or hours, so its page shows the
// empty states. Altbau is closed only after its bookings, so its page shows a closed site.
Bestand fuelle()
{
    const qint64 berg = kunde(u"Anna Berg"_s);
    const qint64 falk = kunde(u"Falk Bau GmbH"_s);
    const qint64 stadt = kunde(u"Stadt Freiburg, Hochbauamt"_s);
    const qint64 alt = baustelle(u"Altbau Wiehre"_s, u"Goethestraße 14, 79100 Freiburg"_s, berg);
    const qint64 garage = baustelle(u"Garage Müller"_s);
    const qint64 schule = baustelle(u"Schulsanierung Weststadt – Fassade Nord und Innenhof"_s,
                                    u"Lehener Straße 88, 79106 Freiburg im Breisgau, Zufahrt über den Schulhof"_s, stadt);
    const qint64 neubau = baustelle(u"Neubau Musterstraße 12"_s, u"Hauptstraße 1, 79098 Freiburg"_s, falk,
                                    u"Schlüssel beim Hausmeister, Gerüst bis 3. OG.\nAnlieferung nur vormittags."_s);
    const qint64 jan = mitarbeiter(u"Jan Falk"_s, 28, 52);
    const qint64 mia = mitarbeiter(u"Mia Kern"_s, 24);
    // Jan has hours on two dates and Mia on one, so the hours section has more than one row for
    // the same worker.
    stunden(jan, neubau, u"2026-03-09"_s, 7.5);
    stunden(mia, neubau, u"2026-03-09"_s, 6);
    stunden(jan, neubau, u"2026-03-10"_s, 8);
    stunden(jan, schule, u"2026-03-02"_s, 7.5);
    offeneRechnung(schule, 2380);
    // Beside the overdue invoice, a paid progress invoice and an interim report.
    const qint64 abschlag = Repo::i().speichereBericht(
        Bericht{.baustelle_id = schule, .typ = u"abschlag"_s, .nummer = u"RE-2026-002"_s,
                .datum = u"2026-01-12T10:00:00.000"_s, .betrag = 1500, .status = u"offen"_s});
    // The progress invoice is stored as "offen" and then marked paid through setzeBezahlt, so it
    // shows as paid beside the open one.
    Repo::i().setzeBezahlt(abschlag, true);
    Repo::i().speichereBericht(Bericht{.baustelle_id = schule, .typ = u"zwischenbericht"_s,
                                       .datum = u"2026-01-05T10:00:00.000"_s, .material_kosten = 412.5,
                                       .stunden_kosten = 390});
    const qint64 folie = eigenesTeil(u"AF 200"_s, u"Abdeckfolie 4 × 5 m"_s, true, 40, 6.9);
    // One call books several parts at once. folie is the part made just above, and it also goes to
    // Altbau further down.
    Repo::i().bucheMehrere(neubau, {{teil(u"VR 200"_s), 24}, {teil(u"SB 307"_s), 36}, {teil(u"SF 60"_s), 12}, {folie, 3}});
    // A negative amount books units back: 2 of the 12 SF 60 leave Neubau, so 10 stay there and the
    // history gains a second entry.
    Repo::i().buche(neubau, teil(u"SF 60"_s), -2);
    Repo::i().bucheMehrere(schule, {{teil(u"VR 200"_s), 12}});
    Repo::i().bucheMehrere(alt, {{teil(u"VR 200"_s), 8}, {folie, 2}});
    // Closing comes after the bookings, so the closing rules act on parts that are really on the
    // site.
    Repo::i().baustelleAbschliessen(alt);
    return {neubau, alt, garage, schule};
}

// The window is local, so each picture gets a new window of exactly the given size. warte gives
// the pushed page time to load and lay out before grab, which paints the window into a pixmap that
// is saved under the given file name.
void bild(QWidget *seite, const QSize &groesse, const QString &datei)
{
    Navigation nav;
    nav.resize(groesse);
    nav.push(seite);
    nav.show();
    warte();
    nav.grab().save(datei);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The folder comes from the first argument, or the current directory if there is none. It is
    // not created here, so it must already exist.
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // The repository of the test environment has to be open before fuelle or any screen uses
    // Repo::i().
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    const Bestand b = fuelle();
    const qint64 neubau = b.neubau;

    // Each pass takes every picture once, and the file name ends in "hell" or "dunkel" for the
    // mode.
    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        // Switching the mode goes through the theme notifier. The short wait lets the change reach
        // the widgets before the next picture is taken.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        warte(5);
        // Both widths use a height of 860; only the width changes between the phone and desktop
        // pictures.
        for (const auto &[groesse, breite] : {std::pair{QSize(412, 860), u"telefon"_s}, std::pair{QSize(1280, 860), u"desktop"_s}}) {
            bild(new BaustellenScreen, groesse, ziel + u"/liste_%1_%2.png"_s.arg(breite, name));
            bild(new BaustelleDetailScreen(neubau), groesse, ziel + u"/detail_%1_%2.png"_s.arg(breite, name));
        }
        // At a height of 1900 the whole page of the busy site fits in one picture, without
        // scrolling.
        bild(new BaustelleDetailScreen(neubau), QSize(412, 1900), ziel + u"/detail_lang_%1.png"_s.arg(name));
        bild(new BaustelleDetailScreen(b.altbau), QSize(412, 860), ziel + u"/detail_abgeschlossen_%1.png"_s.arg(name));
        bild(new BaustelleDetailScreen(b.garage), QSize(412, 860), ziel + u"/detail_leer_%1.png"_s.arg(name));
        // A name of several lines, read whole in the heading.
        const qint64 langerName = Repo::i().speichereBaustelle(Baustelle{
            .name = u"Neubau Mehrfamilienhaus mit Tiefgarage, Lindenweg 4–8, Bauabschnitt II (Gerüst Nordseite)"_s});
        // The long-named site is saved inside the loop, so the dark pass adds a second site with
        // the same name and shows that one.
        bild(new BaustelleDetailScreen(langerName), QSize(412, 860), ziel + u"/detail_langer_name_%1.png"_s.arg(name));
        // The overdue invoice under "Bisher erstellt", as large as its neighbours.
        bild(new BaustelleDetailScreen(b.schule), QSize(412, 1900), ziel + u"/detail_dokumente_%1.png"_s.arg(name));
        // The second segment is clicked before the screen is pushed, so the picture shows the list
        // of closed sites, where Altbau is.
        auto *abgeschlossen = new BaustellenScreen;
        abgeschlossen->segmente()->segment(1)->click();
        bild(abgeschlossen, QSize(412, 860), ziel + u"/liste_abgeschlossen_%1.png"_s.arg(name));
        // The form is opened with the stored record of Neubau, so it shows the editing state with
        // filled fields.
        bild(new BaustelleFormScreen(Repo::i().baustelleInfo(neubau)->baustelle), QSize(412, 860),
             ziel + u"/form_telefon_%1.png"_s.arg(name));
    }
    // No event loop is run after the pictures. The waits inside bild are the only time events get
    // processed.
    return 0;
}
