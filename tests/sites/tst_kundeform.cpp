/*
 * Drives the customer form through simulated typing and clicks on a Navigation stack and checks
 * both what the form shows and what it stores. Fields are reached by their visible labels. tippe
 * enters text key by key, so each field's own input handling runs. speichereUndLies presses
 * Speichern, counts the gespeichert signal and reads the saved record back from the repository.
 * When the save is rejected it yields a default Kunde, so those tests compare with Kunde{} and
 * then check the error text and that nothing was stored. The cases cover the automatic display
 * name, capitalisation, country code, payment term, postcode town, salutation and trimming on
 * save.
 */
#include "FeldRahmen.h"
#include "KundeFormScreen.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

class TestKundeForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void anzeigenameFolgtBisZurEigenenEingabe();
    void nurNachname();
    void leerenLaesstLetztenNamen();
    void bearbeitenFolgtNurDemVorschlag_data();
    void bearbeitenFolgtNurDemVorschlag();
    void leererNameWirdAbgelehnt_data();
    void leererNameWirdAbgelehnt();
    void land_data();
    void land();
    void grossschreibung_data();
    void grossschreibung();
    void landWieGespeichert();
    void zahlungsziel_data();
    void zahlungsziel();
    void zahlungszielAbgewiesen_data();
    void zahlungszielAbgewiesen();
    void plzFuelltOrt();
    void anrede_data();
    void anrede();
    void neuerKundeWirdGespeichert();
    void alteAdresseBleibt();

private:
    KundeFormScreen *oeffne(std::optional<Kunde> kunde = std::nullopt);
    void tippe(const QString &label, const QString &text);
    // Reads from the page on top of the stack, so it follows whichever form was pushed last.
    QString text(const QString &label) const { return feld(m_nav->oben(), label)->text(); }
    Kunde speichereUndLies();

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
};

void TestKundeForm::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    // Placeholder first page, so a save that closes the form leaves depth 1.
    m_nav->push(new QWidget);
    m_nav->show();
}

void TestKundeForm::cleanup()
{
    m_nav.reset();
    m_umgebung.reset();
}

KundeFormScreen *TestKundeForm::oeffne(std::optional<Kunde> kunde)
{
    // Without a customer the form creates a new one. With a record it edits it, as the titles
    // checked in the tests show.
    auto *form = new KundeFormScreen(std::move(kunde));
    m_nav->push(form);
    return form;
}

// Types as the user does: all of the field's text is replaced by `text`.
void TestKundeForm::tippe(const QString &label, const QString &text)
{
    QLineEdit *zeile = feld(m_nav->oben(), label)->zeile();
    zeile->setFocus();
    // Selecting everything first makes the typed keys replace the old text. For empty input, one
    // Backspace deletes the selection, since keyClicks with an empty string would type nothing.
    zeile->selectAll();
    if (text.isEmpty())
        QTest::keyClick(zeile, Qt::Key_Backspace);
    else
        QTest::keyClicks(zeile, text);
}

Kunde TestKundeForm::speichereUndLies()
{
    QWidget *form = m_nav->oben();
    // The spy is created before the click and counted right after it, so it counts only a signal
    // emitted during the click itself.
    QSignalSpy gespeichert(form, SIGNAL(gespeichert(qint64)));
    QTest::mouseClick(knopf(form, u"Speichern"_s), Qt::LeftButton);
    // Anything other than exactly one save counts as failure and returns a default customer.
    if (gespeichert.size() != 1)
        return {};
    // The id carried by the signal is used to read the record back, so the test sees what was
    // stored rather than what the form holds. A record that is missing also yields the default.
    return Repo::i().kunde(gespeichert.first().first().toLongLong()).value_or(Kunde{});
}

