/*
 * Tests the page of a single site with Qt Test. Each case builds its own data in a new repository
 * through the Baustellenbestand helpers, pushes a BaustelleDetailScreen onto a phone-width
 * Navigation, and waits until the page's builder reports that it has loaded. The case then acts on
 * the page with real clicks, keys, the context menu or accessibility actions, and checks both what
 * the page paints or shows and what the repository holds afterwards. init and cleanup give every
 * case its own environment and window. The private helpers read the info card, the texts painted
 * in the parts list, and whether any row offers a return to the warehouse.
 */
#include "BaustelleAbschluss.h"
#include "Baustellenbestand.h"
#include "BaustelleDetailScreen.h"
#include "BaustellenStundenSektion.h"
#include "BaustelleFormScreen.h"
#include "BaustellenModell.h"
#include "BaustellenScreen.h"
#include "InfoZeile.h"
#include "KundeDetailScreen.h"
#include "LeerHinweis.h"
#include "Links.h"
#include "MengenStepper.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "SegmentKnoepfe.h"
#include "BaustellenTeileListe.h"
#include "EchteEingabe.h"
#include "ElidierterText.h"
#include "Icon.h"
#include "GezeichneteTexte.h"
#include "TeilDetailScreen.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Zugangsbaum.h"
#include "ZurueckbuchenDialog.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace Baustellenbestand;

// The test fixture. Every private slot except initTestCase, init and cleanup is run by Qt Test as
// its own case, and a slot ending in _data provides the rows for the slot of the same name.
class TestBaustelleDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void leereBaustelle();
    void langerNameGanzLesbar_data();
    void langerNameGanzLesbar();
    void zurueckbuchenUndAbschliessen();
    void zurueckbuchenMitNullGeht();
    void enterBuchtNichtZurueck();
    void ganzZurueckLeertDieListe();
    void zeileUndKnopfOeffnen();
    void teilZeileVonTastaturUndZugang();
    void radUeberDenTeilenRolltDieSeite();
    void allesZurueck();
    void abschlussText_data();
    void abschlussText();
    void abschliessenOhneTeileBuchtNichts();
    void geloeschteBaustelle();
    void loeschenSchliesstDieSeite();
    void loeschenNenntDieRechnungen_data();
    void loeschenNenntDieRechnungen();
    void infoKarte();
    void adresseOeffnetDieKarte();
    void kundeOeffnetDenKunden();
    void wertNurFuerVerbrauch();
    void stundenJeMitarbeiter();
    void vieleTeileOhneSpringen();
    void stundenZeileAufDenCent();

private:
    BaustelleDetailScreen *_oeffne(qint64 id);
    QStringList _infoZeilen() const;
    // Returns the first parts list found on the current page, or null if there is none.
    BaustellenTeileListe *_teile() const { return m_detail->findChild<BaustellenTeileListe *>(); }
    // The texts the parts list paints, row by row.
    QStringList _gemalt() const;
    // A real click on the return button of a row.
    void _zurueck(int zeile = 0);
    // Whether a row offers its units back to the warehouse.
    bool _zurueckAngeboten() const;
    // Returns the dialog open over the test window, as found by OberflaechenTest::dialog.
    QDialog *_dialog() const { return OberflaechenTest::dialog(m_nav.get()); }

    // Created in init and reset in cleanup, so each case starts with a new repository.
    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Set by _oeffne, and directly in vieleTeileOhneSpringen. It points at the last page opened
    // and is not cleared when that page leaves the stack or in cleanup.
    BaustelleDetailScreen *m_detail = nullptr;
};

// Runs once, before the first case, so the interface setup is shared by all cases.
void TestBaustelleDetail::initTestCase() { richteOberflaecheEin(); }

// The window is shown at 412 by 860, phone width; langerNameGanzLesbar resizes it for its desktop
// row.
void TestBaustelleDetail::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    m_nav->show();
}

// The window goes first, so its pages are destroyed while the environment still exists, and the
// environment is reset after them.
void TestBaustelleDetail::cleanup()
{
    m_nav.reset();
    m_umgebung.reset();
    // Resets the link opener, so a recording opener set by a case does not carry over into the
    // next one.
    Links::setzeOeffner(nullptr);
}

BaustelleDetailScreen *TestBaustelleDetail::_oeffne(qint64 id)
{
    m_detail = new BaustelleDetailScreen(id);
    m_nav->push(m_detail);
    // QTRY_VERIFY returns from the function it is in when it fails, so it is wrapped in a lambda.
    // That way a failed wait leaves only the lambda, and _oeffne still returns the page while the
    // case is already marked as failed.
    [&] { QTRY_VERIFY(m_detail->builder()->geladen()); }();
    return m_detail;
}

