/*
 * Tests keyboard-only use of the app's screens and dialogs by sending key events to the navigation
 * window, then checking where Qt's focus lands and what the accessibility interfaces report for
 * it. Before each test, init builds a fresh environment with an open repo, a site with one booked
 * part, an employee and an acceptance, then opens the navigation window and waits until it is
 * active. cleanup tears these down again. The helpers fokus, offenerDialog and zeige wrap the
 * application focus widget, the dialog lookup and showing a page. tabRunde walks one full Tab
 * cycle of a page and returns the accessible name of each stop, which several tests compare or
 * search.
 */
#include "BaustelleDetailScreen.h"
#include "Chip.h"
#include "Datumwahl.h"
#include "EchteEingabe.h"
#include "BaustellenScreen.h"
#include "BueroScreen.h"
#include "ChangelogScreen.h"
#include "EinrichtungsScreen.h"
#include "EinstellungenScreen.h"
#include "KundeDetailScreen.h"
#include "KundenScreen.h"
#include "KundeFormScreen.h"
#include "LagerScreen.h"
#include "StatistikScreen.h"
#include "SuchFeld.h"
#include "SyncScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Start.h"
#include "TeilDetailScreen.h"
#include "TerminDialog.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "Zeitwahl.h"
#include "Zugang.h"
#include "Zugangsbaum.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using EchteEingabe::taste;

// A user with only a keyboard, keys given to the window as the keyboard gives them: Enter presses the
// focused button, a dialog keeps the focus inside while it is open, also after a picker opened from it
// has closed, and hands it back to the control that opened it.
class TestTastaturFokus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    // The window every key is sent to; it is recreated for each test, after the repo data exists.
    std::unique_ptr<Navigation> m_nav;
    // Id of the site saved in init, used to open the site detail page.
    qint64 m_baustelle = 0;
    // Id of the part booked onto that site in init, used to open the part detail page.
    qint64 m_teil = 0;

    // The widget holding keyboard focus application-wide; the tests compare it by pointer, by
    // caption or through its accessible interface.
    QWidget *fokus() const { return QApplication::focusWidget(); }

    // The dialog OberflaechenTest::dialog finds for the navigation window. The tests treat a null
    // result as no dialog open, and a change of pointer as a picker having opened on top.
    QDialog *offenerDialog() const { return OberflaechenTest::dialog(m_nav.get()); }

    // Shows a page in the navigation window through Testfenster::zeige and returns the pointer
    // that call gives back.
    QWidget *zeige(QWidget *seite) { return Testfenster::zeige(*m_nav, seite); }

