#include "EchteEingabe.h"
#include "EinrichtungsScreen.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Start.h"
#include "StartMarker.h"
#include "TextFeld.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Zugangsbaum.h"
#include "ZustimmungsScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Where the focus goes when what held it goes away: a gate left for the main frame, a form saved through
// the screen reader's action. It lands on a named control of what is shown, for the keyboard and for a
// screen reader, never on nothing nor on a tab that is not shown.
class TestFokusZiel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;
    HauptScreen *m_haupt = nullptr;

    void zeigeHaupt(int breite)
    {
        m_nav = std::make_unique<Navigation>();
        m_nav->resize(breite, 900);
        m_haupt = new HauptScreen;
        m_nav->push(m_haupt);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
    }

    QAccessibleInterface *fenster() const { return QAccessible::queryAccessibleInterface(m_nav.get()); }

    // The control a screen reader is told has the focus, with its name.
    QString fokusName() const
    {
        QAccessibleInterface *f = Zugangsbaum::fokussiert(fenster());
        return f && f->state().focused ? f->text(QAccessible::Name) : QString();
    }

    QAccessibleInterface *bedienbar(const QString &name) const
    {
        return Zugangsbaum::suche(fenster(), Zugangsbaum::bedienbar(name));
    }

private slots:
    void initTestCase()
    {
        richteOberflaecheEin();
        verbindeAnschluesse();
    }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
    }

    void cleanup()
    {
        m_nav.reset();
        m_u.reset();
    }

    // The first start shows the consent screen with the focus on its first control, which says what it is.
    void zustimmungBeginntAmErstenStopp()
    {
        zeigeHaupt(412);
        ZustimmungsScreen *zustimmung = nullptr;
        QTRY_VERIFY((zustimmung = m_haupt->findChild<ZustimmungsScreen *>()) && zustimmung->isVisible());
        QTRY_VERIFY(QApplication::focusWidget() && zustimmung->isAncestorOf(QApplication::focusWidget()));
        // Once the page has ordered its Tab stops, the focus is still where it began.
        QTest::qWait(50);
        QVERIFY(zustimmung->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(fokusName(), u"Allgemeine Geschäftsbedingungen"_s);
    }

    // The last step of the setup, by keyboard: the frame comes up with the focus on the first control of
    // the tab it shows.
    void losGehtsFokussiertDieErsteSeite()
    {
        setzeAgbAkzeptiert();
        zeigeHaupt(412);
        EinrichtungsScreen *einrichtung = nullptr;
        QTRY_VERIFY((einrichtung = m_haupt->findChild<EinrichtungsScreen *>()) && einrichtung->isVisible());
        OberflaechenTest::klicke(OberflaechenTest::knopf(einrichtung, u"Selbst einrichten"_s));
        QTest::keyClicks(einrichtung->findChild<QLineEdit *>(u"firmenname"_s), u"Malerei Kunz"_s);
        while (!OberflaechenTest::knopf(einrichtung, u"Los geht’s"_s)) {
            const int schritt = einrichtung->seite();
            OberflaechenTest::klicke(OberflaechenTest::knopf(einrichtung, u"Weiter"_s));
            QTRY_VERIFY(einrichtung->seite() != schritt);
        }
        QAbstractButton *los = OberflaechenTest::knopf(einrichtung, u"Los geht’s"_s);
        QTRY_VERIFY(los->isVisible());
        los->setFocus(Qt::TabFocusReason);
        EchteEingabe::taste(m_nav.get(), Qt::Key_Return);
        QTRY_COMPARE(m_haupt->sichtbar(), m_haupt->rahmen());
        QWidget *lager = m_haupt->rahmen()->tabScreen(0);
        QTRY_VERIFY(QApplication::focusWidget());
        QVERIFY2(lager->isAncestorOf(QApplication::focusWidget()), QApplication::focusWidget()->metaObject()->className());
        QVERIFY(!fokusName().isEmpty());
    }

    // A new customer or site made through the screen reader's actions alone: once saved, the focus is back
    // on the button that opened the form, on the tab shown.
    void speichernUeberAktionFokussiertDenOeffner_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("fab");
        QTest::addColumn<QString>("feld");
        QTest::newRow("customer") << u"Kunden"_s << u"Kunde anlegen"_s << u"Nachname"_s;
        QTest::newRow("site") << u"Baustellen"_s << u"Baustelle anlegen"_s << u"Name / Bezeichnung *"_s;
    }
    void speichernUeberAktionFokussiertDenOeffner()
    {
        QFETCH(QString, tab);
        QFETCH(QString, fab);
        QFETCH(QString, feld);
        setzeAgbAkzeptiert();
        setzeEinrichtungErledigt();
        zeigeHaupt(1280);
        QTRY_COMPARE(m_haupt->sichtbar(), m_haupt->rahmen());
        QVERIFY(Zugangsbaum::tue(bedienbar(tab), u"Press"_s));
        const int tabIndex = m_haupt->rahmen()->tab();
        QVERIFY(tabIndex != 0);
        QAccessibleInterface *neu = nullptr;
        QTRY_VERIFY((neu = bedienbar(fab)));
        QVERIFY(Zugangsbaum::tue(neu, u"Press"_s));
        QTRY_COMPARE(m_nav->tiefe(), 2);
        TextFeld *f = nullptr;
        QTRY_VERIFY((f = OberflaechenTest::feld(m_nav->oben(), feld)));
        QTest::keyClicks(f->zeile(), u"Berger"_s);
        QAccessibleInterface *speichern = nullptr;
        QTRY_VERIFY((speichern = bedienbar(u"Speichern"_s)));
        QVERIFY(Zugangsbaum::tue(speichern, u"Press"_s));
        QTRY_COMPARE(m_nav->tiefe(), 1);
        QCOMPARE(m_haupt->rahmen()->tab(), tabIndex);
        QTRY_VERIFY(QApplication::focusWidget());
        QVERIFY2(m_haupt->rahmen()->tabScreen(tabIndex)->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(fokusName()));
        QCOMPARE(fokusName(), fab);
    }
};

KORVI_TEST(TestFokusZiel)
#include "tst_fokusziel.moc"
