/*
 * Widget tests for the company-data settings screen. Each test starts from a fresh test
 * environment with an open repository, a scripted image source and a navigation stack. The tests
 * type into labelled fields, press save, and check the stored settings, the field errors, the
 * navigation depth and the snackbar. One test also checks that the saved data shows up in a
 * generated invoice PDF. init must run before each test and cleanup after it, because every test
 * relies on the singleton Repo and on the image source that init installs.
 */
#include "BildQuelle.h"
#include "BottomSheet.h"
#include "FirmendatenScreen.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "PlzOrtFelder.h"
#include "Rechnungen.h"
#include "Repo.h"
#include "Snackbar.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

// Replaces the field's whole content: selectAll first, so typed keys overwrite the old text. An
// empty text deletes the selection instead, because keyClicks with nothing to type would leave the
// old value in place. A missing label aborts the whole run through qFatal rather than failing one
// test.
void tippe(QWidget *seite, const QString &label, const QString &text)
{
    TextFeld *f = feld(seite, label);
    if (!f)
        qFatal("no field %s", qPrintable(label));
    f->zeile()->selectAll();
    if (text.isEmpty())
        f->zeile()->del();
    else
        QTest::keyClicks(f->zeile(), text);
}

// Encodes a solid-colour image of the given size as PNG bytes in memory, for the scripted image
// source to hand out.
QByteArray png(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// Runs pdftotext with "-layout" and "-" so the text goes to standard output. simplified()
// collapses the layout's runs of spaces and line breaks, so single-spaced phrases can be matched
// with contains().
QString pdfText(const QString &pdf)
{
    return QString::fromUtf8(LinuxWerkzeug::lauf(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).ausgabe).simplified();
}

} // namespace