void TestKundeForm::anzeigenameFolgtBisZurEigenenEingabe()
{
    oeffne();
    tippe(u"Vorname"_s, u"Anna"_s);
    tippe(u"Nachname"_s, u"Berg"_s);
    // Without a company, the display name is proposed from first and last name.
    QCOMPARE(text(u"Anzeigename *"_s), u"Anna Berg"_s);
    tippe(u"Firma"_s, u"Berg Bau"_s);
    // A company name takes over the proposal.
    QCOMPARE(text(u"Anzeigename *"_s), u"Berg Bau"_s);
    tippe(u"Firma"_s, QString());
    // Clearing the company falls back to the personal name.
    QCOMPARE(text(u"Anzeigename *"_s), u"Anna Berg"_s);

    // One letter of the user's own, even erased again, ends the automatic name.
    QLineEdit *name = feld(m_nav->oben(), u"Anzeigename *"_s)->zeile();
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, u"x"_s);
    // The field's text is unchanged after this, yet the company typed next no longer reaches the
    // display name.
    QTest::keyClick(name, Qt::Key_Backspace);
    tippe(u"Firma"_s, u"Berg Bau"_s);
    QCOMPARE(text(u"Anzeigename *"_s), u"Anna Berg"_s);
}

void TestKundeForm::nurNachname()
{
    oeffne();
    tippe(u"Nachname"_s, u"  Berg "_s);
    // Spaces around the last name are trimmed, and the empty first name leaves no extra space in
    // the proposal.
    QCOMPARE(text(u"Anzeigename *"_s), u"Berg"_s);
}

void TestKundeForm::leerenLaesstLetztenNamen()
{
    oeffne();
    tippe(u"Vorname"_s, u"Anna"_s);
    tippe(u"Firma"_s, u"Berg Bau"_s);
    tippe(u"Firma"_s, QString());
    tippe(u"Vorname"_s, QString());
    // Clearing the last filled source keeps the previous proposal instead of emptying the display
    // name.
    QCOMPARE(text(u"Anzeigename *"_s), u"Anna"_s);
    // Automatic naming is still on.
    tippe(u"Nachname"_s, u"Ott"_s);
    QCOMPARE(text(u"Anzeigename *"_s), u"Ott"_s);
}

void TestKundeForm::bearbeitenFolgtNurDemVorschlag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("erwartet");
    // A stored name that differs from the first-plus-last proposal counts as the user's own and
    // stays. One equal to the proposal keeps following the name fields, so Anna becomes Anja.
    QTest::newRow("own display name") << u"Frau Berg (Gartenhaus)"_s << u"Frau Berg (Gartenhaus)"_s;
    QTest::newRow("the proposal") << u"Anna Berg"_s << u"Anja Berg"_s;
}

void TestKundeForm::bearbeitenFolgtNurDemVorschlag()
{
    QFETCH(QString, name);
    QFETCH(QString, erwartet);
    const qint64 id = Repo::i().speichereKunde(Kunde{.name = name, .vorname = u"Anna"_s, .nachname = u"Berg"_s});
    oeffne(Repo::i().kunde(id));
    QCOMPARE(text(u"Anzeigename *"_s), name);
    tippe(u"Vorname"_s, u"Anja"_s);
    QCOMPARE(text(u"Anzeigename *"_s), erwartet);
}

void TestKundeForm::leererNameWirdAbgelehnt_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    // Blanks alone count as no name.
    QTest::newRow("blanks") << u"   "_s;
}

void TestKundeForm::leererNameWirdAbgelehnt()
{
    QFETCH(QString, name);
    KundeFormScreen *form = oeffne();
    tippe(u"Telefon"_s, u"0761 1"_s);
    tippe(u"Anzeigename *"_s, name);
    // After a rejected save, the name field shows an error, nothing is stored, the form stays on
    // top and other input is kept.
    QCOMPARE(speichereUndLies(), Kunde{});
    QCOMPARE(feld(form, u"Anzeigename *"_s)->fehler(), u"Namen angeben"_s);
    QVERIFY(Repo::i().kunden().isEmpty());
    QCOMPARE(m_nav->oben(), form);
    QCOMPARE(text(u"Telefon"_s), u"0761 1"_s);
}

void TestKundeForm::land_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gespeichert");
    // Codes are upper-cased, empty or blank input falls back to DE, and longer input is cut to two
    // letters.
    QTest::newRow("lower case") << u"at"_s << u"AT"_s;
    QTest::newRow("empty") << QString() << u"DE"_s;
    QTest::newRow("blank") << u" "_s << u"DE"_s;
    QTest::newRow("three letters cut") << u"chx"_s << u"CH"_s;
}

