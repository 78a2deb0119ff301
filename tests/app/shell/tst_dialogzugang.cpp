#include "BaustelleDetailScreen.h"
#include "BueroScreen.h"
#include "EinstellungenScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Start.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "Zugangsbaum.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Zugangsbaum;

// The dialogs a screen-reader user meets on the screens, reached and answered only through the
// accessibility tree: the page's button pressed through its action opens the dialog, which is then a
// modal dialog of the window named by its title with the keyboard inside, and one of its buttons pressed
// through its action answers it.
class TestDialogZugang : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;
    qint64 m_baustelle = 0;
    qint64 m_teil = 0;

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
        m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
        m_teil = Testfenster::bucheSf60(m_baustelle);
        QVERIFY(m_teil > 0);
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jonas Falk"_s, .stundenlohn = 22});
        m_nav = Testfenster::oeffne();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    void cleanup()
    {
        m_nav.reset();
        m_u.reset();
    }

    void dialogPerZugang_data()
    {
        QTest::addColumn<bool>("einstellungen");
        QTest::addColumn<QString>("oeffner");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("antwort");
        // What the opener does, when it is not its press: an action of a list's row.
        QTest::addColumn<QString>("aktion");
        const QString drueck = QAccessibleActionInterface::pressAction();
        QTest::newRow("question") << false << u"Löschen"_s << u"Baustelle löschen?"_s << u"Löschen"_s << drueck;
        QTest::newRow("hours") << false << u"Erfassen"_s << u"Stunden erfassen"_s << u"Abbrechen"_s << drueck;
        QTest::newRow("return") << false << u"SF 60 Fußspindel 60 cm, 3 Stk. auf der Baustelle"_s
                                << u"SF 60 zurückbuchen"_s << u"Zurückbuchen"_s << u"Zurück ins Lager"_s;
        QTest::newRow("feedback") << true << u"Feedback senden"_s << u"Feedback senden"_s << u"Abbrechen"_s << drueck;
    }

    void dialogPerZugang()
    {
        QFETCH(bool, einstellungen);
        QFETCH(QString, oeffner);
        QFETCH(QString, titel);
        QFETCH(QString, antwort);
        QFETCH(QString, aktion);
        QWidget *seite = einstellungen ? static_cast<QWidget *>(new EinstellungenScreen)
                                       : new BaustelleDetailScreen(m_baustelle);
        Testfenster::zeige(*m_nav, seite);
        QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(m_nav.get());
        QVERIFY(!suche(fenster, [](QAccessibleInterface *i) { return i->role() == QAccessible::Dialog; }));

        QAccessibleInterface *knopf = nullptr;
        QTRY_VERIFY((knopf = suche(fenster, bedienbar(oeffner))));
        QVERIFY(tue(knopf, aktion));
        QAccessibleInterface *dialog = nullptr;
        QTRY_VERIFY((dialog = suche(fenster, rolleUndName(QAccessible::Dialog, titel))));
        QVERIFY(dialog->state().modal);
        auto *d = qobject_cast<QDialog *>(dialog->object());
        QVERIFY(d);
        QTRY_VERIFY(d->isAncestorOf(QApplication::focusWidget()));
        // The page's texts under the dialog are not what lies at the dialog's place.
        QCOMPARE(tiefstesBei(fenster, d->mapToGlobal(d->rect().center()))->object() == seite, false);

        QAccessibleInterface *taste = suche(dialog, bedienbar(antwort));
        QVERIFY(taste);
        taste->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!suche(fenster, rolleUndName(QAccessible::Dialog, titel)));
        if (oeffner == u"Löschen"_s)
            QTRY_VERIFY(!Repo::i().baustelleInfo(m_baustelle));
        else if (aktion == u"Zurück ins Lager"_s)
            QTRY_VERIFY(Repo::i().teileAufBaustelle(m_baustelle).isEmpty());
        else
            QVERIFY(Repo::i().baustelleInfo(m_baustelle));
    }

    // While a dialog is open, and a picker over it, what lies behind is out of reach of a screen reader
    // as of the keyboard: not in the window's tree, and what a screen reader still holds of it (the button
    // that opened the dialog, a row it had read) is off the screen, takes no focus and does nothing.
    void dahinterUnerreichbar()
    {
        Termin t;
        t.titel = u"Gerüst abbauen"_s;
        t.datum = u"2026-03-12"_s;
        Repo::i().speichereTermin(t);
        auto *seite = new BueroScreen;
        Testfenster::zeige(*m_nav, seite);
        QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(m_nav.get());
        QAccessibleInterface *oeffner = nullptr;
        QAccessibleInterface *zeile = nullptr;
        QTRY_VERIFY((oeffner = suche(fenster, bedienbar(u"Termin anlegen"_s)))
                    && (zeile = suche(fenster, [](QAccessibleInterface *i) {
                            return i->text(QAccessible::Name).startsWith(u"offen, Gerüst abbauen"_s);
                        })));
        const auto vonDerSeite = [seite](QAccessibleInterface *i) {
            auto *w = qobject_cast<QWidget *>(i->object());
            return w && (w == seite || seite->isAncestorOf(w));
        };
        const auto unerreichbar = [&](QAccessibleInterface *i) {
            QVERIFY(i->state().offscreen);
            QVERIFY(!i->state().focusable && !i->state().focused);
            QVERIFY(!i->actionInterface() || i->actionInterface()->actionNames().isEmpty());
        };

        QVERIFY(tue(oeffner, QAccessibleActionInterface::pressAction()));
        QAccessibleInterface *dialog = nullptr;
        QTRY_VERIFY((dialog = suche(fenster, rolleUndName(QAccessible::Dialog, u"Neuer Termin"_s))));
        QVERIFY2(!suche(fenster, vonDerSeite), "the page behind the dialog is in the tree");
        unerreichbar(oeffner);
        unerreichbar(zeile);
        // Asked all the same, they do nothing: no second dialog, the appointment not done.
        oeffner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        zeile->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTest::qWait(50);
        QCOMPARE(m_nav->findChildren<QDialog *>().size(), 1);
        QVERIFY(!Repo::i().termine().first().termin.erledigt);

        // The date picker over the dialog: now the dialog is what lies behind.
        QAccessibleInterface *datum = suche(dialog, [](QAccessibleInterface *i) {
            return i->text(QAccessible::Name).startsWith(u"Datum "_s) && i->actionInterface();
        });
        QVERIFY(tue(datum, QAccessibleActionInterface::pressAction()));
        QAccessibleInterface *wahl = nullptr;
        QTRY_VERIFY((wahl = suche(fenster, [dialog](QAccessibleInterface *i) {
                         return i->role() == QAccessible::Dialog && i != dialog && !i->state().invisible;
                     })));
        QVERIFY(!suche(fenster, [dialog](QAccessibleInterface *i) { return i == dialog; }));
        QVERIFY(tue(suche(wahl, bedienbar(u"Abbrechen"_s)), QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(suche(fenster, [dialog](QAccessibleInterface *i) { return i == dialog; }));
        QVERIFY(!suche(fenster, vonDerSeite));

        // Closed, the page is there again as it was.
        QVERIFY(tue(suche(dialog, bedienbar(u"Abbrechen"_s)), QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(suche(fenster, vonDerSeite));
        QVERIFY(oeffner->state().focusable && !oeffner->state().offscreen);
        QVERIFY(!aktion(zeile, u"Erledigt"_s).isEmpty());
        QVERIFY(tue(zeile, u"Erledigt"_s));
        QTRY_VERIFY(Repo::i().termine().first().termin.erledigt);
    }
};

KORVI_TEST(TestDialogZugang)
#include "tst_dialogzugang.moc"
