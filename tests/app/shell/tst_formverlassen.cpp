/*
 * Checks how five forms behave when left through Escape or through the back button. A form holding
 * typed text must ask "Änderungen verwerfen?" first: "Abbrechen" keeps the form and its text,
 * while "Verwerfen" pops it without saving a customer. A new form with nothing typed, and a stored
 * site opened for editing, must close at once with no dialog. init pushes a plain page first, so a
 * pushed form sits at depth 2 and leaving it shows as the depth returning to 1.
 */
#include "BaustelleFormScreen.h"
#include "KundeFormScreen.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "TeilFormScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "TextFeld.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

// A form holding what the user typed asks "Änderungen verwerfen?" before Escape or the back arrow
// leave it; one that holds only what it was opened with goes at once.
class TestFormVerlassen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;
    // Recreated for each test; cleanup destroys it before the environment.
    std::unique_ptr<Navigation> m_nav;

    // Maps the row's form key to a new screen and pushes it. Any key other than the four named
    // ones, "mitarbeiter" in the data, opens the employee form.
    QWidget *oeffne(const QString &form)
    {
        QWidget *seite = nullptr;
        if (form == u"kunde"_s)
            seite = new KundeFormScreen;
        else if (form == u"baustelle"_s)
            seite = new BaustelleFormScreen;
        else if (form == u"baustelle bearbeiten"_s)
            seite = new BaustelleFormScreen(Baustelle{.id = Repo::i().speichereBaustelle(Baustelle{
                                                          .name = u"Neubau"_s, .notizen = u"Zufahrt über den Hof"_s}),
                                                      .name = u"Neubau"_s,
                                                      .notizen = u"Zufahrt über den Hof"_s});
        else if (form == u"teil"_s)
            seite = new TeilFormScreen;
        else
            seite = new MitarbeiterFormScreen;
        m_nav->push(seite);
        return seite;
    }

    void verlasse(QWidget *seite, const QString &weg)
    {
        if (weg == u"Escape"_s) {
            // Escape goes to the focused widget when it lies inside the page, where a real key
            // press would land. Otherwise it goes to the page itself.
            QWidget *fokus = QApplication::focusWidget();
            QTest::keyClick(fokus && seite->isAncestorOf(fokus) ? fokus : seite, Qt::Key_Escape);
        } else {
            // Every weg other than "Escape" presses the button with object name "Zurueck"; the
            // "Zurück" row value only names that path.
            klicke(seite->findChild<QToolButton *>(u"Zurueck"_s));
        }
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        m_nav = std::make_unique<Navigation>();
        m_nav->resize(412, 860);
        // A placeholder bottom page, so popping the form leaves depth 1 rather than an empty
        // stack.
        m_nav->push(new QWidget);
        m_nav->show();
        m_nav->activateWindow();
        // The window must be active for focus and the simulated keys to reach the form.
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
    }

    void cleanup()
    {
        m_nav.reset();
        m_umgebung.reset();
    }

    void fragtVorDemVerwerfen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("feld");  // where the user types; empty: nothing typed
        QTest::addColumn<QString>("weg");
        for (const QString &weg : {u"Escape"_s, u"Zurück"_s}) {
            const QByteArray w = weg.toUtf8();
            QTest::addRow("Kunde, Vorname getippt, %s", w.constData()) << u"kunde"_s << u"Vorname"_s << weg;
            QTest::addRow("Baustelle, Name getippt, %s", w.constData()) << u"baustelle"_s << u"Name / Bezeichnung *"_s << weg;
            QTest::addRow("Baustelle, Notizen getippt, %s", w.constData()) << u"baustelle"_s << u"Notizen"_s << weg;
            QTest::addRow("Teil, Kürzel getippt, %s", w.constData()) << u"teil"_s << u"Kürzel *"_s << weg;
            QTest::addRow("Mitarbeiter, Name getippt, %s", w.constData()) << u"mitarbeiter"_s << u"Name *"_s << weg;
            QTest::addRow("Kunde, nichts getippt, %s", w.constData()) << u"kunde"_s << QString() << weg;
            QTest::addRow("Baustelle bearbeitet, nichts getippt, %s", w.constData())
                << u"baustelle bearbeiten"_s << QString() << weg;
        }
    }

    void fragtVorDemVerwerfen()
    {
        QFETCH(QString, form);
        QFETCH(QString, feld);
        QFETCH(QString, weg);
        QWidget *seite = oeffne(form);
        if (!feld.isEmpty()) {
            QWidget *ziel = nullptr;
            // Notes are the form's first QPlainTextEdit. Other fields are found by their label
            // text through OberflaechenTest::feld and its line edit.
            if (feld == u"Notizen"_s)
                ziel = seite->findChild<QPlainTextEdit *>();
            else
                ziel = OberflaechenTest::feld(seite, feld)->zeile();
            QVERIFY(ziel);
            ziel->setFocus();
            QTest::keyClicks(ziel, u"Abc"_s);
        }
        verlasse(seite, weg);
        if (feld.isEmpty()) {
            QTRY_COMPARE(m_nav->tiefe(), 1);
            QVERIFY(!dialog(m_nav.get()));
            return;
        }
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = dialog(m_nav.get())));
        QCOMPARE(frage->windowTitle(), u"Änderungen verwerfen?"_s);
        // Still at depth 2: the form stays open while the question is unanswered.
        QCOMPARE(m_nav->tiefe(), 2);
        // "Abbrechen" keeps the form with what was typed.
        klicke(knopf(frage, u"Abbrechen"_s));
        QTRY_VERIFY(!dialog(m_nav.get()));
        QCOMPARE(m_nav->oben(), seite);
        verlasse(seite, weg);
        QTRY_VERIFY((frage = dialog(m_nav.get())));
        klicke(knopf(frage, u"Verwerfen"_s));
        QTRY_COMPARE(m_nav->tiefe(), 1);
        // Discarding stored nothing, so the repo still has no customers.
        QCOMPARE(Repo::i().kunden().size(), 0);
    }
};

KORVI_TEST(TestFormVerlassen)
#include "tst_formverlassen.moc"
