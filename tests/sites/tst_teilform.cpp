/*
 * Qt Test suite that drives the part form screen (TeilFormScreen) through real key and mouse
 * events and then checks three things: the error text under each field, whether the form is still
 * the top screen, and what the repository stored. Each test gets a fresh Umgebung from init().
 * form() pushes a new or prefilled form onto that Umgebung's window, and tippe() replaces a
 * field's text. A click on either save button either closes the form or leaves it open with
 * errors. Data-driven tests repeat the same steps over rows of input. cleanup() drops the
 * installed picture source before the Umgebung goes, so no test sees another's state.
 */
#include "BildQuelle.h"
#include "EchteEingabe.h"
#include "BottomSheet.h"
#include "HinweisFeld.h"
#include "LagerTesthilfe.h"
#include "TestLauf.h"
#include "Umschalter.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "TeilKopf.h"
#include "HinweisTextFeld.h"
#include "TextFeld.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;
using namespace LagerTest;

class TestTeilForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, unlike init() and cleanup(), which wrap every test function
    // and every data row.
    void initTestCase() { richteOberflaecheEin(); }
    // A new Umgebung for each test and row. negativerPreis saves the code "ZZ 4" once in every
    // row, which only works if no earlier row's part is still stored.
    void init() { m_u = std::make_unique<Umgebung>(); }
    void cleanup()
    {
        // neuesFotoErsetztAltes installs a TestBildQuelle; resetting it here keeps that picture
        // source from answering in later tests.
        BildQuelle::setzeQuelle(nullptr);
        m_u.reset();
    }

    void leerSpeichern();
    void bestandGeprueft_data();
    void bestandGeprueft();
    void vergebenesKuerzel();
    void neuesTeilMitVorgaben();
    void einkaufspreisEinsZuEins();
    void felderAusTeil();
    void fremdeEinheitBleibt();
    void zahlenOhnePruefung();
    void negativerPreis_data();
    void negativerPreis();
    void preisBehaeltSeineStellen();
    void zahlenDieNichtPassen_data();
    void zahlenDieNichtPassen();
    void neuesFotoErsetztAltes();
    void radUeberKategorieRolltNur();
    void hervorgehobeneKategorieBehaeltIcon_data();
    void hervorgehobeneKategorieBehaeltIcon();

private:
    // An empty optional opens the form for a new part (title "Neues Teil"); a given Teil opens it
    // for editing ("Teil bearbeiten"). The pushed form becomes the window's top screen, which is
    // what offen() checks.
    TeilFormScreen *form(std::optional<Teil> teil = std::nullopt)
    {
        auto *f = new TeilFormScreen(std::move(teil));
        m_u->fenster().push(f);
        return f;
    }
    // Clearing first makes the typed text replace what the field held, such as the prefilled "0"
    // of Bestand. keyClicks sends real key events, so the field's own input handling runs.
    static void tippe(HinweisFeld *feld, const QString &text)
    {
        feld->feld()->zeile()->clear();
        QTest::keyClicks(feld->feld()->zeile(), text);
    }
    // A successful save leaves the form; any refused field keeps it on top.
    bool offen(TeilFormScreen *f) { return m_u->fenster().oben() == f; }

    std::unique_ptr<Umgebung> m_u;
};

void TestTeilForm::leerSpeichern()
{
    TeilFormScreen *f = form();
    QCOMPARE(f->titel(), u"Neues Teil"_s);
    // Bestand starts as "0", which is valid, so an untouched stock field never blocks saving.
    QCOMPARE(f->bestand()->text(), u"0"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QCOMPARE(f->kuerzel()->fehler(), u"Kürzel angeben"_s);
    QCOMPARE(f->name()->fehler(), u"Bezeichnung angeben"_s);
    QCOMPARE(f->bestand()->fehler(), QString());
    QVERIFY(offen(f));
    // The part count stays the same before and after, which shows the refused save stored nothing.
    QCOMPARE(Repo::i().teileMitBestand().size(), 306);

    // Blanks are no code either; the button in the app bar checks the same.
    tippe(f->kuerzel(), u"   "_s);
    tippe(f->name(), u"Rahmen"_s);
    QTest::mouseClick(f->speichernOben(), Qt::LeftButton);
    QCOMPARE(f->kuerzel()->fehler(), u"Kürzel angeben"_s);
    QCOMPARE(f->name()->fehler(), QString());
    // While the code field shows its error, its note is not visible.
    QVERIFY(!f->kuerzel()->notiz()->isVisible());
    QCOMPARE(Repo::i().teileMitBestand().size(), 306);
}

// Every row is a stock value the form must refuse: a fraction written with either separator, a
// negative number, empty text, or a word. Empty is refused here, while an empty Mindestbestand
// saves as 0 (see zahlenOhnePruefung).
void TestTeilForm::bestandGeprueft_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Komma") << u"2,5"_s;
    QTest::newRow("Punkt") << u"2.5"_s;
    QTest::newRow("negativ") << u"-1"_s;
    QTest::newRow("leer") << u""_s;
    QTest::newRow("Buchstaben") << u"zehn"_s;
}

