/*
 * Checks the postcode-to-town lookup ortZuPlz and the PlzOrtFelder pair of fields. A five-digit
 * known postcode, with surrounding spaces trimmed, gives its town; anything else gives an empty
 * optional. Typing a known postcode fills the town field only while its text is empty or came from
 * the lookup. Text the user typed or that was set beforehand stays.
 */
#include "PlzOrtFelder.h"
#include "TestLauf.h"
#include "TextFeld.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestPlzOrt : public QObject
{
    Q_OBJECT

private slots:
    void nachschlagen_data();
    void nachschlagen();
    void tabelleHatGrossstaedte();
    void tippenFuelltOrt();
    void eigenerOrtBleibt();
    void gespeicherterOrtBleibt();
    void feldEigenschaften();
};

void TestPlzOrt::nachschlagen_data()
{
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("ort");
    QTest::newRow("bekannt") << u"79098"_s << u"Freiburg im Breisgau"_s;
    QTest::newRow("führende null") << u"01067"_s << u"Dresden"_s;
    QTest::newRow("leerzeichen") << u" 10115 "_s << u"Berlin"_s;
    // Wrong length, a letter O in place of a zero, an unknown code and an empty string all give no
    // town; value_or turns that into an empty QString for the comparison.
    QTest::newRow("vier ziffern") << u"1011"_s << QString();
    QTest::newRow("sechs ziffern") << u"101150"_s << QString();
    QTest::newRow("buchstaben") << u"1O115"_s << QString();
    QTest::newRow("unbekannt") << u"00000"_s << QString();
    QTest::newRow("leer") << QString() << QString();
}

void TestPlzOrt::nachschlagen()
{
    QFETCH(QString, plz);
    QFETCH(QString, ort);
    QCOMPARE(ortZuPlz(plz).value_or(QString()), ort);
}

void TestPlzOrt::tabelleHatGrossstaedte()
{
    const QList<std::pair<QString, QString>> staedte{
        {u"20095"_s, u"Hamburg"_s}, {u"80331"_s, u"München"_s}, {u"50667"_s, u"Köln"_s},
        {u"60311"_s, u"Frankfurt am Main"_s}, {u"70173"_s, u"Stuttgart"_s}, {u"04109"_s, u"Leipzig"_s},
    };
    for (const auto &[plz, ort] : staedte)
        QCOMPARE(ortZuPlz(plz).value_or(QString()), ort);
}

void TestPlzOrt::tippenFuelltOrt()
{
    PlzOrtFelder felder;
    felder.show();
    // Four digits leave the town empty; the fifth completes 79098 and triggers the fill.
    QTest::keyClicks(felder.plz(), u"7909"_s);
    QCOMPARE(felder.ort()->text(), QString());
    QTest::keyClicks(felder.plz(), u"8"_s);
    QCOMPARE(felder.ort()->text(), u"Freiburg im Breisgau"_s);
    // Another known postcode replaces what the lookup put there.
    felder.plz()->selectAll();
    // Without the selectAll the new digits would be appended, and the five-character limit would
    // drop them.
    QTest::keyClicks(felder.plz(), u"10115"_s);
    QCOMPARE(felder.ort()->text(), u"Berlin"_s);
    // An unknown postcode leaves it.
    felder.plz()->selectAll();
    QTest::keyClicks(felder.plz(), u"00000"_s);
    QCOMPARE(felder.ort()->text(), u"Berlin"_s);
}

void TestPlzOrt::eigenerOrtBleibt()
{
    PlzOrtFelder felder;
    felder.show();
    QTest::keyClicks(felder.plz(), u"79098"_s);
    // Backspace and "u" restore the same text the lookup gave, yet it now counts as typed by the
    // user, so 10115 does not replace it.
    QTest::keyClick(felder.ort(), Qt::Key_Backspace);
    QTest::keyClicks(felder.ort(), u"u"_s);
    felder.plz()->selectAll();
    QTest::keyClicks(felder.plz(), u"10115"_s);
    QCOMPARE(felder.ort()->text(), u"Freiburg im Breisgau"_s);
    // Emptied by the user: the next known postcode fills it again.
    felder.ort()->selectAll();
    QTest::keyClick(felder.ort(), Qt::Key_Delete);
    felder.plz()->selectAll();
    QTest::keyClicks(felder.plz(), u"01067"_s);
    QCOMPARE(felder.ort()->text(), u"Dresden"_s);
}

void TestPlzOrt::gespeicherterOrtBleibt()
{
    PlzOrtFelder felder;
    // Setting both fields before show stands for loaded data; the later 79098 does not overwrite
    // the stored town.
    felder.plz()->setText(u"79100"_s);
    felder.ort()->setText(u"Gundelfingen"_s);
    felder.show();
    felder.plz()->selectAll();
    QTest::keyClicks(felder.plz(), u"79098"_s);
    QCOMPARE(felder.ort()->text(), u"Gundelfingen"_s);
}

void TestPlzOrt::feldEigenschaften()
{
    PlzOrtFelder felder;
    QCOMPARE(felder.plz()->maxLength(), 5);
    QCOMPARE(felder.plzFeld()->width(), 110);
    QCOMPARE(felder.plz()->accessibleName(), u"PLZ"_s);
    QCOMPARE(felder.ort()->accessibleName(), u"Ort"_s);
}

KORVI_TEST(TestPlzOrt)
#include "tst_plzort.moc"
