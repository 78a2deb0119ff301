/*
 * Checks the exact money arithmetic of Geld: Dezimal turns a double into whole ten-thousandths of
 * the decimal it stands for, and the functions on top multiply quantity by price into cents, take
 * a VAT share, strip VAT from a gross amount, round euros to cents and print numbers for text and
 * XML. Geld::Summe adds lines without rounding and rounds once when asked for cents. The rows pick
 * cases where rounding in binary would land a cent off, values with a fifth decimal, negative
 * signs, sizes beyond 32 bits, and inputs that must throw Fehler: NaN, infinity, amounts that are
 * too large, and a sum that overflows.
 */
#include "Fehler.h"
#include "Geld.h"
#include "TestLauf.h"

#include <QTest>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using Geld::Dezimal;
using Zeilen = QList<std::pair<qint64, double>>;

class TestGeld : public QObject
{
    Q_OBJECT

private slots:
    // The cases a tax adviser recomputes by hand; binary rounding gets most of them a cent low.
    void zeile_data()
    {
        QTest::addColumn<double>("menge");
        QTest::addColumn<double>("preis");
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("mengeText");
        QTest::addColumn<QString>("preisText");
        QTest::addColumn<QString>("mengeXml");
        QTest::addColumn<QString>("preisXml");

        // 0,25 × 32,30 = 8,075 exactly in decimal, and half a cent rounds up to 808. The other
        // rows follow the same rule, for example 7,5 × 38,73 = 290,475, which gives 29048.
        QTest::newRow("0,25 h × 32,30 €") << 0.25 << 32.3 << qint64(808) << u"0,25"_s << u"32,30 €"_s << u"0.25"_s
                                          << u"32.30"_s;
        QTest::newRow("7 × 1,005 €") << 7.0 << 1.005 << qint64(704) << u"7"_s << u"1,005 €"_s << u"7"_s << u"1.005"_s;
        QTest::newRow("7,5 h × 38,73 €") << 7.5 << 38.73 << qint64(29048) << u"7,5"_s << u"38,73 €"_s << u"7.5"_s
                                         << u"38.73"_s;
        QTest::newRow("1188 × 1,445 €") << 1188.0 << 1.445 << qint64(171666) << u"1188"_s << u"1,445 €"_s
                                        << u"1188"_s << u"1.445"_s;
        QTest::newRow("1,5 h × 33,33 €") << 1.5 << 33.33 << qint64(5000) << u"1,5"_s << u"33,33 €"_s << u"1.5"_s
                                         << u"33.33"_s;
        QTest::newRow("38,25 h × 47,80 €") << 38.25 << 47.8 << qint64(182835) << u"38,25"_s << u"47,80 €"_s
                                           << u"38.25"_s << u"47.80"_s;
        QTest::newRow("4 × 2,114 €") << 4.0 << 2.114 << qint64(846) << u"4"_s << u"2,114 €"_s << u"4"_s << u"2.114"_s;
        // One third is held as 0,3333 and prints that way; 0,3333 × 45 = 14,9985, which rounds to
        // 1500 cents.
        QTest::newRow("20 Minuten × 45 €") << 1.0 / 3.0 << 45.0 << qint64(1500) << u"0,3333"_s << u"45,00 €"_s
                                           << u"0.3333"_s << u"45.00"_s;
        QTest::newRow("Summe mit Binärrest") << 0.1 + 0.2 << 10.0 << qint64(300) << u"0,3"_s << u"10,00 €"_s
                                             << u"0.3"_s << u"10.00"_s;
        // 0,00005 rounds up to 0,0001 and 0,08755 to 0,0876 when read in, and their product, under
        // a hundredth of a cent, gives 0.
        QTest::newRow("fünfte Stelle rundet") << 0.00005 << 0.08755 << qint64(0) << u"0,0001"_s << u"0,0876 €"_s
                                              << u"0.0001"_s << u"0.0876"_s;
        // 250000 × 1.234,5678 = 308.641.950 €, which needs more than 32 bits of cents. Grouping
        // appears only in the price text and never in the XML.
        QTest::newRow("Tausender") << 250000.0 << 1234.5678 << qint64(30864195000) << u"250000"_s
                                   << u"1.234,5678 €"_s << u"250000"_s << u"1234.5678"_s;
        QTest::newRow("negativer Preis") << 3.0 << -12.5 << qint64(-3750) << u"3"_s << u"-12,50 €"_s << u"3"_s
                                         << u"-12.50"_s;
        // −1,005 € stays −1,005, and one times it rounds away from zero to −101 cents.
        QTest::newRow("negativ halb") << 1.0 << -1.005 << qint64(-101) << u"1"_s << u"-1,005 €"_s << u"1"_s
                                      << u"-1.005"_s;
        // 7,99999 rounds to 8,0000 when read in, so the quantity prints as 8 and the line is 800
        // cents.
        QTest::newRow("fast ganz") << 7.99999 << 1.0 << qint64(800) << u"8"_s << u"1,00 €"_s << u"8"_s << u"1.00"_s;
    }

