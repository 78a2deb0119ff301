/*
 * Drives the site form screen through a Navigation stack as a user would: each test opens the
 * form, empty for a new site or filled from a stored one, then types, pastes or picks in its
 * fields and customer combo box, presses save, and checks what the repository holds and which page
 * is on top. init gives every test a fresh environment with an opened repository and a shown
 * navigation window. Sites and customers are seeded through helpers before the form opens, and the
 * customer list fills after the form appears, so tests wait for it with QTRY checks.
 */
#include "Baustellenbestand.h"
#include "BaustelleDetailScreen.h"
#include "EchteEingabe.h"
#include "BaustelleFormScreen.h"
#include "BaustellenModell.h"
#include "BaustellenScreen.h"
#include "KundeFormScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "TextFeld.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Baustellenbestand;

class TestBaustelleForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void leererNameHaeltAuf();
    void neueBaustelleGetrimmtInDerListe();
    void eingefuegteZeilenWerdenEineZeile();
    void kundenWahl();
    void keinKundeLoestVerknuepfung();
    void bearbeitenBehaeltStatusUndZeit();
    void neuerKundeWirdGewaehlt();
    void neuerKundeAbgebrochen();
    void doppelklickAufSpeichernLoeschtNichts();

private:
    // Creates the form with no site to make a new one, or with a stored site to edit it, pushes it
    // so it becomes the top page, and returns it so the test can reach its fields and buttons.
    BaustelleFormScreen *_oeffne(std::optional<Baustelle> baustelle = std::nullopt);
    // Collects the item texts in combo order, so the whole choice list, placeholder included, can
    // be compared in one QCOMPARE.
    static QStringList _eintraege(const QComboBox *c);

    // Replaced in every init, so no test sees sites, customers or clock shifts of another.
    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
};

void TestBaustelleForm::initTestCase() { richteOberflaecheEin(); }

void TestBaustelleForm::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    m_nav->show();
}

void TestBaustelleForm::cleanup()
{
    // Pages go first, while the environment whose repository they were opened against still
    // exists.
    m_nav.reset();
    m_umgebung.reset();
}

BaustelleFormScreen *TestBaustelleForm::_oeffne(std::optional<Baustelle> baustelle)
{
    auto *form = new BaustelleFormScreen(std::move(baustelle));
    m_nav->push(form);
    return form;
}

QStringList TestBaustelleForm::_eintraege(const QComboBox *c)
{
    QStringList e;
    for (int i = 0; i < c->count(); ++i)
        e << c->itemText(i);
    return e;
}

void TestBaustelleForm::leererNameHaeltAuf()
{
    // Blanks only count as an empty name: the form shows the error, stays on top, and no active
    // site is written.
    BaustelleFormScreen *form = _oeffne();
    QTest::keyClicks(form->nameFeld()->zeile(), u"   "_s);
    OberflaechenTest::klicke(form->findChild<QPushButton *>(u"SpeichernKnopf"_s));
    QCOMPARE(form->nameFeld()->fehler(), u"Namen angeben"_s);
    QCOMPARE(m_nav->oben(), form);
    QVERIFY(Repo::i().baustellenListe(true).isEmpty());
}

void TestBaustelleForm::neueBaustelleGetrimmtInDerListe()
{
    auto *liste = new BaustellenScreen;
    m_nav->push(liste);
    QTRY_VERIFY(liste->builder()->geladen());
    // Tapping the list's floating button must push the form itself, which the cast below checks.
    OberflaechenTest::klicke(liste->fab());
    auto *form = qobject_cast<BaustelleFormScreen *>(m_nav->oben());
    QVERIFY(form);
    QTest::keyClicks(form->nameFeld()->zeile(), u"  Neubau Test  "_s);
    QTest::keyClicks(form->adresseFeld()->zeile(), u" Am Markt 1 "_s);
    QTest::keyClicks(form->notizenFeld(), u"  Tor hinten  "_s);
    // The action of the app bar saves like the button below the fields.
    OberflaechenTest::klicke(OberflaechenTest::knopf(form, u"Speichern"_s));
    // Saving pops the form back to the list, and the stored values have lost their leading and
    // trailing blanks.
    QCOMPARE(m_nav->oben(), liste);
    const QList<BaustelleInfo> alle = Repo::i().baustellenListe(true);
    QCOMPARE(alle.size(), 1);
    const Baustelle &b = alle.first().baustelle;
    QCOMPARE(b.name, u"Neubau Test"_s);
    QCOMPARE(b.adresse, u"Am Markt 1"_s);
    QCOMPARE(b.notizen, u"Tor hinten"_s);
    // A new site without a chosen customer is stored as active and with no customer id.
    QCOMPARE(b.status, u"aktiv"_s);
    QCOMPARE(b.kunde_id, std::nullopt);
    // The expected creation time is a constant, which holds only because the environment's clock
    // moves just when schiebeZeit is called.
    QCOMPARE(b.created_at, u"2026-03-10T09:30:00.000"_s);
    QTRY_COMPARE(liste->modell()->rowCount(), 1);
    // The card text joins name, address and part count, and appears only after the list reloads,
    // hence the QTRY wait above.
    QCOMPARE(liste->modell()->index(0).data().toString(), u"Neubau Test, Am Markt 1, 0 Teile"_s);
}

