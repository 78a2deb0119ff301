// Pictures of the drop-down lists opened over their forms ("Kunde (optional)" of the site form,
// "Kategorie" of the part form) at 412 and 1280 pixels, light and dark, taken from the screen since a
// list is a window of its own, beside a context menu for comparison:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/shell/shell_bilder_auswahl <folder>
// Not a test; it asserts nothing.

#include "BaustelleFormScreen.h"
#include "Bilder.h"
#include "Bildstart.h"
#include "Navigation.h"
#include "Repo.h"
#include "TeilFormScreen.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Bildstart::nachErstemStart(umgebung);
    for (const QString &name : {u"Anna Berg"_s, u"Bau GmbH Kunz"_s, u"Carla Dorn"_s, u"Dach & Wand OHG"_s,
                                u"Emil Fuchs"_s, u"Gerda Hahn"_s})
        Repo::i().speichereKunde(Kunde{.name = name});

    Navigation fenster;
    fenster.push(new QWidget);
    fenster.show();
    fenster.activateWindow();
    (void)QTest::qWaitForWindowActive(&fenster);

    const auto vomSchirm = [&](const QString &name, QWidget *oben) {
        QTest::qWait(400);
        QRect r(fenster.mapToGlobal(QPoint()), fenster.size());
        if (oben)
            r = r.united(oben->frameGeometry().adjusted(-12, -12, 12, 12));
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(ziel + u'/' + name + u".png"_s);
    };
    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        themaNotifier().setzeWert({0xFFE8630A, modus});
        for (const int breite : {412, 1280}) {
            fenster.resize(breite, 860);
            const QString nachsatz = u"_%1_%2"_s.arg(breite).arg(modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s);
            auto *baustelle = new BaustelleFormScreen;
            fenster.push(baustelle);
            Bilder::warte();
            auto *kunde = baustelle->findChild<QComboBox *>(u"Kunde"_s);
            kunde->showPopup();
            vomSchirm(u"auswahl_kunde"_s + nachsatz, kunde->view()->window());
            kunde->hidePopup();
            fenster.pop();

            auto *teil = new TeilFormScreen;
            fenster.push(teil);
            Bilder::warte();
            QComboBox *kategorie = teil->findChildren<QComboBox *>().value(0);
            kategorie->showPopup();
            vomSchirm(u"auswahl_kategorie"_s + nachsatz, kategorie->view()->window());
            kategorie->hidePopup();

            QMenu menue;
            menue.addAction(u"Maß && Winkel"_s);
            menue.addAction(u"Text bearbeiten"_s);
            menue.addAction(u"Löschen"_s);
            menue.popup(fenster.mapToGlobal(QPoint(60, 300)));
            vomSchirm(u"menue"_s + nachsatz, &menue);
            menue.close();
            fenster.pop();
        }
    }
    return 0;
}
