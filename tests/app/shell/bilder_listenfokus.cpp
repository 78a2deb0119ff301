// Pictures of the lists with a row focused by the keyboard, light and dark, at 412 and 1280 pixels, and
// of a row's menu opened by the context-menu key:
//   build/tests/app/shell/shell_bilder_listenfokus <folder>
// Not a test; it asserts nothing.

#include "BaustellenScreen.h"
#include "Bilder.h"
#include "BueroScreen.h"
#include "KundenScreen.h"
#include "LagerScreen.h"
#include "Listenbestand.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SuchFeld.h"
#include "TeileBuchenScreen.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the page, puts the keyboard's focus on the first row whose text begins so, and saves the window.
void bild(QWidget *seite, const QSize &groesse, const QString &zeile, const QString &datei, bool menue = false)
{
    Navigation nav;
    nav.resize(groesse);
    nav.push(new QWidget);
    nav.push(seite);
    nav.show();
    // Without a window manager nobody makes the window active, and a focus would not show.
    nav.activateWindow();
    (void)QTest::qWaitForWindowActive(&nav);
    nav.setAttribute(Qt::WA_KeyboardFocusChange);
    if (auto *lager = qobject_cast<LagerScreen *>(seite))
        lager->suchFeld()->setText(u"ZT"_s);
    Bilder::warte(40);
    for (QAbstractItemView *liste : seite->findChildren<QAbstractItemView *>()) {
        if (!liste->isVisible())
            continue;
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            const QModelIndex index = liste->model()->index(i, 0);
            if (!index.data(Qt::AccessibleTextRole).toString().startsWith(zeile))
                continue;
            liste->setFocus(Qt::TabFocusReason);
            liste->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            if (menue)
                QTest::keyClick(liste, Qt::Key_Menu);
            break;
        }
    }
    Bilder::warte(20);
    QPixmap fenster = nav.grab();
    // A menu is a window of its own; it is drawn where it lies over the page.
    if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        QPainter p(&fenster);
        p.drawPixmap(nav.mapFromGlobal(m->pos()), m->grab());
        m->close();
    }
    fenster.save(datei);
    Bilder::warte(5);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    richteOberflaecheEin();
    const Listenbestand::Ids ids = Listenbestand::fuelle();

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        themaNotifier().setzeWert({0xFFE8630A, modus});
        for (const int breite : {412, 1280}) {
            const QSize groesse(breite, 800);
            const QString teil = u"_%1_%2.png"_s.arg(breite).arg(name);
            bild(new LagerScreen, groesse, u"Zugangstafel"_s, ziel + u"/lager"_s + teil);
            bild(new BaustellenScreen, groesse, u"Dach Lindenweg"_s, ziel + u"/baustellen"_s + teil);
            bild(new KundenScreen, groesse, u"Musterbau GmbH"_s, ziel + u"/kunden"_s + teil);
            bild(new BueroScreen, groesse, u"offen, Gerüst abbauen"_s, ziel + u"/termine"_s + teil);
            bild(new BueroScreen, groesse, u"Zahlung überfällig"_s, ziel + u"/termine_dringend"_s + teil);
            bild(new MitarbeiterScreen, groesse, u"Jonas Falk"_s, ziel + u"/mitarbeiter"_s + teil);
            bild(new TeileBuchenScreen(ids.baustelle, u"Dach Lindenweg"_s), groesse, u"ZT 1"_s,
                 ziel + u"/buchen"_s + teil);
            auto *rechnungen = new BueroScreen;
            rechnungen->zeigeTab(2);
            bild(rechnungen, groesse, u"Rechnung RE-2026-004"_s, ziel + u"/rechnungen"_s + teil);
            auto *menue = new BueroScreen;
            menue->zeigeTab(2);
            bild(menue, groesse, u"Rechnung RE-2026-004"_s, ziel + u"/rechnungen_menue"_s + teil, true);
        }
    }
    return 0;
}