private slots:
    // Runs once before any init, so the interface setup and the connections are in place for every
    // window the tests open.
    void initTestCase()
    {
        // Called before any window is built, so every test's window is created after this setup.
        richteOberflaecheEin();
        verbindeAnschluesse();
    }

    // The order matters: the repo is opened before anything is saved, and all data is saved before
    // the window opens, so the screens read it when they are built.
    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
        m_teil = Testfenster::bucheSf60(m_baustelle);
        // bucheSf60 returns the booked part's id; a non-positive id would leave the part page with
        // nothing to show.
        QVERIFY(m_teil > 0);
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jonas Falk"_s, .stundenlohn = 22});
        // The acceptance gives the site page the acceptance card that the "menu in acceptance
        // card" row of enterDruecktKnopf presses into.
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = m_baustelle, .datum = u"2026-03-05"_s,
                                           .unterzeichner = u"Anna Berg"_s});
        m_nav = Testfenster::oeffne();
        // taste sends its keys to this window, so it must be the active window before any test
        // types.
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
    }

    void cleanup()
    {
        // The window goes first, so its screens are destroyed while the environment they read from
        // still exists.
        m_nav.reset();
        m_u.reset();
    }

    // baustelle picks the site page over the part page, knopf names the button by object name or
    // caption, and folge is the expected dialog title, or "menu" when a popup menu should open.
    void enterDruecktKnopf_data()
    {
        QTest::addColumn<bool>("baustelle");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("folge");
        QTest::newRow("plain button") << false << u"Gesamtbestand ändern"_s << u"Gesamtbestand ändern"_s;
        // It lies in a card that Enter used to open instead.
        QTest::newRow("menu in acceptance card") << true << u"AbnahmeMenue"_s << u"menu"_s;
    }

    void enterDruecktKnopf()
    {
        QFETCH(bool, baustelle);
        QFETCH(QString, knopf);
        QFETCH(QString, folge);
        // The cast gives both branches of the conditional one pointer type.
        QWidget *seite = zeige(baustelle ? static_cast<QWidget *>(new BaustelleDetailScreen(m_baustelle))
                                         : new TeilDetailScreen(m_teil));
        // Looks up an object name first. When nothing matches, the lookup falls back to
        // OberflaechenTest::knopf, which the plain-button row needs because it passes a caption.
        QAbstractButton *k = seite->findChild<QAbstractButton *>(knopf);
        if (!k)
            k = OberflaechenTest::knopf(seite, knopf);
        QVERIFY(k);
        // The page depth is recorded so the check at the end can tell that Enter did not push or
        // pop a page.
        const int tiefe = m_nav->tiefe();
        // TabFocusReason makes the focus look as if it had been reached with the keyboard.
        k->setFocus(Qt::TabFocusReason);

        // Return, not a mouse click, must trigger the focused button.
        taste(m_nav.get(), Qt::Key_Return);

        if (folge == u"menu"_s) {
            // For the menu row the popup must be a QMenu and no dialog may open. The popup is
            // closed so it does not stay open into the depth check or the next test.
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            QVERIFY(!offenerDialog());
            QApplication::activePopupWidget()->close();
        } else {
            QTRY_VERIFY(offenerDialog());
            QCOMPARE(offenerDialog()->windowTitle(), folge);
        }
        // Whichever outcome occurred, the navigation stack must be as deep as before the key.
        QCOMPARE(m_nav->tiefe(), tiefe);
    }

    // termin picks the appointment dialog on a bare test page over the hours dialog on the site
    // page. wahl is the object name of the picker button inside the dialog, and zu is the key that
    // closes the picker: Return accepts it, Escape cancels it.
    void tabBleibtImDialog_data()
    {
        QTest::addColumn<bool>("termin");
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<int>("zu");
        QTest::newRow("appointment day, OK") << true << u"TerminDatum"_s << int(Qt::Key_Return);
        QTest::newRow("appointment day, Escape") << true << u"TerminDatum"_s << int(Qt::Key_Escape);
        QTest::newRow("appointment time, OK") << true << u"TerminZeit"_s << int(Qt::Key_Return);
        QTest::newRow("hours day, Escape") << false << u"StundenTag"_s << int(Qt::Key_Escape);
        QTest::newRow("hours start, OK") << false << u"StundenVon"_s << int(Qt::Key_Return);
    }

    // After the picker, Tab goes round inside the dialog, never behind the scrim, Escape closes the
    // dialog, and the focus is back on the button that opened it.
    void tabBleibtImDialog()
    {
        QFETCH(bool, termin);
        QFETCH(QString, wahl);
        QFETCH(int, zu);
        QPushButton *oeffner = nullptr;
        if (termin) {
            // A bare page with the opener and a second button behind it, so a Tab that escapes the
            // dialog would land on "Dahinter" and fail the check.
            auto *seite = new QWidget;
            auto *spalte = new QVBoxLayout(seite);
            oeffner = new QPushButton(u"Termin"_s);
            spalte->addWidget(oeffner);
            spalte->addWidget(new QPushButton(u"Dahinter"_s));
            m_nav->push(seite);
            QTRY_VERIFY(oeffner->isVisible());
            // The opener is focused only once it is visible, because a hidden widget cannot take
            // focus.
            oeffner->setFocus(Qt::TabFocusReason);
            // The dialog is opened with the page as parent; the connection exists before Space is
            // pressed.
            connect(oeffner, &QPushButton::clicked, seite, [seite] { terminDialog(seite); });
        } else {
            QWidget *seite = zeige(new BaustelleDetailScreen(m_baustelle));
            // The site page's "Erfassen" button opens the hours dialog; the cast fails the next
            // check if it is not a QPushButton.
            oeffner = qobject_cast<QPushButton *>(OberflaechenTest::knopf(seite, u"Erfassen"_s));
            QVERIFY(oeffner);
            oeffner->setFocus(Qt::TabFocusReason);
        }
        // Space presses the focused opener, so the dialog opens through the keyboard as well.
        taste(m_nav.get(), Qt::Key_Space);
        QTRY_VERIFY(offenerDialog());
        // A QPointer, because the dialog may be deleted when it closes and the checks at the end
        // must not read freed memory.
        QPointer<QDialog> dialog = offenerDialog();
        auto *knopf = dialog->findChild<QPushButton *>(wahl);
        QVERIFY(knopf);
        knopf->setFocus(Qt::TabFocusReason);

        // Return on the picker button opens the picker, which then becomes the dialog found for
        // the window, so the pointer changes.
        taste(m_nav.get(), Qt::Key_Return);
        QTRY_VERIFY(offenerDialog() != dialog);
        // The picker is closed by the row's key, and the original dialog must be on top again with
        // focus back on the picker button.
        taste(m_nav.get(), Qt::Key(zu));
        QTRY_COMPARE(offenerDialog(), dialog.data());
        QCOMPARE(fokus(), knopf);

        // Each of the 14 Tab presses is checked; the failure message numbers the press from 1.
        for (int i = 0; i < 14; ++i) {
            taste(m_nav.get(), Qt::Key_Tab);
            QVERIFY2(dialog->isAncestorOf(fokus()), qPrintable(u"Tab %1 left the dialog"_s.arg(i + 1)));
        }
        taste(m_nav.get(), Qt::Key_Escape);
        // A closed dialog may be deleted or only hidden, so either is accepted.
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // Closing hands the focus back to the control that opened the dialog.
        QCOMPARE(fokus(), oeffner);
    }

    // speichern picks saving a new stock value over cancelling with Escape.
    void fokusZurueck_data()
    {
        QTest::addColumn<bool>("speichern");
        QTest::newRow("cancelled") << false;
        // Saving rebuilds the card: the focus goes to the button of the new card.
        QTest::newRow("saved") << true;
    }

    void fokusZurueck()
    {
        QFETCH(bool, speichern);
        QWidget *seite = zeige(new TeilDetailScreen(m_teil));
        QAbstractButton *aendern = OberflaechenTest::knopf(seite, u"Gesamtbestand ändern"_s);
        QVERIFY(aendern);
        aendern->setFocus(Qt::TabFocusReason);
        // Space on the focused "Gesamtbestand ändern" button opens its dialog.
        taste(m_nav.get(), Qt::Key_Space);
        QTRY_VERIFY(offenerDialog());
        QPointer<QDialog> dialog = offenerDialog();
        // The focus moves into the dialog only after it shows, so the check waits.
        QTRY_VERIFY(dialog->isAncestorOf(fokus()));
        if (speichern) {
            // The keys 1 and 2 go to the focused field and Return saves; the test then waits until
            // the repo holds a stock of 12.
            taste(m_nav.get(), Qt::Key_1);
            taste(m_nav.get(), Qt::Key_2);
            taste(m_nav.get(), Qt::Key_Return);
            QTRY_COMPARE(Repo::i().teilMitBestand(m_teil)->teil.bestand, 12);
        } else {
            taste(m_nav.get(), Qt::Key_Escape);
        }
        // Only a deleted dialog nulls the QPointer, so this waits for deletion, not just hiding.
        QTRY_VERIFY(!dialog);
        // After saving, the card is rebuilt, so the focused button is a new object; it is matched
        // by caption, visibility and window rather than by pointer.
        QTRY_VERIFY(qobject_cast<QAbstractButton *>(fokus()));
        QCOMPARE(static_cast<QAbstractButton *>(fokus())->text(), u"Gesamtbestand ändern"_s);
        QVERIFY(fokus()->isVisible());
        QCOMPARE(fokus()->window(), m_nav.get());
    }

    // The calendar is one Tab stop, the chosen day; the arrow and page keys move the focus with the choice,
    // so a screen reader reads each day reached.
    void kalenderFolgtDenPfeilen()
    {
        // An empty pushed page serves as the parent of the date dialog.
        auto *seite = new QWidget;
        m_nav->push(seite);
        std::optional<QDate> gewaehlt;
        // The dialog opens on 10 March 2026 within 2020-01-01 to 2100-01-01; the callback keeps
        // the day that is accepted.
        QPointer<QDialog> dialog = waehleDatum(seite, QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1),
                                               [&gewaehlt](const QDate &tag) { gewaehlt = tag; });
        QTRY_VERIFY(dialog && dialog->isVisible());
        // Reads the focused widget as a screen reader would: name, role, and the focused and
        // checked flags. Each day is a radio button.
        auto gelesen = [this] {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(fokus());
            return std::tuple(i->text(QAccessible::Name), i->role(), i->state().focused, i->state().checked);
        };
        QCOMPARE(gelesen(), std::tuple(u"Dienstag, 10. März 2026"_s, QAccessible::RadioButton, true, true));
        // Traced: Right moves one day, 10 to 11 March; Down moves one week, 11 to 18 March;
        // PageDown moves one month, 18 March to 18 April.
        taste(m_nav.get(), Qt::Key_Right);
        QCOMPARE(gelesen(), std::tuple(u"Mittwoch, 11. März 2026"_s, QAccessible::RadioButton, true, true));
        taste(m_nav.get(), Qt::Key_Down);
        QCOMPARE(gelesen(), std::tuple(u"Mittwoch, 18. März 2026"_s, QAccessible::RadioButton, true, true));
        taste(m_nav.get(), Qt::Key_PageDown);
        QCOMPARE(gelesen(), std::tuple(u"Samstag, 18. April 2026"_s, QAccessible::RadioButton, true, true));

        // The focused day is kept. One Tab must reach "Abbrechen" and Backtab must return to the
        // same day, which shows the grid is a single stop.
        QWidget *tag = fokus();
        taste(m_nav.get(), Qt::Key_Tab);
        QCOMPARE(static_cast<QAbstractButton *>(fokus())->text(), u"Abbrechen"_s);
        taste(m_nav.get(), Qt::Key_Backtab);
        QCOMPARE(fokus(), tag);
        // Return on the focused day accepts it, closes the dialog and hands 18 April to the
        // callback.
        taste(m_nav.get(), Qt::Key_Return);
        QTRY_VERIFY(!dialog);
        QCOMPARE(gewaehlt, std::optional(QDate(2026, 4, 18)));
    }

    // Hour and minute are number fields whose values a screen reader reads as the arrow keys change them.
    void uhrzeitFolgtDenPfeilen()
    {
        auto *seite = new QWidget;
        m_nav->push(seite);
        std::optional<int> gewaehlt;
        // The start value is in minutes: 8 * 60 + 30 = 510, that is 08:30.
        QPointer<QDialog> dialog = waehleUhrzeit(seite, u"Von"_s, 8 * 60 + 30, [&gewaehlt](int m) { gewaehlt = m; });
        QTRY_VERIFY(dialog && dialog->isVisible());
        // Gives the focused field's name and its value through the value interface, or -1 when the
        // field has none.
        auto wert = [this] {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(fokus());
            return std::pair(i->text(QAccessible::Name), i->valueInterface() ? i->valueInterface()->currentValue().toInt() : -1);
        };
        QCOMPARE(wert(), std::pair(u"Von, Stunde"_s, 8));
        // Up raises the hour from 8 to 9, and Tab then moves to the minute field, which holds 30.
        taste(m_nav.get(), Qt::Key_Up);
        QCOMPARE(wert(), std::pair(u"Von, Stunde"_s, 9));
        taste(m_nav.get(), Qt::Key_Tab);
        QCOMPARE(wert(), std::pair(u"Von, Minute"_s, 30));
        // Traced: 30 presses take the minute from 30 to 0, and the 31st wraps it to 59.
        for (int i = 0; i < 31; ++i)
            taste(m_nav.get(), Qt::Key_Down);
        QCOMPARE(wert(), std::pair(u"Von, Minute"_s, 59));
        taste(m_nav.get(), Qt::Key_Return);
        QTRY_VERIFY(!dialog);
        // 9 * 60 + 59 = 599 minutes, the 09:59 set by the keys.
        QCOMPARE(gewaehlt, std::optional(9 * 60 + 59));
    }

    // The stock list is one Tab beyond the chips: the row of 18 is a single stop, walked with the arrows.
    void chipLeisteIstEinStopp()
    {
        // The stock page, whose chip row lies between the search field and the list.
        auto *lager = new LagerScreen;
        zeige(lager);
        auto *suche = lager->findChild<SuchFeld *>();
        auto *liste = lager->findChild<QListView *>(u"Lagerliste"_s);
        QVERIFY(suche && liste);
        // From the search field, one Tab reaches the first chip "Alle" and the next Tab reaches
        // the list, so the whole chip row is one stop.
        suche->setFocus(Qt::TabFocusReason);
        taste(m_nav.get(), Qt::Key_Tab);
        QCOMPARE(static_cast<Chip *>(fokus())->text(), u"Alle"_s);
        taste(m_nav.get(), Qt::Key_Tab);
        QCOMPARE(fokus(), liste);
        taste(m_nav.get(), Qt::Key_Backtab);
        QCOMPARE(static_cast<Chip *>(fokus())->text(), u"Alle"_s);

        // The arrows move along the chips without checking any; Space then checks "Rahmen".
        taste(m_nav.get(), Qt::Key_Right);
        QCOMPARE(static_cast<Chip *>(fokus())->text(), u"Nachbestellen"_s);
        taste(m_nav.get(), Qt::Key_Right);
        auto *rahmen = qobject_cast<Chip *>(fokus());
        QVERIFY(rahmen);
        QCOMPARE(rahmen->text(), u"Rahmen"_s);
        QVERIFY(!rahmen->isChecked());
        taste(m_nav.get(), Qt::Key_Space);
        QTRY_VERIFY(rahmen->isChecked());
        // Away and back, the chosen chip is where Tab comes back to.
        taste(m_nav.get(), Qt::Key_Tab);
        // Once "Rahmen" is checked, Backtab from the list returns to it rather than to "Alle".
        QCOMPARE(fokus(), liste);
        taste(m_nav.get(), Qt::Key_Backtab);
        QCOMPARE(fokus(), rahmen);
    }

    // The names the Tab key meets on a page, from its first stop round to it again.
    QStringList tabRunde(QWidget *seite)
    {
        // The first loop follows the focus chain from the page until it comes back to the page. It
        // takes the first descendant that is visible, enabled, accepts Tab focus and has no focus
        // proxy.
        QStringList namen;
        QWidget *erster = nullptr;
        for (QWidget *w = seite->nextInFocusChain(); w != seite; w = w->nextInFocusChain())
            if (seite->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !w->focusProxy()) {
                erster = w;
                break;
            }
        // A page with no such widget gives an empty list.
        if (!erster)
            return namen;
        erster->setFocus(Qt::TabFocusReason);
        // At most 120 Tab presses, so a cycle that never returns to the first stop still ends; the
        // loop also stops when nothing has focus.
        for (int i = 0; i < 120 && fokus(); ++i) {
            QAccessibleInterface *hier = QAccessible::queryAccessibleInterface(fokus());
            // The name is read before Tab is pressed, so the first stop is recorded too. Empty
            // names are kept so that callers can detect them.
            namen << hier->text(QAccessible::Name);
            taste(m_nav.get(), Qt::Key_Tab);
            if (fokus() == erster)
                break;
        }
        return namen;
    }

    void keinNamenloserStopp_data()
    {
        QTest::addColumn<QString>("seite");
        // Row names double as page labels; "Geschäftsführer-Übersicht" matches none of the
        // branches below and falls through to StatistikScreen.
        for (const char *s : {"Lager", "Baustellen", "Büro", "Kunden", "Mehr", "Baustelle", "Teil", "Kunde",
                              "Was ist neu", "Geschäftsführer-Übersicht", "Synchronisation", "Stunden erfassen"})
            QTest::newRow(s) << QString::fromUtf8(s);
    }

    // Every stop Tab reaches on the main pages has a name to be read; a page of text alone is reached as
    // one stop named by the page, so the keyboard can scroll it.
    void keinNamenloserStopp()
    {
        QFETCH(QString, seite);
        QWidget *w = nullptr;
        // "Stunden erfassen" builds the site page like "Baustelle" and is replaced by its hours
        // dialog after showing.
        if (seite == u"Lager"_s)
            w = new LagerScreen;
        else if (seite == u"Baustellen"_s)
            w = new BaustellenScreen;
        else if (seite == u"Büro"_s)
            w = new BueroScreen;
        else if (seite == u"Kunden"_s)
            w = new KundenScreen;
        else if (seite == u"Mehr"_s)
            w = new EinstellungenScreen;
        else if (seite == u"Baustelle"_s)
            w = new BaustelleDetailScreen(m_baustelle);
        else if (seite == u"Teil"_s)
            w = new TeilDetailScreen(m_teil);
        else if (seite == u"Kunde"_s)
            w = new KundeDetailScreen(Repo::i().speichereKunde(Kunde{.name = u"Anna Berg"_s, .telefon = u"0341 5"_s}));
        else if (seite == u"Was ist neu"_s)
            w = new ChangelogScreen;
        else if (seite == u"Synchronisation"_s)
            w = new SyncScreen;
        else if (seite == u"Stunden erfassen"_s)
            w = new BaustelleDetailScreen(m_baustelle);
        else
            w = new StatistikScreen;
        zeige(w);
        // For this row the walk covers the hours dialog that "Erfassen" opens, not the page
        // beneath it.
        if (seite == u"Stunden erfassen"_s) {
            OberflaechenTest::klicke(OberflaechenTest::knopf(w, u"Erfassen"_s));
            QTRY_VERIFY(offenerDialog());
            w = offenerDialog();
        }
        // Lets pending events run before the focus chain is walked.
        QTest::qWait(1);
        const QStringList namen = tabRunde(w);
        // More than one stop, so a page that keeps the focus on a single widget fails.
        QVERIFY(namen.size() > 1);
        // No stop may have an empty name; the message lists every name met.
        QVERIFY2(!namen.contains(QString()), qPrintable(namen.join(u" | "_s)));
        // The text-only pages must be reached as a stop named by the page's own title.
        if (seite == u"Was ist neu"_s || seite.startsWith(u"Geschäftsführer"_s))
            QVERIFY2(namen.contains(seite), qPrintable(namen.join(u" | "_s)));
    }

    // On the site page Tab goes down the page: the address and the customer before the parts, the parts
    // before closing the site.
    void tabFolgtDerSeite()
    {
        // A customer for the site, then a copy of the site with an address and that customer set.
        const qint64 kunde = Repo::i().speichereKunde(Kunde{.name = u"Musterbau GmbH"_s});
        Baustelle b = Repo::i().baustelleInfo(m_baustelle)->baustelle;
        b.adresse = u"Lindenweg 4, 04109 Leipzig"_s;
        b.kunde_id = kunde;
        auto *seite = new BaustelleDetailScreen(m_baustelle);
        zeige(seite);
        // Written while the page is shown: its rows are made again.
        Repo::i().speichereBaustelle(b);
        QTRY_VERIFY(seite->findChild<QWidget *>(u"Kunde"_s));
        const QStringList namen = tabRunde(seite);
        // Index of the first name that starts with the given text, or -1 when none does.
        auto stelle = [&namen](const QString &name) {
            for (qsizetype i = 0; i < namen.size(); ++i)
                if (namen[i].startsWith(name))
                    return i;
            return qsizetype(-1);
        };
        // The expected top-to-bottom order. All entries must be found, and ascending indices mean
        // Tab visits them in this order.
        const QList<qsizetype> folge{stelle(u"Löschen"_s), stelle(u"Lindenweg 4"_s), stelle(u"Musterbau GmbH"_s),
                                     stelle(u"Teile auf der Baustelle"_s), stelle(u"Erfassen"_s), stelle(u"Baustelle abschließen"_s),
                                     stelle(u"Teile buchen"_s)};
        QVERIFY2(!folge.contains(-1), qPrintable(namen.join(u" | "_s)));
        QVERIFY2(std::is_sorted(folge.cbegin(), folge.cend()), qPrintable(namen.join(u" | "_s)));
    }

    // The setup starts on its first control, not on "Überspringen" above it, and each step it comes to
    // is a group named by its heading, which a screen reader says as the focus enters it.
    void einrichtungSagtJedenSchritt()
    {
        // An empty callback for when the setup finishes.
        auto *einrichtung = new EinrichtungsScreen([] {});
        m_nav->push(einrichtung);
        QTRY_VERIFY(einrichtung->isVisible());
        // Pairs the name of the nearest named Grouping ancestor of the focused widget, which is
        // the current step, with the focused widget's own name. The first part is empty outside
        // any named group.
        auto schritt = [this] {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(fokus());
            const QString name = i->text(QAccessible::Name);
            for (QAccessibleInterface *p = i->parent(); p; p = p->parent())
                if (p->role() == QAccessible::Grouping && !p->text(QAccessible::Name).isEmpty())
                    return std::pair(p->text(QAccessible::Name), name);
            return std::pair(QString(), name);
        };
        // The first step opens with focus on "Selbst einrichten" inside the "Schön, dass du da
        // bist" group, not on "Überspringen".
        QTRY_COMPARE(schritt(), std::pair(u"Schön, dass du da bist"_s, u"Selbst einrichten"_s));
        // The step title also has to appear as a Heading in the window's accessibility tree.
        QVERIFY(Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_nav.get()),
                                   Zugangsbaum::rolleUndName(QAccessible::Heading, u"Schön, dass du da bist"_s)));
        // Return presses "Selbst einrichten", and the next step "Dein Betrieb" opens with focus on
        // "Firmenname".
        taste(m_nav.get(), Qt::Key_Return);
        QTRY_COMPARE(schritt(), std::pair(u"Dein Betrieb"_s, u"Firmenname"_s));
        // Tabs until "Weiter" is focused; the loop ends early if the setup leaves page 1.
        while (schritt().second != u"Weiter"_s && einrichtung->seite() == 1)
            taste(m_nav.get(), Qt::Key_Tab);
        taste(m_nav.get(), Qt::Key_Return);
        QTRY_COMPARE(schritt().first, u"Dein Look"_s);
    }

    // A closed drop-down changed with the arrow keys tells its new choice, which a screen reader reads out;
    // its name stays the label.
    void auswahlSagtNeueWahl()
    {
        QList<std::pair<QAccessible::Event, QString>> gehoert;
        // A hook that records the inserted text of every TextUpdated accessibility event.
        Zugang::setzeHoerer([&gehoert](QAccessibleEvent *e) {
            if (e->type() == QAccessible::TextUpdated)
                gehoert.append({e->type(), static_cast<QAccessibleTextUpdateEvent *>(e)->textInserted()});
        });
        auto *form = new KundeFormScreen;
        zeige(form);
        // Finds the drop-down by its combo-box role and its name "Anrede".
        QAccessibleInterface *anrede = Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_nav.get()),
                                                          Zugangsbaum::rolleUndName(QAccessible::ComboBox, u"Anrede"_s));
        QVERIFY(anrede);
        auto *auswahl = qobject_cast<QComboBox *>(anrede->object());
        QVERIFY(auswahl);
        auswahl->setFocus(Qt::TabFocusReason);
        const QString vorher = anrede->text(QAccessible::Value);
        // Down on a closed combo box changes the choice without opening the list.
        taste(m_nav.get(), Qt::Key_Down);
        const QString nachher = QAccessible::queryAccessibleInterface(auswahl)->text(QAccessible::Value);
        // The hook captures a local list by reference, so it is cleared before the checks that
        // follow.
        Zugang::setzeHoerer(nullptr);
        QVERIFY(nachher != vorher);
        QCOMPARE(QAccessible::queryAccessibleInterface(auswahl)->text(QAccessible::Name), u"Anrede"_s);
        // Exactly one TextUpdated event, and it carries the new choice.
        QCOMPARE(gehoert, (QList<std::pair<QAccessible::Event, QString>>{{QAccessible::TextUpdated, nachher}}));
    }

    // The time picker's hour and minute say their step is one: a screen reader that raises a value by its
    // step goes one hour or one minute on, not a tenth of the range.
    void uhrzeitSchrittIstEins()
    {
        auto *seite = new QWidget;
        m_nav->push(seite);
        // The picker opens at 08:30 again; the callback discards the result.
        QPointer<QDialog> dialog = waehleUhrzeit(seite, u"Von"_s, 8 * 60 + 30, [](int) {});
        QTRY_VERIFY(dialog && dialog->isVisible());
        // Raising each field by its own minimum step must give 9 for the hour and 31 for the
        // minute, a step of one.
        for (const auto &[name, erwartet] : {std::pair(u"Von, Stunde"_s, 9), std::pair(u"Von, Minute"_s, 31)}) {
            QAccessibleInterface *teil = Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_nav.get()),
                                                            Zugangsbaum::rolleUndName(QAccessible::SpinBox, name));
            QVERIFY2(teil && teil->valueInterface(), qPrintable(name));
            QAccessibleValueInterface *wert = teil->valueInterface();
            QCOMPARE(wert->minimumStepSize().toInt(), 1);
            wert->setCurrentValue(wert->currentValue().toInt() + wert->minimumStepSize().toInt());
            QCOMPARE(wert->currentValue().toInt(), erwartet);
        }
        // Rejecting closes the dialog without choosing a time.
        dialog->reject();
    }

    // A screen reader's heading navigation finds each block of a page by its title.
    void abschnitteSindUeberschriften_data()
    {
        // Each row names a page and the titles that must be exposed as headings on it.
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QStringList>("ueberschriften");
        QTest::newRow("site") << u"Baustelle"_s
                              << QStringList{u"Teile auf der Baustelle"_s, u"Arbeitsstunden"_s, u"Kosten & Dokumente"_s};
        QTest::newRow("part") << u"Teil"_s << QStringList{u"Liegt auf diesen Baustellen"_s, u"Verlauf"_s};
        QTest::newRow("settings") << u"Einstellungen"_s << QStringList{u"Synchronisation"_s, u"Gefahrenzone"_s};
        QTest::newRow("customer form") << u"Kundenformular"_s << QStringList{u"Adresse"_s, u"Kontakt"_s};
    }
    void abschnitteSindUeberschriften()
    {
        QFETCH(QString, seite);
        QFETCH(QStringList, ueberschriften);
        // The nested conditional picks the page; any other name gets the customer form.
        zeige(seite == u"Baustelle"_s ? static_cast<QWidget *>(new BaustelleDetailScreen(m_baustelle))
              : seite == u"Teil"_s    ? static_cast<QWidget *>(new TeilDetailScreen(m_teil))
              : seite == u"Einstellungen"_s ? static_cast<QWidget *>(new EinstellungenScreen)
                                            : new KundeFormScreen);
        QStringList gefunden;
        // A std::function so the lambda can call itself. It walks the accessibility tree depth
        // first, collects the names of visible headings, and stops below depth 40 or at a null
        // child.
        std::function<void(QAccessibleInterface *, int)> sammle = [&](QAccessibleInterface *i, int tiefe) {
            if (!i || tiefe > 40)
                return;
            if (i->role() == QAccessible::Heading && !i->state().invisible)
                gefunden << i->text(QAccessible::Name);
            for (int k = 0; k < i->childCount(); ++k)
                sammle(i->child(k), tiefe + 1);
        };
        sammle(QAccessible::queryAccessibleInterface(m_nav.get()), 0);
        // Every expected title must be present; extra headings are allowed.
        for (const QString &u : std::as_const(ueberschriften))
            QVERIFY2(gefunden.contains(u), qPrintable(u + u" not among: "_s + gefunden.join(u" | "_s)));
    }

    // The colour circles of the setup are one Tab stop: the arrow keys go along them, Space chooses, and Tab
    // comes back to the chosen one.
    void farbKreiseSindEinStopp()
    {
        auto *einrichtung = new EinrichtungsScreen([] {});
        zeige(einrichtung);
        // Goes through the first two steps, choose self-setup, enter a company name and press
        // Weiter, to reach the colour step.
        OberflaechenTest::klicke(OberflaechenTest::knopf(einrichtung, u"Selbst einrichten"_s));
        OberflaechenTest::feld(einrichtung, u"Firmenname"_s)->setText(u"Malerbetrieb Berg"_s);
        OberflaechenTest::klicke(OberflaechenTest::knopf(einrichtung, u"Weiter"_s));
        QWidget *kreise = nullptr;
        // The assignment sits inside the retried condition, so kreise is looked up again until it
        // exists and is visible.
        QTRY_VERIFY((kreise = einrichtung->findChild<QWidget *>(u"farbKreise"_s)) && kreise->isVisible());
        // The name of the focused circle, or empty while focus is outside the circles.
        const auto kreisName = [this, kreise]() -> QString {
            QWidget *f = fokus();
            return f && kreise->isAncestorOf(f) ? QAccessible::queryAccessibleInterface(f)->text(QAccessible::Name)
                                                : QString();
        };
        QStringList stopps;
        QWidget *erster = nullptr;
        // Keeps the first visible descendant that accepts Tab focus. Unlike tabRunde, it does not
        // check enabled state or a focus proxy.
        for (QWidget *w = einrichtung->nextInFocusChain(); w != einrichtung; w = w->nextInFocusChain())
            if (einrichtung->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !erster)
                erster = w;
        QVERIFY(erster);
        erster->setFocus(Qt::TabFocusReason);
        // One full cycle of at most 30 Tabs, recording a name on each press that lands on a
        // circle.
        for (int i = 0; i < 30; ++i) {
            if (!kreisName().isEmpty())
                stopps << kreisName();
            taste(m_nav.get(), Qt::Key_Tab);
            if (fokus() == erster)
                break;
        }
        // The circles must be met exactly once in the cycle.
        QCOMPARE(stopps.size(), 1);
        const QString anfang = stopps.first();
        // Back onto the circles, and along them.
        while (kreisName().isEmpty())
            taste(m_nav.get(), Qt::Key_Tab);
        // Right moves to the next circle, which must differ from the first and not be checked yet.
        taste(m_nav.get(), Qt::Key_Right);
        const QString zweiter = kreisName();
        QVERIFY(!zweiter.isEmpty() && zweiter != anfang);
        auto *knopf = qobject_cast<QAbstractButton *>(fokus());
        QVERIFY(knopf && !knopf->isChecked());
        // Space checks the circle; after Tab and Backtab the focus must return to that chosen
        // circle.
        taste(m_nav.get(), Qt::Key_Space);
        QTRY_VERIFY(knopf->isChecked());
        taste(m_nav.get(), Qt::Key_Tab);
        QVERIFY(kreisName().isEmpty());
        taste(m_nav.get(), Qt::Key_Backtab);
        QCOMPARE(kreisName(), zweiter);
    }
};

KORVI_TEST(TestTastaturFokus)
#include "tst_tastaturfokus.moc"
