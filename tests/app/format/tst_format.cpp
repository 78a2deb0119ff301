/*
 * Pins the text produced by the German number and date helpers and the amounts accepted by
 * parseBetrag, as data-driven Qt tests. Each _data slot fills a table of named rows, and its
 * partner slot fetches one row at a time and compares the helper's result with the expected
 * string. euroGanzzahlig calls the whole-number overload of formatEuro directly. The rows set the
 * rules for rounding, sign, grouping and refusal; each helper must reproduce every row exactly.
 */
#include "Format.h"
#include "TestLauf.h"

#include <QTest>
#include <cfloat>

using namespace Qt::Literals::StringLiterals;

class TestFormat : public QObject
{
    Q_OBJECT

private slots:
    void euro_data();
    void euro();
    void euroGanzzahlig();
    void menge_data();
    void menge();
    void stunden_data();
    void stunden();
    void datum_data();
    void datum();
    void betrag_data();
    void betrag();
};

void TestFormat::euro_data()
{
    QTest::addColumn<double>("betrag");
    QTest::addColumn<QString>("text");
    // formatEuro always writes two decimals, a point between groups of three, a comma before the
    // cents and a space before the euro sign.
    QTest::newRow("tausender") << 1234.56 << u"1.234,56 €"_s;
    QTest::newRow("null") << 0.0 << u"0,00 €"_s;
    QTest::newRow("million") << 1000000.0 << u"1.000.000,00 €"_s;
    QTest::newRow("negativ") << -5.0 << u"-5,00 €"_s;
    QTest::newRow("negativ mit tausender") << -1234.5 << u"-1.234,50 €"_s;
    QTest::newRow("aufrunden") << 0.999 << u"1,00 €"_s;
    // The sign comes from the amount before rounding: -0.001 rounds to zero cents and still prints
    // a minus.
    QTest::newRow("vorzeichen vom ungerundeten") << -0.001 << u"-0,00 €"_s;
    // 1.005 is stored slightly below 1.005, and times 100 it stays just under 100.5, so it rounds
    // down. 2.675 is also stored below half, but times 100 it lands exactly on 267.5 and rounds
    // up. Together the two rows pin that cents are rounded from the product amount × 100.
    QTest::newRow("produkt knapp unter halb") << 1.005 << u"1,00 €"_s;
    QTest::newRow("produkt genau halb") << 2.675 << u"2,68 €"_s;
    // 999.995 rounds up to a whole thousand, so the carry must reach the euro digits and bring a
    // new group separator with it.
    QTest::newRow("übertrag in tausender") << 999.995 << u"1.000,00 €"_s;
    QTest::newRow("ein cent") << 0.01 << u"0,01 €"_s;
    QTest::newRow("grosse cents") << 123456789012.345 << u"123.456.789.012,35 €"_s;
    // Beyond 2^53 cents the product loses digits: the exact amount counts.
    QTest::newRow("2^53-1 euro") << 9007199254740991.0 << u"9.007.199.254.740.991,00 €"_s;
    QTest::newRow("viertel über 2^50") << 1125899906842624.25 << u"1.125.899.906.842.624,25 €"_s;
    // Amounts far past the integer range still print every digit in groups, never in exponent
    // form, and DBL_MAX expands to its full decimal value.
    QTest::newRow("1e20") << 1e20 << u"100.000.000.000.000.000.000,00 €"_s;
    QTest::newRow("-1e20") << -1e20 << u"-100.000.000.000.000.000.000,00 €"_s;
    QTest::newRow("grösste zahl")
        << DBL_MAX
        << u"179.769.313.486.231.570.814.527.423.731.704.356.798.070.567.525.844.996.598.917.476.803.157.260.780."
           u"028.538.760.589.558.632.766.878.171.540.458.953.514.382.464.234.321.326.889.464.182.768.467.546.703."
           u"537.516.986.049.910.576.551.282.076.245.490.090.389.328.944.075.868.508.455.133.942.304.583.236.903."
           u"222.948.165.808.559.332.123.348.274.797.826.204.144.723.168.738.177.180.919.299.881.250.404.026.184."
           u"124.858.368,00 €"_s;
    // The smallest positive double rounds to zero cents and, being positive, prints with no minus.
    QTest::newRow("kleinste zahl") << DBL_TRUE_MIN << u"0,00 €"_s;
}

void TestFormat::euro()
{
    QFETCH(double, betrag);
    QFETCH(QString, text);
    QCOMPARE(formatEuro(betrag), text);
}

void TestFormat::euroGanzzahlig()
{
    QCOMPARE(formatEuro(1234), u"1.234,00 €"_s);
    QCOMPARE(formatEuro(-7), u"-7,00 €"_s);
    // Whole euros stay exact beyond what a double holds.
    QCOMPARE(formatEuro(qint64(9007199254740993)), u"9.007.199.254.740.993,00 €"_s);
    // The most negative qint64 cannot be negated inside qint64, yet the expected text shows its
    // full magnitude after the minus.
    QCOMPARE(formatEuro(std::numeric_limits<qint64>::min()), u"-9.223.372.036.854.775.808,00 €"_s);
}