    void zeile()
    {
        QFETCH(double, menge);
        QFETCH(double, preis);
        QFETCH(qint64, cent);
        QFETCH(QString, mengeText);
        QFETCH(QString, preisText);
        QFETCH(QString, mengeXml);
        QFETCH(QString, preisXml);
        const Dezimal m = Dezimal::aus(menge);
        const Dezimal p = Dezimal::aus(preis);
        QCOMPARE(Geld::zeile(m, p), cent);
        QCOMPARE(Geld::mengeText(m), mengeText);
        QCOMPARE(Geld::preisText(p), preisText);
        QCOMPARE(Geld::mengeXml(m), mengeXml);
        QCOMPARE(Geld::preisXml(p), preisXml);
    }

    void anteil_data()
    {
        QTest::addColumn<qint64>("netto");
        QTest::addColumn<double>("satz");
        QTest::addColumn<qint64>("ust");
        // 134750 × 19 % = 25602,5, which rounds up to 25603, and 101350 × 7 % = 7094,5, which
        // gives 7095; the negative row mirrors this away from zero. brutto is checked to be netto
        // plus that same share.
        QTest::newRow("1.347,50 zu 19 %") << qint64(134750) << 19.0 << qint64(25603);
        QTest::newRow("1.013,50 zu 7 %") << qint64(101350) << 7.0 << qint64(7095);
        QTest::newRow("1.000 zu 7,5 %") << qint64(100000) << 7.5 << qint64(7500);
        QTest::newRow("negativ") << qint64(-134750) << 19.0 << qint64(-25603);
        QTest::newRow("0 %") << qint64(134750) << 0.0 << qint64(0);
    }

    void anteil()
    {
        QFETCH(qint64, netto);
        QFETCH(double, satz);
        QFETCH(qint64, ust);
        QCOMPARE(Geld::anteil(netto, Dezimal::aus(satz)), ust);
        QCOMPARE(Geld::brutto(netto, Dezimal::aus(satz)), netto + ust);
    }

    void netto_data()
    {
        QTest::addColumn<qint64>("brutto");
        QTest::addColumn<double>("satz");
        QTest::addColumn<qint64>("netto");
        QTest::newRow("1.234,56 zu 19 %") << qint64(123456) << 19.0 << qint64(103745);
        QTest::newRow("1.190 zu 19 %") << qint64(119000) << 19.0 << qint64(100000);
        QTest::newRow("4.000 zu 19 %") << qint64(400000) << 19.0 << qint64(336134);
        QTest::newRow("250,75 zu 19 %") << qint64(25075) << 19.0 << qint64(21071);
        QTest::newRow("0 %") << qint64(119000) << 0.0 << qint64(119000);
        // 123456 / 1,19 = 103744,5…, which gives 103745, and 25075 / 1,19 = 21071,4…, which gives
        // 21071. With a rate of zero or below, the gross amount comes back unchanged.
        QTest::newRow("negativer Satz") << qint64(119000) << -5.0 << qint64(119000);
    }

    void netto()
    {
        QFETCH(qint64, brutto);
        QFETCH(double, satz);
        QFETCH(qint64, netto);
        QCOMPARE(Geld::netto(brutto, Dezimal::aus(satz)), netto);
    }

    void cent_data()
    {
        QTest::addColumn<double>("euro");
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("xml");
        // 1.005 gives 101 here because the double is first read as the decimal 1,0050, even though
        // its binary value lies a hair below the half.
        QTest::newRow("1.005") << 1.005 << qint64(101) << u"1.01"_s;
        QTest::newRow("2.675") << 2.675 << qint64(268) << u"2.68"_s;
        QTest::newRow("-2.675") << -2.675 << qint64(-268) << u"-2.68"_s;
        QTest::newRow("0.005") << 0.005 << qint64(1) << u"0.01"_s;
        QTest::newRow("999.995") << 999.995 << qint64(100000) << u"1000.00"_s;
        // Rounded once, to cents: not first to four places and then again.
        QTest::newRow("1.00499999") << 1.00499999 << qint64(100) << u"1.00"_s;
        QTest::newRow("klein negativ") << -0.05 << qint64(-5) << u"-0.05"_s;
        QTest::newRow("groß") << 123456789.01 << qint64(12345678901) << u"123456789.01"_s;
        // 250,75 / 1,19 = 210,714…, rounded once to 21071 cents; the XML has a dot and two
        // decimals with no grouping, and a minus sign where the amount is negative.
        QTest::newRow("Quotient") << 250.75 / 1.19 << qint64(21071) << u"210.71"_s;
    }

