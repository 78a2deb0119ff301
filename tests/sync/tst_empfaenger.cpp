/*
 * Qt Test suite for SyncEmpfaenger, the receiving side of a transfer. init() opens a store, saves
 * a backup archive holding the customer "Aus dem Archiv" and one 1.5 MB photo, adds other data
 * that a transfer must replace, and starts a receiver. Tests reach its HTTP port through curl via
 * frage() and its search port over UDP, then check status codes, bodies and headers, the
 * receiver's status text, and whether the store changed. SyncLauf::setzeEinspielen installs a
 * restore callback so a test can act while a restore runs, and SyncProtokoll::setzeNetz changes
 * ports and time limits before a restart.
 */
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

using namespace Qt::Literals::StringLiterals;
using namespace SyncTesthilfe;

namespace {

// Saves a customer that has nothing but a name; kunden() later lists these names.
void neuerKunde(const QString &name)
{
    Kunde k;
    k.name = name;
    Repo::i().speichereKunde(k);
}

// The fixed seed 7 makes every call with the same n return the same bytes, which gueltigesArchiv
// uses to compare the restored photo. fillRange fills n / 4 words of 32 bits: 1500 * 1024 =
// 1536000 bytes are 384000 words.
QByteArray zufall(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator zufall(7);
    zufall.fillRange(reinterpret_cast<quint32 *>(b.data()), n / 4);
    return b;
}

} // namespace