void TestTeilForm::bestandGeprueft()
{
    QFETCH(QString, text);
    TeilFormScreen *f = form();
    tippe(f->kuerzel(), u"ZZ 9"_s);
    tippe(f->name(), u"Testteil"_s);
    tippe(f->bestand(), text);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QCOMPARE(f->bestand()->fehler(), u"Ganze Zahl ab 0 angeben"_s);
    QVERIFY(offen(f));
    // Filtering by the code shows that no part "ZZ 9" was created.
    QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"ZZ 9"_s).size(), 0);
}

void TestTeilForm::vergebenesKuerzel()
{
    TeilFormScreen *f = form();
    // " sf 60 " is trimmed and upper-cased before the lookup, so it collides with the stored "SF
    // 60". The message names the normalised code, while the field keeps exactly what was typed.
    tippe(f->kuerzel(), u" sf 60 "_s);
    tippe(f->name(), u"Noch eine Spindel"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QCOMPARE(m_u->snack(), u"Das Kürzel \"SF 60\" ist bereits vergeben."_s);
    QVERIFY(offen(f));
    QCOMPARE(f->kuerzel()->text(), u" sf 60 "_s);
    QCOMPARE(f->name()->text(), u"Noch eine Spindel"_s);
    // The part that already holds the code keeps its own name.
    QCOMPARE(teil(u"SF 60"_s).teil.name, u"Fußspindel 60 cm"_s);
}

void TestTeilForm::neuesTeilMitVorgaben()
{
    TeilFormScreen *f = form();
    // Same normalisation as for a collision: " zz 1 " is stored as "ZZ 1", and the name loses its
    // outer blanks.
    tippe(f->kuerzel(), u" zz 1 "_s);
    tippe(f->name(), u"  Zwischenteil  "_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    const Teil t = teil(u"ZZ 1"_s).teil;
    QCOMPARE(t.name, u"Zwischenteil"_s);
    // The remaining fields take the form's defaults: category "rahmen", unit "Stk.", zero stock
    // and prices, consumable off, no photo, and a creation stamp.
    QCOMPARE(t.kategorie, u"rahmen"_s);
    QCOMPARE(t.einheit, u"Stk."_s);
    QCOMPARE(t.bestand, 0);
    QCOMPARE(t.mindestbestand, 0);
    QCOMPARE(t.preis_ek, 0.0);
    QCOMPARE(t.preis_vk, 0.0);
    QVERIFY(!t.verbrauch);
    QCOMPARE(t.bild_datei, std::nullopt);
    QVERIFY(!t.created_at.isEmpty());
}

void TestTeilForm::einkaufspreisEinsZuEins()
{
    TeilFormScreen *f = form();
    tippe(f->kuerzel(), u"zz 2"_s);
    tippe(f->name(), u"Kleinteil"_s);
    // "12,4" uses a decimal comma and is stored as 12.4.
    tippe(f->preisEk(), u"12,4"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    const Teil t = teil(u"ZZ 2"_s).teil;
    QCOMPARE(t.preis_ek, 12.4);
    QCOMPARE(t.preis_vk, 0.0);

    auto *detail = new TeilDetailScreen(*t.id);
    m_u->zeige(detail, detail->daten());
    auto *kopf = detail->findChild<TeilKopf *>();
    QVERIFY(kopf && kopf->preis());
    // Only the purchase price was stored (sale price 0.0), yet the detail header shows the same
    // 12,40 for both prices and marks them 1:1.
    QCOMPARE(kopf->preis()->text(), u"Einkauf 12,40 €/Stk. · Rechnung 12,40 €/Stk. (1:1)"_s);
}

void TestTeilForm::felderAusTeil()
{
    // aendere changes the stored part before the form opens, so the form shows exactly these
    // values.
    aendere(u"DIW 12"_s, [](Teil &t) {
        t.bestand = 8;
        t.preis_vk = 1234;
        t.mindestbestand = 0;
        t.kategorie = u"farben"_s;
    });
    TeilFormScreen *f = form(teil(u"DIW 12"_s).teil);
    QCOMPARE(f->titel(), u"Teil bearbeiten"_s);
    QCOMPARE(f->kuerzel()->text(), u"DIW 12"_s);
    QCOMPARE(f->bestand()->text(), u"8"_s);
    // Prices are shown with a decimal comma, two places and no thousands separator (1234 →
    // "1234,00"). A Mindestbestand of 0 shows as an empty field.
    QCOMPARE(f->preisEk()->text(), u"39,90"_s);
    QCOMPARE(f->preisVk()->text(), u"1234,00"_s);
    QCOMPARE(f->mindest()->text(), QString());
    QCOMPARE(f->kategorie()->currentText(), u"Farben & Grundierungen"_s);
    QCOMPARE(f->einheit()->currentText(), u"Eimer"_s);
    QVERIFY(f->verbrauch()->isChecked());
    // Both price labels name the part's unit, here "Eimer".
    QCOMPARE(f->preisEk()->feld()->label(), u"Einkauf (€/Eimer)"_s);
    QCOMPARE(f->preisVk()->feld()->label(), u"Rechnung (€/Eimer)"_s);
    QCOMPARE(f->fotoKnopf()->text(), u"Foto hinzufügen"_s);

    // Another unit renames the price fields at once; the switch and the category go into the save.
    f->einheit()->setCurrentIndex(f->einheit()->findText(u"kg"_s));
    // setCurrentIndex alone does not emit QComboBox::activated, which fires on user choice.
    // Emitting it runs the form's handling for the new unit.
    emit f->einheit()->activated(f->einheit()->currentIndex());
    QCOMPARE(f->preisEk()->feld()->label(), u"Einkauf (€/kg)"_s);
    // Consumable was on for this part, so one click turns it off.
    QTest::mouseClick(f->verbrauch(), Qt::LeftButton);
    f->kategorie()->setCurrentIndex(f->kategorie()->findData(u"kleinmaterial"_s));
    emit f->kategorie()->activated(f->kategorie()->currentIndex());
    // Moving the cursor to the end makes the typed text append. The saved description keeps the
    // inner blanks, so the description is not trimmed the way the name is.
    f->beschreibung()->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->beschreibung(), u"  neu  "_s);
    // The id is taken before saving so the part can be read back by id afterwards.
    const qint64 id = teilId(u"DIW 12"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    const Teil t = Repo::i().teilMitBestand(id)->teil;
    QCOMPARE(t.einheit, u"kg"_s);
    QVERIFY(!t.verbrauch);
    QCOMPARE(t.kategorie, u"kleinmaterial"_s);
    QCOMPARE(t.preis_vk, 1234.0);
    QCOMPARE(t.beschreibung, u"Wand- und Deckenfarbe, matt  neu"_s);
}

void TestTeilForm::fremdeEinheitBleibt()
{
    // "Satz" is not an entry of the unit list, so the box falls back to showing "Stk."; the price
    // label still names "Satz". Saving without touching the unit stores "Satz" again instead of
    // the shown entry.
    aendere(u"SF 60"_s, [](Teil &t) { t.einheit = u"Satz"_s; });
    TeilFormScreen *f = form(teil(u"SF 60"_s).teil);
    QCOMPARE(f->einheit()->currentText(), u"Stk."_s);
    QCOMPARE(f->preisEk()->feld()->label(), u"Einkauf (€/Satz)"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QCOMPARE(teil(u"SF 60"_s).teil.einheit, u"Satz"_s);
}

void TestTeilForm::zahlenOhnePruefung()
{
    TeilFormScreen *f = form();
    tippe(f->kuerzel(), u"zz 3"_s);
    tippe(f->name(), u"Zahlen"_s);
    // " 7 " is trimmed to 7. "1.234,50 EUR" has a thousands dot, a decimal comma and a currency
    // word, and is read as 1234.5.
    tippe(f->bestand(), u" 7 "_s);
    tippe(f->mindest(), u"viele"_s);
    tippe(f->preisEk(), u"1.234,50 EUR"_s);
    tippe(f->preisVk(), u"12,5"_s);
    // Words are no number: refused under the field, not stored as 0.
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(offen(f));
    QCOMPARE(f->mindest()->fehler(), u"Ganze Zahl angeben"_s);
    // An empty Mindestbestand is accepted and saved as 0.
    tippe(f->mindest(), QString());
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    const Teil t = teil(u"ZZ 3"_s).teil;
    QCOMPARE(t.bestand, 7);
    QCOMPARE(t.mindestbestand, 0);
    // The price typed with its unit is the price.
    QCOMPARE(t.preis_ek, 1234.5);
    QCOMPARE(t.preis_vk, 12.5);
    // Reopening the saved part formats the sale price 12.5 as "12,50".
    QCOMPARE(form(t)->preisVk()->text(), u"12,50"_s);
}

void TestTeilForm::negativerPreis_data()
{
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("vk");
    // Each row puts a minus sign on the purchase price, the sale price, or both. An empty sale
    // price is not an error.
    QTest::newRow("Einkauf") << u"-12,50"_s << u""_s;
    QTest::newRow("Rechnung") << u"3"_s << u"-0,01"_s;
    QTest::newRow("beide") << u"-1"_s << u"-2"_s;
}

void TestTeilForm::negativerPreis()
{
    QFETCH(QString, ek);
    QFETCH(QString, vk);
    TeilFormScreen *f = form();
    tippe(f->kuerzel(), u"zz 4"_s);
    tippe(f->name(), u"Minus"_s);
    tippe(f->preisEk(), ek);
    tippe(f->preisVk(), vk);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(offen(f));
    QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"ZZ 4"_s).size(), 0);
    const QString meldung = u"Der Preis darf nicht negativ sein."_s;
    // Only a field whose text starts with '-' shows the message; the other field stays without
    // error.
    QCOMPARE(f->preisEk()->fehler(), ek.startsWith(u'-') ? meldung : QString());
    QCOMPARE(f->preisVk()->fehler(), vk.startsWith(u'-') ? meldung : QString());

    // Corrected, it saves.
    tippe(f->preisEk(), u"12,50"_s);
    // Clearing the sale price is enough to save, because empty stores 0.
    tippe(f->preisVk(), QString());
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    QCOMPARE(teil(u"ZZ 4"_s).teil.preis_ek, 12.5);
}

// A price with more than two decimals, as the documents bill it, survives being edited.
void TestTeilForm::preisBehaeltSeineStellen()
{
    aendere(u"DIW 12"_s, [](Teil &t) {
        t.preis_ek = 1.445;
        t.preis_vk = 2.1;
    });
    TeilFormScreen *f = form(teil(u"DIW 12"_s).teil);
    // A price with more than two decimals is shown with all of them (1.445 → "1,445"), while 2.1
    // is padded to two places ("2,10").
    QCOMPARE(f->preisEk()->text(), u"1,445"_s);
    QCOMPARE(f->preisVk()->text(), u"2,10"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    // Saving the untouched form stores 1.445 unchanged, so the displayed text reads back to the
    // same value.
    QCOMPARE(teil(u"DIW 12"_s).teil.preis_ek, 1.445);
}

void TestTeilForm::zahlenDieNichtPassen_data()
{
    // Each row names the field under test by key, the text typed into it, and the error it must
    // show. 2147483647 is the largest 32-bit signed int, the limit for both stock counts.
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fehler");
    const QString stueck = u"Höchstens 2.147.483.647"_s;
    // Refused before as if it were no whole number ("Ganze Zahl ab 0 angeben").
    QTest::newRow("Bestand 2147483648") << u"bestand"_s << u"2147483648"_s << stueck;
    QTest::newRow("Bestand 99999999999") << u"bestand"_s << u"99999999999"_s << stueck;
    // Saved as 0 without a word.
    QTest::newRow("Mindestbestand 2147483648") << u"mindest"_s << u"2147483648"_s << stueck;
    QTest::newRow("Mindestbestand 2,5") << u"mindest"_s << u"2,5"_s << u"Ganze Zahl angeben"_s;
    QTest::newRow("Mindestbestand 1.5") << u"mindest"_s << u"1.5"_s << u"Ganze Zahl angeben"_s;
    // Prices refuse exponents, values above 99.999.999,99, more than four decimals, and a lone
    // dot, which could be read as either separator.
    QTest::newRow("Einkauf 1e15") << u"ek"_s << u"1e15"_s << u"Zahl ohne Exponent angeben"_s;
    QTest::newRow("Rechnung 1E3") << u"vk"_s << u"1E3"_s << u"Zahl ohne Exponent angeben"_s;
    QTest::newRow("Rechnung über der Grenze") << u"vk"_s << u"100000000"_s << u"Höchstens 99.999.999,99 €"_s;
    QTest::newRow("Einkauf fünf Stellen") << u"ek"_s << u"1,44555"_s << u"Höchstens vier Nachkommastellen"_s;
    QTest::newRow("Einkauf 1.5") << u"ek"_s << u"1.5"_s << u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s;
}

void TestTeilForm::zahlenDieNichtPassen()
{
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QString, fehler);
    TeilFormScreen *f = form();
    // The keys match the "feld" column, so the test looks up the field under test by name and
    // checks every other field for an empty error.
    const QHash<QString, HinweisFeld *> felder{
        {u"bestand"_s, f->bestand()}, {u"mindest"_s, f->mindest()}, {u"ek"_s, f->preisEk()}, {u"vk"_s, f->preisVk()}};
    tippe(f->kuerzel(), u"zz 5"_s);
    tippe(f->name(), u"Groß"_s);
    tippe(felder[feld], text);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(offen(f));
    QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"ZZ 5"_s).size(), 0);
    for (auto it = felder.cbegin(); it != felder.cend(); ++it)
        QCOMPARE(it.value()->fehler(), it.key() == feld ? fehler : QString());
    // Fields without a note pass, because notiz() may return null.
    QVERIFY(!felder[feld]->notiz() || !felder[feld]->notiz()->isVisible());

    // The largest that fits saves.
    const bool stueckzahl = feld == u"bestand" || feld == u"mindest";
    // Typing the largest value each field accepts shows the error came from the limit and not from
    // the field itself.
    tippe(felder[feld], stueckzahl ? u"2147483647"_s : u"99999999,99"_s);
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QVERIFY(!offen(f));
    const Teil t = teil(u"ZZ 5"_s).teil;
    // Read as double, so the int stock fields and the double prices compare with one QCOMPARE;
    // 2147483647 is exact as a double.
    const double gespeichert = feld == u"bestand" ? t.bestand
                               : feld == u"mindest" ? t.mindestbestand
                               : feld == u"ek"      ? t.preis_ek
                                                    : t.preis_vk;
    QCOMPARE(gespeichert, stueckzahl ? 2147483647.0 : 99999999.99);
}