QStringList TestBaustelleDetail::_infoZeilen() const
{
    QStringList texte;
    // Expects a child named "InfoKarte" and gives the row texts in the order findChildren returns
    // them.
    for (const InfoZeile *z : m_detail->findChild<QWidget *>(u"InfoKarte"_s)->findChildren<InfoZeile *>())
        texte << z->textLabel()->text();
    return texte;
}

QStringList TestBaustelleDetail::_gemalt() const
{
    QStringList texte;
    BaustellenTeileListe *liste = _teile();
    // With no parts list, or a hidden one, the result is an empty list, so a case can check that
    // nothing is painted.
    if (!liste || !liste->isVisibleTo(m_detail))
        return texte;
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(liste->viewport()))
        if (t.familie != Icon::familie())
            texte << t.text;
    return texte;
}

void TestBaustelleDetail::_zurueck(int zeile)
{
    BaustellenTeileListe *liste = _teile();
    QVERIFY(liste && liste->isVisible());
    // Clicks at the point the list gives for the return button of that row, the way a user would,
    // rather than calling a slot.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->zurueckPunkt(zeile));
}

bool TestBaustelleDetail::_zurueckAngeboten() const
{
    BaustellenTeileListe *liste = _teile();
    QAccessibleInterface *zugang = liste ? QAccessible::queryAccessibleInterface(liste) : nullptr;
    // Goes through the accessible children, one for each row, and returns true as soon as any of
    // them offers the "Zurück ins Lager" action. A missing or hidden list gives false.
    for (int i = 0; zugang && liste->isVisibleTo(m_detail) && i < zugang->childCount(); ++i)
        if (!Zugangsbaum::aktion(zugang->child(i), u"Zurück ins Lager"_s).isEmpty())
            return true;
    return false;
}

