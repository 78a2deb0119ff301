/*
 * Pins the rules of the Zahleingabe number-field checks: which text each check reads as a value,
 * and the message it gives for text it refuses. The result types pair an optional value with a
 * message, and the rows show the two are independent. A text can give a value and still carry a
 * message, as with an exponent, too many decimals or a broken bound. Empty text gives neither.
 * betrag is the general amount check, taking a count of allowed decimal places. betragAbNull,
 * wert, zahl and ganz are variants, and their tests show only where each one departs from betrag.
 */
#include "TestLauf.h"
#include "Zahleingabe.h"

#include <QTest>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// The rules of the number fields: what each reads, and the message for what it refuses.
class TestZahleingabe : public QObject
{
    Q_OBJECT

private slots:
    void betrag_data()
    {
        // Columns: the text, the decimal places allowed, whether a value comes back, that value,
        // and the expected message, which is empty when the text is accepted.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stellen");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("fehler");
        const QString exponent = u"Zahl ohne Exponent angeben"_s;
        const QString zwei = u"Höchstens zwei Nachkommastellen"_s;
        const QString unklar = u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s;
        QTest::newRow("Komma") << u"12,50"_s << 2 << true << 12.5 << QString();
        QTest::newRow("negativ") << u"-3"_s << 2 << true << -3.0 << QString();
        QTest::newRow("nur Nachkomma") << u",5"_s << 2 << true << 0.5 << QString();
        // Empty input gives neither a value nor a message, unlike typed text that is no number.
        QTest::newRow("leer") << QString() << 2 << false << 0.0 << QString();
        // Typed text that is no number is refused, never left to the field's default.
        const QString keine = u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s;
        QTest::newRow("Buchstaben") << u"viel"_s << 2 << false << 0.0 << keine;
        QTest::newRow("Zeichen ohne Ziffer") << u"-,"_s << 2 << false << 0.0 << keine;
        QTest::newRow("Einheit allein") << u"€"_s << 2 << false << 0.0 << keine;
        // A unit outside those accepted below, or a word after the number, turns the whole text
        // into no number rather than being ignored.
        QTest::newRow("fremde Einheit") << u"2,5 m²"_s << 2 << false << 0.0 << keine;
        QTest::newRow("Wort dahinter") << u"18,50 ca."_s << 2 << false << 0.0 << keine;
        // The unit typed with the number is the field's own.
        QTest::newRow("7 %") << u"7 %"_s << 2 << true << 7.0 << QString();
        QTest::newRow("0%") << u"0%"_s << 2 << true << 0.0 << QString();
        QTest::newRow("18,50 €") << u"18,50 €"_s << 2 << true << 18.5 << QString();
        // The unit may stand before or after the number, with or without a space. A thousands
        // point still reads correctly beside it, so € 1.500,00 gives 1500.
        QTest::newRow("€ 1.500,00") << u"€ 1.500,00"_s << 2 << true << 1500.0 << QString();
        QTest::newRow("18,50 EUR") << u"18,50 EUR"_s << 2 << true << 18.5 << QString();
        QTest::newRow("18,50 €/h") << u"18,50 €/h"_s << 2 << true << 18.5 << QString();
        QTest::newRow("0,30 €/km") << u"0,30 €/km"_s << 2 << true << 0.3 << QString();
        QTest::newRow("120 km") << u"120 km"_s << 2 << true << 120.0 << QString();
        QTest::newRow("7,5 h") << u"7,5 h"_s << 2 << true << 7.5 << QString();
        QTest::newRow("8h") << u"8h"_s << 2 << true << 8.0 << QString();
        // A point that is not a thousands separator stays ambiguous even next to a euro sign, so
        // no value comes back.
        QTest::newRow("1.5 €") << u"1.5 €"_s << 2 << false << 0.0 << unklar;
        // An exponent is read, so a value comes back, but the message still refuses the text. A
        // caller therefore gets both the number and the reason it may not be kept.
        QTest::newRow("1e3 €") << u"1e3 €"_s << 2 << true << 1000.0 << exponent;
        // A point between groups of three is a thousands separator, with or without a comma after it.
        QTest::newRow("1.500") << u"1.500"_s << 2 << true << 1500.0 << QString();
        // Spaces around the text do not disturb the separator rule.
        QTest::newRow("1.500,00") << u" 1.500,00 "_s << 2 << true << 1500.0 << QString();
        QTest::newRow("12.345,67") << u"12.345,67"_s << 2 << true << 12345.67 << QString();
        QTest::newRow("-1.234.567,8") << u"-1.234.567,8"_s << 2 << true << -1234567.8 << QString();
        // Any other point could mean either; the field says how to write it.
        QTest::newRow("1.5") << u"1.5"_s << 2 << false << 0.0 << unklar;
        QTest::newRow("12.5") << u" 12.5 "_s << 2 << false << 0.0 << unklar;
        QTest::newRow("1.50") << u"1.50"_s << 2 << false << 0.0 << unklar;
        // 1.50 and 1.5000 fail because the digits after the point are not exactly three. 12.34.567
        // fails on its group of two, and 1.500.5 on its last single digit.
        QTest::newRow("1.5000") << u"1.5000"_s << 2 << false << 0.0 << unklar;
        // A comma before a point, in English order, is refused as ambiguous instead of being read
        // either way.
        QTest::newRow("1,500.00") << u"1,500.00"_s << 2 << false << 0.0 << unklar;
        QTest::newRow("12.34.567") << u"12.34.567"_s << 2 << false << 0.0 << unklar;
        QTest::newRow("1.500.5") << u"1.500.5"_s << 2 << false << 0.0 << unklar;
        // Two commas get the same ambiguity message, not the no-number message.
        QTest::newRow("zwei Kommas") << u"1,5,0"_s << 2 << false << 0.0 << unklar;
        // The expense that was stored as 1.000.000.000.000.117,50 €.
        QTest::newRow("1e15") << u"1e15"_s << 2 << true << 1e15 << exponent;
        QTest::newRow("1E3") << u"1E3"_s << 2 << true << 1000.0 << exponent;
        QTest::newRow("1,5e-2") << u"1,5e-2"_s << 4 << true << 0.015 << exponent;
        // The bound is inclusive: 99.999.999,99 passes. 100.000.000 gets the message while its
        // value still comes back.
        QTest::newRow("Grenze") << u"99999999,99"_s << 2 << true << 99999999.99 << QString();
        QTest::newRow("über der Grenze") << u"100000000"_s << 2 << true << 1e8 << u"Höchstens 99.999.999,99 €"_s;
        // With four places allowed, the third decimal passes the decimal check. The bound check is
        // then what catches 99999999,991, only 0,001 over the limit.
        QTest::newRow("knapp darüber") << u"99999999,991"_s << 4 << true << 99999999.991
                                        << u"Höchstens 99.999.999,99 €"_s;
        // The lower bound mirrors the upper one and has its own wording.
        QTest::newRow("unter der Grenze") << u"-100000000"_s << 2 << true << -1e8 << u"Mindestens -99.999.999,99 €"_s;
        // The expense typed as 12,345 that the next save rounded.
        QTest::newRow("drei Stellen") << u"12,345"_s << 2 << true << 12.345 << zwei;
        // Trailing zeros are not counted: 12,3400 has two meaningful decimals and passes when two
        // are allowed.
        QTest::newRow("Nullen zählen nicht") << u"12,3400"_s << 2 << true << 12.34 << QString();
        QTest::newRow("vier Stellen im Preis") << u"2,1145"_s << 4 << true << 2.1145 << QString();
        // The message names the allowed count in words, here four, following the stellen argument.
        QTest::newRow("fünf Stellen im Preis") << u"2,11451"_s << 4 << true << 2.11451
                                               << u"Höchstens vier Nachkommastellen"_s;
    }
    void betrag()
    {
        QFETCH(QString, text);
        QFETCH(int, stellen);
        QFETCH(bool, zahl);
        QFETCH(double, wert);
        QFETCH(QString, fehler);
        // The value and the message are compared separately, because rows set either one without
        // the other.
        const Zahleingabe::Zahl z = Zahleingabe::betrag(text, stellen);
        QCOMPARE(z.wert.has_value(), zahl);
        if (zahl)
            QCOMPARE(*z.wert, wert);
        QCOMPARE(z.fehler, fehler);
    }

