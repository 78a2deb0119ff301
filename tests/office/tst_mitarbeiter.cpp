/*
 * Tests the staff screens: the list with its empty note and sort order, the detail page with
 * monthly totals, open expenses, recorded hours and deletion, and the form with its start values
 * and number parsing. Every test starts with its own environment, one site named Fassade, and a
 * navigation stack holding a blank placeholder. Pages pushed by zeige or by hand sit one level
 * above it, so a depth of 1 means they were closed. Expenses go straight into the database file,
 * and a Repo write afterwards is what makes an open page load again.
 */
#include "LeerHinweis.h"
#include "MitarbeiterDetailScreen.h"
#include "MitarbeiterFormScreen.h"
#include "MitarbeiterModell.h"
#include "MitarbeiterScreen.h"
#include "MitarbeiterZeileDelegate.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Umschalter.h"
#include "Sql.h"
#include "Stunden.h"
#include "TestUmgebung.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

// Typed key by key, the euro sign too, which has no key of its own here.
void tippe(QWidget *w, const QString &text)
{
    // Characters below 0x80 map to a char key click. Anything else, such as the euro sign, is sent
    // as text on Qt::Key_unknown so the line edit still inserts it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestMitarbeiter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void unterzeile_data();
    void unterzeile();
    void listeMitLeerHinweis();
    void listeOeffnetDetail();
    void monatUndSaetze();
    void offeneAuslagenNurUeberNull();
    void stundenNennenDieBaustelle();
    void ortBleibtBeimNeuLaden();
    void loeschenNimmtStundenMit();
    void formularStartwerte();
    void formularSpeichert_data();
    void formularSpeichert();
    void leererNameWirdAbgelehnt();
    void formularWeistZahlenAb_data();
    void formularWeistZahlenAb();

private:
    // Pushes a page and waits until it reports itself loaded, returning the pointer typed as its
    // own class so callers reach its members. QTRY_VERIFY ends in a plain return on failure, which
    // cannot compile in a function returning S*, so it runs inside an immediately called lambda. A
    // failure is then recorded by QTest, but zeige still returns the page.
    template <typename S>
    S *zeige(S *seite)
    {
        m_nav->push(seite);
        [&] { QTRY_VERIFY(geladen(seite)); }();
        return seite;
    }
    qint64 auslage(double betrag, qint64 mitarbeiterId, bool erstattet);

    // Both are rebuilt in init and released in cleanup, once per test function.
    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Id of the Fassade site that the hours in these tests are booked on.
    qint64 m_baustelle = 0;
};

void TestMitarbeiter::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    // The repository is opened before the first Repo call of the test.
    m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Fassade"_s});
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    // The blank first page gives every pushed page something to go back to. Tests compare the
    // depth with 1 to see that a page closed itself.
    m_nav->push(new QWidget);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
}

void TestMitarbeiter::cleanup()
{
    // The navigation and its pages are destroyed first, while the environment they were built
    // against still exists.
    m_nav.reset();
    m_umgebung.reset();
}

// Expenses are written by a screen of their own; a row straight into the table stands in for it.
qint64 TestMitarbeiter::auslage(double betrag, qint64 mitarbeiterId, bool erstattet)
{
    // A separate named connection to the same SQLite file the environment uses, so the row goes in
    // without passing through Repo.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"auslage"_s);
    db.setDatabaseName(m_umgebung->dokumente() + u"/korvi.db"_s);
    db.open();
    // The tests check only the amount, the employee and the reimbursed flag; date, type and
    // description are filler.
    const qint64 id = Sql::einfuegen(db, u"ausgaben"_s,
                                     {{u"datum"_s, u"2026-03-01"_s}, {u"typ"_s, u"ausgabe"_s},
                                      {u"betrag"_s, betrag}, {u"beschreibung"_s, u"Schrauben"_s},
                                      {u"mitarbeiter_id"_s, mitarbeiterId}, {u"erstattet"_s, erstattet ? 1 : 0}});
    db.close();
    // The handle must be dropped before removeDatabase, or Qt still sees the connection in use.
    // Removing it lets the next call reuse the name auslage.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"auslage"_s);
    return id;
}

// The sub-line always shows the wage with two decimals and €/h. The invoice rate appears for 45
// but not for 0, and inaktiv is appended for an inactive employee, each part joined by a middle
// dot.
void TestMitarbeiter::unterzeile_data()
{
    QTest::addColumn<double>("lohn");
    QTest::addColumn<double>("satz");
    QTest::addColumn<bool>("aktiv");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("wage only") << 18.0 << 0.0 << true << u"Lohn 18,00 €/h"_s;
    QTest::newRow("with rate") << 18.0 << 45.0 << true << u"Lohn 18,00 €/h · Rechnung 45,00 €/h"_s;
    QTest::newRow("inactive") << 0.0 << 0.0 << false << u"Lohn 0,00 €/h · inaktiv"_s;
}

