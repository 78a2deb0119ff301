/*
 * Checks the pure functions of SyncProtokoll without any network. It covers the discovery datagram
 * and its reply with the device name, the cleaning of names and error texts for display, the info
 * text with the data version read back from it, number parsing for a schema header, the
 * version-mismatch message, the address list shown to the user, and PIN creation and comparison.
 * Most cases are table driven: a _data slot fills rows and the slot of the same name checks one
 * row at a time.
 */
#include "SyncProtokoll.h"
#include "TestLauf.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace SyncProtokoll;

class TestProtokoll : public QObject
{
    Q_OBJECT

private slots:
    // A request counts only on an exact byte match: one byte more, a line end, lower case, one
    // byte less and empty input all fail.
    void suchAnfrage_data()
    {
        QTest::addColumn<QByteArray>("datagramm");
        QTest::addColumn<bool>("anfrage");
        QTest::newRow("genau") << QByteArray("KORVI_SUCHE_V1") << true;
        QTest::newRow("ein Byte mehr") << QByteArray("KORVI_SUCHE_V1x") << false;
        QTest::newRow("mit Zeilenende") << QByteArray("KORVI_SUCHE_V1\n") << false;
        QTest::newRow("klein") << QByteArray("korvi_suche_v1") << false;
        QTest::newRow("gekürzt") << QByteArray("KORVI_SUCHE_V") << false;
        QTest::newRow("leer") << QByteArray() << false;
    }

    void suchAnfrage()
    {
        QFETCH(QByteArray, datagramm);
        QFETCH(bool, anfrage);
        QCOMPARE(istSuchAnfrage(datagramm), anfrage);
        // "KORVI_SUCHE_V1" has 14 characters, so the request carries no terminating byte.
        QCOMPARE(SyncProtokoll::suchAnfrage().size(), 14);
    }

    void suchAntwortEinByteJeZeichen()
    {
        // Latin-1 letters keep their byte; a character beyond keeps its low eight bits.
        QCOMPARE(suchAntwort(u"Büro-PC"_s), QByteArray("KORVI_HIER_V1|B\xfcro-PC"));
        // Ǝ is U+018E, so only its low byte 0x8E goes out.
        QCOMPARE(suchAntwort(u"Ǝ"_s), QByteArray("KORVI_HIER_V1|\x8e"));
        // The reply reads back as Latin-1. An empty name gives an empty string, not "no answer".
        // Another version tag, or a request instead of a reply, gives nullopt.
        QCOMPARE(leseSuchAntwort(QByteArray("KORVI_HIER_V1|B\xfcro-PC")), std::optional<QString>(u"Büro-PC"_s));
        QCOMPARE(leseSuchAntwort(QByteArray("KORVI_HIER_V1|")), std::optional<QString>(QString()));
        QCOMPARE(leseSuchAntwort(QByteArray("KORVI_HIER_V2|PC")), std::nullopt);
        QCOMPARE(leseSuchAntwort(QByteArray("KORVI_SUCHE_V1")), std::nullopt);
        // Control characters of the name are not shown.
        QCOMPARE(leseSuchAntwort(QByteArray("KORVI_HIER_V1|B\x1b\x9b\xfcro\r\nPC\x00")), std::optional<QString>(u"Büro  PC"_s));
    }