// Name and address copied from a letter, with its line breaks and a tab, are stored on one line, so the
// site's card title does not break; the notes keep their lines.
void TestBaustelleForm::eingefuegteZeilenWerdenEineZeile()
{
    BaustelleFormScreen *form = _oeffne();
    // Focuses the field and pastes with Ctrl+V from the clipboard, so the widget's own paste path
    // runs instead of setText, which would skip it.
    const auto einfuegen = [](QWidget *feld, const QString &text) {
        feld->setFocus(Qt::TabFocusReason);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    };
    einfuegen(form->nameFeld()->zeile(), u"Neubau\r\nKita Sonnenschein"_s);
    einfuegen(form->adresseFeld()->zeile(), u"Lehener Straße 88\n79106\tFreiburg\n"_s);
    einfuegen(form->notizenFeld(), u"Tor hinten\nSchlüssel beim Hausmeister"_s);
    OberflaechenTest::klicke(form->findChild<QPushButton *>(u"SpeichernKnopf"_s));
    const QList<BaustelleInfo> alle = Repo::i().baustellenListe(true);
    QCOMPARE(alle.size(), 1);
    // The CR LF pair becomes a single space; in the address a tab and a newline each become a
    // space and the trailing newline is dropped.
    QCOMPARE(alle.first().baustelle.name, u"Neubau Kita Sonnenschein"_s);
    QCOMPARE(alle.first().baustelle.adresse, u"Lehener Straße 88 79106 Freiburg"_s);
    QCOMPARE(alle.first().baustelle.notizen, u"Tor hinten\nSchlüssel beim Hausmeister"_s);
}

void TestBaustelleForm::kundenWahl()
{
    kunde(u"zeller Bau"_s);
    const qint64 berg = kunde(u"Anna Berg"_s);
    BaustelleFormScreen *form = _oeffne();
    // The placeholder comes first, then customers by name: the lower-case name added first still
    // sorts after the capitalised one, so the order ignores case and insertion.
    QTRY_COMPARE(_eintraege(form->kundeWahl()), (QStringList{u"— kein Kunde —"_s, u"Anna Berg"_s, u"zeller Bau"_s}));
    QCOMPARE(form->kundeWahl()->currentIndex(), 0);
    form->kundeWahl()->setFocus();
    // Down from the placeholder at index 0 selects the first customer, and kundeId follows the
    // combo at once.
    QTest::keyClick(form->kundeWahl(), Qt::Key_Down);
    QCOMPARE(form->kundeId(), berg);
    form->nameFeld()->setText(u"Dach"_s);
    OberflaechenTest::klicke(form->findChild<QPushButton *>(u"SpeichernKnopf"_s));
    QCOMPARE(Repo::i().baustellenListe(true).first().baustelle.kunde_id, berg);
}

void TestBaustelleForm::keinKundeLoestVerknuepfung()
{
    const qint64 id = baustelle(u"Dach"_s, {}, kunde(u"Anna Berg"_s));
    BaustelleFormScreen *form = _oeffne(Repo::i().baustelleInfo(id)->baustelle);
    QTRY_COMPARE(form->kundeWahl()->currentText(), u"Anna Berg"_s);
    form->kundeWahl()->setFocus();
    // Up from the stored customer lands on the placeholder, the only entry above it.
    QTest::keyClick(form->kundeWahl(), Qt::Key_Up);
    QCOMPARE(form->kundeWahl()->currentText(), u"— kein Kunde —"_s);
    OberflaechenTest::klicke(form->findChild<QPushButton *>(u"SpeichernKnopf"_s));
    QCOMPARE(Repo::i().baustelleInfo(id)->baustelle.kunde_id, std::nullopt);
    // Saving clears both the link and the customer name read with the site.
    QCOMPARE(Repo::i().baustelleInfo(id)->kunde_name, std::nullopt);
}