// A new site with no parts and no hours shows both empty hints, no "Alles zurück" and no history,
// but offers to record hours, book parts and close the site.
void TestBaustelleDetail::leereBaustelle()
{
    _oeffne(baustelle(u"Neubau Test"_s));
    QCOMPARE(m_detail->titel(), u"Neubau Test"_s);
    QVERIFY(OberflaechenTest::zeigt(m_detail, u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus dem Lager hierher zu buchen."_s));
    QVERIFY(OberflaechenTest::zeigt(m_detail, u"Noch keine Stunden erfasst."_s));
    QVERIFY(!OberflaechenTest::knopf(m_detail, u"Alles zurück"_s));
    QVERIFY(OberflaechenTest::knopf(m_detail, u"Erfassen"_s));
    QVERIFY(OberflaechenTest::knopf(m_detail, u"Teile buchen"_s));
    QCOMPARE(m_detail->statusKnopf()->text(), u"Baustelle abschließen"_s);
    QVERIFY(!OberflaechenTest::zeigt(m_detail, u"Verlauf"_s));
}

void TestBaustelleDetail::langerNameGanzLesbar_data()
{
    // The same check runs at phone width and at desktop width.
    QTest::addColumn<int>("breite");
    QTest::newRow("412") << 412;
    QTest::newRow("1280") << 1280;
}

// A long site name is read whole in the page's heading, over as many lines as it takes, and the page
// below it starts under the heading.
void TestBaustelleDetail::langerNameGanzLesbar()
{
    QFETCH(int, breite);
    m_nav->resize(breite, 860);
    const QString name = u"Neubau Mehrfamilienhaus mit Tiefgarage, Lindenweg 4–8, Bauabschnitt II (Gerüst Nordseite)"_s;
    _oeffne(baustelle(name));
    // The title is found by its object name, "AppBarTitel".
    auto *titel = m_detail->findChild<ElidierterText *>(u"AppBarTitel"_s);
    QVERIFY(titel);
    QTRY_VERIFY(titel->isVisible());
    QVERIFY(!titel->gekuerzt());
    // Spaces are removed before comparing because wrapping can drop the space at each line break.
    // The lambda takes its text by value, so remove changes only a copy.
    const auto ohneLeer = [](QString t) { return t.remove(u' '); };
    QCOMPARE(ohneLeer(titel->gezeigteZeilen().join(QString())), ohneLeer(name));
    // The lines it takes fit the bar that holds it.
    const QWidget *leiste = titel->parentWidget();
    // The title's height is at least what its text needs at its width, so no line is cut off, and
    // the bar holding it contains the title whole.
    QVERIFY(titel->height() >= titel->heightForWidth(titel->width()));
    QVERIFY(leiste->rect().contains(titel->geometry()));
    // At 412 px the long name has to wrap onto more than one line.
    if (breite == 412)
        QVERIFY(titel->gezeigteZeilen().size() > 1);
    // A short name keeps the bar of one line.
    m_nav->pop();
    _oeffne(baustelle(u"EG"_s));
    // After the long name, a short name gets the one-line bar back at its height of 64.
    QCOMPARE(m_detail->findChild<ElidierterText *>(u"AppBarTitel"_s)->parentWidget()->height(), 64);
}

// Follows one site through its whole life: the list page lies under the detail page so the move
// between segments can be checked, 3 SF 60 are booked, 1 is returned, the site is closed and then
// made active again.
void TestBaustelleDetail::zurueckbuchenUndAbschliessen()
{
    auto *liste = new BaustellenScreen;
    m_nav->push(liste);
    const qint64 id = baustelle(u"Neubau Test"_s);
    const qint64 sf60 = teil(u"SF 60"_s);
    Repo::i().bucheMehrere(id, {{sf60, 3}});
    _oeffne(id);
    // One row paints three texts: code, name and the amount on site.
    QCOMPARE(_gemalt(), (QStringList{u"SF 60"_s, u"Fußspindel 60 cm"_s, u"3 Stk. auf der Baustelle"_s}));

    _zurueck();
    auto *dialog = qobject_cast<ZurueckbuchenDialog *>(_dialog());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"SF 60 zurückbuchen"_s);
    // The stepper starts at the full amount of 3, and plus is off because more than what is on
    // site cannot be returned.
    QCOMPARE(dialog->stepper()->menge(), 3);
    QVERIFY(!dialog->stepper()->plus()->isEnabled());
    OberflaechenTest::klicke(dialog->stepper()->minus());
    OberflaechenTest::klicke(dialog->stepper()->minus());
    QCOMPARE(dialog->stepper()->menge(), 1);
    // Two presses of minus take the amount from 3 to 1, so returning it leaves 3 − 1 = 2 on site.
    // The history then holds two entries, the booking and the return.
    OberflaechenTest::klicke(dialog->zurueckbuchenKnopf());
    QCOMPARE(Repo::i().teileAufBaustelle(id).first().menge, 2);
    QTRY_VERIFY(_gemalt().contains(u"2 Stk. auf der Baustelle"_s));
    QCOMPARE(m_detail->builder()->daten()->verlauf.size(), 2);
    QVERIFY(OberflaechenTest::zeigt(m_detail, u"Verlauf"_s));

    OberflaechenTest::klicke(m_detail->statusKnopf());
    QDialog *frage = _dialog();
    QVERIFY(frage);
    QCOMPARE(frage->windowTitle(), u"Baustelle abschließen?"_s);
    // The closing question counts the 2 units still on site, which closing books back.
    QCOMPARE(OberflaechenTest::dialogText(frage), u"2 Gerüstteile/Werkzeuge werden zurück ins Lager gebucht.\nDie Baustelle wird abgeschlossen."_s);
    OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Abschließen"_s));
    QCOMPARE(Repo::i().baustelleInfo(id)->baustelle.status, u"abgeschlossen"_s);
    QVERIFY(Repo::i().teileAufBaustelle(id).isEmpty());
    // Once the site is closed, the status button offers to reactivate it, the first info row reads
    // "Abgeschlossen", the closed-site hint is shown, and the add button, "Erfassen", "Alles
    // zurück" and the per-row return are all gone.
    QTRY_COMPARE(m_detail->statusKnopf()->text(), u"Wieder aktivieren"_s);
    QCOMPARE(_infoZeilen().first(), u"Abgeschlossen"_s);
    QTRY_VERIFY(OberflaechenTest::zeigt(m_detail, u"Keine Teile mehr auf dieser Baustelle."_s));
    QVERIFY(!m_detail->fab());
    QVERIFY(!OberflaechenTest::knopf(m_detail, u"Erfassen"_s));
    QVERIFY(!OberflaechenTest::knopf(m_detail, u"Alles zurück"_s));
    QVERIFY(!_zurueckAngeboten());

    // The list moved it to "Abgeschlossen".
    OberflaechenTest::klicke(liste->segmente()->segment(1));
    // Once the site is closed, the second segment of the list shows exactly this one site.
    QTRY_COMPARE(liste->modell()->rowCount(), 1);
    QCOMPARE(liste->modell()->info(0).baustelle.id, id);

    // The size of the history is remembered, so reactivating can be shown to book nothing.
    const int buchungen = int(m_detail->builder()->daten()->verlauf.size());
    OberflaechenTest::klicke(m_detail->statusKnopf());
    QCOMPARE(Repo::i().baustelleInfo(id)->baustelle.status, u"aktiv"_s);
    QTRY_COMPARE(m_detail->statusKnopf()->text(), u"Baustelle abschließen"_s);
    QCOMPARE(m_detail->builder()->daten()->verlauf.size(), buchungen);
    QVERIFY(m_detail->fab());
}

// With 1 unit on site, one press of minus reaches 0. There both the return button and minus are
// off, Return closes the dialog, and the 1 unit stays on site.
void TestBaustelleDetail::zurueckbuchenMitNullGeht()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 1}});
    _oeffne(id);
    _zurueck();
    auto *dialog = qobject_cast<ZurueckbuchenDialog *>(_dialog());
    QVERIFY(dialog);
    OberflaechenTest::klicke(dialog->stepper()->minus());
    QCOMPARE(dialog->stepper()->menge(), 0);
    QVERIFY(!dialog->zurueckbuchenKnopf()->isEnabled());
    QVERIFY(!dialog->stepper()->minus()->isEnabled());
    // Enter presses the safe default, "Abbrechen".
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!_dialog());
    QCOMPARE(Repo::i().teileAufBaustelle(id).first().menge, 1);
}