void TestFormat::menge_data()
{
    QTest::addColumn<double>("menge");
    QTest::addColumn<QString>("text");
    // formatMenge shows at most two decimals and drops trailing zeros. It also drops the comma
    // when the rounded value is whole, and it never groups thousands.
    QTest::newRow("ganz") << 3.0 << u"3"_s;
    QTest::newRow("halb") << 2.5 << u"2,5"_s;
    QTest::newRow("zwei stellen") << 2.25 << u"2,25"_s;
    QTest::newRow("rundet auf ganz") << 2.999 << u"3"_s;
    QTest::newRow("keine gruppierung") << 1234.5 << u"1234,5"_s;
    QTest::newRow("negativ ganz") << -4.0 << u"-4"_s;
    QTest::newRow("negativ") << -0.75 << u"-0,75"_s;
    // 0.125 is exact in binary, a true tie, and goes away from zero to 0,13. 2.675 is stored below
    // half and gives 2,67. So menge rounds the stored value itself, unlike the product rule in
    // formatEuro.
    QTest::newRow("genauer gleichstand weg von null") << 0.125 << u"0,13"_s;
    QTest::newRow("gespeicherter wert unter halb") << 2.675 << u"2,67"_s;
    QTest::newRow("gross ganz") << 1e20 << u"100000000000000000000"_s;
}

void TestFormat::menge()
{
    QFETCH(double, menge);
    QFETCH(QString, text);
    QCOMPARE(formatMenge(menge), text);
}

void TestFormat::stunden_data()
{
    QTest::addColumn<double>("stunden");
    QTest::addColumn<QString>("text");
    // formatStunden shows one decimal and the unit h, and leaves the decimal out for whole hours.
    // 7.25 is an exact tie and becomes 7,3. 7.96 rounds to 8.0 and still keeps ",0", so the choice
    // to show a decimal is made on the unrounded value.
    QTest::newRow("ganz") << 8.0 << u"8 h"_s;
    QTest::newRow("halb") << 7.5 << u"7,5 h"_s;
    QTest::newRow("gleichstand weg von null") << 7.25 << u"7,3 h"_s;
    QTest::newRow("fast ganz bleibt mit stelle") << 7.96 << u"8,0 h"_s;
    QTest::newRow("null") << 0.0 << u"0 h"_s;
    QTest::newRow("negativ") << -1.5 << u"-1,5 h"_s;
}

void TestFormat::stunden()
{
    QFETCH(double, stunden);
    QFETCH(QString, text);
    QCOMPARE(formatStunden(stunden), text);
}

void TestFormat::datum_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("text");
    // formatDatum turns an ISO date or date-time into dd.MM.yyyy, hh:mm Uhr. Seconds and their
    // fractions are cut, not rounded, so 23:59:59.123456 stays 23:59. A date with no time gets
    // 00:00, and a space may stand in place of the T.
    QTest::newRow("datum und zeit") << u"2024-03-05T07:08:09"_s << u"05.03.2024, 07:08 Uhr"_s;
    QTest::newRow("nur datum") << u"2024-03-05"_s << u"05.03.2024, 00:00 Uhr"_s;
    QTest::newRow("millisekunden") << u"2026-12-15T09:30:00.123"_s << u"15.12.2026, 09:30 Uhr"_s;
    QTest::newRow("mikrosekunden") << u"2026-12-15T23:59:59.123456"_s << u"15.12.2026, 23:59 Uhr"_s;
    QTest::newRow("ohne sekunden") << u"2024-11-30T18:45"_s << u"30.11.2024, 18:45 Uhr"_s;
    QTest::newRow("leerzeichen statt T") << u"2024-11-30 18:45:00"_s << u"30.11.2024, 18:45 Uhr"_s;
    // Text that does not parse as a valid ISO date comes back unchanged. That covers words,
    // impossible days or hours, and dates already in German order. An empty string stays empty.
    QTest::newRow("kein datum") << u"morgen früh"_s << u"morgen früh"_s;
    QTest::newRow("leer") << QString() << QString();
    QTest::newRow("unmöglicher tag") << u"2024-02-30"_s << u"2024-02-30"_s;
    QTest::newRow("unmögliche stunde") << u"2024-02-03T25:00"_s << u"2024-02-03T25:00"_s;
    QTest::newRow("deutsches datum") << u"05.03.2024"_s << u"05.03.2024"_s;
}

void TestFormat::datum()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, text);
    QCOMPARE(formatDatum(eingabe), text);
}

void TestFormat::betrag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<double>("wert");
    // parseBetrag trims surrounding spaces and accepts comma or point as the decimal mark, a
    // leading sign, an exponent, and a separator with no digit before it.
    QTest::newRow("komma mit leerzeichen") << u" 12,50 "_s << true << 12.5;
    QTest::newRow("punkt") << u"12.5"_s << true << 12.5;
    QTest::newRow("negativ") << u"-3"_s << true << -3.0;
    QTest::newRow("exponent") << u"1,5e3"_s << true << 1500.0;
    QTest::newRow("plus") << u"+2"_s << true << 2.0;
    QTest::newRow("nur nachkomma") << u",5"_s << true << 0.5;
    // Thousands points are not read here, so 1.234,56 gives no value. Units, spelled-out infinity,
    // NaN, values that overflow a double and hex notation also give none.
    QTest::newRow("tausenderpunkt") << u"1.234,56"_s << false << 0.0;
    QTest::newRow("leer") << u""_s << false << 0.0;
    QTest::newRow("nur leerzeichen") << u"   "_s << false << 0.0;
    QTest::newRow("buchstaben") << u"12 €"_s << false << 0.0;
    QTest::newRow("unendlich geschrieben") << u"inf"_s << false << 0.0;
    QTest::newRow("nan") << u"NaN"_s << false << 0.0;
    QTest::newRow("überlauf") << u"1e400"_s << false << 0.0;
    QTest::newRow("hex") << u"0x10"_s << false << 0.0;
}

void TestFormat::betrag()
{
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(double, wert);
    const std::optional<double> ergebnis = parseBetrag(text);
    QCOMPARE(ergebnis.has_value(), gueltig);
    // The value only means something when the parse is expected to succeed, so it is compared only
    // then.
    if (gueltig)
        QCOMPARE(*ergebnis, wert);
}

KORVI_TEST_OHNE_APP(TestFormat)
#include "tst_format.moc"
