/*
 * Tests the settings that Repo keeps as text and the Firma view built over them: defaults for
 * unset keys, lenient reading of the VAT rate and payment term, writing numbers in C format, and
 * splitting a free address into street, postcode and town. A German default locale is set for the
 * whole run, so a comma decimal is still read while writes keep a point. The last slots call
 * zerlegeAdresse and Firma's address methods directly, without a repo.
 */
#include "Firma.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Registration lets QTest data columns hold AdressTeile values.
Q_DECLARE_METATYPE(AdressTeile)

class TestEinstellungen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void standardwerte()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // Unset keys come back with defaults: 19 for the VAT rate, 14 for the payment term, and a
        // null QString for keys without a default.
        QCOMPARE(Repo::i().einstellung(u"ust_satz"_s), u"19"_s);
        QCOMPARE(Repo::i().einstellung(u"zahlungsziel_tage"_s), u"14"_s);
        QCOMPARE(Repo::i().einstellung(u"thema_farbe"_s), QString());
        const Firma f = Repo::i().firma();
        QCOMPARE(f.ust_satz, 19.0);
        QCOMPARE(f.zahlungsziel_tage, 14);
        QVERIFY(f.firma_name.isEmpty() && f.firma_strasse.isEmpty() && f.firma_glaeubiger_id.isEmpty());
    }

    void ustSatzLesen_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<double>("satz");
        // Both decimal separators are accepted. Text that is not a finite number falls back to 19,
        // while 0 is a valid rate and is kept.
        QTest::newRow("comma") << u"7,5"_s << 7.5;
        QTest::newRow("point") << u"7.5"_s << 7.5;
        QTest::newRow("written") << u"19.0"_s << 19.0;
        QTest::newRow("empty") << QString() << 19.0;
        QTest::newRow("letters") << u"abc"_s << 19.0;
        QTest::newRow("nan") << u"nan"_s << 19.0;
        QTest::newRow("inf") << u"inf"_s << 19.0;
        QTest::newRow("zero") << u"0"_s << 0.0;
    }

    void ustSatzLesen()
    {
        QFETCH(QString, gespeichert);
        QFETCH(double, satz);
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().setzeEinstellung(u"ust_satz"_s, gespeichert);
        QCOMPARE(Repo::i().firma().ust_satz, satz);
    }

    void zahlungszielUnlesbar()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().setzeEinstellung(u"zahlungsziel_tage"_s, u"zwei Wochen"_s);
        QCOMPARE(Repo::i().firma().zahlungsziel_tage, 14);
        // 99999999999 is beyond the range of int, so it falls back to 14 just as unreadable text
        // does.
        Repo::i().setzeEinstellung(u"zahlungsziel_tage"_s, u"99999999999"_s);
        QCOMPARE(Repo::i().firma().zahlungsziel_tage, 14);
        Repo::i().setzeEinstellung(u"zahlungsziel_tage"_s, u"30"_s);
        QCOMPARE(Repo::i().firma().zahlungsziel_tage, 30);
    }

    void speichereFirmaSchreibtImCFormat()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Firma f;
        f.firma_name = u"Gerüstbau Berg"_s;
        f.firma_strasse = u"Am Hang 3"_s;
        f.ust_satz = 19;
        f.zahlungsziel_tage = 21;
        Repo::i().speichereFirma(f);
        // Saving the whole Firma emits geaendert only once.
        QCOMPARE(spy.count(), 1);
        // Under the German locale, 19 is still stored as "19.0" and 7.5 as "7.5", and reading it
        // back gives an equal Firma.
        QCOMPARE(Repo::i().einstellung(u"ust_satz"_s), u"19.0"_s);
        QCOMPARE(Repo::i().einstellung(u"zahlungsziel_tage"_s), u"21"_s);
        QCOMPARE(Repo::i().firma(), f);

        f.ust_satz = 7.5;
        Repo::i().speichereFirma(f);
        QCOMPARE(Repo::i().einstellung(u"ust_satz"_s), u"7.5"_s);
        QCOMPARE(Repo::i().firma().ust_satz, 7.5);
    }

    void setzeEinstellungErsetzt()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().setzeEinstellung(u"km_satz"_s, u"0.3"_s);
        Repo::i().setzeEinstellung(u"km_satz"_s, u"0.42"_s);
        // Each call emits geaendert, and the second value replaces the first.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Repo::i().einstellung(u"km_satz"_s), u"0.42"_s);
    }

    void firmaZerlegtFreieAdresse()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // With no structured fields set, the free text is split: the first line becomes the
        // street, and the second gives postcode and town.
        Repo::i().setzeEinstellung(u"firma_adresse"_s, u"Am Hang 3\n79100 Freiburg"_s);
        Firma f = Repo::i().firma();
        QCOMPARE(f.firma_strasse, u"Am Hang 3"_s);
        QCOMPARE(f.firma_plz, u"79100"_s);
        QCOMPARE(f.firma_ort, u"Freiburg"_s);
        QVERIFY(f.hatStrukturierteAdresse());
        QCOMPARE(f.adresseEinzeilig(), u"Am Hang 3, 79100 Freiburg"_s);
        // One structured field set: the others stay as they are.
        Repo::i().setzeEinstellung(u"firma_ort"_s, u"Basel"_s);
        f = Repo::i().firma();
        QCOMPARE(f.firma_strasse, QString());
        QCOMPARE(f.adresseZeilen(), QStringList{u"Basel"_s});
    }

    void adresseZeilenOhneStruktur()
    {
        Firma f;
        f.firma_adresse = u"Am Hang 3\n \nBasel, Schweiz"_s;
        QVERIFY(!f.hatStrukturierteAdresse());
        // Without structured fields, the lines come from the free text, and the blank line is
        // dropped.
        QCOMPARE(f.adresseZeilen(), (QStringList{u"Am Hang 3"_s, u"Basel, Schweiz"_s}));
    }

    void zerlegeAdresse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AdressTeile>("teile");
        // Five digits split even within a single line, while four digits split only after a comma.
        // Leading pieces join with ", " into the street, and pieces that are only blank give empty
        // parts.
        QTest::newRow("empty") << QString() << AdressTeile{};
        QTest::newRow("one piece") << u"Hauptstraße 1 79098 Freiburg im Breisgau"_s
                                   << AdressTeile{u"Hauptstraße 1"_s, u"79098"_s, u"Freiburg im Breisgau"_s};
        QTest::newRow("no postcode") << u"Hauptstraße 1"_s << AdressTeile{u"Hauptstraße 1"_s, {}, {}};
        QTest::newRow("four digits") << u"Bahnhofstr. 2, 8001 Zürich"_s
                                     << AdressTeile{u"Bahnhofstr. 2"_s, u"8001"_s, u"Zürich"_s};
        QTest::newRow("no postcode, two lines") << u"Hauptstraße 1\nFreiburg"_s
                                                << AdressTeile{u"Hauptstraße 1"_s, {}, u"Freiburg"_s};
        QTest::newRow("three pieces") << u"c/o Berg\nHauptstraße 1, 79098 Freiburg"_s
                                      << AdressTeile{u"c/o Berg, Hauptstraße 1"_s, u"79098"_s, u"Freiburg"_s};
        QTest::newRow("four digits single") << u"Weg 2 8001 Zürich"_s << AdressTeile{u"Weg 2 8001 Zürich"_s, {}, {}};
        QTest::newRow("blank pieces") << u" , \n"_s << AdressTeile{};
    }

    void zerlegeAdresse()
    {
        QFETCH(QString, text);
        QFETCH(AdressTeile, teile);
        QCOMPARE(::zerlegeAdresse(text), teile);
    }
};

KORVI_TEST_OHNE_GUI(TestEinstellungen)
#include "tst_einstellungen.moc"