// Enter or Space in the return dialog press the focused "Abbrechen": nothing is booked back.
void TestBaustelleDetail::enterBuchtNichtZurueck()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 2}});
    _oeffne(id);
    for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Space}) {
        _zurueck();
        auto *dialog = qobject_cast<ZurueckbuchenDialog *>(_dialog());
        QVERIFY(dialog);
        QCOMPARE(dialog->focusWidget(), OberflaechenTest::knopf(dialog, u"Abbrechen"_s));
        QTest::keyClick(dialog->focusWidget(), taste);
        QTRY_VERIFY(!_dialog());
        QCOMPARE(Repo::i().teileAufBaustelle(id).first().menge, 2);
    }
}

// Returning the full default amount of 2 empties the site, so the page goes back to the hint for a
// site that never had parts. The return is the first entry of the history, with −2, followed by
// the booking.
void TestBaustelleDetail::ganzZurueckLeertDieListe()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 2}});
    _oeffne(id);
    _zurueck();
    auto *dialog = qobject_cast<ZurueckbuchenDialog *>(_dialog());
    QVERIFY(dialog);
    OberflaechenTest::klicke(dialog->zurueckbuchenKnopf());
    QTRY_VERIFY(OberflaechenTest::zeigt(m_detail, u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus dem Lager hierher zu buchen."_s));
    const QList<Buchung> verlauf = m_detail->builder()->daten()->verlauf;
    QCOMPARE(verlauf.size(), 2);
    QCOMPARE(verlauf.first().menge, -2);
    QVERIFY(!_zurueckAngeboten());
}

// The row's open point leads to the part page, the add button leads to the booking screen, and
// "Bearbeiten" leads to the form with its editing title. Each pushed page is closed again before
// the next click.
void TestBaustelleDetail::zeileUndKnopfOeffnen()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 2}});
    _oeffne(id);
    QTest::mouseClick(_teile()->viewport(), Qt::LeftButton, {}, _teile()->oeffnenPunkt(0));
    QVERIFY(qobject_cast<TeilDetailScreen *>(m_nav->oben()));
    schliesseSeite(m_nav->oben());
    OberflaechenTest::klicke(m_detail->fab());
    QVERIFY(qobject_cast<TeileBuchenScreen *>(m_nav->oben()));
    schliesseSeite(m_nav->oben());
    OberflaechenTest::klicke(OberflaechenTest::knopf(m_detail, u"Bearbeiten"_s));
    auto *form = qobject_cast<BaustelleFormScreen *>(m_nav->oben());
    QVERIFY(form);
    QCOMPARE(form->titel(), u"Baustelle bearbeiten"_s);
}

// Without a mouse: Enter on a row opens the part, its menu and a screen reader both offer the return,
// and the focus comes back to the row after the dialog.
void TestBaustelleDetail::teilZeileVonTastaturUndZugang()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 2}});
    _oeffne(id);
    BaustellenTeileListe *liste = _teile();
    // The window has to be active before key events and focus can reach the list.
    QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));

    // The first accessible child is the first row. Its name joins code, name and amount, and its
    // action opens the same return dialog as a click does.
    QAccessibleInterface *zeile = QAccessible::queryAccessibleInterface(liste)->child(0);
    QVERIFY(zeile);
    QCOMPARE(zeile->text(QAccessible::Name), u"SF 60 Fußspindel 60 cm, 2 Stk. auf der Baustelle"_s);
    QCOMPARE(zeile->role(), QAccessible::ListItem);
    QVERIFY(Zugangsbaum::tue(zeile, u"Zurück ins Lager"_s));
    auto *dialog = qobject_cast<ZurueckbuchenDialog *>(_dialog());
    QVERIFY(dialog);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!_dialog());
    // After Escape the focus is back on the list, with row 0 still current.
    QTRY_COMPARE(QApplication::focusWidget(), liste);
    QCOMPARE(liste->currentIndex().row(), 0);

    // The menu key opens a context menu as the active popup, with exactly "Öffnen" and "Zurück ins
    // Lager".
    QTest::keyClick(liste, Qt::Key_Menu);
    auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menue);
    QStringList eintraege;
    for (QAction *a : menue->actions())
        eintraege << a->text();
    QCOMPARE(eintraege, (QStringList{u"Öffnen"_s, u"Zurück ins Lager"_s}));
    menue->close();

    // Return on the current row opens that part's page.
    QTest::keyClick(liste, Qt::Key_Return);
    QVERIFY(qobject_cast<TeilDetailScreen *>(m_nav->oben()));
}