class TestFirmendaten : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    // The screens are pushed onto this stack above a placeholder root, so a depth of 1 means the
    // screen under test has been closed again.
    std::unique_ptr<Navigation> m_nav;
    // Non-owning: ownership moves to BildQuelle in init, and this pointer is only used to script
    // answers and count requests.
    TestBildQuelle *m_quelle = nullptr;

    // Pushes a freshly built screen; while it is open the stack depth is 2.
    FirmendatenScreen *oeffne()
    {
        auto *s = new FirmendatenScreen;
        m_nav->push(s);
        return s;
    }

    // Presses the screen's button labelled "Speichern", the same path a user takes.
    void speichere(FirmendatenScreen *s) { klicke(knopf(s, u"Speichern"_s)); }

    // Takes a picture "from the gallery" through the logo's camera button.
    void neuesLogo(FirmendatenScreen *s)
    {
        // The sheet appears asynchronously after the action, so it is polled with QTRY_VERIFY
        // before its gallery button is pressed.
        klicke(aktion(s, u"Logo ändern"_s));
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()));
        klicke(knopf(sheet, u"Aus Galerie wählen"_s));
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // Order matters here: the repository and image source must exist before any screen is built. A
    // plain QWidget is pushed as root so that popping the screen after a save leaves a depth of 1
    // that tests can wait for.
    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        auto quelle = std::make_unique<TestBildQuelle>();
        m_quelle = quelle.get();
        BildQuelle::setzeQuelle(std::move(quelle));
        m_nav = std::make_unique<Navigation>();
        m_nav->resize(480, 1400);
        m_nav->push(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    // The navigation, and with it every screen, goes first, then the image source, and the
    // environment last. This is the reverse of setup.
    void cleanup()
    {
        m_nav.reset();
        BildQuelle::setzeQuelle(nullptr);
        m_u.reset();
    }

    // An old single comma-separated address is split into street, PLZ and Ort when the screen
    // opens. Saving stores the three parts and rebuilds firma_adresse with a line break between
    // street and "PLZ Ort".
    void alteAdresseGeteiltUndNeuGeschrieben()
    {
        Repo::i().setzeEinstellung(u"firma_name"_s, u"Bau Nord"_s);
        Repo::i().setzeEinstellung(u"firma_adresse"_s, u"Hauptstraße 5, 12345 Beispielstadt"_s);
        FirmendatenScreen *s = oeffne();
        QCOMPARE(feld(s, u"Straße und Hausnummer"_s)->text(), u"Hauptstraße 5"_s);
        QCOMPARE(feld(s, u"PLZ"_s)->text(), u"12345"_s);
        QCOMPARE(feld(s, u"Ort"_s)->text(), u"Beispielstadt"_s);
        speichere(s);
        const Firma f = Repo::i().firma();
        QCOMPARE(f.firma_strasse, u"Hauptstraße 5"_s);
        QCOMPARE(f.firma_plz, u"12345"_s);
        QCOMPARE(f.firma_ort, u"Beispielstadt"_s);
        QCOMPARE(f.firma_adresse, u"Hauptstraße 5\n12345 Beispielstadt"_s);
    }

    // Parts are trimmed and empty parts dropped when the combined address is built. For example, "
    // Ort " alone gives "Ort", and all fields empty give an empty address.
    void adresseAusDenFeldern_data()
    {
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("plz");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("nur PLZ und Ort") << QString() << u"12345"_s << u"Ort"_s << u"12345 Ort"_s;
        QTest::newRow("nur Ort") << QString() << QString() << u" Ort "_s << u"Ort"_s;
        QTest::newRow("nur Straße") << u" Weg 1 "_s << QString() << QString() << u"Weg 1"_s;
        QTest::newRow("nichts") << QString() << QString() << QString() << QString();
    }

    void adresseAusDenFeldern()
    {
        QFETCH(QString, strasse);
        QFETCH(QString, plz);
        QFETCH(QString, ort);
        QFETCH(QString, adresse);
        Repo::i().setzeEinstellung(u"firma_name"_s, u"Bau Nord"_s);
        FirmendatenScreen *s = oeffne();
        tippe(s, u"Straße und Hausnummer"_s, strasse);
        tippe(s, u"PLZ"_s, plz);
        tippe(s, u"Ort"_s, ort);
        speichere(s);
        QCOMPARE(Repo::i().einstellung(u"firma_adresse"_s), adresse);
    }

    // The rate is typed with a decimal comma, stored with a point and shown again with a comma.
    // For example, "7,5" is stored as "7.5", and "19" is stored as "19.0" but shown as "19". An
    // empty term is stored as 14 days, and a negative term is stored as typed.
    void steuersatzUndZahlungsziel_data()
    {
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QString>("tage");
        QTest::addColumn<QString>("gespeichertSatz");
        QTest::addColumn<QString>("gezeigtSatz");
        QTest::addColumn<int>("gespeichertTage");
        QTest::newRow("7,5 und 30") << u"7,5"_s << u"30"_s << u"7.5"_s << u"7,5"_s << 30;
        QTest::newRow("7,75 und 999") << u"7,75"_s << u"999"_s << u"7.75"_s << u"7,75"_s << 999;
        QTest::newRow("19 und leer") << u"19"_s << QString() << u"19.0"_s << u"19"_s << 14;
        // Typed with its unit, the rate is read, 0 % too.
        QTest::newRow("7 %, 0 Tage") << u"7 %"_s << u"0"_s << u"7.0"_s << u"7"_s << 0;
        QTest::newRow("0 % und 30 Tage") << u"0 %"_s << u"30 Tage"_s << u"0.0"_s << u"0"_s << 30;
        QTest::newRow("0 und negativ") << u"0"_s << u"-3"_s << u"0.0"_s << u"0"_s << -3;
    }

    // After saving, the test waits for the screen to pop, then reopens it to check what is shown.
    // It saves once more to prove the shown text reads back to the same rate.
    void steuersatzUndZahlungsziel()
    {
        QFETCH(QString, satz);
        QFETCH(QString, tage);
        QFETCH(QString, gespeichertSatz);
        QFETCH(QString, gezeigtSatz);
        QFETCH(int, gespeichertTage);
        Repo::i().setzeEinstellung(u"firma_name"_s, u"Bau Nord"_s);
        FirmendatenScreen *s = oeffne();
        tippe(s, u"Umsatzsteuersatz (%)"_s, satz);
        tippe(s, u"Zahlungsziel (Tage)"_s, tage);
        speichere(s);
        QCOMPARE(Repo::i().einstellung(u"ust_satz"_s), gespeichertSatz);
        QCOMPARE(Repo::i().firma().zahlungsziel_tage, gespeichertTage);
        QTRY_COMPARE(m_nav->tiefe(), 1);
        FirmendatenScreen *wieder = oeffne();
        QCOMPARE(feld(wieder, u"Umsatzsteuersatz (%)"_s)->text(), gezeigtSatz);
        QCOMPARE(feld(wieder, u"Zahlungsziel (Tage)"_s)->text(), QString::number(gespeichertTage));
        // Shown as the field reads it: saved again unchanged, it keeps the rate.
        speichere(wieder);
        QTRY_COMPARE(m_nav->tiefe(), 1);
        QCOMPARE(Repo::i().firma().ust_satz, gespeichertSatz.toDouble());
    }

    // What the e-invoice cannot state, and a term no due date can be made of, stay in the form.
    void abgewieseneZahlen_data()
    {
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QString>("tage");
        QTest::addColumn<QString>("satzFehler");
        QTest::addColumn<QString>("tageFehler");
        QTest::newRow("19,125 %") << u"19,125"_s << u"14"_s << u"Höchstens zwei Nachkommastellen"_s << QString();
        QTest::newRow("Exponent") << u"1,9e1"_s << u"14"_s << u"Zahl ohne Exponent angeben"_s << QString();
        QTest::newRow("99999999999 Tage") << u"19"_s << u"99999999999"_s << QString() << u"Höchstens 999 Tage"_s;
        QTest::newRow("beides") << u"7,755"_s << u"1000"_s << u"Höchstens zwei Nachkommastellen"_s
                                << u"Höchstens 999 Tage"_s;
        QTest::newRow("Punkt") << u"7.5"_s << u"1,5"_s << u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s
                               << u"Ganze Zahl angeben"_s;
        QTest::newRow("1.000 Tage") << u"19"_s << u"1.000"_s << QString() << u"Höchstens 999 Tage"_s;
        // Saved as the default of 14 days without a word.
        QTest::newRow("2,5 Tage") << u"19"_s << u"2,5"_s << QString() << u"Ganze Zahl angeben"_s;
        QTest::newRow("1.5 Tage") << u"19"_s << u"1.5"_s << QString() << u"Ganze Zahl angeben"_s;
        // Stored as 19 % and 14 days without a word.
        QTest::newRow("Wörter") << u"sieben"_s << u"zwei Wochen"_s << u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s << u"Ganze Zahl angeben"_s;
    }
    // The spy on Repo::geaendert is set up only after typing, so a count of 0 proves the rejected
    // save wrote nothing. The stored defaults "19" and "14" stay as they were, the screen stays on
    // top, and no snackbar appears.
    void abgewieseneZahlen()
    {
        QFETCH(QString, satz);
        QFETCH(QString, tage);
        QFETCH(QString, satzFehler);
        QFETCH(QString, tageFehler);
        Repo::i().setzeEinstellung(u"firma_name"_s, u"Bau Nord"_s);
        FirmendatenScreen *s = oeffne();
        tippe(s, u"Umsatzsteuersatz (%)"_s, satz);
        tippe(s, u"Zahlungsziel (Tage)"_s, tage);
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        speichere(s);
        QCOMPARE(feld(s, u"Umsatzsteuersatz (%)"_s)->fehler(), satzFehler);
        QCOMPARE(feld(s, u"Zahlungsziel (Tage)"_s)->fehler(), tageFehler);
        QCOMPARE(geaendert.count(), 0);
        QCOMPARE(Repo::i().einstellung(u"ust_satz"_s), u"19"_s);
        QCOMPARE(Repo::i().einstellung(u"zahlungsziel_tage"_s), u"14"_s);
        QCOMPARE(m_nav->oben(), s);
        QVERIFY(!Snackbar::aktuelle(m_nav.get()));
        // Mended, it saves.
        tippe(s, u"Umsatzsteuersatz (%)"_s, u"7,75"_s);
        // The same screen then accepts corrected values, which shows the errors do not block later
        // saves.
        tippe(s, u"Zahlungsziel (Tage)"_s, u"30"_s);
        speichere(s);
        QCOMPARE(Repo::i().firma().ust_satz, 7.75);
        QCOMPARE(Repo::i().firma().zahlungsziel_tage, 30);
        QTRY_COMPARE(m_nav->tiefe(), 1);
    }

    // A name of only spaces counts as missing, and nothing is stored, not even the valid phone
    // number. The save button is found by its object name, not its label.
    void ohneNamenWirdNichtsGespeichert()
    {
        FirmendatenScreen *s = oeffne();
        tippe(s, u"Firmenname *"_s, u"   "_s);
        tippe(s, u"Telefon"_s, u"030 123"_s);
        klicke(s->findChild<QAbstractButton *>(u"FormSpeichern"_s));
        QCOMPARE(feld(s, u"Firmenname *"_s)->fehler(), u"Firmennamen angeben"_s);
        QCOMPARE(Repo::i().firma().firma_telefon, QString());
        QCOMPARE(m_nav->oben(), s);
        QVERIFY(!Snackbar::aktuelle(m_nav.get()));
    }

    void gespeichertUndImBriefkopfDerNaechstenRechnung()
    {
        KORVI_LINUX_WERKZEUG("pdftotext");
        FirmendatenScreen *s = oeffne();
        // The padded name is expected in the PDF without its outer spaces.
        tippe(s, u"Firmenname *"_s, u"  Stuck & Putz Lehmann "_s);
        tippe(s, u"Inhaber / Zusatzzeile"_s, u"Inh. Paul Lehmann"_s);
        tippe(s, u"Straße und Hausnummer"_s, u"Lindenweg 4"_s);
        tippe(s, u"PLZ"_s, u"04109"_s);
        tippe(s, u"Ort"_s, u"Leipzig"_s);
        tippe(s, u"Telefon"_s, u"0341 55501"_s);
        tippe(s, u"Steuernummer"_s, u"231/555/01234"_s);
        tippe(s, u"IBAN"_s, u"DE02120300000000202051"_s);
        tippe(s, u"Zahlungsziel (Tage)"_s, u"21"_s);
        klicke(s->findChild<QAbstractButton *>(u"FormSpeichern"_s));
        QCOMPARE(Snackbar::aktuelle(m_nav.get())->text(), u"Firmendaten gespeichert."_s);
        QTRY_COMPARE(m_nav->tiefe(), 1);

        // A site with two logged hours at a wage gives the invoice an amount, so the PDF carries
        // payment terms and the bank line.
        const qint64 b = Repo::i().speichereBaustelle(Baustelle{.name = u"Altbau"_s});
        // An invoice that asks for money, with the bank to pay it to.
        Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = Repo::i().speichereMitarbeiter(
                                                      Mitarbeiter{.name = u"Jan"_s, .stundenlohn = 40}),
                                                  .baustelleId = b, .datum = u"2026-03-02"_s, .stunden = 2});
        const QString text = pdfText(erstelleRechnung(b).datei);
        // On failure, QVERIFY2 prints the missing phrase followed by the whole extracted text.
        for (const QString &t : {u"Stuck & Putz Lehmann"_s, u"Inh. Paul Lehmann"_s, u"Lindenweg 4"_s,
                                 u"04109 Leipzig"_s, u"Tel. 0341 55501"_s, u"St.-Nr. 231/555/01234"_s,
                                 u"IBAN DE02120300000000202051"_s, u"Zahlbar bis 31.03.2026 ohne Abzug"_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n--- in ---\n"_s + text));
    }

    // Bank and tax codes are written in capitals, typed or pasted, and stored so, also when an older
    // version stored them in small letters.
    void codesInGrossbuchstaben_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("klein");
        QTest::addColumn<QString>("gross");
        QTest::newRow("IBAN") << u"IBAN"_s << u"firma_iban"_s << u"de02 1203 0000 0000 2020 51"_s
                              << u"DE02 1203 0000 0000 2020 51"_s;
        QTest::newRow("BIC") << u"BIC"_s << u"firma_bic"_s << u"bylademmxxx"_s << u"BYLADEMMXXX"_s;
        QTest::newRow("USt-IdNr.") << u"USt-IdNr. (DE…)"_s << u"firma_ustid"_s << u"de123456789"_s << u"DE123456789"_s;
        QTest::newRow("Gläubiger-ID") << u"SEPA-Gläubiger-ID"_s << u"firma_glaeubiger_id"_s << u"de98zzz09999999999"_s
                                      << u"DE98ZZZ09999999999"_s;
    }

    // QTRY_VERIFY waits until the field exists before its line edit is taken. The same line edit
    // is then checked after typing and after a pasted insert, and both must come out in capitals.
    void codesInGrossbuchstaben()
    {
        QFETCH(QString, label);
        QFETCH(QString, schluessel);
        QFETCH(QString, klein);
        QFETCH(QString, gross);
        Repo::i().setzeEinstellung(u"firma_name"_s, u"Malerei Kunz"_s);
        FirmendatenScreen *s = oeffne();
        QTRY_VERIFY(feld(s, label));
        QLineEdit *zeile = feld(s, label)->zeile();
        tippe(s, label, klein);
        QCOMPARE(zeile->text(), gross);
        // Pasted.
        zeile->selectAll();
        zeile->insert(klein);
        QCOMPARE(zeile->text(), gross);
        speichere(s);
        QTRY_COMPARE(m_nav->tiefe(), 1);
        QCOMPARE(Repo::i().einstellung(schluessel), gross);

        // Stored in small letters before: shown and saved again in capitals.
        Repo::i().setzeEinstellung(schluessel, klein);
        s = oeffne();
        QTRY_COMPARE(feld(s, label)->zeile()->text(), gross);
        speichere(s);
        QTRY_COMPARE(m_nav->tiefe(), 1);
        QCOMPARE(Repo::i().einstellung(schluessel), gross);
    }

    // The logo takes effect at once; only the newest file stays, and resetting removes it.
    void logoAendernUndZuruecksetzen()
    {
        // A 300×200 source is expected to be stored as a 200×200 image, under a name starting with
        // "firma_logo_". The setting is written at once, without pressing save.
        m_quelle->antwort.bytes = png(300, 200);
        FirmendatenScreen *s = oeffne();
        QVERIFY(!aktion(s, u"Standard-Logo wiederherstellen"_s));
        neuesLogo(s);
        QTRY_VERIFY(!s->logoDatei().isEmpty());
        const QString erstes = s->logoDatei();
        QVERIFY(erstes.startsWith(u"firma_logo_"_s));
        QCOMPARE(Repo::i().einstellung(u"firma_logo"_s), erstes);
        QCOMPARE(QImage(m_u->bilder() + u'/' + erstes).size(), QSize(200, 200));
        QVERIFY(aktion(s, u"Standard-Logo wiederherstellen"_s));

        // The test clock is moved on before the second pick. After that pick a different file name
        // is expected, and it must be the only file left in the images directory.
        m_u->schiebeZeit(5);
        neuesLogo(s);
        QTRY_VERIFY(s->logoDatei() != erstes);
        QCOMPARE(QDir(m_u->bilder()).entryList(QDir::Files), QStringList{s->logoDatei()});

        // Resetting clears the setting, empties the directory and hides the reset action again.
        klicke(aktion(s, u"Standard-Logo wiederherstellen"_s));
        QCOMPARE(Repo::i().einstellung(u"firma_logo"_s), QString());
        QVERIFY(QDir(m_u->bilder()).entryList(QDir::Files).isEmpty());
        QVERIFY(!aktion(s, u"Standard-Logo wiederherstellen"_s));
        // Leaving without saving keeps the logo actions.
        QCOMPARE(m_nav->oben(), s);
    }

    // No answer bytes are scripted here, so the gallery pick returns nothing. The request count of
    // 1 proves the source was asked, and the logo file name and the setting both stay empty.
    void abgebrocheneBildwahlAendertNichts()
    {
        FirmendatenScreen *s = oeffne();
        neuesLogo(s);
        QTRY_COMPARE(m_quelle->anfragen, 1);
        QVERIFY(s->logoDatei().isEmpty());
        QCOMPARE(Repo::i().einstellung(u"firma_logo"_s), QString());
    }
};

KORVI_TEST(TestFirmendaten)
#include "tst_firmendaten.moc"