void TestKundeForm::land()
{
    QFETCH(QString, getippt);
    QFETCH(QString, gespeichert);
    oeffne();
    // A new form starts with DE already filled in.
    QCOMPARE(text(u"Land"_s), u"DE"_s);
    tippe(u"Anzeigename *"_s, u"Anna"_s);
    tippe(u"Land"_s, getippt);
    QCOMPARE(speichereUndLies().land, gespeichert);
}

void TestKundeForm::grossschreibung_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("Titel") << u"Titel"_s << u"dr. prof."_s << u"Dr. Prof."_s;
    QTest::newRow("Vorname") << u"Vorname"_s << u"renée"_s << u"Renée"_s;
    // After a hyphen the letter is not capitalised, so only the start of each space-separated word
    // changes.
    QTest::newRow("Nachname mit Bindestrich") << u"Nachname"_s << u"groß-özdemir"_s << u"Groß-özdemir"_s;
    QTest::newRow("Firma") << u"Firma"_s << u"malerei özkan"_s << u"Malerei Özkan"_s;
    QTest::newRow("Anzeigename") << u"Anzeigename *"_s << u"ömer ünal"_s << u"Ömer Ünal"_s;
    // Capitals already inside a word stay as typed.
    QTest::newRow("im Wort bleibt") << u"Nachname"_s << u"mcDonald"_s << u"McDonald"_s;
    // The street field is left as typed.
    QTest::newRow("Straße nicht") << u"Straße und Hausnummer"_s << u"am ring 1"_s << u"am ring 1"_s;
}

// Names begin each word with a capital as they are typed, as the setup wizard's do, and are stored so.
void TestKundeForm::grossschreibung()
{
    QFETCH(QString, label);
    QFETCH(QString, getippt);
    QFETCH(QString, gezeigt);
    oeffne();
    // A display name is needed for the save to succeed, unless the display name is the field under
    // test.
    if (label != u"Anzeigename *"_s)
        tippe(u"Anzeigename *"_s, u"Kunde"_s);
    QLineEdit *zeile = feld(m_nav->oben(), label)->zeile();
    zeile->setFocus();
    // Key by key with the text each key writes (QTest::keyClicks knows no umlauts).
    for (const QChar c : getippt) {
        // Key_unknown with the character as event text lets the line edit insert the character,
        // umlauts included.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(zeile, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(zeile, &los);
    }
    QCOMPARE(zeile->text(), gezeigt);
    const Kunde k = speichereUndLies();
    // Maps each label to the stored field, so one comparison checks whichever field this row typed
    // into.
    const QMap<QString, QString> gespeichert{{u"Titel"_s, k.titel},       {u"Vorname"_s, k.vorname},
                                              {u"Nachname"_s, k.nachname}, {u"Firma"_s, k.firma},
                                              {u"Anzeigename *"_s, k.name}, {u"Straße und Hausnummer"_s, k.strasse}};
    QCOMPARE(gespeichert.value(label), gezeigt);
}

// "Land" shows the code as it will be stored: typed in small letters, or stored so by an older version.
void TestKundeForm::landWieGespeichert()
{
    oeffne();
    tippe(u"Land"_s, u"at"_s);
    QCOMPARE(text(u"Land"_s), u"AT"_s);
    m_nav->pop();
    // The id makes this an existing record. Its lower-case code is shown upper-cased as soon as
    // the form opens.
    oeffne(Kunde{.id = 7, .name = u"Anna"_s, .land = u"ch"_s});
    QCOMPARE(text(u"Land"_s), u"CH"_s);
}

void TestKundeForm::zahlungsziel_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<int>("tage");
    QTest::newRow("30") << u"30"_s << 30;
    // Surrounding blanks are trimmed, empty input stores 0, a trailing unit word is accepted, and
    // 999 is the largest value accepted.
    QTest::newRow("blanks around") << u" 14 "_s << 14;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("with its unit") << u"30 Tage"_s << 30;
    QTest::newRow("the longest") << u"999"_s << 999;
}