    // Prices, wages and rates: a negative amount gets the field's words, any other rule its own.
    void betragAbNull()
    {
        // The rows set an order among the checks. -0,00 does not count as negative. For -1e3 the
        // exponent message wins over the negative one. For -100000000 the negative message wins
        // over the bound, while +100000000 still gets the bound message.
        const QString negativ = u"Der Satz darf nicht negativ sein."_s;
        QCOMPARE(Zahleingabe::betragAbNull(u"-1"_s, negativ).fehler, negativ);
        QCOMPARE(Zahleingabe::betragAbNull(u"-0,00"_s, negativ).fehler, QString());
        QCOMPARE(Zahleingabe::betragAbNull(u"0,30"_s, negativ).fehler, QString());
        QCOMPARE(Zahleingabe::betragAbNull(u"-1e3"_s, negativ).fehler, u"Zahl ohne Exponent angeben"_s);
        QCOMPARE(Zahleingabe::betragAbNull(u"-100000000"_s, negativ).fehler, negativ);
        QCOMPARE(Zahleingabe::betragAbNull(u"100000000"_s, negativ).fehler, u"Höchstens 99.999.999,99 €"_s);
        // The optional last argument widens the allowed decimals, so -1,4455 passes the decimal
        // rule and reaches the sign check.
        QCOMPARE(Zahleingabe::betragAbNull(u"-1,4455"_s, negativ, 4).fehler, negativ);
        QVERIFY(!Zahleingabe::betragAbNull(u"viel"_s, negativ).wert);
        QCOMPARE(Zahleingabe::betragAbNull(u"viel"_s, negativ).fehler, u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s);
        // Text that is no number gives no value, the generic message and the keineZahl flag. The
        // flag sets that case apart from a real number that broke a rule.
        QVERIFY(Zahleingabe::betragAbNull(u"viel"_s, negativ).keineZahl);
        // The unit is stripped before the sign is judged, so -2 € is refused as negative.
        QCOMPARE(Zahleingabe::betragAbNull(u"-2 €"_s, negativ).fehler, negativ);
    }