    // Bidi overrides and isolates, direction marks, zero-width characters and BOM are dropped. The
    // C0 and C1 controls and DEL vanish too, while a tab and the line separator U+2028 each become
    // one space. Right-to-left letters stay, since only invisible formatting is removed.
    void lesbar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("gewöhnlich") << u"Büro-PC · Halle 2"_s << u"Büro-PC · Halle 2"_s;
        QTest::newRow("Richtungswechsel") << u"abc\u202Efdp.exe\u202C"_s << u"abcfdp.exe"_s;
        QTest::newRow("Isolate und Marken") << u"\u2066x\u2067y\u2068z\u2069\u200E\u200F\u061C"_s << u"xyz"_s;
        QTest::newRow("unsichtbare") << u"a\u200Bb\u2060c\uFEFFd"_s << u"abcd"_s;
        QTest::newRow("Steuerzeichen") << u"a\x01\x7f\u0085b\tc\u2028d"_s << u"ab c d"_s;
        QTest::newRow("arabisch bleibt") << u"مرحبا"_s << u"مرحبا"_s;
    }

    void lesbar()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QCOMPARE(SyncProtokoll::lesbar(text), gezeigt);
    }

    // The info text joins "korvi", the given name, data version 12 and a dotted version with "|".
    void info() { QCOMPARE(infoText(u"werkstatt"_s), u"korvi|werkstatt|12|2.34.0"_s); }

    // Only the third field counts and it must be a whole decimal number that fits. A fourth field
    // may be missing. Fewer fields, words, fractions and overflow all show as "<2.22".
    void datenVersion_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("version");
        QTest::newRow("eigene") << infoText(u"pc"_s) << u"12"_s;
        QTest::newRow("ältere") << u"korvi|pc|11|2.30.0"_s << u"11"_s;
        QTest::newRow("zwei Felder") << u"korvi|pc"_s << u"<2.22"_s;
        QTest::newRow("leer") << QString() << u"<2.22"_s;
        QTest::newRow("keine Zahl") << u"korvi|pc|zwölf|2.34.0"_s << u"<2.22"_s;
        QTest::newRow("Bruch") << u"korvi|pc|12.0|2.34.0"_s << u"<2.22"_s;
        QTest::newRow("nur drei Felder") << u"korvi|pc|12"_s << u"12"_s;
        // Twenty nines exceed the largest qint64, which has 19 digits, so no version is read.
        QTest::newRow("zu groß") << u"korvi|pc|99999999999999999999|x"_s << u"<2.22"_s;
    }

    void datenVersion()
    {
        QFETCH(QString, info);
        QFETCH(QString, version);
        QCOMPARE(versionText(leseDatenVersion(info)), version);
    }

    // Surrounding blanks and a sign are allowed. "011" gives 11, not the octal 9. A lone sign, hex
    // and trailing text give no number.
    void schemaKopf_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<std::optional<qint64>>("zahl");
        QTest::newRow("12") << u"12"_s << std::optional<qint64>(12);
        QTest::newRow("Blanks") << u" 12 "_s << std::optional<qint64>(12);
        QTest::newRow("Vorzeichen") << u"+12"_s << std::optional<qint64>(12);
        QTest::newRow("negativ") << u"-3"_s << std::optional<qint64>(-3);
        QTest::newRow("führende Null") << u"011"_s << std::optional<qint64>(11);
        QTest::newRow("leer") << QString() << std::optional<qint64>();
        QTest::newRow("nur Vorzeichen") << u"-"_s << std::optional<qint64>();
        QTest::newRow("hex") << u"0xC"_s << std::optional<qint64>();
        QTest::newRow("Text danach") << u"12a"_s << std::optional<qint64>();
    }

    void schemaKopf()
    {
        QFETCH(QString, kopf);
        QFETCH(std::optional<qint64>, zahl);
        QCOMPARE(leseZahl(kopf), zahl);
    }

    // The mismatch message names this device's v12 and the other side's version, or "<2.22" when
    // it is unknown.
    void versionsUnterschiedText()
    {
        QCOMPARE(versionsUnterschied(std::nullopt),
                 u"Versions-Unterschied: Dieses Gerät nutzt Datenbestand v12, die Gegenseite v<2.22. Bitte zuerst "
                 u"BEIDE Geräte auf die neueste App-Version aktualisieren."_s);
        QVERIFY(versionsUnterschied(11).contains(u"die Gegenseite v11."_s));
    }

    void adressen()
    {
        const QList<QHostAddress> alle{
            QHostAddress(u"127.0.0.1"_s),   QHostAddress(u"192.168.178.30"_s), QHostAddress(u"::1"_s),
            QHostAddress(u"fe80::1"_s),     QHostAddress(u"169.254.10.2"_s),   QHostAddress(u"fd00::2"_s),
            QHostAddress(u"10.0.0.7"_s),
        };
        QCOMPARE(adressenText(alle), u"192.168.178.30  ·  fd00::2  ·  10.0.0.7"_s);
        QCOMPARE(adressenText({QHostAddress(u"127.0.0.1"_s)}), QString());
    }

    // 2000 draws give each PIN many chances to break the rule. A leading zero such as "0123" would
    // fail here, since toInt gives 123.
    void pin()
    {
        for (int i = 0; i < 2000; ++i) {
            const QString p = neuePin();
            QCOMPARE(p.size(), 4);
            const int zahl = p.toInt();
            QVERIFY2(zahl >= 1000 && zahl <= 9999, qPrintable(p));
        }
    }

    // The comparison is exact on bytes: a changed digit, a different length, an empty input or a
    // trailing blank all differ from "4711".
    void pinVergleich_data()
    {
        QTest::addColumn<QByteArray>("gesendet");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("gleich") << QByteArray("4711") << true;
        QTest::newRow("letzte Ziffer") << QByteArray("4712") << false;
        QTest::newRow("kürzer") << QByteArray("471") << false;
        QTest::newRow("länger") << QByteArray("47110") << false;
        QTest::newRow("leer") << QByteArray() << false;
        QTest::newRow("Blank") << QByteArray("4711 ") << false;
    }

    void pinVergleich()
    {
        QFETCH(QByteArray, gesendet);
        QFETCH(bool, gleich);
        QCOMPARE(pinGleich(gesendet, u"4711"_s), gleich);
        // A receiver that has no PIN matches nothing.
        QVERIFY(!pinGleich(gesendet, QString()));
    }
};

KORVI_TEST_OHNE_GUI(TestProtokoll)
#include "tst_protokoll.moc"