void TestKundeForm::zahlungsziel()
{
    QFETCH(QString, getippt);
    QFETCH(int, tage);
    oeffne();
    tippe(u"Anzeigename *"_s, u"Anna"_s);
    tippe(u"Zahlungsziel"_s, getippt);
    const Kunde k = speichereUndLies();
    QCOMPARE(k.zahlungsziel_tage, tage);
    // A stored 0 shows an empty field with its hint.
    oeffne(k);
    // Reopening the saved record shows the stored number, or an empty field for 0.
    QCOMPARE(text(u"Zahlungsziel"_s), tage == 0 ? QString() : QString::number(tage));
}

void TestKundeForm::zahlungszielAbgewiesen_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("fehler");
    // Stored as 0 without a word and shown as "Standard".
    QTest::newRow("99999999999") << u"99999999999"_s << u"Höchstens 999 Tage"_s;
    // 1000 is the first value above the accepted 999.
    QTest::newRow("1000") << u"1000"_s << u"Höchstens 999 Tage"_s;
    // Stored as 0, the firm's term, without a word.
    QTest::newRow("decimal") << u"7,5"_s << u"Ganze Zahl angeben"_s;
    // A point is rejected like a comma, as not a whole number.
    QTest::newRow("point") << u"1.5"_s << u"Ganze Zahl angeben"_s;
}

void TestKundeForm::zahlungszielAbgewiesen()
{
    QFETCH(QString, getippt);
    QFETCH(QString, fehler);
    KundeFormScreen *form = oeffne();
    tippe(u"Anzeigename *"_s, u"Anna"_s);
    tippe(u"Zahlungsziel"_s, getippt);
    QCOMPARE(speichereUndLies(), Kunde{});
    QCOMPARE(feld(form, u"Zahlungsziel"_s)->fehler(), fehler);
    // Only the payment term field carries an error. The valid name shows none.
    QCOMPARE(feld(form, u"Anzeigename *"_s)->fehler(), QString());
    QVERIFY(Repo::i().kunden().isEmpty());
    QCOMPARE(m_nav->oben(), form);
    // The rejected input stays in the field exactly as typed.
    QCOMPARE(text(u"Zahlungsziel"_s), getippt);
}

void TestKundeForm::plzFuelltOrt()
{
    oeffne();
    tippe(u"PLZ"_s, u"79098"_s);
    // Entering this postcode fills in the town, and both are stored as shown.
    QCOMPARE(text(u"Ort"_s), u"Freiburg im Breisgau"_s);
    tippe(u"Anzeigename *"_s, u"Anna"_s);
    const Kunde k = speichereUndLies();
    QCOMPARE(k.plz, u"79098"_s);
    QCOMPARE(k.ort, u"Freiburg im Breisgau"_s);
}

void TestKundeForm::anrede_data()
{
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("wiederGespeichert");
    QTest::newRow("from the list") << u"Herr"_s << u"Herr"_s << u"Herr"_s;
    QTest::newRow("none") << QString() << u"—"_s << QString();
    // A stored salutation outside the list shows the dash entry and is saved back as empty.
    QTest::newRow("outside the list") << u"Hr."_s << u"—"_s << QString();
}

void TestKundeForm::anrede()
{
    QFETCH(QString, gespeichert);
    QFETCH(QString, gezeigt);
    QFETCH(QString, wiederGespeichert);
    const qint64 id = Repo::i().speichereKunde(Kunde{.name = u"Jan Falk"_s, .anrede = gespeichert});
    KundeFormScreen *form = oeffne(Repo::i().kunde(id));
    auto *auswahl = form->findChild<QComboBox *>();
    QCOMPARE(auswahl->accessibleName(), u"Anrede"_s);
    QCOMPARE(auswahl->currentText(), gezeigt);
    // Six entries, the dash entry shown for no salutation among them.
    QCOMPARE(auswahl->count(), 6);
    QCOMPARE(speichereUndLies().anrede, wiederGespeichert);
}