    void cent()
    {
        QFETCH(double, euro);
        QFETCH(qint64, cent);
        QFETCH(QString, xml);
        QCOMPARE(Geld::cent(euro), cent);
        QCOMPARE(Geld::xml(cent), xml);
    }

    // The decimal a stored double stands for, on both sides of where four places stop being the fast case.
    void dezimal_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("zehntausendstel");
        QTest::newRow("1,005") << 1.005 << qint64(10050);
        QTest::newRow("Summe mit Binärrest") << 0.1 + 0.2 << qint64(3000);
        // 1234567,12345 has a fifth decimal of exactly half and rounds up in its last kept place;
        // −0,00005 rounds away from zero to −1.
        QTest::newRow("fünfte Stelle halb") << 1234567.12345 << qint64(12345671235);
        QTest::newRow("fünfte Stelle halb, negativ") << -0.00005 << qint64(-1);
        QTest::newRow("unter 2^31") << 2147483647.9999 << qint64(21474836479999);
        QTest::newRow("über 2^31") << 2147483648.00005 << qint64(21474836480001);
        QTest::newRow("groß") << 123456789012.3456 << qint64(1234567890123456);
    }

    void dezimal()
    {
        QFETCH(double, x);
        QFETCH(qint64, zehntausendstel);
        QCOMPARE(Dezimal::aus(x).zehntausendstel(), zehntausendstel);
    }

    // Summed exact and rounded once: lines of a fraction of a cent add up, where rounding each would lose them.
    void summe_data()
    {
        QTest::addColumn<Zeilen>("zeilen");
        QTest::addColumn<qint64>("cent");
        QTest::newRow("7 × 1,005 €") << Zeilen{{7, 1.005}} << qint64(704);
        // Each 0,004 alone would round to 0 cents, but together they make 0,008, which gives 1.
        QTest::newRow("zweimal 0,004 €") << Zeilen{{1, 0.004}, {1, 0.004}} << qint64(1);
        QTest::newRow("1 × 1,005 €") << Zeilen{{1, 1.005}} << qint64(101);
        QTest::newRow("negativ halb") << Zeilen{{-1, 1.005}} << qint64(-101);
        // 0,3 + 0,6 − 0,9 comes to exactly 0 once the binary remainders of 0,1, 0,2 and 0,9 are
        // dropped by Dezimal.
        QTest::newRow("Binärreste") << Zeilen{{3, 0.1}, {3, 0.2}, {-1, 0.9}} << qint64(0);
        QTest::newRow("leer") << Zeilen{} << qint64(0);
    }

    void summe()
    {
        QFETCH(Zeilen, zeilen);
        QFETCH(qint64, cent);
        Geld::Summe s;
        for (const auto &[menge, preis] : zeilen)
            s.addiere(menge, Dezimal::aus(preis));
        QCOMPARE(s.cent(), cent);
    }

    void summeZuGross()
    {
        Geld::Summe s;
        // 2·10⁹ × 500.000 € is 10¹⁵ €, whose ten-thousandths no longer fit in 64 bits. addiere
        // accepts it, and only cent() throws.
        s.addiere(2000000000, Dezimal::aus(500000.0));
        QVERIFY_THROWS_EXCEPTION(Fehler, s.cent());
    }

    void keinBetrag_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("unendlich") << std::numeric_limits<double>::infinity();
        // 10¹⁵ € is already too large for ten-thousandths in a qint64.
        QTest::newRow("zu groß") << 1e15;
    }

    void keinBetrag()
    {
        QFETCH(double, x);
        QVERIFY_THROWS_EXCEPTION(Fehler, Dezimal::aus(x));
        // Geld::cent rejects the negated value as well, so the limit holds on both sides of zero.
        QVERIFY_THROWS_EXCEPTION(Fehler, Geld::cent(-x));
    }
};

KORVI_TEST(TestGeld)
#include "tst_geld.moc"
