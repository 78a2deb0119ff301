// Pictures of the screens that the work on accessibility and hurried clicks changed, at 412 and 1280
// pixels, light and dark: the two questions with their safe text button reached by the keyboard, the
// acceptance form's segments, and the settings tab of an installation started in demo mode:
//   build/tests/app/shell/shell_bilder_zugang <folder>
// Not a test; it asserts nothing.

#include "abnahme/AbnahmeFormularScreen.h"
#include "BaustelleDetailScreen.h"
#include "Bilder.h"
#include "Bildstart.h"
#include "Dialoge.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "Geschaeftsfall.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "ZentrierterDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

void bild(QWidget *seite, const QSize &groesse, const QString &datei, const std::function<void(QWidget *)> &danach = {})
{
    Navigation nav;
    nav.resize(groesse);
    nav.push(new QWidget);
    nav.push(seite);
    nav.show();
    // Without a window manager nobody makes the window active, and a focus would not show.
    nav.activateWindow();
    (void)QTest::qWaitForWindowActive(&nav);
    QTest::qWait(400);
    if (danach) {
        danach(seite);
        QTest::qWait(400);
    }
    nav.grab().save(datei);
    for (QDialog *d : nav.findChildren<QDialog *>())
        d->reject();
    QTest::qWait(50);
}

// The keyboard has been used in the window, as when the user reached the question by Tab.
void mitTastatur(QWidget *seite) { seite->window()->setAttribute(Qt::WA_KeyboardFocusChange); }

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Bildstart::nachErstemStart(umgebung);
    const Geschaeftsfall::Ids ids = Geschaeftsfall::fuelle();
    const Baustelle baustelle = Repo::i().baustelleInfo(ids.hausFalk)->baustelle;

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        themaNotifier().setzeWert({0xFFE8630A, modus});
        QTest::qWait(80);
        for (const int breite : {412, 1280}) {
            const QSize groesse(breite, 900);
            const QString teil = u"_%1_%2.png"_s.arg(breite).arg(name);
            bild(new BaustelleDetailScreen(ids.hausFalk), groesse, ziel + u"/frage"_s + teil, [](QWidget *s) {
                mitTastatur(s);
                bestaetigen(s, u"Baustelle löschen?"_s,
                            u"„Haus Falk“ wird samt Buchungen, Stunden und Berichten gelöscht."_s, [](bool) {});
            });
            bild(new BaustelleDetailScreen(ids.hausFalk), groesse, ziel + u"/verwerfen"_s + teil, [](QWidget *s) {
                mitTastatur(s);
                auto *d = new ZentrierterDialog(s, u"Änderungen speichern?"_s, 400);
                d->abbrechenKnopf(u"Verwerfen"_s);
                d->aktionKnopf(u"Speichern"_s);
                d->open();
            });
            bild(new AbnahmeFormularScreen(baustelle), groesse, ziel + u"/abnahme"_s + teil);
            bild(new AbnahmeFormularScreen(baustelle), groesse, ziel + u"/abnahme_maengel"_s + teil,
                 [](QWidget *s) { s->findChild<QWidget *>(u"Ergebnis"_s)->findChildren<QAbstractButton *>()[1]->click(); });
            Repo::i().setzeDemoModus(true);
            bild(new EinstellungenScreen, groesse, ziel + u"/demo"_s + teil, [](QWidget *s) {
                // The app section with the demo switch in view.
                QWidget *demo = static_cast<EinstellungenScreen *>(s)->eintrag(u"Demomodus"_s);
                for (QWidget *w = demo->parentWidget(); w; w = w->parentWidget())
                    if (auto *flaeche = qobject_cast<QScrollArea *>(w)) {
                        flaeche->ensureWidgetVisible(demo, 0, 300);
                        break;
                    }
            });
            Repo::i().setzeDemoModus(false);
        }
    }
    return 0;
}