void TestMitarbeiter::unterzeile()
{
    QFETCH(double, lohn);
    QFETCH(double, satz);
    QFETCH(bool, aktiv);
    QFETCH(QString, zeile);
    QCOMPARE(MitarbeiterModell::unterzeile(Mitarbeiter{.name = u"Jan"_s, .stundenlohn = lohn,
                                                       .verrechnungssatz = satz, .aktiv = aktiv}),
             zeile);
}

void TestMitarbeiter::listeMitLeerHinweis()
{
    // Until an employee exists, the page shows the empty note rather than the list.
    auto *seite = zeige(new MitarbeiterScreen);
    QCOMPARE(seite->titel(), u"Mitarbeiter & Löhne"_s);
    auto *leer = seite->findChild<LeerHinweis *>();
    QVERIFY(leer->isVisibleTo(seite));
    QCOMPARE(leer->titel()->text(), u"Noch keine Mitarbeiter"_s);
    QCOMPARE(leer->text()->text(), u"Lege dich selbst und deine Kollegen an,\num Arbeitsstunden auf Baustellen zu erfassen."_s);

    // Saved out of order and in mixed case: the list must sort by name ignoring case and still
    // include the inactive one.
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"carl"_s, .aktiv = false});
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Berta"_s});
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"anton"_s});
    auto *liste = seite->findChild<QListView *>();
    // The list only becomes visible once the page has picked up the Repo writes, hence the wait.
    QTRY_VERIFY(liste->isVisibleTo(seite));
    QStringList namen;
    for (int i = 0; i < liste->model()->rowCount(); ++i)
        namen << liste->model()->index(i, 0).data(Qt::AccessibleTextRole).toString();
    QCOMPARE(namen, (QStringList{u"anton, Lohn 0,00 €/h"_s, u"Berta, Lohn 0,00 €/h"_s, u"carl, Lohn 0,00 €/h · inaktiv"_s}));

    // The page's add button opens an empty form titled as new.
    QTest::mouseClick(knopf(seite, u"Mitarbeiter"_s), Qt::LeftButton);
    QCOMPARE(qobject_cast<MitarbeiterFormScreen *>(m_nav->oben())->titel(), u"Neuer Mitarbeiter"_s);
}

void TestMitarbeiter::listeOeffnetDetail()
{
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Anton"_s});
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Berta"_s});
    auto *seite = zeige(new MitarbeiterScreen);
    auto *liste = seite->findChild<QListView *>();
    // Clicks the centre of the card the delegate draws within the second row's rect, not the rect
    // itself, so the delegate's own hit area is exercised. Row 1 is Berta after sorting.
    const QRect karte = MitarbeiterZeileDelegate::karte(liste, liste->visualRect(liste->model()->index(1, 0)));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, karte.center());
    auto *detail = qobject_cast<MitarbeiterDetailScreen *>(m_nav->oben());
    QVERIFY(detail);
    // The detail page fills in its title after loading, so it is polled.
    QTRY_COMPARE(detail->titel(), u"Berta"_s);
}

void TestMitarbeiter::monatUndSaetze()
{
    // Worked sum: the two entries of one month give 5 + 2,5 = 7,5 h, and at the 20 €/h wage that
    // is 150,00 €. The 9 h from the month before and the 45 €/h invoice rate do not count.
    const qint64 jan = Repo::i().speichereMitarbeiter(
        Mitarbeiter{.name = u"Jan"_s, .telefon = u"0170 1"_s, .stundenlohn = 20, .verrechnungssatz = 45, .aktiv = false});
    Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = m_baustelle, .datum = u"2026-03-02"_s, .stunden = 5});
    Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = m_baustelle, .datum = u"2026-03-31"_s, .stunden = 2.5});
    Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = m_baustelle, .datum = u"2026-02-28"_s, .stunden = 9});
    auto *seite = zeige(new MitarbeiterDetailScreen(jan));
    QCOMPARE(seite->findChild<QWidget *>(u"MonatsKarte"_s)->accessibleName(),
             u"Stunden diesen Monat: 7,5 h, Lohn diesen Monat: 150,00 €"_s);
    // The info lines come in this order: wage with rate, phone, then the inactive warning.
    const QStringList t = texte(seite->findChild<QWidget *>(u"MitarbeiterInfo"_s));
    QCOMPARE(t, (QStringList{u"Stundenlohn 20,00 €/h · auf Rechnung 45,00 €/h"_s, u"0170 1"_s,
                             u"Inaktiv — taucht beim Erfassen nicht mehr auf"_s}));
}

