// Pictures of every tab and the main pages in the whole window at 400, 900 and 1280 pixels, light and dark,
// for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/shell/shell_bilder_rahmen <folder>
// Not a test; it asserts nothing.

#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "Bilder.h"
#include "Bildstart.h"
#include "BueroScreen.h"
#include "Geschaeftsfall.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "KundeDetailScreen.h"
#include "KundeFormScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "TeileBuchenScreen.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Builds one window and pictures the five tabs and seven pushed pages at three widths in both
// themes.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Bildstart::nachErstemStart(umgebung);

    const Geschaeftsfall::Ids ids = Geschaeftsfall::fuelle();
    Repo &r = Repo::i();
    // An extra site with a very long name and address, given the customer of hausFalk.
    const qint64 lang = r.speichereBaustelle(
        Baustelle{.name = u"Schulsanierung Weststadt – Fassade Nord, Innenhof und Turnhalle"_s,
                  .adresse = u"Lehener Straße 88, 79106 Freiburg im Breisgau, Zufahrt über den Schulhof"_s,
                  .kunde_id = r.baustelleInfo(ids.hausFalk)->baustelle.kunde_id});
    // Takes the first part in the list of parts with stock and saves it again with a stock of 40.
    const qint64 teil = *r.teileMitBestand().first().teil.id;
    r.speichereTeil([&] {
        Teil t = r.teilMitBestand(teil)->teil;
        t.bestand = 40;
        return t;
    }());
    // Bookings against this part: 6 and then -2 on the long site, and 4 on hausFalk, so both sites
    // have entries.
    r.buche(lang, teil, 6);
    r.buche(ids.hausFalk, teil, 4);
    r.buche(lang, teil, -2);
    // The optional kunde_id is dereferenced here; the customer pages below use it.
    const qint64 kunde = *r.baustelleInfo(ids.hausFalk)->baustelle.kunde_id;

    Navigation fenster;
    // Keeps the window at 360×480 or larger; 400 is the smallest width pictured.
    fenster.setMinimumSize(360, 480);
    auto *haupt = new HauptScreen;
    fenster.push(haupt);
    fenster.resize(1280, 860);
    fenster.show();
    QTest::qWait(300);

    // Waits 350 ms so each change can settle, then saves the whole window as <folder>/<name>.png.
    auto bild = [&](const QString &name) {
        QTest::qWait(350);
        fenster.grab().save(ziel + u'/' + name + u".png"_s);
    };

    // Names for tabs 0 to 4, in index order.
    const QStringList tabs{u"lager"_s, u"baustellen"_s, u"buero"_s, u"kunden"_s, u"mehr"_s};
    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString art = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        themaNotifier().setzeWert({0xFFE8630A, modus});
        for (const int breite : {400, 900, 1280}) {
            fenster.resize(breite, 860);
            // For example, "_400_hell" or "_1280_dunkel".
            const QString nachsatz = u"_%1_%2"_s.arg(breite).arg(art);
            for (int i = 0; i < tabs.size(); ++i) {
                haupt->rahmen()->setzeTab(i);
                bild(tabs[i] + nachsatz);
            }
            // Pictures the Büro tab's sub-tab 2, then returns to sub-tab 0 so the next width's
            // "buero" picture shows the first sub-tab again.
            haupt->rahmen()->setzeTab(2);
            auto *buero = qobject_cast<BueroScreen *>(haupt->rahmen()->tabScreen(2));
            buero->zeigeTab(2);
            bild(u"buero_rechnungen"_s + nachsatz);
            buero->zeigeTab(0);

            // The pages are built by factories so a fresh one is made for each width and theme;
            // the form pages read their current data from the repo when they are built.
            const QList<std::pair<QString, std::function<QWidget *()>>> seiten = {
                {u"baustelle"_s, [&] { return new BaustelleDetailScreen(lang); }},
                {u"baustelleform"_s, [&] { return new BaustelleFormScreen(r.baustelleInfo(lang)->baustelle); }},
                {u"buchen"_s, [&] { return new TeileBuchenScreen(lang, r.baustelleInfo(lang)->baustelle.name); }},
                {u"teil"_s, [&] { return new TeilDetailScreen(teil); }},
                {u"teilform"_s, [&] { return new TeilFormScreen(r.teilMitBestand(teil)->teil); }},
                {u"kunde"_s, [&] { return new KundeDetailScreen(kunde); }},
                {u"kundeform"_s, [&] { return new KundeFormScreen(r.kunde(kunde)); }},
            };
            // Each page is pushed, pictured and closed, which returns the window to the main
            // screen.
            for (const auto &[name, neu] : seiten) {
                QWidget *seite = neu();
                fenster.push(seite);
                bild(name + nachsatz);
                fenster.schliesse(seite);
            }
        }
    }
    return 0;
}
