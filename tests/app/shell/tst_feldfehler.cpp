/*
 * Each form screen is shown in a fresh test window over a newly opened repository, saved empty,
 * then given a name by typing. The test checks both the field's own error text and the description
 * the accessibility tree gives its edit box. Each test function gets its own environment and
 * window from init, and cleanup drops both.
 */
#include "BaustelleFormScreen.h"
#include "KundeFormScreen.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "TextFeld.h"
#include "Zugangsbaum.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// A form saved without its name says so under the field and to a screen reader; once the name is typed
// (or the form fills it from other fields) the error goes, from the screen and from what is read out,
// and the field is again read as a required one.
class TestFeldFehler : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;

    // Searches the whole window's accessibility tree, so the field can only be found while its
    // form is shown in m_nav.
    QAccessibleInterface *eingabe(const QString &name) const
    {
        return Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_nav.get()),
                                  Zugangsbaum::rolleUndName(QAccessible::EditableText, name));
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        m_nav = Testfenster::oeffne();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    void cleanup()
    {
        // The window is released before the environment, the reverse of the order init built them
        // in.
        m_nav.reset();
        m_u.reset();
    }

    void fehlerGehtMitDerAntwort_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::newRow("customer, name typed") << u"Kunde"_s << u"Anzeigename *"_s << u"Anzeigename *"_s;
        // Typing the surname must fill the display name, so the error on the display name goes
        // although that field itself was never typed into.
        QTest::newRow("customer, name filled from surname") << u"Kunde"_s << u"Anzeigename *"_s << u"Nachname"_s;
        QTest::newRow("site") << u"Baustelle"_s << u"Name / Bezeichnung *"_s << u"Name / Bezeichnung *"_s;
        QTest::newRow("employee") << u"Mitarbeiter"_s << u"Name *"_s << u"Name *"_s;
    }
    void fehlerGehtMitDerAntwort()
    {
        QFETCH(QString, form);
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QWidget *seite = form == u"Kunde"_s        ? static_cast<QWidget *>(new KundeFormScreen)
                         : form == u"Baustelle"_s ? static_cast<QWidget *>(new BaustelleFormScreen)
                                                  : new MitarbeiterFormScreen;
        Testfenster::zeige(*m_nav, seite);
        TextFeld *f = OberflaechenTest::feld(seite, feld);
        QVERIFY(f);
        // The accessible name is the label without its trailing marker: "Anzeigename *" becomes
        // "Anzeigename".
        const QString name = feld.chopped(2);
        OberflaechenTest::klicke(OberflaechenTest::knopf(seite, u"Speichern"_s));
        // The error may appear only after the click returns, so the comparison is retried until it
        // matches or times out.
        QTRY_COMPARE(f->fehler(), u"Namen angeben"_s);
        QAccessibleInterface *z = eingabe(name);
        QVERIFY(z);
        QCOMPARE(z->text(QAccessible::Description), u"Fehler: Namen angeben"_s);

        TextFeld *tippen = OberflaechenTest::feld(seite, getippt);
        QVERIFY(tippen);
        // Focused with the Tab reason, as a keyboard user would reach the field, before keys go to
        // its line edit.
        tippen->zeile()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(tippen->zeile(), u"Berger"_s);
        QCOMPARE(f->text(), u"Berger"_s);
        QCOMPARE(f->fehler(), QString());
        QCOMPARE(eingabe(name)->text(QAccessible::Description), u"Pflichtfeld"_s);
        // The message must also be gone from the screen, not only from the field's state and the
        // accessible description.
        QVERIFY(!OberflaechenTest::zeigt(seite, u"Namen angeben"_s));
    }
};

KORVI_TEST(TestFeldFehler)
#include "tst_feldfehler.moc"