void TestMitarbeiter::offeneAuslagenNurUeberNull()
{
    const qint64 jan = Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s, .stundenlohn = 18});
    // A reimbursed expense on its own does not make the open-expenses card appear.
    auslage(12.5, jan, true);
    auto *seite = zeige(new MitarbeiterDetailScreen(jan));
    QVERIFY(!seite->findChild<QWidget *>(u"OffeneAuslagen"_s));
    auslage(30, jan, false);
    // Another write makes the page load again.
    Repo::i().setzeEinstellung(u"x"_s, u"1"_s);
    QTRY_VERIFY(seite->findChild<QWidget *>(u"OffeneAuslagen"_s));
    // Only the unreimbursed 30 € is summed; the 12,50 € already paid back stays out.
    QCOMPARE(seite->findChild<QWidget *>(u"OffeneAuslagen"_s)->accessibleName(),
             u"Offene Auslagen: 30,00 € — noch zu erstatten"_s);
    QVERIFY(texte(seite).contains(u"Belege im Büro-Tab unter Ausgaben abhaken"_s));
}

void TestMitarbeiter::stundenNennenDieBaustelle()
{
    const qint64 jan = Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    auto *seite = zeige(new MitarbeiterDetailScreen(jan));
    // With no hours, the page shows a hint in place of rows.
    QCOMPARE(seite->findChild<QLabel *>(u"KeineStunden"_s)->text(),
             u"Noch keine Stunden erfasst. Stunden werden auf der jeweiligen Baustelle eingetragen."_s);
    // 45 one-hour entries on consecutive days. The page shows 40 rows, newest first, so the first
    // row carries the last day booked.
    for (int tag = 1; tag <= 45; ++tag)
        Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = m_baustelle,
                                  .datum = QDate(2026, 1, 1).addDays(tag).toString(Qt::ISODate), .stunden = 1});
    QTRY_COMPARE(seite->findChildren<StundenZeile *>().size(), 40);
    // Rows on the employee page name the site in the title and give the day below it.
    QCOMPARE(seite->findChildren<StundenZeile *>().first()->titel(), u"1 h · Fassade"_s);
    QCOMPARE(seite->findChildren<StundenZeile *>().first()->unterzeile(), u"15.02.2026"_s);
}

// A write while the page is on view builds it anew: it stays where it was scrolled to, its whole length
// still reachable.
void TestMitarbeiter::ortBleibtBeimNeuLaden()
{
    const qint64 jan = Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    // 40 rows make the page long enough to scroll past 1200 pixels.
    for (int tag = 1; tag <= 40; ++tag)
        Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = m_baustelle,
                                  .datum = QDate(2026, 1, 1).addDays(tag).toString(Qt::ISODate), .stunden = 1});
    auto *seite = zeige(new MitarbeiterDetailScreen(jan));
    auto *flaeche = seite->findChild<QScrollArea *>(u"MitarbeiterDetail"_s);
    QScrollBar *leiste = flaeche->verticalScrollBar();
    // The scroll range only settles after layout, so it is polled.
    QTRY_VERIFY(leiste->maximum() > 1500);
    const int laenge = leiste->maximum();
    leiste->setValue(1200);
    // The old content widget is kept to see that a reload replaces it.
    const QWidget *vorher = flaeche->widget();
    auslage(30, jan, false);
    Repo::i().setzeEinstellung(u"x"_s, u"1"_s);
    QTRY_VERIFY(flaeche->widget() != vorher && seite->findChild<QWidget *>(u"OffeneAuslagen"_s));
    // Lets pending layout and the restored scroll position take effect before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(leiste->value(), 1200);
    // The added expense card makes the page longer, yet the old position must be held rather than
    // reset.
    QVERIFY(leiste->maximum() > laenge);
    leiste->setValue(leiste->maximum());
    const QWidget *letzte = seite->findChildren<StundenZeile *>().last();
    // When scrolled to the end, the bottom edge of the last row, mapped into the viewport, must
    // lie inside it.
    QCOMPARE(letzte->mapTo(flaeche->viewport(), QPoint(0, letzte->height())).y() <= flaeche->viewport()->height(), true);
}