void TestTeilForm::neuesFotoErsetztAltes()
{
    auto quelle = std::make_unique<TestBildQuelle>();
    // A small green image encoded as JPEG in memory. TestBildQuelle returns it as the picked
    // image, and the same bytes are written as the old photo file.
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::green);
    QByteArray jpg;
    QBuffer puffer(&jpg);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG");
    quelle->antwort.bytes = jpg;
    BildQuelle::setzeQuelle(std::move(quelle));
    const QString alt = TestUmgebung::schreibeDatei(m_u->umgebung().bilder() + u"/teil_alt.jpg"_s, jpg);
    aendere(u"SF 60"_s, [](Teil &t) { t.bild_datei = u"teil_alt.jpg"_s; });

    TeilFormScreen *f = form(teil(u"SF 60"_s).teil);
    QCOMPARE(f->fotoKnopf()->text(), u"Foto ändern"_s);
    QTest::mouseClick(f->fotoKnopf(), Qt::LeftButton);
    auto *sheet = m_u->fenster().findChild<BottomSheet *>();
    QVERIFY(sheet);
    // The sheet's entries are found by their text, and only "Aus Galerie wählen" is clicked.
    for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
        if (b->text() == u"Aus Galerie wählen"_s)
            QTest::mouseClick(b, Qt::LeftButton);
    // Polled, because the form's file name may change only after the pick is handled in the event
    // loop.
    QTRY_VERIFY(f->bildDatei() != u"teil_alt.jpg"_s);
    // Chosen, not yet saved: the part still names the old photo.
    QCOMPARE(teil(u"SF 60"_s).teil.bild_datei, u"teil_alt.jpg"_s);
    QVERIFY(QFile::exists(alt));
    QTest::mouseClick(f->speichernKnopf(), Qt::LeftButton);
    QCOMPARE(teil(u"SF 60"_s).teil.bild_datei, f->bildDatei());
    // Saving stores the new file name and deletes the old file.
    QVERIFY(!QFile::exists(alt));
}


