/*
 * Tests SyncSender end to end against three kinds of receiver. One is this program's own
 * SyncEmpfaenger. FremderEmpfaenger imitates another make by answering /info with set bytes and
 * accepting any POST. BoeserEmpfaenger gives one of eight bad answers, and raw sockets stand for
 * connections that stall. Each test shortens the network limits through SyncProtokoll::setzeNetz
 * before sending, and sende returns the text the sender reports through fertig. After each run no
 * korvi_backup_* file may be left in the temp folder.
 */
#include "Fehler.h"
#include "SyncEmpfaenger.h"
#include "SyncLauf.h"
#include "SyncAntwort.h"
#include "SyncSender.h"
#include "SyncTesthilfe.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <thread>

#include "RohSocket.h"

using namespace Qt::Literals::StringLiterals;
using namespace SyncTesthilfe;

namespace {

// A receiver of another make: answers /info with the given bytes (or hangs up), records what it is sent and
// answers every POST with 200.
class FremderEmpfaenger : public QTcpServer
{
public:
    // One POST as received: the header up to but not including the blank line, and exactly
    // Content-Length bytes of body.
    struct Anfrage
    {
        QByteArray kopf;
        QByteArray inhalt;
    };

    // Listens on loopback on a port the system picks, read through serverPort(). Every accepted
    // socket is read through _lies. An empty info makes /info hang up, and gepackt sends it gzip
    // packed.
    explicit FremderEmpfaenger(std::optional<QByteArray> info, bool gepackt = false)
        : m_info(std::move(info)), m_gepackt(gepackt)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { _lies(s); });
        });
    }

    // Every POST received in full, in order of arrival.
    QList<Anfrage> posts;

private:
    // Collects each socket's bytes until the header ends, and answers /info at once. Any other
    // request waits for its whole body. For example, with the header ending at index 100 and
    // "Content-Length: 6", it answers once 110 bytes are in. mid(15) skips the 15 characters of
    // "content-length:", and trimmed drops the "\r" left by splitting on "\n".
    void _lies(QTcpSocket *s)
    {
        QByteArray &puffer = m_puffer[s];
        puffer += s->readAll();
        const qsizetype ende = puffer.indexOf("\r\n\r\n");
        if (ende < 0)
            return;
        const QByteArray kopf = puffer.left(ende);
        if (kopf.startsWith("GET /info ")) {
            // Hanging up on /info tells the sender nothing about the version, which is the
            // "aufgelegt" row.
            if (!m_info) {
                s->abort();
                return;
            }
            _antworte(s, m_gepackt ? gzip(*m_info) : *m_info, m_gepackt ? "Content-Encoding: gzip\r\n" : "");
            return;
        }
        qsizetype laenge = 0;
        for (const QByteArray &zeile : kopf.split('\n'))
            if (zeile.toLower().startsWith("content-length:"))
                laenge = zeile.mid(15).trimmed().toLongLong();
        if (puffer.size() < ende + 4 + laenge)
            return;
        posts.append({kopf, puffer.mid(ende + 4, laenge)});
        _antworte(s, "OK");
    }

    // Drops the socket's buffer and sends one complete 200 with its length, then closes. Extra
    // header lines must end in "\r\n" themselves.
    void _antworte(QTcpSocket *s, const QByteArray &text, const QByteArray &weitere = {})
    {
        m_puffer.remove(s);
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n" + weitere
                 + "Content-Length: " + QByteArray::number(text.size()) + "\r\n\r\n" + text);
        s->disconnectFromHost();
    }

    std::optional<QByteArray> m_info;
    bool m_gepackt;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};

// A receiver that answers every request, once it is in, in one bad way: far too much, packed far too small,
// byte by byte, never, or with interim answers only.
class BoeserEmpfaenger : public QTcpServer
{
public:
    // Each value is one way to misbehave once a whole request is in.
    enum class Art { RiesigMitLaenge, RiesigBisEnde, RiesigInStuecken, KopfOhneEnde, GzipBombe, Troepfelnd, Still,
                     NurZwischenantworten };