void TestMitarbeiter::loeschenNimmtStundenMit()
{
    const qint64 jan = Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan Falk"_s});
    const qint64 zweite = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach"_s});
    // Hours on two sites plus an open expense; deleting the employee must remove the hours on both
    // sites.
    for (const qint64 b : {m_baustelle, zweite})
        Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = b, .datum = u"2026-03-02"_s, .stunden = 3});
    auslage(20, jan, false);
    auto *seite = zeige(new MitarbeiterDetailScreen(jan));
    QTest::mouseClick(aktion(seite, u"Löschen"_s), Qt::LeftButton);
    QDialog *frage = dialog(m_nav.get());
    QCOMPARE(frage->findChild<QLabel *>(u"titel"_s)->text(), u"Mitarbeiter löschen?"_s);
    QCOMPARE(frage->findChild<QLabel *>(u"text"_s)->text(), u"„Jan Falk“ wird samt allen erfassten Stunden gelöscht."_s);
    QTest::mouseClick(knopf(frage, u"Löschen"_s), Qt::LeftButton);
    QVERIFY(!Repo::i().mitarbeiter(jan));
    // stundenListe(10) without a filter must find no entry left at all.
    QVERIFY(Repo::i().stundenListe(10).isEmpty());
    // The detail page closes itself, leaving only the placeholder.
    QTRY_COMPARE(m_nav->tiefe(), 1);
}

