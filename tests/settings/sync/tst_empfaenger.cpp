#include "Fehler.h"
#include "SyncEmpfaenger.h"
#include "SyncLauf.h"
#include "SyncTesthilfe.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>
#include <QUdpSocket>

#include "RohSocket.h"

#include <thread>


using namespace Qt::Literals::StringLiterals;
using namespace SyncTesthilfe;

namespace {

void neuerKunde(const QString &name)
{
    Kunde k;
    k.name = name;
    Repo::i().speichereKunde(k);
}

QByteArray zufall(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator zufall(7);
    zufall.fillRange(reinterpret_cast<quint32 *>(b.data()), n / 4);
    return b;
}

// A peer on a blocking socket of its own, from a loopback address of its choice: the test decides when the
// event loop, and with it the receiver's restore, may run.
class RohVerbindung
{
public:
    RohVerbindung(quint16 port, const char *von = "127.0.0.1")
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, von, &a.sin_addr);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        a.sin_port = htons(port);
        m_verbunden = ::connect(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    }
    ~RohVerbindung() { schliesse(); }
    RohVerbindung(const RohVerbindung &) = delete;
    RohVerbindung &operator=(const RohVerbindung &) = delete;

    bool verbunden() const { return m_verbunden; }

    // False once the receiver has dropped the connection.
    bool sende(QByteArrayView daten)
    {
        while (!daten.isEmpty()) {
            const auto n = ::send(m_fd, daten.data(), int(daten.size()), ohneSignal);
            if (n <= 0)
                return false;
            daten = daten.sliced(n);
        }
        return true;
    }

    void schliesse()
    {
        if (m_fd != keinSocket)
            schliesseRoh(m_fd);
        m_fd = keinSocket;
    }

    // What arrives until the receiver closes or `ms` have passed; the event loop turns meanwhile.
    QByteArray antwort(int ms)
    {
        QByteArray a;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            pollfd f{m_fd, POLLIN, 0};
            if (warteRoh(&f, 1, 10) <= 0)
                continue;
            char puffer[4096];
            const auto n = ::recv(m_fd, puffer, int(sizeof puffer), 0);
            if (n <= 0)
                break;
            a.append(puffer, n);
        }
        return a;
    }

    static QByteArray kopf(const QByteArray &zeile, const QList<QByteArray> &felder)
    {
        QByteArray k = zeile + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (const QByteArray &f : felder)
            k += f + "\r\n";
        return k + "\r\n";
    }

private:
    Roh m_fd = keinSocket;
    bool m_verbunden = false;
};

} // namespace

class TestEmpfaenger : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    SyncEmpfaenger *m_e = nullptr;
    // An archive of the store with the customer "Aus dem Archiv" and one photo of 1.5 MB, so that curl waits
    // for "100 Continue" before it sends it.
    QString m_archiv;

    quint16 port() const { return m_e->httpPort(); }
    Antwort frage(const QStringList &argumente) { return curl(argumente, m_u->temp()); }