    explicit BoeserEmpfaenger(Art art) : m_art(art)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { _lies(s); });
        });
    }

    // What the answers put on the wire until the sender hung up.
    qint64 gesendet = 0;

private:
    // 1536 × 1024 × 1024 = 1,610,612,736 bytes, that is 1.5 GiB.
    static constexpr qint64 riesig = 1536LL * 1024 * 1024;

    // After the first complete request the socket is marked "antwortet", and all later bytes are
    // read and dropped. They neither pile up nor trigger a second answer.
    void _lies(QTcpSocket *s)
    {
        QByteArray &puffer = m_puffer[s];
        if (puffer.isNull())
            puffer = "";
        if (s->property("antwortet").toBool()) {
            s->readAll();
            return;
        }
        puffer += s->readAll();
        const qsizetype ende = puffer.indexOf("\r\n\r\n");
        if (ende < 0)
            return;
        qsizetype laenge = 0;
        for (const QByteArray &zeile : puffer.left(ende).split('\n'))
            if (zeile.toLower().startsWith("content-length:"))
                laenge = zeile.mid(15).trimmed().toLongLong();
        if (puffer.size() < ende + 4 + laenge)
            return;
        m_puffer.remove(s);
        s->setProperty("antwortet", true);
        _antworte(s);
    }

    void _antworte(QTcpSocket *s)
    {
        // Writes only while connected, so gesendet counts just what could still reach the sender.
        const auto schreibe = [this, s](const QByteArray &b) {
            if (s->state() == QAbstractSocket::ConnectedState) {
                s->write(b);
                gesendet += b.size();
            }
        };
        // Fills the socket as it drains, up to `riesig`.
        const auto stroemen = [this, s, schreibe](const QByteArray &stueck) {
            // Each time bytes leave, the queue is topped up to at least 256 KiB until 1.5 GiB are
            // counted, so the pace follows the reader. With 64 KiB pieces that is four pieces in
            // the queue.
            connect(s, &QTcpSocket::bytesWritten, s, [s, schreibe, stueck, this] {
                while (s->bytesToWrite() < 256 * 1024 && gesendet < riesig
                       && s->state() == QAbstractSocket::ConnectedState)
                    schreibe(stueck);
            });
            // This first write starts the bytesWritten signals that keep the stream going.
            schreibe(stueck);
        };
        const QByteArray kilo(1024, 'x');
        switch (m_art) {
        // Announces 1.5 GiB up front, so the sender learns the size from the header.
        case Art::RiesigMitLaenge:
            schreibe("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(riesig) + "\r\n\r\n");
            stroemen(kilo.repeated(64));
            break;
        // No length at all, so the body would run until the connection closes.
        case Art::RiesigBisEnde:
            schreibe("HTTP/1.1 200 OK\r\n\r\n");
            stroemen(kilo.repeated(64));
            break;
        // Chunk size "400" is hex for 1024, matching each 1 KiB piece.
        case Art::RiesigInStuecken:
            schreibe("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            stroemen("400\r\n" + kilo + "\r\n");
            break;
        // The status line is followed by header lines without end; the blank line never comes.
        case Art::KopfOhneEnde:
            schreibe("HTTP/1.1 200 OK\r\n");
            stroemen("X-Fuellung: " + kilo + "\r\n");
            break;
        // 4 MiB of zeros packs into few bytes on the wire but unpacks to 4 MiB.
        case Art::GzipBombe:
            schreibe("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + gzip(QByteArray(4 * 1024 * 1024, '\0')));
            s->disconnectFromHost();
            break;
        case Art::Troepfelnd:
        // "Troepfelnd" writes one byte of a correct 40-byte answer every 100 ms, so the whole
        // answer would take 4 s. "NurZwischenantworten" repeats a 100 Continue every 100 ms and
        // never sends a final answer.
        case Art::NurZwischenantworten: {
            const QByteArray ganz = m_art == Art::Troepfelnd
                                        ? QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK")
                                        : QByteArray("HTTP/1.1 100 Continue\r\n\r\n");
            // The timer is a child of the socket, so it goes when the socket does.
            auto *takt = new QTimer(s);
            connect(takt, &QTimer::timeout, s, [this, s, ganz, pos = qsizetype(0)]() mutable {
                if (m_art == Art::Troepfelnd)
                    s->write(ganz.mid(pos++, 1));
                else
                    s->write(ganz);
            });
            takt->start(100);
            break;
        }
        // Reads the request and never writes.
        case Art::Still:
            break;
        }
    }

    Art m_art;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};

} // namespace

class TestSender : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;

    // The text the sender shows when a transfer fails for a network reason, with that reason in
    // brackets.
    static QString fehlgeschlagen(const QString &grund)
    {
        return u"Verbindung fehlgeschlagen — sind beide Geräte im selben WLAN? (%1)"_s.arg(grund);
    }

    // The backups a sender left in the temporary folder.
    QStringList archive() const { return QDir(m_u->temp()).entryList({u"korvi_backup_*"_s}, QDir::Files); }

    // Points the HTTP port at the given one and starts a sender for that address. It then waits up
    // to 60 s for fertig and returns its first argument. The isEmpty check covers fertig already
    // emitted inside starte().
    QString sende(const QString &adresse, const QString &pin, quint16 port)
    {
        auto netz = SyncProtokoll::netz();
        netz.http = port;
        SyncProtokoll::setzeNetz(netz);
        auto *sender = new SyncSender(adresse, adresse, pin);
        QSignalSpy fertig(sender, &SyncSender::fertig);
        sender->starte();
        if (fertig.isEmpty() && !fertig.wait(60000))
            return u"(keine Meldung)"_s;
        return fertig.constFirst().constFirst().toString();
    }

private slots:
    // The photo is random data with the fixed seed 3: the same bytes on each run, and too random
    // for packing to shrink. fillRange writes size / 4 words, which is 1,572,864.
    void init()
    {
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        freieNetze();
        Kunde k;
        k.name = u"Absender"_s;
        Repo::i().speichereKunde(k);
        // Several MB, so a refusal comes long before the body is through.
        QByteArray foto(6 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(3).fillRange(reinterpret_cast<quint32 *>(foto.data()), foto.size() / 4);
        schreibe(m_u->bilder() + u"/foto.jpg"_s, foto);
    }

    // Clears the restore hook so the next test uses the normal restore.
    void cleanup()
    {
        SyncLauf::setzeEinspielen({});
        delete m_u;
        m_u = nullptr;
    }

    void gegenEigenenEmpfaenger_data()
    {
        QTest::addColumn<bool>("pinRichtig");
        QTest::addColumn<QString>("einspielFehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("übertragen") << true << QString() << u"Übertragen — „127.0.0.1“ hat jetzt deinen Datenbestand."_s;
        QTest::newRow("falsche PIN") << false << QString() << u"PIN falsch — Übertragung abgelehnt."_s;
        QTest::newRow("Einspielen scheitert") << true << u"Platte voll"_s
                                              << u"Empfänger meldet Fehler: Platte voll"_s;
    }

    void gegenEigenenEmpfaenger()
    {
        QFETCH(bool, pinRichtig);
        QFETCH(QString, einspielFehler);
        QFETCH(QString, meldung);
        if (!einspielFehler.isEmpty())
            SyncLauf::setzeEinspielen([einspielFehler](const QString &) { throw Fehler(einspielFehler); });
        SyncEmpfaenger e;
        e.starte();
        // Any PIN other than the receiver's: 1000, or 1001 when the receiver's PIN is 1000.
        const QString pin = pinRichtig ? e.pin() : (e.pin() == u"1000"_s ? u"1001"_s : u"1000"_s);
        QCOMPARE(sende(u"127.0.0.1"_s, pin, e.httpPort()), meldung);
        if (pinRichtig && einspielFehler.isEmpty()) {
            // The status is set after the answer has gone out, so it is waited for.
            QTRY_VERIFY(e.status());
            QVERIFY(e.status()->startsWith(u"Datenbestand von „%1“ übernommen"_s.arg(SyncProtokoll::hostName())));
        }
        // Restore runs on the same Repo::i() that sent, so each row must end with "Absender"
        // alone.
        QCOMPARE(kunden(), QStringList{u"Absender"_s});
        QCOMPARE(archive(), QStringList());
    }

    // Each row names the /info bytes and the result. A matching version sends. An older or
    // unreadable version refuses before any POST. Bytes that are not UTF-8, or a hung-up /info,
    // still send, as the comment below explains.
    void versionDerGegenseite_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("info");
        QTest::addColumn<QString>("meldung");
        const QString anders = u"Nicht übertragen: „127.0.0.1“ hat einen anderen Datenstand (v%1, hier v12). Bitte "
                               u"zuerst beide Geräte auf die neueste App-Version aktualisieren."_s;
        const QString ok = u"Übertragen — „127.0.0.1“ hat jetzt deinen Datenbestand."_s;
        QTest::newRow("gleich") << std::optional<QByteArray>("korvi|pc|12|2.34.0") << ok;
        QTest::newRow("älter") << std::optional<QByteArray>("korvi|pc|11|2.30.0") << anders.arg(u"11"_s);
        QTest::newRow("zwei Felder") << std::optional<QByteArray>("korvi|pc") << anders.arg(u"<2.22"_s);
        QTest::newRow("leer") << std::optional<QByteArray>("") << anders.arg(u"<2.22"_s);
        // No text: as if /info had failed, the receiver's own test decides.
        QTest::newRow("älter, gzip") << std::optional<QByteArray>("korvi|pc|11|2.30.0") << anders.arg(u"11"_s);
        QTest::newRow("kein UTF-8") << std::optional<QByteArray>("korvi|pc|\xff\xfe|2") << ok;
        QTest::newRow("aufgelegt") << std::optional<QByteArray>() << ok;
    }

    void versionDerGegenseite()
    {
        QFETCH(std::optional<QByteArray>, info);
        QFETCH(QString, meldung);
        // The same /info packed as gzip tells the same.
        const bool gepackt = QByteArray(QTest::currentDataTag()).endsWith("gzip");
        FremderEmpfaenger fremd(info, gepackt);
        QCOMPARE(sende(u"127.0.0.1"_s, u"4711"_s, fremd.serverPort()), meldung);
        if (meldung.startsWith(u"Nicht"_s)) {
            QCOMPARE(fremd.posts.size(), 0);
            return;
        }
        QCOMPARE(fremd.posts.size(), 1);
        // Header names are case-insensitive in HTTP, so the header and the host name are compared
        // in lower case.
        const QByteArray kopf = fremd.posts[0].kopf.toLower();
        QVERIFY(kopf.startsWith("post /sync http/1.1"));
        QVERIFY(kopf.contains("\r\nx-sync-pin: 4711"));
        QVERIFY(kopf.contains("\r\nx-sync-schema: 12"));
        QVERIFY(kopf.contains("\r\nx-sync-name: " + SyncProtokoll::hostName().toUtf8().toLower()));
        QVERIFY(kopf.contains("\r\ncontent-type: application/octet-stream"));
        // The body is the backup archive, with the length announced.
        const QByteArray &inhalt = fremd.posts[0].inhalt;
        // "PK\x03\x04" is the signature that opens a zip archive.
        QVERIFY(inhalt.startsWith("PK\x03\x04"));
        QVERIFY(kopf.contains("\r\ncontent-length: " + QByteArray::number(inhalt.size())));
        QCOMPARE(archive(), QStringList());
    }

    // The device answers, but nothing listens on the port: receiving is off there, and the network is fine.
    void niemandDa()
    {
        // Binding to port 0 and closing again yields a port that just now refuses connections.
        QTcpServer frei;
        QVERIFY(frei.listen(QHostAddress::LocalHost, 0));
        const quint16 port = frei.serverPort();
        frei.close();
        QCOMPARE(sende(u"127.0.0.1"_s, u"4711"_s, port),
                 u"Nicht übertragen: „127.0.0.1“ nimmt keine Übertragung an. Ist dort „Empfang aktiv“ eingeschaltet?"_s);
        QCOMPARE(archive(), QStringList());
    }

    // A receiver's error text is shown without what could rearrange or hide the message around it.
    void fehlertextDesEmpfaengersBereinigt()
    {
        // The text holds a right-to-left override and its pop, a newline, an isolate, a direction
        // mark and a BEL. Only "Platte lov voll" remains, with the newline turned into a space.
        SyncLauf::setzeEinspielen([](const QString &) {
            throw Fehler(u"Platte\u202E lov\u202C\nvoll\u2066\u200F\x07"_s);
        });
        SyncEmpfaenger e;
        e.starte();
        QCOMPARE(sende(u"127.0.0.1"_s, e.pin(), e.httpPort()), u"Empfänger meldet Fehler: Platte lov voll"_s);
    }

    // A device that only ever says its answer is coming holds the sender for about the time a restore of the
    // archive could take, not half an hour.
    void zwischenantwortenHaltenNichtEwig()
    {
        // The limits are shortened so the expected failure comes well within the 15 s checked
        // below.
        auto netz = SyncProtokoll::netz();
        netz.infoFristMs = 500;
        netz.antwortStilleMs = 500;
        netz.einspielGrundMs = 1500;
        SyncProtokoll::setzeNetz(netz);
        BoeserEmpfaenger boese(BoeserEmpfaenger::Art::NurZwischenantworten);
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(sende(u"127.0.0.1"_s, u"4711"_s, boese.serverPort()),
                 fehlgeschlagen(u"Der Empfänger hat nicht rechtzeitig geantwortet."_s));
        QVERIFY2(uhr.elapsed() < 15000, QByteArray::number(uhr.elapsed()).constData());
    }

    void keineGueltigeAdresse()
    {
        // "a b" cannot be an address, so the port plays no part.
        QCOMPARE(sende(u"a b"_s, u"4711"_s, 1),
                 u"Verbindung fehlgeschlagen — sind beide Geräte im selben WLAN? („a b“ ist keine gültige Adresse.)"_s);
    }

    void nurDasVerbindenHatEineFrist()
    {
        // A connect time-out far below the restore's time: once connected, the sender waits for the answer.
        auto netz = SyncProtokoll::netz();
        // The connect limit of 300 ms is far below the 1.5 s restore.
        netz.verbindenMs = 300;
        SyncProtokoll::setzeNetz(netz);
        SyncLauf::setzeEinspielen([](const QString &pfad) {
            QTest::qWait(1500);
            Repo::i().importiereBackupDatei(pfad);
        });
        SyncEmpfaenger e;
        e.starte();
        QCOMPARE(sende(u"127.0.0.1"_s, e.pin(), e.httpPort()), u"Übertragen — „127.0.0.1“ hat jetzt deinen Datenbestand."_s);
    }

    // A restore that takes longer than the sender waits for a byte: the receiver's interim answers keep the
    // connection, and the transfer succeeds.
    void langesEinspielenHaeltDieVerbindung()
    {
        // The receiver reports work every 150 ms, inside the 800 ms of silence the sender allows,
        // while the restore takes 2.5 s.
        auto netz = SyncProtokoll::netz();
        netz.antwortStilleMs = 800;
        netz.arbeitsMeldungMs = 150;
        SyncProtokoll::setzeNetz(netz);
        SyncLauf::setzeEinspielen([](const QString &pfad) {
            QTest::qWait(2500);
            Repo::i().importiereBackupDatei(pfad);
        });
        SyncEmpfaenger e;
        e.starte();
        QCOMPARE(sende(u"127.0.0.1"_s, e.pin(), e.httpPort()), u"Übertragen — „127.0.0.1“ hat jetzt deinen Datenbestand."_s);
    }

    // The receiver is switched off while the archive arrives: nothing is restored, and the sender says what
    // happened rather than blaming the network.
    void empfaengerWirdAbgeschaltet()
    {
        bool eingespielt = false;
        // The hook only records whether a restore began.
        SyncLauf::setzeEinspielen([&eingespielt](const QString &) { eingespielt = true; });
        SyncEmpfaenger e;
        // Switches the receiver off the moment it reports receiving, so it stops while the archive
        // is arriving.
        connect(&e, &SyncEmpfaenger::geaendert, &e, [&e] {
            if (e.empfaengt())
                e.stoppe();
        });
        e.starte();
        QCOMPARE(sende(u"127.0.0.1"_s, e.pin(), e.httpPort()),
                 u"Empfänger meldet Fehler: Der Empfang wurde ausgeschaltet; nichts wurde eingespielt."_s);
        QVERIFY(!eingespielt);
        QTRY_VERIFY(!e.empfaengt());
        QCOMPARE(archive(), QStringList());
    }

    // A receiver that stops answering: the connection stands, but no byte comes back (it reads and drops
    // what it gets), or it takes nothing at all (never accepted, its queue keeps the bytes). The transfer
    // fails once the answer is overdue, or nothing moved for the time.
    void empfaengerStehtStill_data()
    {
        QTest::addColumn<bool>("liest");
        QTest::addColumn<QString>("grund");
        QTest::newRow("liest, antwortet nie") << true << u"Der Empfänger hat nicht rechtzeitig geantwortet."_s;
        QTest::newRow("nimmt nichts an") << false << u"Zeitüberschreitung beim Senden der Daten"_s;
    }

    void empfaengerStehtStill()
    {
        QFETCH(bool, liest);
        QFETCH(QString, grund);
        // A raw socket, because a QTcpServer would accept at once. Here a connection can wait in
        // the queue unaccepted. Port 0 lets the system choose, and getsockname reads the choice.
        const Roh fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0);
        QVERIFY(::listen(fd, 8) == 0);
        RohLaenge n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n);
        const quint16 port = ntohs(a.sin_port);
        std::atomic<bool> aus{false};
        std::thread schlucker;
        if (liest)
            schlucker = std::thread([fd, &aus] {
                std::vector<Roh> verbindungen;
                char puffer[65536];
                while (!aus) {
                    pollfd f{fd, POLLIN, 0};
                    if (warteRoh(&f, 1, 20) > 0)
                        verbindungen.push_back(::accept(fd, nullptr, nullptr));
                    for (Roh v : verbindungen)
                        while (lesbarRoh(v) && ::recv(v, puffer, int(sizeof puffer), 0) > 0) {
                        }
                }
                for (Roh v : verbindungen)
                    schliesseRoh(v);
            });

        auto netz = SyncProtokoll::netz();
        netz.stillstandMs = 500;
        netz.infoFristMs = 500;
        netz.antwortStilleMs = 500;
        SyncProtokoll::setzeNetz(netz);
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(sende(u"127.0.0.1"_s, u"4711"_s, port), fehlgeschlagen(grund));
        QVERIFY(uhr.elapsed() < 20000);
        QCOMPARE(archive(), QStringList());
        // The thread is stopped and joined before the listening socket is closed under it.
        aus = true;
        if (schlucker.joinable())
            schlucker.join();
        schliesseRoh(fd);
    }

    // Whatever the receiver answers, the sender holds no more than a few KiB of it, and it ends in time.
    void boeseAntwort_data()
    {
        QTest::addColumn<BoeserEmpfaenger::Art>("art");
        QTest::addColumn<QString>("grund");
        using A = BoeserEmpfaenger::Art;
        // The reason text the sender uses for answers that are too large.
        const QString zuGross = SyncAntwort::zuGross();
        const QString zuSpaet = u"Der Empfänger hat nicht rechtzeitig geantwortet."_s;
        QTest::newRow("riesig, mit Länge") << A::RiesigMitLaenge << zuGross;
        QTest::newRow("riesig, bis zum Ende") << A::RiesigBisEnde << zuGross;
        QTest::newRow("riesig, in Stücken") << A::RiesigInStuecken << zuGross;
        QTest::newRow("Kopf ohne Ende") << A::KopfOhneEnde << zuGross;
        QTest::newRow("gzip-Bombe") << A::GzipBombe << zuGross;
        // Bytes of the answer do not count as an answer that is still coming.
        QTest::newRow("tröpfelnd") << A::Troepfelnd << zuSpaet;
        QTest::newRow("still") << A::Still << zuSpaet;
        QTest::newRow("nur Zwischenantworten") << A::NurZwischenantworten << zuSpaet;
    }

    void boeseAntwort()
    {
        QFETCH(BoeserEmpfaenger::Art, art);
        QFETCH(QString, grund);
        auto netz = SyncProtokoll::netz();
        netz.infoFristMs = 500;
        netz.antwortStilleMs = 500;
        netz.antwortMaxMs = 1500;
        SyncProtokoll::setzeNetz(netz);
        BoeserEmpfaenger boese(art);
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(sende(u"127.0.0.1"_s, u"4711"_s, boese.serverPort()), fehlgeschlagen(grund));
        QVERIFY(uhr.elapsed() < 15000);
        // The sender hung up long before 1.5 GiB were through.
        QVERIFY2(boese.gesendet < 64 * 1024 * 1024, QByteArray::number(boese.gesendet).constData());
        QCOMPARE(archive(), QStringList());
    }

    // The program ends while the receiver still holds the transfer: the sender goes, and its backup with it.
    void programmEndetWaehrendDerUebertragung()
    {
        BoeserEmpfaenger still(BoeserEmpfaenger::Art::Still);
        auto netz = SyncProtokoll::netz();
        netz.http = still.serverPort();
        netz.infoFristMs = 300;
        SyncProtokoll::setzeNetz(netz);
        // The QPointer becomes null once the sender is deleted, which is how the check after exec
        // sees it go.
        QPointer<SyncSender> sender = new SyncSender(u"127.0.0.1"_s, u"127.0.0.1"_s, u"4711"_s);
        QSignalSpy fertig(sender.data(), &SyncSender::fertig);
        sender->starte();
        // A backup in the temp folder shows the transfer has begun. Then the event loop is run and
        // quit after 200 ms, as at program end.
        QTRY_COMPARE(archive().size(), 1);
        QTimer::singleShot(200, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!sender);
        QCOMPARE(fertig.size(), 0);
        QCOMPARE(archive(), QStringList());
    }

    void verbindenDauertZuLange()
    {
        // A listener whose queue is full takes no further connection: the attempt hangs until the time-out.
        const Roh fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0);
        // Backlog 0 plus three connecting sockets fill the queue, and 200 ms give them time to get
        // there.
        QVERIFY(::listen(fd, 0) == 0);
        RohLaenge n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n);
        const quint16 port = ntohs(a.sin_port);
        QList<QTcpSocket *> fuellung;
        for (int i = 0; i < 3; ++i) {
            auto *s = new QTcpSocket(this);
            s->connectToHost(QHostAddress::LocalHost, port);
            fuellung << s;
        }
        QTest::qWait(200);

        auto netz = SyncProtokoll::netz();
        netz.verbindenMs = 500;
        SyncProtokoll::setzeNetz(netz);
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(sende(u"127.0.0.1"_s, u"4711"_s, port),
                 u"Verbindung fehlgeschlagen — sind beide Geräte im selben WLAN? (Zeitüberschreitung beim "
                 u"Verbindungsaufbau)"_s);
        QVERIFY(uhr.elapsed() < 10000);
        // The filler sockets and the listener are released only after the check.
        qDeleteAll(fuellung);
        schliesseRoh(fd);
    }
};

KORVI_TEST_OHNE_GUI(TestSender)
#include "tst_sender.moc"
