/*
 * Tests the main screen. It covers which navigation shows at which width, that the chosen tab and
 * its live screens survive resizes and switches, and that tabs follow an accessibility toggle as
 * they follow a click. It also covers which gate is shown at start: consent screen, setup wizard
 * or main frame, decided by marker files in the documents folder, a saved company name and demo
 * mode. The demo banner must follow demo mode, and a double click on accept must not hit the
 * wizard's sample-data button. init and cleanup give each test a fresh TestUmgebung. marker writes
 * empty files, and hatMarker only checks that they exist.
 */
#include "EchteEingabe.h"
#include "ElidierterText.h"
#include "EinstellungenAnschluesse.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "Navigation.h"
#include "NavigationsLeiste.h"
#include "NavigationsRail.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "Seite.h"
#include "Start.h"
#include "SyncScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the first visible descendant button whose text matches exactly, or null. isVisible needs
// the window to be shown.
QAbstractButton *knopf(QWidget *in, const QString &text)
{
    for (QAbstractButton *b : in->findChildren<QAbstractButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

// Object name of what HauptScreen currently shows; the tests expect "hauptRahmen",
// "zustimmungsScreen" or "einrichtungsScreen".
QString sichtbarerName(HauptScreen &s) { return s.sichtbar()->objectName(); }

QLabel *demoStreifen(HauptScreen &s) { return s.findChild<QLabel *>(u"demoStreifen"_s); }

} // namespace

class TestHauptScreen : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;

    void marker(const QString &name) { TestUmgebung::schreibeDatei(m_u->dokumente() + u'/' + name, {}); }
    bool hatMarker(const QString &name) const { return QFile::exists(m_u->dokumente() + u'/' + name); }
    // Both markers, consent and finished setup, so HauptScreen opens on the main frame, as in the
    // "eingerichtet" row of tore.
    void eingerichtet()
    {
        marker(u"korvi_agb_ok"_s);
        marker(u"korvi_einrichtung_ok"_s);
    }

private slots:
    void init()
    {
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
    }

    void cleanup()
    {
        delete m_u;
        m_u = nullptr;
    }

    void navigationNachBreite_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("navigation");
        QTest::addColumn<QString>("firmenName");
        // Boundaries traced by the rows: below 720 the bottom bar, 720 to 1079 the rail, and from
        // 1080 the expanded rail. Only the expanded rail shows the company name, "Meine Firma" in
        // a fresh repo.
        QTest::newRow("schmal") << 400 << int(HauptRahmen::Navigation::Leiste) << QString();
        QTest::newRow("719") << 719 << int(HauptRahmen::Navigation::Leiste) << QString();
        QTest::newRow("720") << 720 << int(HauptRahmen::Navigation::Rail) << QString();
        QTest::newRow("1079") << 1079 << int(HauptRahmen::Navigation::Rail) << QString();
        QTest::newRow("1080") << 1080 << int(HauptRahmen::Navigation::RailErweitert) << u"Meine Firma"_s;
    }

    void navigationNachBreite()
    {
        QFETCH(int, breite);
        QFETCH(int, navigation);
        QFETCH(QString, firmenName);
        eingerichtet();
        HauptScreen s;
        s.resize(breite, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCoreApplication::processEvents();

        HauptRahmen *rahmen = s.rahmen();
        QCOMPARE(s.sichtbar(), rahmen);
        QCOMPARE(int(rahmen->navigation()), navigation);
        auto *leiste = rahmen->findChild<NavigationsLeiste *>();
        auto *rail = rahmen->findChild<NavigationsRail *>();
        const bool mitLeiste = navigation == int(HauptRahmen::Navigation::Leiste);
        QCOMPARE(leiste->isVisible(), mitLeiste);
        QCOMPARE(rail->isVisible(), !mitLeiste);
        // Looks in whichever navigation is visible. At start its "Lager" button is checked and the
        // frame is on tab 0.
        QWidget *nav = mitLeiste ? static_cast<QWidget *>(leiste) : rail;
        QAbstractButton *lager = nullptr;
        for (QAbstractButton *b : nav->findChildren<QAbstractButton *>())
            if (b->text() == u"Lager"_s)
                lager = b;
        QVERIFY(lager);
        QVERIFY(lager->isChecked());
        QCOMPARE(rahmen->tab(), 0);

        // The name is looked up in the rail even for the bar rows, where it must be hidden.
        auto *name = rail->findChild<ElidierterText *>(u"firmenName"_s);
        QCOMPARE(name->isVisible(), !firmenName.isEmpty());
        if (!firmenName.isEmpty())
            QTRY_COMPARE(name->text(), firmenName);
    }

    void railZeigtGespeichertenFirmennamen()
    {
        eingerichtet();
        HauptScreen s;
        s.resize(1280, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        Firma f = Repo::i().firma();
        // A name containing markup characters. text() must return the stored string unchanged,
        // characters included.
        f.firma_name = u"Malerbetrieb Kunz <b>&</b>"_s;
        Repo::i().speichereFirma(f);
        auto *name = s.findChild<ElidierterText *>(u"firmenName"_s);
        QTRY_COMPARE(name->text(), f.firma_name);
    }

    void tabBleibtBeimVergroessern()
    {
        eingerichtet();
        HauptScreen s;
        s.resize(500, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        auto *leiste = s.findChild<NavigationsLeiste *>();
        QAbstractButton *kunden = knopf(leiste, u"Kunden"_s);
        QVERIFY(kunden);
        QTest::mouseClick(kunden, Qt::LeftButton);
        // "Kunden" is tab 3.
        QCOMPARE(s.rahmen()->tab(), 3);

        // At 900 the rail replaces the bar. Both the rail's selection and the content stack must
        // still be on tab 3.
        s.resize(900, 800);
        QCoreApplication::processEvents();
        QCOMPARE(s.rahmen()->navigation(), HauptRahmen::Navigation::Rail);
        auto *rail = s.findChild<NavigationsRail *>();
        QVERIFY(rail->isVisible());
        QCOMPARE(rail->auswahl(), 3);
        auto *inhalt = s.findChild<QStackedWidget *>(u"tabInhalt"_s);
        QCOMPARE(inhalt->currentIndex(), 3);
        QCOMPARE(qobject_cast<Seite *>(inhalt->currentWidget())->titel(), u"Kunden"_s);

        // The expanded rail at 1300 and the bar again at 600 keep tab 3 as well.
        s.resize(1300, 800);
        QCoreApplication::processEvents();
        QCOMPARE(rail->auswahl(), 3);
        s.resize(600, 800);
        QCoreApplication::processEvents();
        QCOMPARE(leiste->auswahl(), 3);
    }

    void tabsBleibenAmLeben()
    {
        eingerichtet();
        HauptScreen s;
        s.resize(1000, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // A QPointer becomes null if its widget is destroyed. Still set and the same object after
        // moving to "Büro" means tab 0's screen is kept alive, not rebuilt.
        QPointer<QWidget> lager = s.rahmen()->tabScreen(0);
        QTest::mouseClick(knopf(s.findChild<NavigationsRail *>(), u"Büro"_s), Qt::LeftButton);
        QCOMPARE(s.rahmen()->tab(), 2);
        QVERIFY(lager);
        QCOMPARE(s.rahmen()->tabScreen(0), lager.data());
    }

    void mehrOeffnetDieSynchronisation()
    {
        eingerichtet();
        verbindeAnschluesse();
        Navigation nav;
        auto *s = new HauptScreen;
        nav.push(s);
        nav.resize(1000, 800);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        // Tab 4 holds an EinstellungenScreen. QTRY waits until its sync row becomes enabled before
        // clicking its centre.
        s->rahmen()->setzeTab(4);
        auto *mehr = qobject_cast<EinstellungenScreen *>(s->rahmen()->tabScreen(4));
        QVERIFY(mehr);
        EinstellungsZeile *sync = mehr->eintrag(u"Mit anderem Gerät synchronisieren"_s);
        QVERIFY(sync);
        QTRY_VERIFY(sync->isEnabled());
        QTest::mouseClick(sync, Qt::LeftButton, {}, sync->rect().center());
        QTRY_VERIFY(qobject_cast<SyncScreen *>(nav.oben()));
        // Clears einstellungenAnschluesse so that later tests start without this test's
        // connections.
        einstellungenAnschluesse() = {};
    }

    // What a screen reader does: the item's own action, no click. The page must follow as with a click.
    void tabPerBedienhilfe_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("bottom bar") << 500;
        QTest::newRow("rail") << 1000;
    }

    void tabPerBedienhilfe()
    {
        QFETCH(int, breite);
        richteOberflaecheEin();
        eingerichtet();
        HauptScreen s;
        s.resize(breite, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // 500 gives the bar and 1000 the rail; the 600 cut only picks between these two rows.
        QWidget *leiste = breite < 600 ? static_cast<QWidget *>(s.findChild<NavigationsLeiste *>())
                                       : static_cast<QWidget *>(s.findChild<NavigationsRail *>());
        QAbstractButton *kunden = knopf(leiste, u"Kunden"_s);
        QVERIFY(kunden);
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(kunden);
        QVERIFY(zugang && zugang->actionInterface());
        QVERIFY(zugang->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        QVERIFY(!zugang->state().checked);
        // Toggled through the accessibility action alone, with no mouse event. Button state,
        // reported state, tab and page must all follow.
        zugang->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(kunden->isChecked());
        QVERIFY(zugang->state().checked);
        QCOMPARE(s.rahmen()->tab(), 3);
        auto *inhalt = s.findChild<QStackedWidget *>(u"tabInhalt"_s);
        QCOMPARE(qobject_cast<Seite *>(inhalt->currentWidget())->titel(), u"Kunden"_s);
    }

    void tore_data()
    {
        QTest::addColumn<bool>("agb");
        QTest::addColumn<bool>("eingerichtet");
        QTest::addColumn<QString>("firmenName");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<bool>("markerDanach");

        // Traced through the rows: without consent the consent screen always shows. With consent,
        // the wizard shows unless demo mode is on or a company name is stored. A stored company
        // name also leaves the setup marker written afterwards, even without consent, while demo
        // mode alone does not.
        QTest::newRow("neu") << false << false << QString() << false << u"zustimmungsScreen"_s << false;
        QTest::newRow("neu im Demomodus") << false << false << QString() << true << u"zustimmungsScreen"_s << false;
        QTest::newRow("zugestimmt") << true << false << QString() << false << u"einrichtungsScreen"_s << false;
        QTest::newRow("zugestimmt, Demo") << true << false << QString() << true << u"hauptRahmen"_s << false;
        QTest::newRow("Firmenname ohne Marker") << true << false << u"Kunz"_s << false << u"hauptRahmen"_s << true;
        QTest::newRow("Firmenname, keine Zustimmung")
            << false << false << u"Kunz"_s << false << u"zustimmungsScreen"_s << true;
        QTest::newRow("eingerichtet") << true << true << QString() << false << u"hauptRahmen"_s << true;
    }

    void tore()
    {
        QFETCH(bool, agb);
        QFETCH(bool, eingerichtet);
        QFETCH(QString, firmenName);
        QFETCH(bool, demo);
        QFETCH(QString, gezeigt);
        QFETCH(bool, markerDanach);
        if (agb)
            marker(u"korvi_agb_ok"_s);
        if (eingerichtet)
            marker(u"korvi_einrichtung_ok"_s);
        if (!firmenName.isEmpty()) {
            Firma f;
            f.firma_name = firmenName;
            Repo::i().speichereFirma(f);
        }
        Repo::i().setzeDemoModus(demo);

        HauptScreen s;
        // Until the checks answer, the frame stands.
        QCOMPARE(sichtbarerName(s), u"hauptRahmen"_s);
        s.resize(800, 700);
        s.show();
        // After the expected screen appears, one more event pass and a second compare make sure it
        // does not change again.
        QTRY_COMPARE(sichtbarerName(s), gezeigt);
        QCoreApplication::processEvents();
        QCOMPARE(sichtbarerName(s), gezeigt);
        QCOMPARE(hatMarker(u"korvi_einrichtung_ok"_s), markerDanach);
    }

    void zustimmenFuehrtZurEinrichtung()
    {
        HauptScreen s;
        s.resize(800, 700);
        s.show();
        QTRY_COMPARE(sichtbarerName(s), u"zustimmungsScreen"_s);
        QCoreApplication::processEvents();
        // Accepting writes the consent marker and switches to the wizard at once, without waiting.
        QTest::mouseClick(knopf(&s, u"Akzeptieren und loslegen"_s), Qt::LeftButton);
        QVERIFY(hatMarker(u"korvi_agb_ok"_s));
        QCOMPARE(sichtbarerName(s), u"einrichtungsScreen"_s);
        QCoreApplication::processEvents();

        // Skipping writes the setup marker and shows the frame.
        QTest::mouseClick(knopf(&s, u"Überspringen"_s), Qt::LeftButton);
        QCOMPARE(sichtbarerName(s), u"hauptRahmen"_s);
        QVERIFY(hatMarker(u"korvi_einrichtung_ok"_s));
    }

    void beispieldatenFuehrenZumRahmen()
    {
        marker(u"korvi_agb_ok"_s);
        HauptScreen s;
        s.resize(800, 700);
        s.show();
        QTRY_COMPARE(sichtbarerName(s), u"einrichtungsScreen"_s);
        QCoreApplication::processEvents();
        // Sample data turns demo mode on and shows the frame and banner, without writing the setup
        // marker.
        QTest::mouseClick(knopf(&s, u"Erst mit Beispieldaten ansehen"_s), Qt::LeftButton);
        QTRY_COMPARE(sichtbarerName(s), u"hauptRahmen"_s);
        QVERIFY(Repo::i().demoModus());
        QVERIFY(!hatMarker(u"korvi_einrichtung_ok"_s));
        QVERIFY(demoStreifen(s)->isVisible());

        // Leaving demo mode without a finished setup brings the wizard back.
        Repo::i().setzeDemoModus(false);
        QCOMPARE(sichtbarerName(s), u"einrichtungsScreen"_s);
    }

    void demoStreifenFolgtDemoModus()
    {
        eingerichtet();
        HauptScreen s;
        s.resize(1200, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QLabel *streifen = demoStreifen(s);
        QVERIFY(!streifen->isVisible());

        // The banner follows demo mode at once, in both directions, and turning demo off leaves
        // the frame in place when setup is done.
        Repo::i().setzeDemoModus(true);
        QVERIFY(streifen->isVisible());
        QCOMPARE(streifen->text(), u"DEMOMODUS — Beispieldaten (abschalten unter Mehr)"_s);
        // Above the content, beside the rail.
        QTRY_VERIFY(streifen->mapTo(&s, QPoint(0, 0)).x() > s.findChild<NavigationsRail *>()->width());

        Repo::i().setzeDemoModus(false);
        QVERIFY(!streifen->isVisible());
        QCOMPARE(sichtbarerName(s), u"hauptRahmen"_s);
    }

    void demoStreifenBeiStartImDemoModus()
    {
        eingerichtet();
        // Demo mode set before the screen exists, at bar width; the banner must show from the
        // start.
        Repo::i().setzeDemoModus(true);
        HauptScreen s;
        s.resize(500, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(demoStreifen(s)->isVisible());
    }

    // A double click on "Akzeptieren und loslegen": its second click must not press the wizard's
    // "Erst mit Beispieldaten ansehen" that appears under the pointer.
    void doppelklickAufZustimmenStartetKeineBeispieldaten()
    {
        richteOberflaecheEin();
        HauptScreen s;
        s.resize(800, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTRY_COMPARE(sichtbarerName(s), u"zustimmungsScreen"_s);
        QCoreApplication::processEvents();

        // Both clicks carry event timestamps from EchteEingabe. The second is stamped 150 ms after
        // the first, as the fast second click of a double click.
        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::klick(EchteEingabe::auf(knopf(&s, u"Akzeptieren und loslegen"_s)), zeit);
        QCOMPARE(sichtbarerName(s), u"einrichtungsScreen"_s);
        EchteEingabe::klick(EchteEingabe::auf(knopf(&s, u"Erst mit Beispieldaten ansehen"_s)), zeit + 150);
        QCoreApplication::processEvents();

        // Demo mode still off and the wizard still shown: the second click did not press the
        // sample-data button.
        QVERIFY(!Repo::i().demoModus());
        QCOMPARE(sichtbarerName(s), u"einrichtungsScreen"_s);
    }
};

KORVI_TEST(TestHauptScreen)
#include "tst_hauptscreen.moc"