// The parts list has nothing to scroll of its own: the wheel over it scrolls the page, and a row the
// keyboard moves to comes into view.
void TestBaustelleDetail::radUeberDenTeilenRolltDieSeite()
{
    // One unit each of the first 30 stock parts makes the page taller than the window. The scroll
    // area is found by walking up from the list through its parents.
    const qint64 id = baustelle(u"Großbaustelle"_s);
    QList<std::pair<qint64, int>> mengen;
    for (const TeilMitBestand &t : Repo::i().teileMitBestand().mid(0, 30))
        mengen << std::pair{*t.teil.id, 1};
    Repo::i().bucheMehrere(id, mengen);
    _oeffne(id);
    BaustellenTeileListe *liste = _teile();
    QScrollArea *bereich = nullptr;
    for (QWidget *w = liste->parentWidget(); w && !bereich; w = w->parentWidget())
        bereich = qobject_cast<QScrollArea *>(w);
    QVERIFY(bereich);
    QCOMPARE(bereich->verticalScrollBar()->value(), 0);

    // One wheel step down, at 20 px inside the list, has to move the page's scroll bar from 0.
    EchteEingabe::rad(liste->viewport(), -1, QPoint(liste->viewport()->width() / 2, 20));
    QVERIFY(bereich->verticalScrollBar()->value() > 0);

    liste->setFocus(Qt::TabFocusReason);
    // End moves to row 29, the last of the 30. Its rectangle, mapped into the scroll area, has to
    // lie inside the visible part, with 8 px of slack at the bottom.
    QTest::keyClick(liste, Qt::Key_End);
    QCOMPARE(liste->currentIndex().row(), 29);
    const QRect letzte = liste->visualRect(liste->currentIndex());
    const QPoint oben = liste->viewport()->mapTo(bereich->viewport(), letzte.topLeft());
    QVERIFY(oben.y() >= 0);
    QVERIFY(oben.y() + letzte.height() <= bereich->viewport()->height() + 8);
}

// Books 3 SF 60 and 2 of a part made for this case, then returns everything through "Alles
// zurück". After that the site is empty and the button is gone.
void TestBaustelleDetail::allesZurueck()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    const qint64 folie = eigenesTeil(u"AF 1"_s, u"Folie"_s, true, 10);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 3}, {folie, 2}});
    _oeffne(id);
    OberflaechenTest::klicke(OberflaechenTest::knopf(m_detail, u"Alles zurück"_s));
    QDialog *frage = _dialog();
    QVERIFY(frage);
    QCOMPARE(frage->windowTitle(), u"Alles zurückbuchen?"_s);
    QCOMPARE(OberflaechenTest::dialogText(frage), u"Alle Teile dieser Baustelle werden zurück ins Lager gebucht."_s);
    OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Zurückbuchen"_s));
    QTRY_VERIFY(OberflaechenTest::zeigt(m_detail, u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus dem Lager hierher zu buchen."_s));
    QVERIFY(Repo::i().teileAufBaustelle(id).isEmpty());
    // Consumables come back too, and the stock stays.
    QCOMPARE(Repo::i().teilMitBestand(folie)->teil.bestand, 10);
    QVERIFY(!OberflaechenTest::knopf(m_detail, u"Alles zurück"_s));
}

void TestBaustelleDetail::abschlussText_data()
{
    // The rows give the units of tools and of consumables and the text expected for them.
    QTest::addColumn<int>("werkzeuge");
    QTest::addColumn<int>("verbrauch");
    QTest::addColumn<QString>("text");
    // 12 tools are split into 10 VR and 2 SF by abschlussText, so the 12 in the text is a sum.
    QTest::newRow("beides") << 12 << 3
                            << u"12 Gerüstteile/Werkzeuge werden zurück ins Lager gebucht.\n3 Einheiten Verbrauchsmaterial werden "
                               u"als verbraucht abgebucht (mindern den Bestand).\nDie Baustelle wird abgeschlossen."_s;
    QTest::newRow("nur Verbrauch") << 0 << 3
                                   << u"3 Einheiten Verbrauchsmaterial werden als verbraucht abgebucht (mindern den Bestand).\n"
                                      u"Die Baustelle wird abgeschlossen."_s;
    QTest::newRow("keine Teile") << 0 << 0 << u"Die Baustelle wird als abgeschlossen markiert."_s;
}

void TestBaustelleDetail::abschlussText()
{
    QFETCH(int, werkzeuge);
    QFETCH(int, verbrauch);
    QFETCH(QString, text);
    QList<BaustellenTeil> teile;
    // Tools in two parts, so the sum is over parts, not the first one.
    if (werkzeuge)
        teile << BaustellenTeil{Teil{.kuerzel = u"VR"_s}, werkzeuge - 2} << BaustellenTeil{Teil{.kuerzel = u"SF"_s}, 2};
    if (verbrauch)
        teile << BaustellenTeil{Teil{.kuerzel = u"AF"_s, .verbrauch = true}, verbrauch};
    // The leading :: calls the free function abschlussText instead of the test slot of the same
    // name.
    QCOMPARE(::abschlussText(teile), text);
}

// With no parts on site, closing uses the short text and writes no booking at all.
void TestBaustelleDetail::abschliessenOhneTeileBuchtNichts()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    _oeffne(id);
    OberflaechenTest::klicke(m_detail->statusKnopf());
    QDialog *frage = _dialog();
    QVERIFY(frage);
    QCOMPARE(OberflaechenTest::dialogText(frage), u"Die Baustelle wird als abgeschlossen markiert."_s);
    OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Abschließen"_s));
    QCOMPARE(Repo::i().baustelleInfo(id)->baustelle.status, u"abgeschlossen"_s);
    QVERIFY(Repo::i().buchungen(id).isEmpty());
    QTRY_VERIFY(OberflaechenTest::zeigt(m_detail, u"Keine Teile mehr auf dieser Baustelle."_s));
}

