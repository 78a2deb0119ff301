// Pictures of the settings tab, the firm data form and the statistics screen, in light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/settings/einstellungen/settings_bilder_einstellungen <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "FirmendatenScreen.h"
#include "Geschaeftsfall.h"
#include "GfBericht.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "StartMarker.h"
#include "StatistikScreen.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

void bild(QWidget *seite, const QSize &groesse, const QString &datei, const std::function<void(QWidget *)> &danach = {})
{
    Navigation nav;
    nav.resize(groesse);
    // A blank page goes beneath, so the page being pictured is shown as one opened on top of
    // another.
    nav.push(new QWidget);
    nav.push(seite);
    nav.show();
    // The waits let layout and painting settle before the grab; the second wait gives a dialog
    // opened by the step time to show.
    QTest::qWait(400);
    if (danach) {
        danach(seite);
        QTest::qWait(400);
    }
    // Tall pages in pieces a picture viewer shows at full size.
    // A dialog is a window of its own: then the screen is taken where the page lies.
    const bool mitDialog = !nav.findChildren<QDialog *>().isEmpty();
    const QPixmap ganz = mitDialog ? QGuiApplication::primaryScreen()->grabWindow(
                                         0, nav.geometry().x(), nav.geometry().y(), nav.width(), nav.height())
                                   : nav.grab();
    if (ganz.height() <= 1000) {
        ganz.save(datei);
    } else {
        for (int y = 0, n = 1; y < ganz.height(); y += 900, ++n)
            ganz.copy(0, y, ganz.width(), 900).save(QString(datei).replace(u".png"_s, u"_%1.png"_s.arg(n)));
    }
    // Open dialogs are closed, so none stays over the window of the next picture.
    for (QDialog *d : nav.findChildren<QDialog *>())
        d->reject();
    QTest::qWait(50);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application must exist before any widget or screen query; the target folder is read from
    // the command line.
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    // The store gets a sample business case and a full firm address, so the header, form and
    // statistics show filled content rather than empty states.
    Geschaeftsfall::fuelle();
    Firma f = Repo::i().firma();
    f.firma_inhaber = u"Inh. Jana Falkner"_s;
    f.firma_strasse = u"Lindenweg 4"_s;
    f.firma_plz = u"04109"_s;
    f.firma_ort = u"Leipzig"_s;
    f.firma_adresse = u"Lindenweg 4\n04109 Leipzig"_s;
    Repo::i().speichereFirma(f);

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        // Only the mode changes between the two rounds; the colour seed is the same for every
        // picture.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        // The short wait lets the new theme reach the widgets before the first page is built.
        QTest::qWait(80);
        bild(new EinstellungenScreen, QSize(412, 2700), ziel + u"/einstellungen_%1.png"_s.arg(name));
        bild(new EinstellungenScreen, QSize(1280, 900), ziel + u"/einstellungen_desktop_%1.png"_s.arg(name));
        bild(new StatistikScreen, QSize(412, 1500), ziel + u"/statistik_%1.png"_s.arg(name));
        bild(new StatistikScreen, QSize(1280, 900), ziel + u"/statistik_desktop_%1.png"_s.arg(name));
        bild(new FirmendatenScreen, QSize(412, 2300), ziel + u"/firmendaten_%1.png"_s.arg(name));
        // Clicking the document colour entry opens its choice dialog, which is pictured over the
        // tab through the screen grab in bild.
        bild(new EinstellungenScreen, QSize(412, 900), ziel + u"/farbschema_%1.png"_s.arg(name),
             [](QWidget *s) { static_cast<EinstellungenScreen *>(s)->eintrag(u"Farbe der Dokumente (PDF)"_s)->click(); });
        // The delete question keeps the tab busy, so this picture shows the busy layer under its
        // dialog.
        bild(new EinstellungenScreen, QSize(412, 900), ziel + u"/beschaeftigt_%1.png"_s.arg(name),
             [](QWidget *s) { static_cast<EinstellungenScreen *>(s)->eintrag(u"Alle Daten löschen"_s)->click(); });
    }
    // The setup banner, without the setup marker.
    themaNotifier().setzeWert({0xFFE8630A, ThemaModus::Hell});
    bild(new EinstellungenScreen, QSize(412, 700), ziel + u"/banner_hell.png"_s);
    themaNotifier().setzeWert({0xFFE8630A, ThemaModus::Dunkel});
    bild(new EinstellungenScreen, QSize(412, 700), ziel + u"/banner_dunkel.png"_s);
    // The setup marker is written only after the two banner pictures, which need it absent.
    setzeEinrichtungErledigt();
    // Puts the generated report's PDF beside the pictures.
    QFile::copy(erstelleGfBericht().datei, ziel + u"/geschaeftsuebersicht.pdf"_s);
    return 0;
}