// Scrolling the form with the wheel over the category leaves the category as it was.
void TestTeilForm::radUeberKategorieRolltNur()
{
    // A window this small forces the form to scroll, which the check maximum() > 0 confirms.
    m_u->fenster().resize(412, 520);
    const qint64 id = teilId(u"VR 200"_s);
    TeilFormScreen *f = form(teil(u"VR 200"_s).teil);
    QVERIFY(QTest::qWaitForWindowExposed(&m_u->fenster()));
    QScrollBar *leiste = f->findChild<QScrollArea *>()->verticalScrollBar();
    QVERIFY(leiste->maximum() > 0);
    QCOMPARE(leiste->value(), 0);

    // A wheel event over the category box: the box keeps its entry while the form's scroll bar
    // moves off 0.
    EchteEingabe::rad(f->kategorie(), -3);

    QCOMPARE(f->kategorie()->currentText(), u"Rahmen"_s);
    QVERIFY(leiste->value() > 0);
    QTest::mouseClick(f->speichernOben(), Qt::LeftButton);
    QVERIFY(!offen(f));
    // The category saved after the wheel is still "rahmen".
    QCOMPARE(Repo::i().teilMitBestand(id)->teil.kategorie, u"rahmen"_s);
}

void TestTeilForm::hervorgehobeneKategorieBehaeltIcon_data()
{
    QTest::addColumn<bool>("dunkel");
    QTest::newRow("hell") << false;
    QTest::newRow("dunkel") << true;
}