    // What a form stores is what the check read; a text the check refuses gives no value.
    void wert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<double>("wert");
        QTest::newRow("1.500") << u"1.500"_s << true << 1500.0;
        QTest::newRow("0,30") << u"0,30"_s << true << 0.3;
        // The rows show that wert gives a value only where betrag gives a value with no message.
        // The ambiguous 1.5 and the exponent in 1e3 both give none, although betrag reads 1e3 as
        // 1000.
        QTest::newRow("1.5") << u"1.5"_s << false << 0.0;
        QTest::newRow("1e3") << u"1e3"_s << false << 0.0;
        QTest::newRow("abc") << u"abc"_s << false << 0.0;
        QTest::newRow("18,50 €") << u"18,50 €"_s << true << 18.5;
        QTest::newRow("7 %") << u"7 %"_s << true << 7.0;
    }
    void wert()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QFETCH(double, wert);
        const std::optional<double> w = Zahleingabe::wert(text);
        QCOMPARE(w.has_value(), zahl);
        if (zahl)
            QCOMPARE(*w, wert);
    }

    // The VAT rate is a number, not money: no bound, but the same exponent and decimal rules.
    void zahlOhneGrenze()
    {
        // zahl keeps the decimal and exponent rules but has no upper bound, so 100000000000
        // passes. With one place allowed, 0,55 fails and the message switches to the singular.
        QCOMPARE(Zahleingabe::zahl(u"19,125"_s, 2).fehler, u"Höchstens zwei Nachkommastellen"_s);
        QCOMPARE(Zahleingabe::zahl(u"7,75"_s, 2).fehler, QString());
        QCOMPARE(Zahleingabe::zahl(u"1e1"_s, 2).fehler, u"Zahl ohne Exponent angeben"_s);
        QCOMPARE(Zahleingabe::zahl(u"100000000000"_s, 2).fehler, QString());
        QCOMPARE(Zahleingabe::zahl(u"0,5"_s, 1).fehler, QString());
        QCOMPARE(Zahleingabe::zahl(u"0,55"_s, 1).fehler, u"Höchstens eine Nachkommastelle"_s);
    }

    void ganz_data()
    {
        // Columns: the text, the bound, the unit named in the message, whether a value comes back,
        // that value, and the expected message.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("hoechstens");
        QTest::addColumn<QString>("einheit");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<qint64>("wert");
        QTest::addColumn<QString>("fehler");
        constexpr qint64 intMax = std::numeric_limits<int>::max();
        constexpr qint64 groesste = std::numeric_limits<qint64>::max();
        QTest::newRow("30 Tage") << u" 30 "_s << qint64(999) << u"Tage"_s << true << qint64(30) << QString();
        QTest::newRow("999 Tage") << u"999"_s << qint64(999) << u"Tage"_s << true << qint64(999) << QString();
        // The bound is inclusive and applies to both signs. 999 passes, while 1000 and -1000 come
        // back as values with a message naming the bound and the unit.
        QTest::newRow("1000 Tage") << u"1000"_s << qint64(999) << u"Tage"_s << true << qint64(1000)
                                   << u"Höchstens 999 Tage"_s;
        // The payment term that was stored as 0 and shown as "Standard".
        QTest::newRow("99999999999 Tage") << u"99999999999"_s << qint64(999) << u"Tage"_s << true
                                          << qint64(99999999999) << u"Höchstens 999 Tage"_s;
        QTest::newRow("negativ") << u"-5"_s << qint64(999) << u"Tage"_s << true << qint64(-5) << QString();
        QTest::newRow("weit negativ") << u"-1000"_s << qint64(999) << u"Tage"_s << true << qint64(-1000)
                                      << u"Mindestens -999 Tage"_s;
        // A leading plus is accepted, and a value equal to the bound passes. With no unit the
        // message ends at the number, which is grouped with points as in 2.147.483.647.
        QTest::newRow("größter Bestand") << u"+2147483647"_s << intMax << QString() << true << intMax << QString();
        // The total the part form refused as if it were no whole number.
        QTest::newRow("2147483648") << u"2147483648"_s << intMax << QString() << true << intMax + 1
                                    << u"Höchstens 2.147.483.647"_s;
        // Digits past the qint64 range are clamped to its largest or smallest value instead of
        // failing. The out-of-bound message therefore still appears, and the lower message keeps
        // the mirrored bound -2.147.483.647.
        QTest::newRow("über 64 Bit") << u"99999999999999999999999"_s << intMax << QString() << true << groesste
                                     << u"Höchstens 2.147.483.647"_s;
        QTest::newRow("über 64 Bit negativ") << u"-99999999999999999999999"_s << intMax << QString() << true
                                             << std::numeric_limits<qint64>::min() << u"Mindestens -2.147.483.647"_s;
        QTest::newRow("Tausenderpunkt") << u"1.500"_s << intMax << QString() << true << qint64(1500) << QString();
        // A number, but none a whole-number field can keep: said so, not taken for no number at all.
        const QString ganzeZahl = u"Ganze Zahl angeben"_s;
        // Text that reads as a number but not a whole one gets no value and one shared message. So
        // does text that reads as no number at all. A thousands point before a group of three is
        // still accepted, as 1.500 above shows.
        QTest::newRow("Punkt ohne Dreiergruppe") << u"1.50"_s << intMax << QString() << false << qint64(0) << ganzeZahl;
        QTest::newRow("1.5") << u"1.5"_s << qint64(999) << u"Tage"_s << false << qint64(0) << ganzeZahl;
        QTest::newRow("1,500.00") << u"1,500.00"_s << intMax << QString() << false << qint64(0) << ganzeZahl;
        QTest::newRow("Dezimalzahl") << u"2,5"_s << intMax << QString() << false << qint64(0) << ganzeZahl;
        QTest::newRow("Exponent") << u"1e3"_s << intMax << QString() << false << qint64(0) << ganzeZahl;
        QTest::newRow("Buchstaben") << u"dreißig"_s << intMax << QString() << false << qint64(0) << ganzeZahl;
        // The field's own unit after the number is stripped, but a decimal before it is still
        // refused.
        QTest::newRow("mit Einheit") << u"30 Tage"_s << qint64(999) << u"Tage"_s << true << qint64(30) << QString();
        QTest::newRow("2,5 Tage") << u"2,5 Tage"_s << qint64(999) << u"Tage"_s << false << qint64(0) << ganzeZahl;
        // Empty text gives neither a value nor a message, as in betrag.
        QTest::newRow("leer") << u""_s << intMax << QString() << false << qint64(0) << QString();
    }
    void ganz()
    {
        QFETCH(QString, text);
        QFETCH(qint64, hoechstens);
        QFETCH(QString, einheit);
        QFETCH(bool, zahl);
        QFETCH(qint64, wert);
        QFETCH(QString, fehler);
        const Zahleingabe::Ganz g = Zahleingabe::ganz(text, hoechstens, einheit);
        QCOMPARE(g.wert.has_value(), zahl);
        if (zahl)
            QCOMPARE(*g.wert, wert);
        QCOMPARE(g.fehler, fehler);
    }
};

KORVI_TEST_OHNE_APP(TestZahleingabe)
#include "tst_zahleingabe.moc"