private slots:
    void init()
    {
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        freieNetze();
        neuerKunde(u"Aus dem Archiv"_s);
        schreibe(m_u->bilder() + u"/foto_1.jpg"_s, zufall(1500 * 1024));
        m_archiv = m_u->temp() + u"/archiv.zip"_s;
        QFile::rename(Repo::i().erstelleBackup(), m_archiv);
        // What the receiver holds before: other data that an archive replaces.
        neuerKunde(u"Nur hier"_s);
        schreibe(m_u->bilder() + u"/foto_2.jpg"_s, "zwei");
        m_e = new SyncEmpfaenger;
        m_e->starte();
        QVERIFY(m_e->aktiv());
    }

    void cleanup()
    {
        SyncLauf::setzeEinspielen({});
        delete m_e;
        delete m_u;
        m_e = nullptr;
        m_u = nullptr;
    }

    void info()
    {
        const Antwort a = frage({url(port(), u"/info"_s)});
        QCOMPARE(a.status, 200);
        QCOMPARE(a.text, (u"korvi|"_s + SyncProtokoll::hostName() + u"|12|2.34.0"_s).toUtf8());
        QVERIFY(a.koepfe.contains("Content-Type: text/plain; charset=utf-8"));
    }

    void nurIPv4()
    {
        QCOMPARE(frage({u"-g"_s, u"http://[::1]:%1/info"_s.arg(port())}).status, 0);
        QUdpSocket v6;
        QVERIFY(v6.bind(QHostAddress(QHostAddress::LocalHostIPv6), 0));
        v6.writeDatagram("KORVI_SUCHE_V1", QHostAddress(QHostAddress::LocalHostIPv6), m_e->suchPort());
        QTest::qWait(300);
        QVERIFY(!v6.hasPendingDatagrams());
    }

    void sucheWirdNurAufDieGenaueAnfrageBeantwortet()
    {
        QUdpSocket s;
        QVERIFY(s.bind(QHostAddress::LocalHost, 0));
        const QHostAddress ziel(QHostAddress::LocalHost);
        for (const QByteArray &falsch : {QByteArray("KORVI_SUCHE_V1x"), QByteArray("korvi_suche_v1"),
                                         QByteArray("KORVI_SUCHE_V"), QByteArray("KORVI_HIER_V1|x")})
            s.writeDatagram(falsch, ziel, m_e->suchPort());
        s.writeDatagram("KORVI_SUCHE_V1", ziel, m_e->suchPort());
        QTRY_VERIFY(s.hasPendingDatagrams());
        const QNetworkDatagram antwort = s.receiveDatagram();
        QCOMPARE(antwort.data(), SyncProtokoll::suchAntwort(SyncProtokoll::hostName()));
        QVERIFY(antwort.data().startsWith("KORVI_HIER_V1|"));
        QTest::qWait(300);
        QVERIFY(!s.hasPendingDatagrams());
    }

    void abgelehnt_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<bool>("ohneExpect");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        const QString richtig = u"richtig"_s;
        const QString pinFalsch = u"PIN falsch"_s;
        QTest::newRow("falsche PIN") << u"0000"_s << u"12"_s << false << 403 << pinFalsch;
        QTest::newRow("falsche PIN, Körper ganz gesendet") << u"0000"_s << u"12"_s << true << 403 << pinFalsch;
        QTest::newRow("keine PIN") << QString() << u"12"_s << false << 403 << pinFalsch;
        QTest::newRow("falsche PIN und Version") << u"0000"_s << u"11"_s << true << 403 << pinFalsch;
        QTest::newRow("ohne Version") << richtig << QString() << false << 412
                                      << SyncProtokoll::versionsUnterschied(std::nullopt);
        QTest::newRow("Version 11") << richtig << u"11"_s << true << 412 << SyncProtokoll::versionsUnterschied(11);
        QTest::newRow("Version keine Zahl") << richtig << u"zwölf"_s << false << 412
                                            << SyncProtokoll::versionsUnterschied(std::nullopt);
    }

    void abgelehnt()
    {
        QFETCH(QString, pin);
        QFETCH(QString, schema);
        QFETCH(bool, ohneExpect);
        QFETCH(int, status);
        QFETCH(QString, text);
        if (pin == u"richtig"_s)
            pin = m_e->pin();
        const auto vorher = stand(m_u->dokumente());
        QStringList argumente = sync(port(), pin, m_archiv, schema);
        if (ohneExpect)
            argumente = QStringList{u"-H"_s, u"Expect:"_s} + argumente;
        const Antwort a = frage(argumente);
        QCOMPARE(a.status, status);
        QCOMPARE(QString::fromUtf8(a.text), text);
        QCOMPARE(stand(m_u->dokumente()), vorher);
        QCOMPARE(kunden().size(), 2);
        QVERIFY(!m_e->status());
        // The answer came before the body where curl waited for permission to send it.
        QCOMPARE(a.koepfe.contains("100 Continue"), false);
    }

    void keinArchiv()
    {
        const auto vorher = stand(m_u->dokumente());
        const QString datei = m_u->temp() + u"/kein.zip"_s;
        schreibe(datei, "das ist kein ZIP");
        const Antwort a = frage(sync(port(), m_e->pin(), datei));
        QCOMPARE(a.status, 400);
        QVERIFY2(a.text.startsWith("Keine gültige Sicherung: "), a.text.constData());
        QCOMPARE(stand(m_u->dokumente()), vorher);
        QTRY_VERIFY(m_e->status());
        QCOMPARE(*m_e->status(), u"Fehler beim Einspielen: "_s + QString::fromUtf8(a.text));
        QVERIFY(!m_e->empfaengt());
        // The body was held in a file of its own, gone now.
        QCOMPARE(QDir(m_u->temp()).entryList({u"korvi_empfang_*"_s}), QStringList());
    }

    void gueltigesArchiv_data()
    {
        QTest::addColumn<QStringList>("koepfe");
        QTest::addColumn<QString>("name");
        QTest::newRow("ohne Namen") << QStringList() << u"anderem Gerät"_s;
        QTest::newRow("mit Namen") << QStringList{u"-H"_s, u"x-sync-name: Büro-PC"_s} << u"Büro-PC"_s;
        // A name that would turn the row around, or hide part of it, is shown without those characters.
        QTest::newRow("mit Richtungszeichen")
            << QStringList{u"-H"_s, u"x-sync-name: \u202EC\u200FP-or\u2067\u00ADüB\x1b[31m"_s} << u"CP-orüB[31m"_s;
    }

    void gueltigesArchiv()
    {
        QFETCH(QStringList, koepfe);
        QFETCH(QString, name);
        QSignalSpy benachrichtigt(&Repo::i(), &Repo::geaendert);
        const Antwort a = frage(koepfe + sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(a.status, 200);
        QCOMPARE(a.text, QByteArray("OK"));
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
        QCOMPARE(QDir(m_u->bilder()).entryList(QDir::Files), QStringList{u"foto_1.jpg"_s});
        QCOMPARE(TestUmgebung::leseDatei(m_u->bilder() + u"/foto_1.jpg"_s), zufall(1500 * 1024));
        QVERIFY(benachrichtigt.count() >= 1);
        QTRY_VERIFY(m_e->status());
        QCOMPARE(*m_e->status(), u"Datenbestand von „%1“ übernommen — 10.03.2026, 09:30 Uhr"_s.arg(name));
        QCOMPARE(QDir(m_u->temp()).entryList({u"korvi_empfang_*"_s}), QStringList());
        // Receiving stays on, under the same PIN, for the next transfer.
        QVERIFY(m_e->aktiv());
        QCOMPARE(frage(sync(port(), m_e->pin(), m_archiv)).status, 200);
    }

    // The received archive is taken apart and checked while the window goes on: the page hears how far the
    // restore has got, step by step, and only then are the data swapped in.
    void einspielenNebenher()
    {
        for (int i = 0; i < 200; ++i)
            schreibe(m_u->bilder() + u"/teil_%1.jpg"_s.arg(i), zufall(64 * 1024));
        const QString archiv = m_u->temp() + u"/viele.zip"_s;
        QFile::rename(Repo::i().erstelleBackup(), archiv);
        neuerKunde(u"Danach"_s);
        QList<double> anteile;
        bool vorDemTauschAlt = true;
        connect(m_e, &SyncEmpfaenger::geaendert, this, [&] {
            if (m_e->empfaengt() && m_e->anteil()) {
                anteile << *m_e->anteil();
                vorDemTauschAlt = vorDemTauschAlt && kunden().contains(u"Danach"_s);
            }
        });
        QCOMPARE(frage(sync(port(), m_e->pin(), archiv)).status, 200);
        QVERIFY2(anteile.size() >= 3, QByteArray::number(anteile.size()).constData());
        QVERIFY(std::is_sorted(anteile.begin(), anteile.end()));
        QVERIFY(anteile.constFirst() < 0.5);
        QVERIFY(vorDemTauschAlt);
        QVERIFY(!kunden().contains(u"Danach"_s));
        QCOMPARE(QDir(m_u->bilder()).entryList(QDir::Files).size(), 202);
        QTRY_VERIFY(!m_e->empfaengt());
        QVERIFY(!m_e->anteil());
    }

    void zweiterWaehrendEinspielen()
    {
        Antwort zweiter;
        bool zeigteFortschritt = false;
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            zeigteFortschritt = m_e->empfaengt();
            // The second transfer is answered on the server's threads while this one restores.
            zweiter = curlAngehalten(sync(port(), m_e->pin(), m_archiv));
            Repo::i().importiereBackupDatei(pfad);
        });
        const Antwort erster = frage(sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(erster.status, 200);
        QCOMPARE(zweiter.status, 409);
        QCOMPARE(zweiter.text, QByteArray("Es läuft bereits eine Übertragung."));
        QVERIFY(zeigteFortschritt);
        QTRY_VERIFY(!m_e->empfaengt());
    }

    void unbekannteAnfragen_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("HEAD /info") << QStringList{u"-X"_s, u"HEAD"_s, u"/info"_s};
        QTest::newRow("GET /") << QStringList{u"/"_s};
        QTest::newRow("GET /sync") << QStringList{u"/sync"_s};
        QTest::newRow("GET /info/") << QStringList{u"/info/"_s};
        QTest::newRow("POST /info") << QStringList{u"-X"_s, u"POST"_s, u"--data-binary"_s, u"abc"_s, u"/info"_s};
        QTest::newRow("POST /sync/x") << QStringList{u"-H"_s, u"Expect:"_s, u"--data-binary"_s, u"@ARCHIV"_s, u"/sync/x"_s};
        QTest::newRow("PUT /sync") << QStringList{u"-X"_s, u"PUT"_s, u"--data-binary"_s, u"@ARCHIV"_s, u"/sync"_s};
        QTest::newRow("DELETE /sync") << QStringList{u"-X"_s, u"DELETE"_s, u"/sync"_s};
        QTest::newRow("OPTIONS /info") << QStringList{u"-X"_s, u"OPTIONS"_s, u"/info"_s};
        QTest::newRow("KORVI /info") << QStringList{u"-X"_s, u"KORVI"_s, u"/info"_s};
    }

    void unbekannteAnfragen()
    {
        QFETCH(QStringList, argumente);
        argumente.last() = url(port(), argumente.last());
        argumente.replaceInStrings(u"@ARCHIV"_s, u"@"_s + m_archiv);
        const auto vorher = stand(m_u->dokumente());
        const Antwort a = frage(argumente);
        QCOMPARE(a.status, 404);
        QCOMPARE(a.text, QByteArray());
        QVERIFY2(a.koepfe.contains("Content-Length: 0"), a.koepfe.constData());
        QCOMPARE(stand(m_u->dokumente()), vorher);
        // The server is still there.
        QCOMPARE(frage({url(port(), u"/info"_s)}).status, 200);
    }

    void zuGrossWirdNichtGelesen()
    {
        const Antwort a = frage({u"-H"_s, u"Expect:"_s, u"-H"_s, u"Content-Length: 9000000000"_s, u"-H"_s,
                                 u"x-sync-pin: "_s + m_e->pin(), u"-H"_s, u"x-sync-schema: 12"_s, u"--data-binary"_s,
                                 u"klein"_s, u"--max-time"_s, u"10"_s, url(port(), u"/sync"_s)});
        QCOMPARE(a.status, 400);
        QCOMPARE(a.text, QByteArray("Die Sicherung ist größer als 8 GiB."));
        QTRY_VERIFY(m_e->status());
        QCOMPARE(*m_e->status(), u"Fehler beim Einspielen: Die Sicherung ist größer als 8 GiB."_s);
        QCOMPARE(kunden().size(), 2);
    }

    // Peers that open connections and send half a request line, then nothing: a normal request and a real
    // transfer are answered at once, while those connections are still held open.
    void leerlaufSperrtNicht_data()
    {
        QTest::addColumn<int>("leerlauf");
        QTest::newRow("4") << 4;
        QTest::newRow("50") << 50;
    }

    void leerlaufSperrtNicht()
    {
        QFETCH(int, leerlauf);
        // Time enough that a loaded machine cannot make them go before the check.
        m_e->stoppe();
        auto netz = SyncProtokoll::netz();
        netz.kopfFristMs = 20000;
        SyncProtokoll::setzeNetz(netz);
        m_e->starte();
        std::vector<std::unique_ptr<QTcpSocket>> offen;
        for (int i = 0; i < leerlauf; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, port());
            QVERIFY(s->waitForConnected(5000));
            s->write("GET /info HTTP/1.1\r\n");
            QVERIFY(s->waitForBytesWritten(5000));
            offen.push_back(std::move(s));
        }
        QTest::qWait(200);

        const Antwort info = frage({u"--max-time"_s, u"15"_s, url(port(), u"/info"_s)});
        QCOMPARE(info.status, 200);
        QVERIFY(info.text.startsWith("korvi|"));
        const Antwort sync = frage(QStringList{u"--max-time"_s, u"15"_s} + SyncTesthilfe::sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(sync.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
        // Answered before the gate dropped a single one of them.
        QTest::qWait(50);
        for (const auto &s : offen)
            QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
    }

    // A connection whose headers are not complete within the time is closed, also one that trickles bytes.
    void unvollstaendigeKoepfeWerdenGetrennt_data()
    {
        QTest::addColumn<int>("tropfenMs");
        QTest::newRow("still") << 0;
        QTest::newRow("tröpfelnd") << 100;
    }

    void unvollstaendigeKoepfeWerdenGetrennt()
    {
        QFETCH(int, tropfenMs);
        m_e->stoppe();
        auto netz = SyncProtokoll::netz();
        netz.kopfFristMs = 500;
        SyncProtokoll::setzeNetz(netz);
        m_e->starte();
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port());
        QVERIFY(s.waitForConnected(5000));
        s.write("GET /info HTTP/1.1\r\n");
        QTimer tropfen;
        connect(&tropfen, &QTimer::timeout, &s, [&s] { s.write("X"); });
        if (tropfenMs > 0)
            tropfen.start(tropfenMs);
        QElapsedTimer uhr;
        uhr.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(uhr.elapsed() >= 400);
        QVERIFY(s.readAll().isEmpty());
        // The receiver serves on as before.
        QCOMPARE(frage({url(port(), u"/info"_s)}).status, 200);
    }

    // A body without a length would be read until the peer closes: the answer comes at once instead, while
    // the peer still holds the connection open.
    void ohneLaenge_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<bool>("pinRichtig");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("POST /sync") << QByteArray("POST /sync") << true << QByteArray("400")
                                    << QByteArray("Die Übertragung kam ohne Längenangabe.");
        QTest::newRow("POST /sync, falsche PIN") << QByteArray("POST /sync") << false << QByteArray("403")
                                                 << QByteArray("PIN falsch");
        QTest::newRow("POST anderswohin") << QByteArray("POST /hochladen") << true << QByteArray("404") << QByteArray();
        QTest::newRow("PUT /sync") << QByteArray("PUT /sync") << true << QByteArray("404") << QByteArray();
    }

    void ohneLaenge()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(bool, pinRichtig);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, text);
        const QByteArray pin = pinRichtig ? m_e->pin().toLatin1() : QByteArray("0000");
        const auto vorher = stand(m_u->dokumente());
        RohVerbindung v(port());
        QVERIFY(v.verbunden());
        QVERIFY(v.sende(RohVerbindung::kopf(zeile, {"x-sync-pin: " + pin, "x-sync-schema: 12"}) + "PK\x03\x04"));
        QElapsedTimer uhr;
        uhr.start();
        const QByteArray a = v.antwort(10000);
        QVERIFY2(a.startsWith("HTTP/1.1 " + status + ' '), a.constData());
        QVERIFY2(a.endsWith("\r\n\r\n" + text), a.constData());
        QVERIFY(uhr.elapsed() < 5000);
        QTRY_VERIFY(!m_e->empfaengt());
        QCOMPARE(stand(m_u->dokumente()), vorher);
        QCOMPARE(frage(sync(port(), m_e->pin(), m_archiv)).status, 200);
    }

    // Stopping, or the page going, while a transfer arrives: its connection is dropped, the archive that came
    // is never restored, and the sender hears of no success.
    void gestopptWaehrendDerUebertragung_data()
    {
        QTest::addColumn<bool>("seiteWeg");
        QTest::addColumn<bool>("ganz");
        QTest::newRow("ausgeschaltet, halb angekommen") << false << false;
        QTest::newRow("ausgeschaltet, ganz angekommen") << false << true;
        QTest::newRow("Seite weg, halb angekommen") << true << false;
        QTest::newRow("Seite weg, ganz angekommen") << true << true;
    }

    void gestopptWaehrendDerUebertragung()
    {
        QFETCH(bool, seiteWeg);
        QFETCH(bool, ganz);
        const QByteArray dumpVorher = dump(m_u->dokumente());
        const auto vorher = stand(m_u->dokumente());
        const QByteArray archiv = TestUmgebung::leseDatei(m_archiv);
        const qsizetype haelfte = ganz ? archiv.size() : archiv.size() / 2;
        RohVerbindung v(port());
        QVERIFY(v.verbunden());
        QVERIFY(v.sende(RohVerbindung::kopf("POST /sync", {"x-sync-pin: " + m_e->pin().toLatin1(), "x-sync-schema: 12",
                                                           "Content-Length: " + QByteArray::number(archiv.size())})
                        + archiv.first(haelfte)));
        if (ganz)
            // The whole body is in and its restore waits for the event loop, which does not turn before the stop.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        else
            QTRY_VERIFY(m_e->empfaengt());

        if (seiteWeg) {
            delete m_e;
            m_e = nullptr;
        } else {
            m_e->stoppe();
        }
        v.sende(QByteArrayView(archiv).sliced(haelfte));
        const QByteArray a = v.antwort(5000);
        QVERIFY2(!a.contains("200 OK"), a.constData());
        QTest::qWait(100);
        QCOMPARE(dump(m_u->dokumente()), dumpVorher);
        QCOMPARE(stand(m_u->dokumente()), vorher);
        QCOMPARE(kunden().size(), 2);
        if (!seiteWeg) {
            QTRY_VERIFY(!m_e->empfaengt());
            QCOMPARE(*m_e->status(), u"Fehler beim Einspielen: Der Empfang wurde ausgeschaltet; "
                                     u"nichts wurde eingespielt."_s);
        }
    }

    // A sender that gave up before its answer, e.g. after its time-out, has told its user that the transfer
    // failed: what it had sent is not restored.
    void aufgegebeneUebertragungWirdNichtEingespielt()
    {
        const auto vorher = stand(m_u->dokumente());
        const QByteArray archiv = TestUmgebung::leseDatei(m_archiv);
        RohVerbindung v(port());
        QVERIFY(v.verbunden());
        QVERIFY(v.sende(RohVerbindung::kopf("POST /sync", {"x-sync-pin: " + m_e->pin().toLatin1(), "x-sync-schema: 12",
                                                           "Content-Length: " + QByteArray::number(archiv.size())})
                        + archiv));
        v.schliesse();
        QTRY_VERIFY(m_e->status());
        QCOMPARE(*m_e->status(), u"Fehler beim Einspielen: Der Sender hat die Verbindung getrennt; nichts "
                                 u"wurde eingespielt."_s);
        QCOMPARE(stand(m_u->dokumente()), vorher);
        QCOMPARE(kunden().size(), 2);
    }

    // Peers without the PIN that send slow bodies to a path the receiver does not serve, four from each of
    // two addresses: each hears its 404 at once, and a real transfer goes through meanwhile.
    void langsameFremdeSperrenNicht()
    {
        std::vector<std::unique_ptr<RohVerbindung>> fremde;
        for (int i = 0; i < 8; ++i) {
            fremde.push_back(std::make_unique<RohVerbindung>(port(), i % 2 ? "127.0.0.2" : "127.0.0.3"));
            QVERIFY(fremde.back()->verbunden());
            QVERIFY(fremde.back()->sende(
                RohVerbindung::kopf("POST /hochladen", {"Content-Length: 1000000000"}) + "x"));
        }
        QTimer tropfen;
        connect(&tropfen, &QTimer::timeout, this, [&fremde] {
            for (const auto &f : fremde)
                f->sende("x");
        });
        tropfen.start(200);
        for (const auto &f : fremde) {
            const QByteArray a = f->antwort(3000);
            QVERIFY2(a.startsWith("HTTP/1.1 404 "), a.constData());
        }

        const Antwort a = frage(QStringList{u"--max-time"_s, u"15"_s} + sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(a.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
    }

    void zuOftFalschePinSchaltetAb()
    {
        const QString pin = m_e->pin();
        const QString falsch = pin == u"1000"_s ? u"1001"_s : u"1000"_s;
        const quint16 erster = port();
        for (int i = 0; i < SyncProtokoll::maxFalschePins; ++i)
            QCOMPARE(frage(sync(erster, falsch, m_archiv)).status, 403);
        QTRY_VERIFY(!m_e->aktiv());
        QCOMPARE(*m_e->status(), u"Empfang beendet: zu oft eine falsche PIN."_s);
        // Nothing listens any more, not even for the right PIN.
        QCOMPARE(frage(sync(erster, pin, m_archiv)).status, 0);
        QCOMPARE(kunden().size(), 2);

        // Switched on again, guessing starts over against a new PIN.
        m_e->starte();
        QVERIFY(m_e->aktiv());
        const QString neu = m_e->pin();
        const QString wiederFalsch = neu == falsch ? pin : falsch;
        QCOMPARE(frage(sync(port(), wiederFalsch, m_archiv)).status, 403);
        QVERIFY(m_e->aktiv());
        QCOMPARE(frage(sync(port(), neu, m_archiv)).status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
    }

    void stoppenGibtDiePortsSofortFrei()
    {
        const quint16 http = port();
        const quint16 suche = m_e->suchPort();
        m_e->stoppe();
        QVERIFY(!m_e->aktiv());
        QTcpServer tcp;
        QVERIFY(tcp.listen(QHostAddress::AnyIPv4, http));
        QUdpSocket udp;
        QVERIFY(udp.bind(QHostAddress::AnyIPv4, suche, QAbstractSocket::DontShareAddress));
    }

    void belegterPortStartetNicht()
    {
        // A second receiver on this machine, on either port of the first, does not start.
        for (const SyncProtokoll::Netz &netz : {SyncProtokoll::Netz{.http = port(), .suche = 0},
                                                SyncProtokoll::Netz{.http = 0, .suche = m_e->suchPort()}}) {
            SyncProtokoll::setzeNetz(netz);
            SyncEmpfaenger zweiter;
            try {
                zweiter.starte();
                QFAIL("started on a port that is taken");
            } catch (const Fehler &f) {
                QCOMPARE(f.text(), SyncProtokoll::portBelegt(netz.http ? netz.http : netz.suche));
            }
            QVERIFY(!zweiter.aktiv());
        }
        QCOMPARE(frage({url(port(), u"/info"_s)}).status, 200);
    }

    void neuerLaufWaehrendEinspielen()
    {
        // Switched off and on while a restore runs: the new run admits no second restore either.
        Antwort zweiter;
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            m_e->stoppe();
            m_e->starte();
            zweiter = curlAngehalten(sync(port(), m_e->pin(), m_archiv));
            Repo::i().importiereBackupDatei(pfad);
        });
        QCOMPARE(frage(sync(port(), m_e->pin(), m_archiv)).status, 200);
        QCOMPARE(zweiter.status, 409);
        QCOMPARE(zweiter.text, QByteArray("Es läuft bereits eine Übertragung."));
    }

    // Stopped while the archive is being restored: the restore cannot be undone, and the sender hears how it
    // ended.
    void stoppenWaehrendDesEinspielens()
    {
        bool portFrei = false;
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            const quint16 http = port();
            m_e->stoppe();
            QTcpServer tcp;
            portFrei = tcp.listen(QHostAddress::AnyIPv4, http);
            Repo::i().importiereBackupDatei(pfad);
        });
        const Antwort a = frage(sync(port(), m_e->pin(), m_archiv));
        QVERIFY(portFrei);
        QCOMPARE(a.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
        // The page still hears how the transfer ended.
        QTRY_VERIFY(m_e->status());
        QVERIFY(m_e->status()->startsWith(u"Datenbestand von „anderem Gerät“ übernommen"_s));
        QVERIFY(!m_e->empfaengt());
    }

    void seiteWegWaehrendDesEinspielens()
    {
        // The receiver goes while the archive is being restored: that cannot be undone, and the sender hears
        // how it ended.
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            delete m_e;
            m_e = nullptr;
            Repo::i().importiereBackupDatei(pfad);
        });
        const Antwort a = frage(sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(a.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
    }
};

KORVI_TEST_OHNE_GUI(TestEmpfaenger)
#include "tst_empfaenger.moc"