// The entry the keyboard highlights in the open "Kategorie" list shows its icon as clearly as the others
// do, in the highlight's text colour.
void TestTeilForm::hervorgehobeneKategorieBehaeltIcon()
{
    QFETCH(bool, dunkel);
    // Switches the theme between light and dark for this row; the last line restores light so
    // later tests do not start dark.
    themaNotifier().setzeWert({0xFFE8630A, dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
    TeilFormScreen *f = form(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(&m_u->fenster()));
    QComboBox *wahl = f->kategorie();
    wahl->setFocus();
    // Space opens the popup of the focused combo box, and three Down keys move the highlight from
    // row 0 to row 3.
    QTest::keyClick(wahl, Qt::Key_Space);
    QAbstractItemView *liste = wahl->view();
    QTRY_VERIFY(liste->isVisible());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    const QModelIndex markiert = liste->currentIndex();
    QCOMPARE(markiert.row(), 3);
    const QImage bild = liste->viewport()->grab().toImage();
    // Pixels of the icon's square at the start of a row that stand out from the row's own background.
    const auto iconPunkte = [&](const QModelIndex &index) {
        const QRect zeile = liste->visualRect(index);
        const QColor grund = bild.pixelColor(qMin(zeile.right(), bild.width() - 1) - 4, zeile.center().y());
        int punkte = 0;
        for (int x = zeile.left(); x < zeile.left() + 26; ++x)
            for (int y = zeile.top(); y <= zeile.bottom(); ++y) {
                const QColor c = bild.pixelColor(x, y);
                punkte += qAbs(c.red() - grund.red()) + qAbs(c.green() - grund.green()) + qAbs(c.blue() - grund.blue()) > 180;
            }
        return punkte;
    };
    const int daneben = iconPunkte(liste->model()->index(2, 0));
    // Row 2 is a neighbour that is not highlighted and must show a visible icon. The highlighted
    // row then needs more than half its count: with 40 points next to it, at least 21.
    QVERIFY(daneben > 10);
    QVERIFY2(iconPunkte(markiert) * 2 > daneben, qPrintable(u"%1 / %2"_s.arg(iconPunkte(markiert)).arg(daneben)));
    wahl->hidePopup();
    themaNotifier().setzeWert({0xFFE8630A, ThemaModus::Hell});
}

KORVI_TEST(TestTeilForm)
#include "tst_teilform.moc"