void TestKundeForm::neuerKundeWirdGespeichert()
{
    KundeFormScreen *form = oeffne();
    QCOMPARE(form->titel(), u"Neuer Kunde"_s);
    // Index 2 is expected to store Frau, as erwartet below shows.
    form->findChild<QComboBox *>()->setCurrentIndex(2);
    // Each value has spaces on one side or both. erwartet lists them trimmed, so every field's
    // trimming on save is checked.
    const QList<std::pair<QString, QString>> eingaben{
        {u"Titel"_s, u" Dr. "_s},         {u"Vorname"_s, u" Anna"_s},        {u"Nachname"_s, u"Berg "_s},
        {u"Adresszusatz"_s, u" Hinterhaus"_s}, {u"Straße und Hausnummer"_s, u"Ring 1 "_s}, {u"PLZ"_s, u"12345"_s},
        {u"Ort"_s, u" Neustadt "_s},     {u"Telefon"_s, u" 0761 1"_s},      {u"Mobil"_s, u"0170 2 "_s},
        {u"E-Mail"_s, u" a@b.de"_s},     {u"Website"_s, u"b.de "_s},        {u"Kundennummer"_s, u" K-7"_s},
        {u"USt-IdNr."_s, u"DE1 "_s},     {u"Leitweg-ID"_s, u" 991-1"_s},    {u"IBAN"_s, u" DE02 1203"_s},
    };
    for (const auto &[label, wert] : eingaben)
        tippe(label, wert);
    // The notes editor is found by type and identified by its accessible name.
    auto *notizen = form->findChild<QPlainTextEdit *>();
    QCOMPARE(notizen->accessibleName(), u"Notizen"_s);
    notizen->setFocus();
    QTest::keyClicks(notizen, u"Zeile 1"_s);
    QTest::keyClick(notizen, Qt::Key_Return);
    // The trailing space of the last line is trimmed, and the newline inside the notes is kept.
    QTest::keyClicks(notizen, u"Zeile 2 "_s);

    const Kunde k = speichereUndLies();
    QVERIFY(k.id);
    // The display name is derived from first and last name, and the country keeps its default DE.
    const Kunde erwartet{.id = k.id, .name = u"Anna Berg"_s, .anrede = u"Frau"_s, .titel = u"Dr."_s,
                         .vorname = u"Anna"_s, .nachname = u"Berg"_s, .zusatz = u"Hinterhaus"_s,
                         .strasse = u"Ring 1"_s, .plz = u"12345"_s, .ort = u"Neustadt"_s, .land = u"DE"_s,
                         .telefon = u"0761 1"_s, .mobil = u"0170 2"_s, .email = u"a@b.de"_s, .website = u"b.de"_s,
                         .ustid = u"DE1"_s, .leitweg_id = u"991-1"_s, .iban = u"DE02 1203"_s,
                         .kundennummer = u"K-7"_s, .notizen = u"Zeile 1\nZeile 2"_s};
    QCOMPARE(k, erwartet);
    // A successful save of a new customer closes the form, leaving only the placeholder.
    QCOMPARE(m_nav->tiefe(), 1);
}

void TestKundeForm::alteAdresseBleibt()
{
    // The record has the single-field adresse and a payment term. Editing an unrelated field must
    // keep both.
    const qint64 id = Repo::i().speichereKunde(Kunde{.name = u"Carl Ott"_s, .adresse = u"Lindenweg 3\n12345 Neustadt"_s,
                                                     .zahlungsziel_tage = 21});
    KundeFormScreen *form = oeffne(Repo::i().kunde(id));
    QCOMPARE(form->titel(), u"Kunde bearbeiten"_s);
    tippe(u"Telefon"_s, u"0761 5"_s);
    const Kunde k = speichereUndLies();
    QCOMPARE(k.id, std::optional<qint64>(id));
    QCOMPARE(k.adresse, u"Lindenweg 3\n12345 Neustadt"_s);
    QCOMPARE(k.zahlungsziel_tage, 21);
    QCOMPARE(k.telefon, u"0761 5"_s);
    QCOMPARE(Repo::i().kunden().size(), 1);
}

KORVI_TEST(TestKundeForm)
#include "tst_kundeform.moc"