// Deleting the site while its page is open turns the page into the deleted state, with an empty
// title and no edit, delete, add or hours. An id that never existed (id + 100) shows the same
// state.
void TestBaustelleDetail::geloeschteBaustelle()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    _oeffne(id);
    Repo::i().loescheBaustelle(id);
    QTRY_VERIFY(OberflaechenTest::zeigt(m_detail, u"Baustelle wurde gelöscht"_s));
    QCOMPARE(m_detail->titel(), QString());
    QVERIFY(!OberflaechenTest::knopf(m_detail, u"Bearbeiten"_s));
    QVERIFY(!OberflaechenTest::knopf(m_detail, u"Löschen"_s));
    QVERIFY(!m_detail->fab());
    QVERIFY(!OberflaechenTest::zeigt(m_detail, u"Arbeitsstunden"_s));

    _oeffne(id + 100);
    QVERIFY(OberflaechenTest::zeigt(m_detail, u"Baustelle wurde gelöscht"_s));
    QVERIFY(!m_detail->fab());
}

// A plain widget under the page shows that deleting closes the page: the widget ends up on top.
// "Abbrechen" in the first dialog keeps the site.
void TestBaustelleDetail::loeschenSchliesstDieSeite()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 3}});
    QWidget *unten = new QWidget;
    m_nav->push(unten);
    _oeffne(id);
    OberflaechenTest::klicke(OberflaechenTest::knopf(m_detail, u"Löschen"_s));
    QDialog *frage = _dialog();
    QVERIFY(frage);
    QCOMPARE(frage->windowTitle(), u"Baustelle löschen?"_s);
    QCOMPARE(OberflaechenTest::dialogText(frage),
             u"Die Baustelle und ihr Verlauf werden gelöscht. Noch gebuchte Teile gelten danach wieder als im Lager."_s);
    OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Abbrechen"_s));
    QVERIFY(Repo::i().baustelleInfo(id));
    OberflaechenTest::klicke(OberflaechenTest::knopf(m_detail, u"Löschen"_s));
    OberflaechenTest::klicke(OberflaechenTest::knopf(_dialog(), u"Löschen"_s));
    QVERIFY(!Repo::i().baustelleInfo(id));
    QCOMPARE(m_nav->oben(), unten);
}

void TestBaustelleDetail::loeschenNenntDieRechnungen_data()
{
    // Each row gives the types saved for the site and the expected question.
    QTest::addColumn<QStringList>("typen");
    QTest::addColumn<QString>("text");
    const QString teile = u" Noch gebuchte Teile gelten danach wieder als im Lager."_s;
    // Numbers follow on from the other site's invoice, which is saved first, so this site's first
    // one is RE-2026-002. Interim reports take no number and are not named.
    QTest::newRow("nur ein Bericht") << QStringList{u"zwischenbericht"_s}
                                     << u"Die Baustelle und ihr Verlauf werden gelöscht."_s + teile;
    QTest::newRow("eine Rechnung") << QStringList{u"rechnung"_s}
                                   << u"Die Baustelle, ihr Verlauf und ihre Rechnung (RE-2026-002) werden gelöscht."_s + teile;
    QTest::newRow("Abschlag und Rechnung")
        << QStringList{u"abschlag"_s, u"zwischenbericht"_s, u"rechnung"_s}
        << u"Die Baustelle, ihr Verlauf und ihre 2 Rechnungen (RE-2026-002, RE-2026-003) werden gelöscht."_s + teile;
}