void TestBaustelleForm::bearbeitenBehaeltStatusUndZeit()
{
    const qint64 id = baustelle(u"Altbau"_s, u"Weg 2"_s);
    Repo::i().setzeBaustellenStatus(id, u"abgeschlossen"_s);
    const Baustelle vorher = Repo::i().baustelleInfo(id)->baustelle;
    // The clock moves an hour, so a creation time rewritten on save would differ from the one read
    // before.
    m_umgebung->schiebeZeit(3600);
    BaustelleFormScreen *form = _oeffne(vorher);
    // A form opened with a site is titled for editing and shows its stored name and address.
    QCOMPARE(form->titel(), u"Baustelle bearbeiten"_s);
    QCOMPARE(form->nameFeld()->text(), u"Altbau"_s);
    QCOMPARE(form->adresseFeld()->text(), u"Weg 2"_s);
    form->nameFeld()->setText(u"Altbau Süd "_s);
    OberflaechenTest::klicke(form->findChild<QPushButton *>(u"SpeichernKnopf"_s));
    const Baustelle nachher = Repo::i().baustelleInfo(id)->baustelle;
    QCOMPARE(nachher.name, u"Altbau Süd"_s);
    QCOMPARE(nachher.status, u"abgeschlossen"_s);
    QCOMPARE(nachher.created_at, vorher.created_at);
    // The list with true holds only active sites, so the edited site, still closed, is absent from
    // it.
    QCOMPARE(Repo::i().baustellenListe(true).size(), 0);
}

void TestBaustelleForm::neuerKundeWirdGewaehlt()
{
    kunde(u"Anna Berg"_s);
    BaustelleFormScreen *form = _oeffne();
    // Two entries, the placeholder and the one customer, mean the list has loaded before a new
    // customer is added.
    QTRY_COMPARE(form->kundeWahl()->count(), 2);
    OberflaechenTest::klicke(form->neuerKundeKnopf());
    auto *kundenForm = qobject_cast<KundeFormScreen *>(m_nav->oben());
    QVERIFY(kundenForm);
    TextFeld *anzeigename = nullptr;
    // The name field is found by its label, the only handle the customer form gives to it here.
    for (TextFeld *f : kundenForm->findChildren<TextFeld *>())
        if (f->label() == u"Anzeigename *"_s)
            anzeigename = f;
    QVERIFY(anzeigename);
    QTest::keyClicks(anzeigename->zeile(), u"Carl Dorn"_s);
    OberflaechenTest::klicke(OberflaechenTest::knopf(kundenForm, u"Speichern"_s));
    QTRY_COMPARE(m_nav->oben(), form);
    // The new customer's id is looked up by a name search, taking the first hit.
    const qint64 neu = *Repo::i().kunden(u"Carl"_s).first().id;
    QCOMPARE(form->kundeId(), neu);
    // The id is set as soon as the form is back on top; the combo text needs its list refilled
    // first, hence the wait.
    QTRY_COMPARE(form->kundeWahl()->currentText(), u"Carl Dorn"_s);
    form->nameFeld()->setText(u"Dach"_s);
    OberflaechenTest::klicke(form->findChild<QPushButton *>(u"SpeichernKnopf"_s));
    QCOMPARE(Repo::i().baustellenListe(true).first().baustelle.kunde_id, neu);
}

void TestBaustelleForm::neuerKundeAbgebrochen()
{
    const qint64 berg = kunde(u"Anna Berg"_s);
    const qint64 id = baustelle(u"Dach"_s, {}, berg);
    BaustelleFormScreen *form = _oeffne(Repo::i().baustelleInfo(id)->baustelle);
    QTRY_COMPARE(form->kundeWahl()->currentText(), u"Anna Berg"_s);
    OberflaechenTest::klicke(form->neuerKundeKnopf());
    QWidget *kundenForm = m_nav->oben();
    QVERIFY(qobject_cast<KundeFormScreen *>(kundenForm));
    // Closing the customer form without saving must leave the earlier choice in both the id and
    // the combo.
    schliesseSeite(kundenForm);
    QCOMPARE(form->kundeId(), berg);
    QCOMPARE(form->kundeWahl()->currentText(), u"Anna Berg"_s);
}

// The second click of a double click on "Speichern" lands on the site page under the form, on its
// "Löschen": it must press nothing there.
void TestBaustelleForm::doppelklickAufSpeichernLoeschtNichts()
{
    const qint64 id = baustelle(u"Dach"_s);
    auto *detail = new BaustelleDetailScreen(id);
    m_nav->push(detail);
    QTRY_VERIFY(OberflaechenTest::geladen(detail));
    BaustelleFormScreen *form = _oeffne(Repo::i().baustelleInfo(id)->baustelle);
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));

    // Both clicks carry explicit times 150 ms apart, so the second belongs to the same double
    // click as the first.
    const int zeit = EchteEingabe::spaeter();
    EchteEingabe::klick(EchteEingabe::auf(OberflaechenTest::knopf(form, u"Speichern"_s)), zeit);
    // The first click already saved and closed the form, so the second click's spot lies on the
    // detail page's delete action.
    QCOMPARE(m_nav->oben(), detail);
    EchteEingabe::klick(EchteEingabe::auf(OberflaechenTest::aktion(detail, u"Löschen"_s)), zeit + 150);

    // No confirmation dialog opened, and the site is still stored.
    QCOMPARE(OberflaechenTest::dialog(m_nav.get()), nullptr);
    QVERIFY(Repo::i().baustelleInfo(id).has_value());
}

KORVI_TEST(TestBaustelleForm)
#include "tst_baustelleform.moc"
