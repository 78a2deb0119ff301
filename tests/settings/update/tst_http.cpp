/*
 * Tests the time limits of HttpAbruf against local servers. The connect limit is given as the
 * second argument of get; it fires without a TLS answer but not once the connection stands. The
 * stall limit, set with setzeStillstand, fires when received data stops flowing. folge collects
 * the daten, fertig and fehlgeschlagen signals into an Ergebnis. Each test declares Ergebnis
 * before the parent QObject, so the request, the parent's child, is deleted first and its lambdas
 * never touch a destroyed Ergebnis.
 */
#include "HttpAbruf.h"
#include "TestLauf.h"
#include "TestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

// The request layer's time-outs, at test speed.
class TestHttp : public QObject
{
    Q_OBJECT

    struct Ergebnis
    {
        QByteArray koerper;
        QString fehler;
        bool fertig = false;
    };

    static void folge(HttpAbruf *abruf, Ergebnis &e)
    {
        // Data may come in several chunks, so they are appended.
        connect(abruf, &HttpAbruf::daten, abruf, [&e](const QByteArray &s) { e.koerper += s; });
        connect(abruf, &HttpAbruf::fertig, abruf, [&e] { e.fertig = true; });
        connect(abruf, &HttpAbruf::fehlgeschlagen, abruf, [&e](const QString &t) { e.fehler = t; });
    }

private slots:
    void initTestCase() { TestServer::vertraueTestCa(); }

    void verbindenDauertZuLange()
    {
        // Takes the connection but never answers the TLS handshake.
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> gehalten;
        // Counts accepted TCP connections, to prove the connection itself was made and only the
        // TLS handshake ran out of time.
        connect(&stumm, &QTcpServer::newConnection, this, [&] { gehalten << stumm.nextPendingConnection(); });
        Ergebnis e;
        QObject eltern;
        folge(HttpAbruf::get(QUrl(u"https://127.0.0.1:%1/version.json"_s.arg(stumm.serverPort())), 300, &eltern), e);
        // The message gives whole seconds, so a 300 ms limit shows as 0.
        QTRY_COMPARE(e.fehler, u"Server nicht erreichbar (keine Verbindung nach 0 Sekunden)"_s);
        QVERIFY(!e.fertig);
        QCOMPARE(gehalten.size(), 1);
    }

    void langsamIstKeinVerbindungsfehler()
    {
        TestServer server;
        TestAntwort spaet{200, "spaet"_ba};
        spaet.verzoegerungMs = 800;
        server.antworte("/spaet", spaet);
        Ergebnis e;
        QObject eltern;
        // Connected at once, answered long after the connect time-out.
        folge(HttpAbruf::get(QUrl(server.basis() + u"/spaet"_s), 300, &eltern), e);
        QTRY_VERIFY(e.fertig);
        QCOMPARE(e.koerper, "spaet"_ba);
        QCOMPARE(e.fehler, QString());
    }

    void stillstand()
    {
        TestServer server;
        TestAntwort haengt{200, QByteArray(1000, 'x'), "application/zip"};
        // stockt makes the server send part of the body and then go silent; here 500 of the 1000
        // bytes.
        haengt.stockt = true;
        server.antworte("/u.zip", haengt);
        Ergebnis e;
        QObject eltern;
        HttpAbruf *abruf = HttpAbruf::get(QUrl(server.basis() + u"/u.zip"_s), 5000, &eltern);
        abruf->setzeStillstand(400);
        folge(abruf, e);
        QTRY_COMPARE(e.fehler, u"Der Server sendet nichts mehr (seit 0 Sekunden)"_s);
        // The bytes that arrived before the stall were delivered, and fertig never fires after the
        // error.
        QCOMPARE(e.koerper.size(), 500);
        QVERIFY(!e.fertig);
    }
};

KORVI_TEST_OHNE_GUI(TestHttp)
#include "tst_http.moc"