// The invoices go with their site, and customers hold them: the question names them.
void TestBaustelleDetail::loeschenNenntDieRechnungen()
{
    QFETCH(QStringList, typen);
    QFETCH(QString, text);
    const qint64 andere = baustelle(u"Anbau"_s);
    // The other site's invoice has to be left out of the question.
    Repo::i().speichereRechnung(Bericht{.baustelle_id = andere, .typ = u"rechnung"_s, .datum = u"2026-03-01T08:00:00.000"_s});
    const qint64 id = baustelle(u"Neubau Test"_s);
    for (int i = 0; i < typen.size(); ++i) {
        // The dates run on from the 2nd of March, one day for each entry.
        const Bericht b{.baustelle_id = id, .typ = typen[i], .datum = u"2026-03-0%1T08:00:00.000"_s.arg(i + 2)};
        // Interim reports are saved as reports and every other type as an invoice.
        if (b.typ == u"zwischenbericht"_s)
            Repo::i().speichereBericht(b);
        else
            Repo::i().speichereRechnung(b);
    }
    _oeffne(id);
    OberflaechenTest::klicke(OberflaechenTest::knopf(m_detail, u"Löschen"_s));
    QDialog *frage = _dialog();
    QVERIFY(frage);
    QCOMPARE(OberflaechenTest::dialogText(frage), text);
    OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Abbrechen"_s));
}

// The rows come in the order address, customer, notes, creation time. After the first three are
// cleared and saved, only the creation row remains; it shows the stored text "irgendwann"
// unchanged because it is not a date.
void TestBaustelleDetail::infoKarte()
{
    const qint64 id = baustelle(u"Neubau Test"_s, u"Am Markt 1"_s, kunde(u"Anna Berg"_s), u"Tor hinten"_s);
    _oeffne(id);
    QCOMPARE(_infoZeilen(), (QStringList{u"Am Markt 1"_s, u"Anna Berg"_s, u"Tor hinten"_s, u"Angelegt am 10.03.2026, 09:30 Uhr"_s}));

    Baustelle b = Repo::i().baustelleInfo(id)->baustelle;
    b.adresse.clear();
    b.kunde_id.reset();
    b.notizen.clear();
    b.created_at = u"irgendwann"_s;
    Repo::i().speichereBaustelle(b);
    // The change reaches the page that is already open, without reopening it.
    QTRY_COMPARE(_infoZeilen(), QStringList{u"Angelegt am irgendwann"_s});
}

void TestBaustelleDetail::adresseOeffnetDieKarte()
{
    // TestLinks records links instead of opening them. A raw pointer is kept before ownership
    // moves to Links.
    auto aufzeichnung = std::make_unique<TestLinks>();
    TestLinks *links = aufzeichnung.get();
    Links::setzeOeffner(std::move(aufzeichnung));
    _oeffne(baustelle(u"Neubau Test"_s, u"Hauptstraße 1, 79098 Freiburg"_s));
    OberflaechenTest::klicke(m_detail->findChild<InfoZeile *>(u"Adresse"_s));
    QCOMPARE(links->geoeffnet.size(), 1);
    // The address becomes a geo: link with a percent-encoded query, and the page stays on top.
    QCOMPARE(links->geoeffnet.first().toEncoded(), "geo:0,0?q=Hauptstra%C3%9Fe%201%2C%2079098%20Freiburg"_ba);
    QCOMPARE(m_nav->oben(), m_detail);
}

void TestBaustelleDetail::kundeOeffnetDenKunden()
{
    // The address is left empty; only the customer is set.
    _oeffne(baustelle(u"Neubau Test"_s, {}, kunde(u"Anna Berg"_s)));
    OberflaechenTest::klicke(m_detail->findChild<InfoZeile *>(u"Kunde"_s));
    QVERIFY(qobject_cast<KundeDetailScreen *>(m_nav->oben()));
}

// Only consumables show a value: 3 × 6,90 = 20,70 € and 2 × 9,50 = 19,00 €. The frame, which is
// not a consumable, shows its amount alone.
void TestBaustelleDetail::wertNurFuerVerbrauch()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    const qint64 folie = eigenesTeil(u"AF 1"_s, u"Folie"_s, true, 10, 6.9);
    const qint64 kleber = eigenesTeil(u"KL 1"_s, u"Kleber"_s, true, 10, 4, 9.5, u"Eimer"_s);
    const qint64 rahmen = eigenesTeil(u"VR 9"_s, u"Rahmen"_s, false, 10, 80, 120);
    Repo::i().bucheMehrere(id, {{folie, 3}, {kleber, 2}, {rahmen, 4}});
    _oeffne(id);
    const QStringList gemalt = _gemalt();
    QVERIFY2(gemalt.contains(u"3 Stk. auf der Baustelle · 20,70 €"_s), qPrintable(gemalt.join(u" | "_s)));
    QVERIFY2(gemalt.contains(u"2 Eimer auf der Baustelle · 19,00 €"_s), qPrintable(gemalt.join(u" | "_s)));
    QVERIFY(gemalt.contains(u"4 Stk. auf der Baustelle"_s));
}

