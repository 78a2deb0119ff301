/*
 * Tests the GUI-free helpers: istNeuer against the installed 2.34.0, how _teile splits a version
 * into numbers, and the progress text fortschrittsText builds from received bytes and total
 * length.
 */
#include "TestLauf.h"
#include "UpdateFortschritt.h"
#include "VersionsVergleich.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    void istNeuer_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("neuer");
        QTest::newRow("2.34.1") << u"2.34.1"_s << true;
        QTest::newRow("2.35") << u"2.35"_s << true;
        QTest::newRow("3") << u"3"_s << true;
        // 10 is greater than 2 as a number, although "10" sorts before "2" as text.
        QTest::newRow("10.0.0 (numbers, not text)") << u"10.0.0"_s << true;
        QTest::newRow("blanks around pieces") << u" 2 . 34 . 1 "_s << true;
        QTest::newRow("2.34.0") << u"2.34.0"_s << false;
        // Only the first three pieces are compared.
        QTest::newRow("fourth piece ignored") << u"2.34.0.9"_s << false;
        QTest::newRow("2.33.99") << u"2.33.99"_s << false;
        // "0-beta" is not a number and counts as 0, so this equals the installed 2.34.0.
        QTest::newRow("beta counts as 0") << u"2.34.0-beta"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("2.34 equals 2.34.0") << u"2.34"_s << false;
        QTest::newRow("1.99.99") << u"1.99.99"_s << false;
    }

    void istNeuer()
    {
        QFETCH(QString, version);
        QFETCH(bool, neuer);
        QCOMPARE(::istNeuer(version), neuer);
    }

    void teile()
    {
        // A piece that is not a number becomes 0, and its place is kept.
        QCOMPARE(Update::_teile(u"2.x.10"_s), (QList<qint64>{2, 0, 10}));
        QCOMPARE(Update::_teile(QString()), (QList<qint64>{0}));
    }

    void fortschritt_data()
    {
        QTest::addColumn<qint64>("empfangen");
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<QString>("text");
        // 1/8 is 12.5 %, shown as 13.
        QTest::newRow("half rounds up") << qint64(1) << qint64(8) << u"Herunterladen … 13 %"_s;
        QTest::newRow("below half rounds down") << qint64(1) << qint64(3) << u"Herunterladen … 33 %"_s;
        // 5/1000 is 0.5 %, which rounds up to 1.
        QTest::newRow("exactly half of a percent") << qint64(5) << qint64(1000) << u"Herunterladen … 1 %"_s;
        QTest::newRow("all") << qint64(700) << qint64(700) << u"Herunterladen … 100 %"_s;
        // Both counts exceed the 32-bit int range; 3e9/4e9 gives 75.
        QTest::newRow("large archive") << qint64(3'000'000'000) << qint64(4'000'000'000) << u"Herunterladen … 75 %"_s;
        // 13,107,200 / 1,048,576 = 12.5, so one MB here is 2^20 bytes.
        QTest::newRow("no length: 12.5 MB") << qint64(13'107'200) << qint64(-1) << u"Herunterladen … 12.5 MB"_s;
        // A zero length falls back to megabytes, so no percentage is taken from a zero total.
        QTest::newRow("zero length counts as none") << qint64(0) << qint64(0) << u"Herunterladen … 0.0 MB"_s;
        // 1,100,000 / 1,048,576 ≈ 1.05, shown with one decimal as 1.0.
        QTest::newRow("one decimal") << qint64(1'100'000) << qint64(-1) << u"Herunterladen … 1.0 MB"_s;
    }

    void fortschritt()
    {
        QFETCH(qint64, empfangen);
        QFETCH(qint64, laenge);
        QFETCH(QString, text);
        QCOMPARE(Update::fortschrittsText(empfangen, laenge), text);
    }
};

KORVI_TEST_OHNE_GUI(TestVersion)
#include "tst_version.moc"
