/*
 * Checks SyncAntwort, which takes an HTTP answer in pieces through nimm(), is told of the end of
 * the connection by ende(), and reports stand(), status(), text(), zwischenAntworten() and
 * fehler(). lesen runs each row of the table twice, once as one block and once byte by byte, so no
 * result may depend on how the network splits the bytes. The error rows cover sizes that are too
 * large, answers that break off, and heads or encodings it refuses. offenBisZurAntwort checks that
 * the state stays Offen across a head cut in mid-name and turns Fertig as soon as the announced
 * body is in.
 */
#include "SyncAntwort.h"
#include "SyncTesthilfe.h"
#include "TestLauf.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestAntwort : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data()
    {
        // bisZumEnde: ende() is called after the bytes; zwischen: the expected count of interim
        // answers; an empty fehler means the row must end in Fertig.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("bisZumEnde");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("zwischen");
        QTest::addColumn<QString>("fehler");

        // The expected error texts come from SyncAntwort itself, so the rows do not repeat its
        // wording.
        const QString zuGross = SyncAntwort::zuGross();
        const QString unlesbar = SyncAntwort::unlesbar();
        const QByteArray info = "korvi|pc|12|2.34.0";
        QTest::newRow("Länge") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK") << false << 200
                               << QByteArray("OK") << 0 << QString();
        // Lines ending in a bare LF, and HTTP/1.0, must still be read.
        QTest::newRow("nur LF") << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\n\nOK") << false << 200
                                << QByteArray("OK") << 0 << QString();
        // Two 100 heads before the final 403: both are counted, and status and text are those of
        // the final answer.
        QTest::newRow("Zwischenantworten")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n"
                          "HTTP/1.1 403 Forbidden\r\nContent-Length: 10\r\n\r\nPIN falsch")
            << false << 403 << QByteArray("PIN falsch") << 2 << QString();
        // A chunk extension ";x=y" and a trailer line after the last chunk must both be skipped,
        // leaving "OK".
        QTest::newRow("stückweise") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                  "1;x=y\r\nO\r\n1\r\nK\r\n0\r\nX-Nach: 1\r\n\r\n")
                                    << false << 200 << QByteArray("OK") << 0 << QString();
        // Neither a length nor chunks: the body runs to the end of the connection, so only ende()
        // makes it Fertig.
        QTest::newRow("bis zum Ende") << QByteArray("HTTP/1.1 200 OK\r\n\r\nOK") << true << 200 << QByteArray("OK")
                                      << 0 << QString();
        QTest::newRow("gzip") << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n")
                                     + SyncTesthilfe::gzip(info)
                              << true << 200 << info << 0 << QString();

        // 1610612736 bytes is 1.5 × 1073741824, 1.5 GiB; it must be refused from the head alone,
        // though only 2 bytes follow.
        QTest::newRow("zu lang angekündigt") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1610612736\r\n\r\nxx")
                                             << false << 0 << QByteArray() << 0 << zuGross;
        // No ende() comes, so the error must be raised while the 9000 bytes arrive.
        QTest::newRow("zu lang bis zum Ende") << QByteArray("HTTP/1.1 200 OK\r\n\r\n") + QByteArray(9000, 'x') << false
                                              << 0 << QByteArray() << 0 << zuGross;
        // Three chunks of 0x1000 = 4096 bytes each, 12288 in all, and no last chunk.
        QTest::newRow("zu lang in Stücken")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                   + QByteArray("1000\r\n" + QByteArray(4096, 'x') + "\r\n").repeated(3)
            << false << 0 << QByteArray() << 0 << zuGross;
        // 2000 lines of 8 bytes make 16000 bytes of head with no blank line to end it.
        QTest::newRow("Kopf zu lang") << QByteArray("HTTP/1.1 200 OK\r\n") + QByteArray("X-A: b\r\n").repeated(2000)
                                      << false << 0 << QByteArray() << 0 << zuGross;
        // Small packed, large unpacked.
        QTest::newRow("gzip-Bombe") << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n")
                                           + SyncTesthilfe::gzip(QByteArray(4 * 1024 * 1024, '\0'))
                                    << false << 0 << QByteArray() << 0 << zuGross;

        // Length 10 announced, 2 bytes sent, then the end of the connection.
        QTest::newRow("abgebrochen") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nOK") << true << 0
                                     << QByteArray() << 0 << SyncAntwort::abgebrochen();
        QTest::newRow("kein HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << false << 0 << QByteArray() << 0
                                   << unlesbar;
        // Two Content-Length lines that disagree.
        QTest::newRow("zwei Längen")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nOK")
                                     << false << 0 << QByteArray() << 0 << unlesbar;
        // 101 is neither taken as an interim answer nor as a final one.
        QTest::newRow("Protokollwechsel") << QByteArray("HTTP/1.1 101 Switching Protocols\r\n\r\n") << false << 0
                                          << QByteArray() << 0 << unlesbar;
        // gzip announced, but the body is not gzip.
        QTest::newRow("kein gzip") << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\nOK") << true << 0
                                   << QByteArray() << 0 << unlesbar;
        QTest::newRow("unbekannte Packung") << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: br\r\n\r\nOK") << true
                                            << 0 << QByteArray() << 0 << unlesbar;
    }

    // Whole and byte by byte, as the network may hand the answer over.
    void lesen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, bisZumEnde);
        QFETCH(int, status);
        QFETCH(QByteArray, text);
        QFETCH(int, zwischen);
        QFETCH(QString, fehler);
        // A fresh SyncAntwort for each round, so the byte-by-byte run starts from nothing.
        for (const bool einzeln : {false, true}) {
            SyncAntwort a;
            if (einzeln)
                for (const char c : std::as_const(bytes))
                    a.nimm(QByteArrayView(&c, 1));
            else
                a.nimm(bytes);
            if (bisZumEnde)
                a.ende();
            if (fehler.isEmpty()) {
                QCOMPARE(a.stand(), SyncAntwort::Stand::Fertig);
                QCOMPARE(a.status(), status);
                QCOMPARE(a.text(), text);
                QCOMPARE(a.zwischenAntworten(), zwischen);
            } else {
                QCOMPARE(a.stand(), SyncAntwort::Stand::Fehler);
                QCOMPARE(a.fehler(), fehler);
                QVERIFY(a.text().isEmpty());
            }
        }
    }

    void offenBisZurAntwort()
    {
        SyncAntwort a;
        // The head breaks off in mid-name; the 100 before it is already counted.
        QCOMPARE(a.nimm("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Len"), SyncAntwort::Stand::Offen);
        QCOMPARE(a.zwischenAntworten(), 1);
        QCOMPARE(a.nimm("gth: 2\r\n\r\nO"), SyncAntwort::Stand::Offen);
        // "K" completes the 2 announced bytes; "danach" after them is not part of the text.
        QCOMPARE(a.nimm("Kdanach"), SyncAntwort::Stand::Fertig);
        QCOMPARE(a.text(), QByteArray("OK"));
    }
};

KORVI_TEST_OHNE_APP(TestAntwort)
#include "tst_antwort.moc"