// Sums are listed per worker: Jan 7,5 + 8 = 15,5 h × 52 = 806,00 €, and Mia 6 h × 24 = 144,00 €.
void TestBaustelleDetail::stundenJeMitarbeiter()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    const qint64 mia = mitarbeiter(u"Mia Kern"_s, 24);
    const qint64 jan = mitarbeiter(u"Jan Falk"_s, 28, 52);
    stunden(mia, id, u"2026-03-09"_s, 6);
    stunden(jan, id, u"2026-03-09"_s, 7.5);
    stunden(jan, id, u"2026-03-10"_s, 8);
    _oeffne(id);
    QVERIFY(!OberflaechenTest::zeigt(m_detail, u"Noch keine Stunden erfasst."_s));
    QStringList summen;
    // Only widgets whose accessible name contains ": " count as sum rows.
    for (const QWidget *w : m_detail->findChild<QWidget *>(u"StundenSummen"_s)->findChildren<QWidget *>())
        if (!w->accessibleName().isEmpty() && w->accessibleName().contains(u": "_s))
            summen << w->accessibleName();
    QCOMPARE(summen, (QStringList{u"Jan Falk: 15,5 h · 806,00 €"_s, u"Mia Kern: 6 h · 144,00 €"_s}));
    // The page data still holds all three hour entries.
    QCOMPARE(m_detail->builder()->daten()->stunden.size(), 3);
}

// Forty parts come with the page's first showing, in the order of the stock list, and nothing below them
// moves after that.
void TestBaustelleDetail::vieleTeileOhneSpringen()
{
    // Books one unit each of the first 40 stock parts and keeps their ids in stock-list order, to
    // compare with the order the list shows.
    const qint64 id = baustelle(u"Großbaustelle"_s);
    QList<std::pair<qint64, int>> mengen;
    QList<qint64> erwartet;
    for (const TeilMitBestand &t : Repo::i().teileMitBestand().mid(0, 40)) {
        mengen << std::pair{*t.teil.id, 1};
        erwartet << *t.teil.id;
    }
    Repo::i().bucheMehrere(id, mengen);
    m_detail = new BaustelleDetailScreen(id);
    // A value of −1 means the first apply has not been seen yet; the handler returns on every
    // later apply.
    int vorher = -1;
    QList<qint64> zuerst;
    // The handler is connected before the page is pushed, so the first apply is caught.
    connect(m_detail->builder(), &RepoBuilderBasis::angewendet, this, [&] {
        if (vorher >= 0)
            return;
        // Posted layout requests are run first, so the hours section is at its final position when
        // its y is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        vorher = m_detail->findChild<BaustellenStundenSektion *>()->mapTo(m_detail, QPoint()).y();
        for (const BaustellenTeil &t : _teile()->teile())
            zuerst << *t.teil.id;
    });
    m_nav->push(m_detail);
    QTRY_VERIFY(vorher >= 0);
    QCOMPARE(zuerst, erwartet);
    // After 100 ms and another layout pass, the hours section must still be at the same y as after
    // the first apply.
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(m_detail->findChild<BaustellenStundenSektion *>()->mapTo(m_detail, QPoint()).y(), vorher);
    // Every row has its place on the page.
    QVERIFY(_teile()->height() >= 40 * 68);
}

// The hours row bills what the invoice bills: 1 h 05 min at 30,30 € is 32,825 €, so 32,83 €, not the
// 32,82 € of the hours in binary times the rate.
void TestBaustelleDetail::stundenZeileAufDenCent()
{
    const qint64 id = baustelle(u"Neubau Test"_s);
    // 7:00 to 8:05 is 65 minutes. It shows as 1,1 h, and 65 / 60 × 30,30 = 32,825 is rounded to
    // 32,83 €.
    const qint64 ole = mitarbeiter(u"Ole Brandt"_s, 18, 30.3);
    Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = ole, .baustelleId = id, .datum = u"2026-03-09"_s,
                                              .startMin = 7 * 60, .endeMin = 8 * 60 + 5});
    _oeffne(id);
    QStringList summen;
    for (const QWidget *w : m_detail->findChild<QWidget *>(u"StundenSummen"_s)->findChildren<QWidget *>())
        if (w->accessibleName().contains(u": "_s))
            summen << w->accessibleName();
    QCOMPARE(summen, QStringList{u"Ole Brandt: 1,1 h · 32,83 €"_s});
}

KORVI_TEST(TestBaustelleDetail)
#include "tst_baustelledetail.moc"
