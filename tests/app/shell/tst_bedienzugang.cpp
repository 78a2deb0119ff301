/*
 * Checks the screens' accessibility through Qt's accessibility interfaces alone, as a screen
 * reader would, and then checks the store for the result. init builds a fresh environment and
 * store before each slot and seeds it with two customers, a site belonging to the second one, a
 * part booked onto that site and an acceptance. It then opens the navigation window. Each test
 * shows or pushes one screen and searches the tree from the window's root with the Zugangsbaum
 * helpers suche, rolleUndName, bedienbar, tue and aktion. cleanup tears the window down before the
 * store and clears the link opener and the event listener that some tests install.
 */
#include "AngebotFormScreen.h"
#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "FarbKreisAuswahl.h"
#include "FarbWahlDialog.h"
#include "FirmendatenScreen.h"
#include "KundeDetailScreen.h"
#include "KundenScreen.h"
#include "abnahme/AbnahmeFormularScreen.h"
#include "LagerScreen.h"
#include "Links.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Start.h"
#include "TeilDetailScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "Zugang.h"
#include "Zugangsbaum.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace Zugangsbaum;

// The screens worked only through the accessibility tree, as a screen reader does: drop-downs chosen,
// cards and rows pressed, fields read with what they need and what is wrong, messages met as alerts.
class TestBedienzugang : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;
    // Ids of the rows seeded in init; they are set again before each slot because init rebuilds
    // the store every time.
    qint64 m_baustelle = 0;
    qint64 m_kunde = 0;
    qint64 m_anna = 0;
    qint64 m_teil = 0;

    // The root is queried on each call, so every search starts at the window and also reaches
    // dialogs and pages pushed since the last search.
    QAccessibleInterface *fenster() const { return QAccessible::queryAccessibleInterface(m_nav.get()); }

    QWidget *zeige(QWidget *seite) { return Testfenster::zeige(*m_nav, seite); }

    // A failed QVERIFY here returns only from this helper, not from the calling test, which
    // carries on with the failure already recorded.
    static void druecke(QAccessibleInterface *i) { QVERIFY(tue(i, QAccessibleActionInterface::pressAction())); }