void TestMitarbeiter::formularStartwerte()
{
    const qint64 jan = Repo::i().speichereMitarbeiter(
        Mitarbeiter{.name = u"Jan"_s, .stundenlohn = 18, .verrechnungssatz = 0, .notizen = u"C1"_s, .aktiv = false});
    auto *form = zeige(new MitarbeiterDetailScreen(jan));
    QTest::mouseClick(aktion(form, u"Bearbeiten"_s), Qt::LeftButton);
    auto *bearbeiten = qobject_cast<MitarbeiterFormScreen *>(m_nav->oben());
    QVERIFY(bearbeiten);
    QCOMPARE(bearbeiten->titel(), u"Mitarbeiter bearbeiten"_s);
    QCOMPARE(feld(bearbeiten, u"Stundenlohn (€/h)"_s)->text(), u"18,00"_s);
    QCOMPARE(feld(bearbeiten, u"Verrechnungssatz (€/h, optional)"_s)->text(), QString());
    QCOMPARE(bearbeiten->findChild<QPlainTextEdit *>()->toPlainText(), u"C1"_s);
    QVERIFY(!bearbeiten->findChild<Umschalter *>()->isChecked());
    // The switch comes on with a click on its row as well.
    QTest::mouseClick(bearbeiten->findChild<Umschalter *>()->parentWidget(), Qt::LeftButton, {}, QPoint(30, 20));
    // Saving the edit pops the form back to the detail page and keeps the untouched wage.
    QTest::mouseClick(knopf(bearbeiten, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(m_nav->oben(), form);
    QVERIFY(Repo::i().mitarbeiter(jan)->aktiv);
    QCOMPARE(Repo::i().mitarbeiter(jan)->stundenlohn, 18.0);
}

void TestMitarbeiter::formularSpeichert_data()
{
    QTest::addColumn<QString>("lohn");
    QTest::addColumn<QString>("satz");
    QTest::addColumn<double>("lohnWert");
    QTest::addColumn<double>("satzWert");
    // Empty fields store 0. A point groups thousands and the comma marks decimals, so 1.045,50
    // reads as 1045,5. A trailing € or €/h is ignored.
    QTest::newRow("empty") << QString() << QString() << 0.0 << 0.0;
    QTest::newRow("comma and thousands point") << u"18,50"_s << u"1.045,50"_s << 18.5 << 1045.5;
    QTest::newRow("with their units") << u"18,50 €"_s << u"45 €/h"_s << 18.5 << 45.0;
}

void TestMitarbeiter::formularSpeichert()
{
    QFETCH(QString, lohn);
    QFETCH(QString, satz);
    QFETCH(double, lohnWert);
    QFETCH(double, satzWert);
    auto *form = new MitarbeiterFormScreen;
    m_nav->push(form);
    QCOMPARE(form->titel(), u"Neuer Mitarbeiter"_s);
    // A new employee starts out active.
    QVERIFY(form->findChild<Umschalter *>()->isChecked());
    // Name and phone are typed with surrounding blanks, which must be trimmed when stored.
    QTest::keyClicks(feld(form, u"Name *"_s)->zeile(), u"  Jan Falk "_s);
    QTest::keyClicks(feld(form, u"Telefon"_s)->zeile(), u" 0170 1 "_s);
    // tippe is used here because the values may hold a euro sign.
    tippe(feld(form, u"Stundenlohn (€/h)"_s)->zeile(), lohn);
    tippe(feld(form, u"Verrechnungssatz (€/h, optional)"_s)->zeile(), satz);
    QTest::mouseClick(knopf(form, u"Speichern"_s), Qt::LeftButton);
    // Saving pops the form, leaving the placeholder.
    QCOMPARE(m_nav->tiefe(), 1);
    const QList<Mitarbeiter> alle = Repo::i().mitarbeiterListe();
    QCOMPARE(alle.size(), 1);
    QCOMPARE(alle[0].name, u"Jan Falk"_s);
    QCOMPARE(alle[0].telefon, u"0170 1"_s);
    QCOMPARE(alle[0].stundenlohn, lohnWert);
    QCOMPARE(alle[0].verrechnungssatz, satzWert);
    QVERIFY(alle[0].aktiv);
}

void TestMitarbeiter::leererNameWirdAbgelehnt()
{
    auto *form = new MitarbeiterFormScreen;
    m_nav->push(form);
    // A name made only of blanks counts as empty.
    QTest::keyClicks(feld(form, u"Name *"_s)->zeile(), u"   "_s);
    QTest::mouseClick(knopf(form, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(feld(form, u"Name *"_s)->fehler(), u"Namen angeben"_s);
    // The form stays open and nothing is written.
    QCOMPARE(m_nav->oben(), form);
    QVERIFY(Repo::i().mitarbeiterListe().isEmpty());
}

void TestMitarbeiter::formularWeistZahlenAb_data()
{
    // Each row sets both fields. An empty expected error means that field is accepted, and the
    // other field's error alone must still block saving.
    QTest::addColumn<QString>("lohn");
    QTest::addColumn<QString>("satz");
    QTest::addColumn<QString>("lohnFehler");
    QTest::addColumn<QString>("satzFehler");
    // Stored, these made the site's labour costs and its invoice negative.
    QTest::newRow("negative wage") << u"-5"_s << QString() << u"Der Stundenlohn darf nicht negativ sein."_s << QString();
    QTest::newRow("negative rate") << u"18"_s << u"-1"_s << QString() << u"Der Verrechnungssatz darf nicht negativ sein."_s;
    // Exponent notation is refused in either letter case.
    QTest::newRow("exponent") << u"1e3"_s << u"1E3"_s << u"Zahl ohne Exponent angeben"_s << u"Zahl ohne Exponent angeben"_s;
    // The ceiling is 99.999.999,99 €, so one hundred million is refused.
    QTest::newRow("beyond the bound") << u"100000000"_s << QString() << u"Höchstens 99.999.999,99 €"_s << QString();
    QTest::newRow("three decimals") << u"18,125"_s << QString() << u"Höchstens zwei Nachkommastellen"_s << QString();
    // Stored as 0 € without a word.
    QTest::newRow("words") << u"viel"_s << u"18,50 Euro"_s << u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s << u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s;
    // A point is only taken as a thousands separator, so 18.5 and the form 1,045.50 are both
    // refused as ambiguous.
    QTest::newRow("a point that separates no thousands") << u"18.5"_s << u"1,045.50"_s << u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s << u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s;
}

void TestMitarbeiter::formularWeistZahlenAb()
{
    QFETCH(QString, lohn);
    QFETCH(QString, satz);
    QFETCH(QString, lohnFehler);
    QFETCH(QString, satzFehler);
    auto *form = new MitarbeiterFormScreen;
    m_nav->push(form);
    // A valid name, so any refusal comes from the numbers alone.
    QTest::keyClicks(feld(form, u"Name *"_s)->zeile(), u"Jan Falk"_s);
    tippe(feld(form, u"Stundenlohn (€/h)"_s)->zeile(), lohn);
    tippe(feld(form, u"Verrechnungssatz (€/h, optional)"_s)->zeile(), satz);
    QTest::mouseClick(knopf(form, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(feld(form, u"Stundenlohn (€/h)"_s)->fehler(), lohnFehler);
    QCOMPARE(feld(form, u"Verrechnungssatz (€/h, optional)"_s)->fehler(), satzFehler);
    // The error takes the place of the note under the field.
    QCOMPARE(zeigt(form, u"Interner Lohn für die Gehaltsübersicht"_s), lohnFehler.isEmpty());
    QCOMPARE(zeigt(form, u"Satz auf der Rechnung an den Kunden — leer = wie Stundenlohn"_s), satzFehler.isEmpty());
    // Any number error keeps the form open with nothing stored.
    QCOMPARE(m_nav->oben(), form);
    QVERIFY(Repo::i().mitarbeiterListe().isEmpty());
}

KORVI_TEST(TestMitarbeiter)
#include "tst_mitarbeiter.moc"
