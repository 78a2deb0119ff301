/*
 * Drives the staff list through a real navigation stack. One employee is saved, and the list page
 * is pushed above a blank placeholder. A row is then opened and left again, and finally opened and
 * deleted on its own page. Listenschritte supplies the clicks and checks, and pruefeZugang runs
 * after each return: once while a row is still current, and once after that row is gone.
 */
#include "Listenschritte.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QListView>

using namespace Qt::Literals::StringLiterals;

// The first day's steps in the staff list: an employee opened and left, then the last one deleted on
// the page. Neither the list nor its accessibility may read a row that is gone.
class TestMitarbeiterListenschritte : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void oeffnenZurueckLoeschen()
    {
        TestUmgebung umgebung;
        umgebung.oeffneRepo();
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jonas Falk"_s, .stundenlohn = 22});
        Navigation nav;
        nav.resize(412, 860);
        auto *screen = new MitarbeiterScreen;
        auto *liste = screen->findChild<QListView *>(u"MitarbeiterListe"_s);
        QVERIFY(liste);
        new Modellwache(liste->model());
        nav.push(new QWidget);
        nav.push(screen);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        // The model fills after the window is shown, so the row is waited for before it is
        // clicked.
        QTRY_VERIFY(Listenschritte::zeile(liste, u"Jonas Falk"_s).isValid());

        Listenschritte::klickeZeile(liste, u"Jonas Falk"_s);
        QVERIFY(nav.oben() != screen);
        QTRY_VERIFY(OberflaechenTest::geladen(nav.oben()));
        Listenschritte::zurueck(nav);
        QCOMPARE(nav.oben(), screen);
        // Coming back must leave the opened row as the current index, which is the state the
        // following accessibility check reads.
        QVERIFY(liste->currentIndex().isValid());
        Listenschritte::pruefeZugang(liste);

        Listenschritte::klickeZeile(liste, u"Jonas Falk"_s);
        Listenschritte::loescheAufSeite(nav);
        QCOMPARE(nav.oben(), screen);
        QTRY_COMPARE(liste->model()->rowCount(), 0);
        Listenschritte::pruefeZugang(liste);
        QVERIFY(Repo::i().mitarbeiterListe().isEmpty());
        QTRY_VERIFY(OberflaechenTest::zeigt(screen, u"Noch keine Mitarbeiter"_s));
    }
};

KORVI_TEST(TestMitarbeiterListenschritte)
#include "tst_listenschritte.moc"