private slots:
    // Runs once before the first slot, unlike init, which runs before each one.
    void initTestCase()
    {
        richteOberflaecheEin();
        verbindeAnschluesse();
    }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        // Anna is saved first and then Musterbau, and the site goes to Musterbau, so
        // kundeImAuswahlfeld has a second customer to switch to.
        m_anna = Repo::i().speichereKunde(Kunde{.name = u"Anna Berg"_s});
        m_kunde = Repo::i().speichereKunde(Kunde{.name = u"Musterbau GmbH"_s});
        m_baustelle = Repo::i().speichereBaustelle(
            Baustelle{.name = u"Dach Lindenweg"_s, .adresse = u"Lindenweg 4, 04109 Leipzig"_s, .kunde_id = m_kunde});
        // The part booked here is what the site page lists as "SF 60" in klickbaresIstKnopf.
        m_teil = Testfenster::bucheSf60(m_baustelle);
        QVERIFY(m_teil > 0);
        // The date 2026-03-05 is what the site page shows as "Abnahme vom 05.03.2026" in the data
        // rows.
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = m_baustelle, .datum = u"2026-03-05"_s,
                                           .unterzeichner = u"Anna Berg"_s});
        m_nav = Testfenster::oeffne();
        // The window must be active, or focus checks such as auswahl's focused state could not
        // hold.
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
    }

    void cleanup()
    {
        // The window goes before the environment that holds the store its screens read.
        m_nav.reset();
        m_u.reset();
        Links::setzeOeffner(nullptr);
        // The listener in bestaetigungAngesagt captures a local list by reference, so it must not
        // outlive that test.
        Zugang::setzeHoerer(nullptr);
    }

    // The drop-down takes the focus, opens, shows its entries, and the entry pressed is the site's
    // customer once the form is saved.
    void kundeImAuswahlfeld()
    {
        // The form is built from the stored site, so the drop-down starts on its current customer,
        // Musterbau GmbH.
        zeige(new BaustelleFormScreen(Repo::i().baustelleInfo(m_baustelle)->baustelle));

        QAccessibleInterface *auswahl = suche(fenster(), rolleUndName(QAccessible::ComboBox, u"Kunde (optional)"_s));
        QVERIFY(auswahl);
        QCOMPARE(auswahl->text(QAccessible::Value), u"Musterbau GmbH"_s);
        QAccessibleActionInterface *aktionen = auswahl->actionInterface();
        QVERIFY(aktionen->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        aktionen->doAction(QAccessibleActionInterface::setFocusAction());
        QVERIFY(auswahl->state().focused);
        // Before the menu action the drop-down reads as collapsed and not expanded; after it, the
        // expanded state must appear.
        QVERIFY(auswahl->state().collapsed && !auswahl->state().expanded);

        aktionen->doAction(QAccessibleActionInterface::showMenuAction());
        // Retried because the popup list may open after the action returns.
        QTRY_VERIFY(auswahl->state().expanded);
        // Searched under the drop-down itself, so the entry must be a child of the combo's own
        // tree inside a List.
        QAccessibleInterface *eintrag = suche(auswahl, rolleUndName(QAccessible::ListItem, u"Anna Berg"_s));
        QVERIFY2(eintrag, "the open drop-down offers no entries");
        QCOMPARE(eintrag->parent()->role(), QAccessible::List);
        QVERIFY(!eintrag->state().selected);
        druecke(eintrag);

        QTRY_VERIFY(auswahl->state().collapsed);
        QCOMPARE(auswahl->text(QAccessible::Value), u"Anna Berg"_s);
        QVERIFY(eintrag->state().selected);
        druecke(suche(fenster(), [](QAccessibleInterface *i) {
            return i->role() == QAccessible::Button && i->text(QAccessible::Name) == u"Speichern"_s;
        }));
        // kunde_id is optional, so the expected id is wrapped to compare like with like.
        QTRY_COMPARE(Repo::i().baustelleInfo(m_baustelle)->baustelle.kunde_id, std::optional(m_anna));
    }

    // Saving the firm data says so in a message that is an alert of the window, read out as it appears.
    void bestaetigungAngesagt()
    {
        QStringList alarme;
        // Collects the name of each Alert event only; other events pass without effect.
        Zugang::setzeHoerer([&alarme](QAccessibleEvent *e) {
            if (e->type() == QAccessible::Alert)
                alarme << e->accessibleInterface()->text(QAccessible::Name);
        });
        zeige(new FirmendatenScreen);
        // A prefix match on the label, so anything after "Firmenname" in the name does not matter.
        QAccessibleInterface *name = suche(fenster(), [](QAccessibleInterface *i) {
            return i->role() == QAccessible::EditableText && i->text(QAccessible::Name).startsWith(u"Firmenname"_s);
        });
        QVERIFY(name);
        name->setText(QAccessible::Value, u"Malerbetrieb Berg"_s);
        druecke(suche(fenster(), bedienbar(u"Speichern"_s)));

        QAccessibleInterface *meldung = nullptr;
        // The assignment inside QTRY_VERIFY repeats the search until a visible alert message
        // exists, and leaves it in meldung.
        QTRY_VERIFY((meldung = suche(fenster(), [](QAccessibleInterface *i) {
                         return i->role() == QAccessible::AlertMessage && !i->state().invisible;
                     })));
        QCOMPARE(meldung->text(QAccessible::Name), u"Firmendaten gespeichert."_s);
        // Exactly one entry, so the message is announced once and not twice.
        QCOMPARE(alarme, QStringList{u"Firmendaten gespeichert."_s});
        QCOMPARE(Repo::i().firma().firma_name, u"Malerbetrieb Berg"_s);
    }

    // A required field says so; a standing error is its description until it is mended.
    void feldSagtWasFehlt()
    {
        zeige(new BaustelleFormScreen);
        QAccessibleInterface *name = suche(fenster(), rolleUndName(QAccessible::EditableText, u"Name / Bezeichnung"_s));
        QVERIFY(name);
        // Before any save the description only marks the field as required.
        QCOMPARE(name->text(QAccessible::Description), u"Pflichtfeld"_s);
        QAccessibleInterface *speichern = suche(fenster(), bedienbar(u"Speichern"_s));
        druecke(speichern);
        // After a failed save the error replaces that description.
        QTRY_COMPARE(name->text(QAccessible::Description), u"Fehler: Namen angeben"_s);

        name->setText(QAccessible::Value, u"Fassade Markt 3"_s);
        druecke(speichern);
        // Two active sites: the one seeded in init plus the one just saved.
        QTRY_COMPARE(Repo::i().baustellenListe(true).size(), 2);
    }

    // Each row gives a prefix of a control's accessible name and what pressing it should lead to:
    // "geo" for a map link, "PDF" for the document, or else the class name of the page pushed.
    void klickbaresIstKnopf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folge");
        QTest::newRow("address") << u"Lindenweg 4, 04109 Leipzig, in der Karte öffnen"_s << u"geo"_s;
        QTest::newRow("customer") << u"Musterbau GmbH, Kunde öffnen"_s << u"KundeDetailScreen"_s;
        QTest::newRow("part on the site") << u"SF 60"_s << u"TeilDetailScreen"_s;
        QTest::newRow("acceptance") << u"Abnahme vom 05.03.2026"_s << u"PDF"_s;
    }

    // The site page's cards and rows that act on a tap are buttons, or rows of a list, that a press action
    // works.
    void klickbaresIstKnopf()
    {
        QFETCH(QString, name);
        QFETCH(QString, folge);
        auto links = std::make_unique<TestLinks>();
        // The raw pointer is taken before ownership moves to Links, so the test can still read
        // which URLs were opened.
        TestLinks *geoeffnet = links.get();
        Links::setzeOeffner(std::move(links));
        zeige(new BaustelleDetailScreen(m_baustelle));
        // Only visible buttons or list rows that offer a press action count, so a plain label with
        // the same text is not chosen.
        QAccessibleInterface *ziel = suche(fenster(), [&name](QAccessibleInterface *i) {
            return (i->role() == QAccessible::Button || i->role() == QAccessible::ListItem)
                   && i->text(QAccessible::Name).startsWith(name) && !i->state().invisible
                   && !aktion(i, QAccessibleActionInterface::pressAction()).isEmpty();
        });
        QVERIFY2(ziel, qPrintable(name));
        // Depth is taken before the press, so a push shows as exactly one more.
        const int tiefe = m_nav->tiefe();
        druecke(ziel);
        if (folge == u"geo"_s) {
            QCOMPARE(geoeffnet->geoeffnet.size(), 1);
            QCOMPARE(geoeffnet->geoeffnet.first().scheme(), u"geo"_s);
        } else if (folge == u"PDF"_s) {
            // Either outcome passes: a dialog over the window, or the progress message while the
            // PDF is still being made.
            QTRY_VERIFY(OberflaechenTest::dialog(m_nav.get()) || suche(fenster(), [](QAccessibleInterface *i) {
                            return i->role() == QAccessible::AlertMessage
                                   && i->text(QAccessible::Name) == u"PDF wird erstellt …"_s;
                        }));
        } else {
            QTRY_COMPARE(m_nav->tiefe(), tiefe + 1);
            // className() is a Latin-1 C string, hence the row's text is converted before
            // comparing.
            QCOMPARE(m_nav->oben()->metaObject()->className(), folge.toLatin1());
        }
    }

    // What only shows information is read as text, with nothing to press.
    void anzeigeIstKeinKnopf()
    {
        // Re-saves the seeded customer under its id with a phone number and a customer number to
        // display.
        Repo::i().speichereKunde(Kunde{.id = m_kunde, .name = u"Musterbau GmbH"_s, .telefon = u"0341 555 12"_s,
                                       .kundennummer = u"K-17"_s});
        zeige(new KundeDetailScreen(m_kunde));
        QAccessibleInterface *nummer = suche(fenster(), [](QAccessibleInterface *i) {
            return i->text(QAccessible::Name) == u"Kd-Nr. K-17"_s;
        });
        QVERIFY(nummer);
        QCOMPARE(nummer->role(), QAccessible::StaticText);
        // Passes both when there is no action interface at all and when it lists no actions.
        QVERIFY(!nummer->actionInterface() || nummer->actionInterface()->actionNames().isEmpty());
        QVERIFY(!nummer->state().focusable);
        // The phone number, unlike the customer number, is a button whose name says what pressing
        // it does.
        QVERIFY(suche(fenster(), rolleUndName(QAccessible::Button, u"0341 555 12, anrufen"_s)));
    }

    // Each row names the page to open and the full accessible name a control on it must carry.
    void namenSagenWasSieTun_data()
    {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("name");
        QTest::newRow("new sketch") << u"baustelle"_s << u"Neu: Skizze anlegen"_s;
        QTest::newRow("new acceptance") << u"baustelle"_s << u"Neu: Abnahme aufnehmen"_s;
        QTest::newRow("acceptance menu") << u"baustelle"_s << u"Aktionen: Abnahme vom 05.03.2026"_s;
        QTest::newRow("floating button") << u"kunden"_s << u"Kunde anlegen"_s;
        QTest::newRow("free item") << u"angebot"_s << u"Frei: Posten selbst eingeben"_s;
        QTest::newRow("rework date") << u"abnahme"_s << u"Nachbesserung bis 20.03.2026"_s;
    }

    // A control's name says what it does and on what, and holds the text it shows.
    void namenSagenWasSieTun()
    {
        QFETCH(QString, seite);
        QFETCH(QString, name);
        if (seite == u"baustelle"_s) {
            zeige(new BaustelleDetailScreen(m_baustelle));
        } else if (seite == u"kunden"_s) {
            zeige(new KundenScreen);
        } else if (seite == u"angebot"_s) {
            m_nav->push(new AngebotFormScreen);
        } else {
            auto *form = new AbnahmeFormularScreen(Repo::i().baustelleInfo(m_baustelle)->baustelle);
            m_nav->push(form);
            // Set after the push; 20 March 2026 is expected to read as "Nachbesserung bis
            // 20.03.2026".
            form->setzeNachbesserungBis(QDate(2026, 3, 20));
        }
        QAccessibleInterface *knopf = nullptr;
        QTRY_VERIFY2((knopf = suche(fenster(), [&name](QAccessibleInterface *i) {
                          // Requiring an action interface skips static texts that happen to carry
                          // the same name.
                          return i->text(QAccessible::Name) == name && i->actionInterface();
                      })),
                     qPrintable(name));
        const auto *w = qobject_cast<const QAbstractButton *>(knopf->object());
        QVERIFY(w);
        // Icon-only buttons have no text, so the tooltip stands in as what is shown; for example
        // "Neu: Skizze anlegen" must contain the button's visible text.
        const QString gezeigt = w->text().isEmpty() ? w->toolTip() : w->text();
        QVERIFY2(name.contains(gezeigt), qPrintable(gezeigt));
    }

    // Each row gives where to look, the option's name, the role expected and whether it should be
    // checked.
    void einzelwahlIstOptionsfeld_data()
    {
        QTest::addColumn<QString>("wo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rolle");
        QTest::addColumn<bool>("gewaehlt");
        QTest::newRow("all parts") << u"lager"_s << u"Alle"_s << int(QAccessible::RadioButton) << true;
        QTest::newRow("a category") << u"lager"_s << u"Rahmen"_s << int(QAccessible::RadioButton) << false;
        // It goes with any category: a switch of its own.
        QTest::newRow("to reorder") << u"lager"_s << u"Nachbestellen"_s << int(QAccessible::CheckBox) << false;
        QTest::newRow("colour circle") << u"kreise"_s << u"Schoko"_s << int(QAccessible::RadioButton) << true;
        QTest::newRow("other colour circle") << u"kreise"_s << u"Schwarz-Rot"_s << int(QAccessible::RadioButton) << false;
        QTest::newRow("colour in the list") << u"liste"_s << u"Schoko"_s << int(QAccessible::RadioButton) << true;
    }

    // A choice of one among several is a radio button that says whether it is the one chosen.
    void einzelwahlIstOptionsfeld()
    {
        QFETCH(QString, wo);
        QFETCH(QString, name);
        QFETCH(int, rolle);
        QFETCH(bool, gewaehlt);
        // The same colour is given to the circle picker and to the dialog, which is why the
        // "Schoko" rows expect it checked in both.
        const quint32 schoko = 0xFF6D4C41;
        if (wo == u"lager"_s) {
            zeige(new LagerScreen);
        } else if (wo == u"kreise"_s) {
            auto *seite = new QWidget;
            auto *kreise = new FarbKreisAuswahl;
            kreise->setzeAktuell(schoko);
            (new QVBoxLayout(seite))->addWidget(kreise);
            m_nav->push(seite);
        } else {
            // open() shows the dialog without blocking, so the test goes on to search the tree
            // while it is up.
            auto *dialog = new FarbWahlDialog(m_nav->oben(), u"Farbe der Dokumente"_s);
            dialog->presets(schoko);
            dialog->open();
        }
        QAccessibleInterface *wahl = nullptr;
        // Visible and actionable, so hidden copies and plain labels with the same name are
        // skipped.
        QTRY_VERIFY((wahl = suche(fenster(), [&name](QAccessibleInterface *i) {
                         return i->text(QAccessible::Name) == name && !i->state().invisible && i->actionInterface();
                     })));
        // Compared as int because the expected role comes from an int column.
        QCOMPARE(int(wahl->role()), rolle);
        QVERIFY(wahl->state().checkable);
        QCOMPARE(bool(wahl->state().checked), gewaehlt);
    }
};

KORVI_TEST(TestBedienzugang)
#include "tst_bedienzugang.moc"
