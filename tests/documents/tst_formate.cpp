/*
 * Pins down, row by row, the formatting helpers the documents use: euro amounts, short numbers,
 * dates, file names, unit codes for XRechnung, and the accent colour read from the settings. Most
 * tests are data-driven, with each _data slot listing inputs and the exact text expected. The date
 * and colour tests need a TestUmgebung, one for its clock and one for the store that holds the
 * settings.
 */
#include "Akzent.h"
#include "Formate.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "XRechnung.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestFormate : public QObject
{
    Q_OBJECT

private slots:
    void euro_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("text");
        // Amounts print with a dot as thousands separator and a comma before two decimals. The
        // rows fix how values near half a cent come out: 0,005 becomes 0,01 € and 999,995 becomes
        // 1.000,00 €, 1.005 prints 1,00 € while 2.675 prints 2,68 €, and a negative amount that
        // rounds to zero keeps its minus sign.
        QTest::newRow("0") << 0.0 << u"0,00 €"_s;
        QTest::newRow("1234.56") << 1234.56 << u"1.234,56 €"_s;
        QTest::newRow("2345678.901") << 2345678.901 << u"2.345.678,90 €"_s;
        QTest::newRow("-1500") << -1500.0 << u"-1.500,00 €"_s;
        QTest::newRow("-0.004") << -0.004 << u"-0,00 €"_s;
        QTest::newRow("0.005") << 0.005 << u"0,01 €"_s;
        QTest::newRow("999.995") << 999.995 << u"1.000,00 €"_s;
        QTest::newRow("1.005") << 1.005 << u"1,00 €"_s;
        QTest::newRow("2.675") << 2.675 << u"2,68 €"_s;
        QTest::newRow("1.5 × 33.33") << 1.5 * 33.33 << u"50,00 €"_s;
    }

    void euro()
    {
        QFETCH(double, betrag);
        QFETCH(QString, text);
        QCOMPARE(Dokument::_euro(betrag), text);
    }

    void zahl_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        // A whole number prints with no decimals; anything else is rounded to one place, so 7,25
        // becomes 7,3 and 9,96 becomes 10,0, which keeps its decimal even though it rounds to a
        // whole number.
        QTest::newRow("19") << 19.0 << u"19"_s;
        QTest::newRow("7.5") << 7.5 << u"7,5"_s;
        QTest::newRow("7.25") << 7.25 << u"7,3"_s;
        QTest::newRow("0.05") << 0.05 << u"0,1"_s;
        // 0.15 lies just below the half, so it rounds down although 0.15 × 10 is 1.5 in floating point.
        QTest::newRow("0.15") << 0.15 << u"0,1"_s;
        QTest::newRow("9.96") << 9.96 << u"10,0"_s;
    }

    void zahl()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(Dokument::_zahl(x), text);
    }

    void einheit_data()
    {
        QTest::addColumn<QString>("einheit");
        QTest::addColumn<QString>("code");
        // Matching ignores case, so M² and L map like m² and l. Units with no code of their own,
        // m³ among them, fall back to C62.
        QTest::newRow("m²") << u"m²"_s << u"MTK"_s;
        QTest::newRow("M²") << u"M²"_s << u"MTK"_s;
        QTest::newRow("m") << u"m"_s << u"MTR"_s;
        QTest::newRow("l") << u"L"_s << u"LTR"_s;
        QTest::newRow("kg") << u"kg"_s << u"KGM"_s;
        QTest::newRow("h") << u"h"_s << u"HUR"_s;
        QTest::newRow("Std.") << u"Std."_s << u"HUR"_s;
        QTest::newRow("Stk.") << u"Stk."_s << u"C62"_s;
        QTest::newRow("m³") << u"m³"_s << u"C62"_s;
        QTest::newRow("Psch.") << u"Psch."_s << u"C62"_s;
    }

    void einheit()
    {
        QFETCH(QString, einheit);
        QFETCH(QString, code);
        QCOMPARE(XRechnung::_einheitCode(einheit), code);
    }

    void datumSchoen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("schoen");
        // Timestamps, with a T or a blank before the time and any number of fractional digits, and
        // bare days all become dd.MM.yyyy. A word, an empty string or an impossible date such as
        // 30 February or month 13 comes back unchanged.
        QTest::newRow("Zeitpunkt") << u"2025-03-05T14:30:00.000"_s << u"05.03.2025"_s;
        QTest::newRow("Mikrosekunden") << u"2025-03-05T14:30:00.123456"_s << u"05.03.2025"_s;
        QTest::newRow("Tag") << u"2025-12-31"_s << u"31.12.2025"_s;
        QTest::newRow("leer") << QString() << QString();
        QTest::newRow("Wort") << u"gestern"_s << u"gestern"_s;
        QTest::newRow("kein Tag") << u"2025-02-30"_s << u"2025-02-30"_s;
        QTest::newRow("mit Leerzeichen") << u"2026-12-31 23:59"_s << u"31.12.2026"_s;
        QTest::newRow("Monat 13") << u"2025-13-01"_s << u"2025-13-01"_s;
    }

    void datumSchoen()
    {
        QFETCH(QString, text);
        QFETCH(QString, schoen);
        QCOMPARE(Dokument::_datumSchoen(text), schoen);
    }

    void dateiname_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datei");
        // Blanks become underscores, while brackets, slashes, dots and backslashes are dropped and
        // umlauts stay. The blank on each side of a dropped slash gives two underscores, and a
        // relative Windows path shrinks to letters alone.
        QTest::newRow("Klammern") << u"Haus Meier (EG)"_s << u"Haus_Meier_EG"_s;
        QTest::newRow("Schrägstrich") << u"Müller / Neubau 2.OG"_s << u"Müller__Neubau_2OG"_s;
        QTest::newRow("Pfad") << u"..\\..\\Windows\\x"_s << u"Windowsx"_s;
        QTest::newRow("leer") << QString() << QString();
    }

    void dateiname()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QCOMPARE(Dokument::_dateiname(name), datei);
    }

    void datumHeute()
    {
        TestUmgebung u;
        // At 23:59 the date is still the clock's own day, so the value comes from the test clock
        // and not the system one.
        u.setzeZeit(QDateTime(QDate(2025, 3, 5), QTime(23, 59)));
        QCOMPARE(Dokument::_datumHeute(), u"05.03.2025"_s);
    }

    void akzent_data()
    {
        QTest::addColumn<QString>("pdfFarbe");
        QTest::addColumn<QString>("themaFarbe");
        QTest::addColumn<QString>("akzent");
        // A numeric pdf_farbe wins over thema_farbe, and with neither set the standard accent is
        // used; settings that are not numbers fall back to the standard as well.
        QTest::newRow("Dokumentfarbe") << u"4294901760"_s << u"4281558410"_s << u"#ff0000"_s;
        QTest::newRow("App-Farbe") << QString() << u"4281558410"_s << u"#33658a"_s;
        QTest::newRow("Standard") << QString() << QString() << u"#e8630a"_s;
        QTest::newRow("keine Zahlen") << u"blau"_s << u"rot"_s << u"#e8630a"_s;
    }

    void akzent()
    {
        QFETCH(QString, pdfFarbe);
        QFETCH(QString, themaFarbe);
        QFETCH(QString, akzent);
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().setzeEinstellung(u"pdf_farbe"_s, pdfFarbe);
        Repo::i().setzeEinstellung(u"thema_farbe"_s, themaFarbe);
        QCOMPARE(_ladeAkzent().akzent.name(), akzent);
    }

    void tints()
    {
        // The three tints are derived from the standard accent alone. _aufgehellt gives an opaque
        // colour even when its input carries an alpha other than full.
        const Akzent a = Akzent::aus(Akzent::standard);
        QCOMPARE(a.hell.name(), u"#fbe3d3"_s);
        QCOMPARE(a.hauch.name(), u"#fef6f0"_s);
        QCOMPARE(a.rand.name(), u"#f9d3ba"_s);
        QCOMPARE(_aufgehellt(0x80000000, 0.5).alpha(), 255);
    }
};

KORVI_TEST(TestFormate)
#include "tst_formate.moc"