class TestEmpfaenger : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    // Created in init() and deleted in cleanup(). seiteWegWaehrendDesEmpfangs deletes it itself
    // and sets it to null, and deleting a null pointer in cleanup() does nothing.
    SyncEmpfaenger *m_e = nullptr;
    // An archive of the store with the customer "Aus dem Archiv" and one photo of 1.5 MB, so that curl waits
    // for "100 Continue" before it sends it.
    QString m_archiv;

    // Read fresh each time rather than kept, because several tests stop and restart the receiver.
    quint16 port() const { return m_e->httpPort(); }
    // Every curl call runs with the environment's temp directory.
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
        // The backup is taken while only "Aus dem Archiv" and foto_1.jpg exist, then moved to
        // m_archiv for the tests to send.
        QFile::rename(Repo::i().erstelleBackup(), m_archiv);
        // What the receiver holds before: other data that an archive replaces.
        neuerKunde(u"Nur hier"_s);
        schreibe(m_u->bilder() + u"/foto_2.jpg"_s, "zwei");
        // Started only after the extra data is in place, so the receiver holds two customers and
        // two photos.
        m_e = new SyncEmpfaenger;
        m_e->starte();
        QVERIFY(m_e->aktiv());
    }

    void cleanup()
    {
        // Clears any restore callback so the next test restores the normal way.
        SyncLauf::setzeEinspielen({});
        // The receiver goes before the environment it works in.
        delete m_e;
        delete m_u;
        m_e = nullptr;
        m_u = nullptr;
    }

    void info()
    {
        const Antwort a = frage({url(port(), u"/info"_s)});
        QCOMPARE(a.status, 200);
        // The body is fields joined by '|': the text "korvi", this host's name, the schema 12 that
        // transfers must send, and a version string.
        QCOMPARE(a.text, (u"korvi|"_s + SyncProtokoll::hostName() + u"|12|2.34.0"_s).toUtf8());
        QVERIFY(a.koepfe.contains("Content-Type: text/plain; charset=utf-8"));
    }

    void nurIPv4()
    {
        // -g keeps curl from globbing the brackets of the IPv6 address. Status 0 means no HTTP
        // answer came at all.
        QCOMPARE(frage({u"-g"_s, u"http://[::1]:%1/info"_s.arg(port())}).status, 0);
        QUdpSocket v6;
        QVERIFY(v6.bind(QHostAddress(QHostAddress::LocalHostIPv6), 0));
        // A valid search request sent over IPv6 loopback gets no reply within 300 ms.
        v6.writeDatagram("KORVI_SUCHE_V1", QHostAddress(QHostAddress::LocalHostIPv6), m_e->suchPort());
        QTest::qWait(300);
        QVERIFY(!v6.hasPendingDatagrams());
    }

    void sucheWirdNurAufDieGenaueAnfrageBeantwortet()
    {
        QUdpSocket s;
        QVERIFY(s.bind(QHostAddress::LocalHost, 0));
        const QHostAddress ziel(QHostAddress::LocalHost);
        // Four near misses: an extra character, lower case, a cut-off word, and the reply prefix
        // itself. Only the exact request that follows is answered.
        for (const QByteArray &falsch : {QByteArray("KORVI_SUCHE_V1x"), QByteArray("korvi_suche_v1"),
                                         QByteArray("KORVI_SUCHE_V"), QByteArray("KORVI_HIER_V1|x")})
            s.writeDatagram(falsch, ziel, m_e->suchPort());
        s.writeDatagram("KORVI_SUCHE_V1", ziel, m_e->suchPort());
        QTRY_VERIFY(s.hasPendingDatagrams());
        const QNetworkDatagram antwort = s.receiveDatagram();
        QCOMPARE(antwort.data(), SyncProtokoll::suchAntwort(SyncProtokoll::hostName()));
        QVERIFY(antwort.data().startsWith("KORVI_HIER_V1|"));
        // After 300 ms nothing more has arrived, so the near misses got no late answers and the
        // exact request got exactly one.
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
        // The PIN is checked before the schema: a wrong PIN with schema 11 gets 403, not 412.
        // Missing, 11 and non-numeric schemas each get the message SyncProtokoll builds for them.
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
        // "richtig" stands for the receiver's current PIN, which is only known once it runs.
        if (pin == u"richtig"_s)
            pin = m_e->pin();
        const auto vorher = stand(m_u->dokumente());
        QStringList argumente = sync(port(), pin, m_archiv, schema);
        // "Expect:" with no value stops curl from waiting for "100 Continue", so the whole body
        // goes out before any answer.
        if (ohneExpect)
            argumente = QStringList{u"-H"_s, u"Expect:"_s} + argumente;
        const Antwort a = frage(argumente);
        QCOMPARE(a.status, status);
        QCOMPARE(QString::fromUtf8(a.text), text);
        // A refused transfer leaves the documents and both customers untouched and sets no status.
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
        // 400, and the body starts with the restore's exception text.
        QVERIFY2(a.text.startsWith("Exception: Keine gültige Sicherung: "), a.text.constData());
        QCOMPARE(stand(m_u->dokumente()), vorher);
        // Polled, because the receiver may set its status only after curl already has its answer.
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
        // Without an x-sync-name header, the status names the sender "anderem Gerät".
        QTest::newRow("ohne Namen") << QStringList() << u"anderem Gerät"_s;
        QTest::newRow("mit Namen") << QStringList{u"-H"_s, u"x-sync-name: Büro-PC"_s} << u"Büro-PC"_s;
    }

    void gueltigesArchiv()
    {
        QFETCH(QStringList, koepfe);
        QFETCH(QString, name);
        QSignalSpy benachrichtigt(&Repo::i(), &Repo::geaendert);
        const Antwort a = frage(koepfe + sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(a.status, 200);
        QCOMPARE(a.text, QByteArray("OK"));
        // Only the archive's data is left: "Nur hier" and foto_2.jpg are gone, and foto_1.jpg has
        // the same bytes zufall produces.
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

    void zweiterWaehrendEinspielen()
    {
        Antwort zweiter;
        bool zeigteFortschritt = false;
        // Runs in place of the normal restore: it records whether the receiver reports receiving,
        // sends a second transfer, then restores the file itself.
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            zeigteFortschritt = m_e->empfaengt();
            // The second transfer is answered on the server's threads while this one restores.
            zweiter = curlAngehalten(sync(port(), m_e->pin(), m_archiv));
            Repo::i().importiereBackupDatei(pfad);
        });
        const Antwort erster = frage(sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(erster.status, 200);
        // The transfer sent during the restore is refused with 409 while the first one still ends
        // with 200.
        QCOMPARE(zweiter.status, 409);
        QCOMPARE(zweiter.text, QByteArray("Es läuft bereits eine Übertragung."));
        QVERIFY(zeigteFortschritt);
        // Receiving ends after the restore.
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
        // The last element of each row is a path that the test turns into a full URL. "@ARCHIV"
        // becomes curl's "@file" reference to the archive.
        QTest::newRow("POST /sync/x") << QStringList{u"-H"_s, u"Expect:"_s, u"--data-binary"_s, u"@ARCHIV"_s, u"/sync/x"_s};
        QTest::newRow("PUT /sync") << QStringList{u"-X"_s, u"PUT"_s, u"--data-binary"_s, u"@ARCHIV"_s, u"/sync"_s};
        QTest::newRow("DELETE /sync") << QStringList{u"-X"_s, u"DELETE"_s, u"/sync"_s};
        QTest::newRow("OPTIONS /info") << QStringList{u"-X"_s, u"OPTIONS"_s, u"/info"_s};
        QTest::newRow("KORVI /info") << QStringList{u"-X"_s, u"KORVI"_s, u"/info"_s};
    }

    void unbekannteAnfragen()
    {
        QFETCH(QStringList, argumente);
        // Only exact method and path pairs are served, so a trailing slash, an extra path segment,
        // HEAD on /info and GET on /sync all get 404.
        argumente.last() = url(port(), argumente.last());
        argumente.replaceInStrings(u"@ARCHIV"_s, u"@"_s + m_archiv);
        const auto vorher = stand(m_u->dokumente());
        const Antwort a = frage(argumente);
        QCOMPARE(a.status, 404);
        QCOMPARE(a.text, QByteArray());
        // The empty 404 carries an explicit Content-Length of 0.
        QVERIFY2(a.koepfe.contains("Content-Length: 0"), a.koepfe.constData());
        QCOMPARE(stand(m_u->dokumente()), vorher);
        // The server is still there.
        QCOMPARE(frage({url(port(), u"/info"_s)}).status, 200);
    }

    void zuGrossWirdNichtGelesen()
    {
        // The header claims 9000000000 bytes, more than 8 GiB (8589934592), while the body is only
        // "klein". The receiver must refuse on the header alone, and --max-time caps the wait at
        // 10 s.
        const Antwort a = frage({u"-H"_s, u"Expect:"_s, u"-H"_s, u"Content-Length: 9000000000"_s, u"-H"_s,
                                 u"x-sync-pin: "_s + m_e->pin(), u"-H"_s, u"x-sync-schema: 12"_s, u"--data-binary"_s,
                                 u"klein"_s, u"--max-time"_s, u"10"_s, url(port(), u"/sync"_s)});
        QCOMPARE(a.status, 400);
        QCOMPARE(a.text, QByteArray("Exception: Die Sicherung ist größer als 8 GiB."));
        QTRY_VERIFY(m_e->status());
        QCOMPARE(*m_e->status(), u"Fehler beim Einspielen: Exception: Die Sicherung ist größer als 8 GiB."_s);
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
            // A request line without the blank line that ends the headers, so each connection
            // waits in header reading.
            s->write("GET /info HTTP/1.1\r\n");
            QVERIFY(s->waitForBytesWritten(5000));
            offen.push_back(std::move(s));
        }
        // Gives the receiver time to accept every connection before the checks.
        QTest::qWait(200);

        // --max-time 15 makes a blocked server fail the check instead of hanging the test.
        const Antwort info = frage({u"--max-time"_s, u"15"_s, url(port(), u"/info"_s)});
        QCOMPARE(info.status, 200);
        QVERIFY(info.text.startsWith("korvi|"));
        const Antwort sync = frage(QStringList{u"--max-time"_s, u"15"_s} + SyncTesthilfe::sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(sync.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
        // Answered before the gate dropped a single one of them.
        QTest::qWait(50);
        // All idle connections are still open after both answers.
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
        // A header deadline of 500 ms. In the trickling row a byte goes out every 100 ms, and the
        // connection is still closed, so new bytes do not extend the deadline.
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
        // At least 400 ms allows for timer slack below the 500 ms deadline. readAll() being empty
        // shows the connection was closed without any answer.
        QVERIFY(uhr.elapsed() >= 400);
        QVERIFY(s.readAll().isEmpty());
        // The receiver serves on as before.
        QCOMPARE(frage({url(port(), u"/info"_s)}).status, 200);
    }

    void zuOftFalschePinSchaltetAb()
    {
        const QString pin = m_e->pin();
        // The wrong PIN is "1000" unless that is the real PIN, in which case it is "1001".
        const QString falsch = pin == u"1000"_s ? u"1001"_s : u"1000"_s;
        const quint16 erster = port();
        // After maxFalschePins wrong attempts, each answered 403, the receiver switches itself
        // off.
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
        // The receiver has a new PIN. If it happens to equal the old wrong guess, the old PIN
        // serves as a wrong one instead.
        const QString wiederFalsch = neu == falsch ? pin : falsch;
        QCOMPARE(frage(sync(port(), wiederFalsch, m_archiv)).status, 403);
        // One wrong guess after the restart leaves the receiver on, so the count of wrong PINs
        // began again.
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
        // DontShareAddress makes the bind fail if any socket still held the search port.
        QVERIFY(udp.bind(QHostAddress::AnyIPv4, suche, QAbstractSocket::DontShareAddress));
    }

    void belegterPortStartetNicht()
    {
        // A second receiver on this machine, on either port of the first, does not start.
        for (const SyncProtokoll::Netz &netz : {SyncProtokoll::Netz{.http = port(), .suche = 0},
                                                SyncProtokoll::Netz{.http = 0, .suche = m_e->suchPort()}}) {
            // Port 0 leaves the other port free to choose, so only the named port collides. The
            // expected error names whichever port is non-zero.
            SyncProtokoll::setzeNetz(netz);
            SyncEmpfaenger zweiter;
            try {
                zweiter.starte();
                QFAIL("started on a port that is taken");
            } catch (const Fehler &f) {
                QCOMPARE(f.text(), SyncProtokoll::portBelegt(netz.http ? netz.http : netz.suche));
            }
            // The failed receiver reports itself inactive, and the first one still answers /info.
            QVERIFY(!zweiter.aktiv());
        }
        QCOMPARE(frage({url(port(), u"/info"_s)}).status, 200);
    }

    void neuerLaufWaehrendEinspielen()
    {
        // Switched off and on while a restore runs: the new run admits no second restore either.
        Antwort zweiter;
        // Stops and restarts the receiver inside the restore, then sends a second transfer to the
        // new run.
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            m_e->stoppe();
            m_e->starte();
            zweiter = curlAngehalten(sync(port(), m_e->pin(), m_archiv));
            Repo::i().importiereBackupDatei(pfad);
        });
        QCOMPARE(frage(sync(port(), m_e->pin(), m_archiv)).status, 200);
        // 409: the restore in progress still counts after the restart.
        QCOMPARE(zweiter.status, 409);
        QCOMPARE(zweiter.text, QByteArray("Es läuft bereits eine Übertragung."));
    }

    void stoppenWaehrendEinspielenBeendetDieUebertragung()
    {
        bool portFrei = false;
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            // The HTTP port is read before stopping, and a new server can listen on it at once
            // even while this transfer is still being restored.
            const quint16 http = port();
            m_e->stoppe();
            QTcpServer tcp;
            portFrei = tcp.listen(QHostAddress::AnyIPv4, http);
            Repo::i().importiereBackupDatei(pfad);
        });
        const Antwort a = frage(sync(port(), m_e->pin(), m_archiv));
        QVERIFY(portFrei);
        // The transfer that was under way still gets its 200 and its restore.
        QCOMPARE(a.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
        // The page still hears how the transfer ended.
        QTRY_VERIFY(m_e->status());
        QVERIFY(m_e->status()->startsWith(u"Datenbestand von „anderem Gerät“ übernommen"_s));
        QVERIFY(!m_e->empfaengt());
    }

    void seiteWegWaehrendDesEmpfangs()
    {
        // The receiver goes while the body arrives: the transfer still ends with its restore and answer.
        SyncLauf::setzeEinspielen([&](const QString &pfad) {
            // Setting m_e to null makes the delete in cleanup() do nothing.
            delete m_e;
            m_e = nullptr;
            Repo::i().importiereBackupDatei(pfad);
        });
        // pin() is called before the request is sent, while the receiver still exists.
        const Antwort a = frage(sync(port(), m_e->pin(), m_archiv));
        QCOMPARE(a.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
    }
};

KORVI_TEST_OHNE_GUI(TestEmpfaenger)
#include "tst_empfaenger.moc"
