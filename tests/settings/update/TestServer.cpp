#include "TestServer.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Schluessel = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Zertifikat = std::unique_ptr<X509, decltype(&X509_free)>;

// Makes a fresh P-256 key on each call, freed by the returned pointer.
Schluessel neuerSchluessel() { return {EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free}; }

void erweitere(X509 *z, X509 *aussteller, int nid, const char *wert)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context links the subject and issuer certificates. No config database is used, so
    // extension values come only from the strings given.
    X509V3_set_ctx(&ctx, aussteller, z, nullptr, nullptr, 0);
    X509_EXTENSION *e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, wert);
    X509_add_ext(z, e, -1);
    X509_EXTENSION_free(e);
}

// A certificate for `name`, signed by the issuer (itself when none).
Zertifikat zertifikat(EVP_PKEY *schluessel, const char *name, X509 *aussteller, EVP_PKEY *ausstellerSchluessel,
                      bool ca)
{
    Zertifikat z(X509_new(), &X509_free);
    // The value 2 means an X.509 v3 certificate, which is needed for the extensions added below.
    X509_set_version(z.get(), 2);
    // The counter is shared by all calls, so each certificate gets its own serial number, starting
    // at 2.
    static long seriennummer = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(z.get()), ++seriennummer);
    // The certificate is valid from an hour ago to thirty days ahead, so small clock differences
    // do not reject it.
    X509_gmtime_adj(X509_getm_notBefore(z.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(z.get()), 3600L * 24 * 30);
    X509_set_pubkey(z.get(), schluessel);
    X509_NAME *n = X509_get_subject_name(z.get());
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(name), -1, -1, 0);
    // Without an issuer the certificate names and signs itself, which makes it a root CA.
    X509 *von = aussteller ? aussteller : z.get();
    X509_set_issuer_name(z.get(), X509_get_subject_name(von));
    if (ca) {
        erweitere(z.get(), von, NID_basic_constraints, "critical,CA:TRUE");
        erweitere(z.get(), von, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        erweitere(z.get(), von, NID_basic_constraints, "CA:FALSE");
        erweitere(z.get(), von, NID_subject_alt_name, "DNS:127.0.0.1,IP:127.0.0.1");
        erweitere(z.get(), von, NID_ext_key_usage, "serverAuth");
    }
    X509_sign(z.get(), ausstellerSchluessel ? ausstellerSchluessel : schluessel, EVP_sha256());
    return z;
}

QByteArray pem(const std::function<void(BIO *)> &schreibe)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    schreibe(bio.get());
    char *daten = nullptr;
    // The memory BIO holds the PEM text, and QByteArray copies it before the BIO is freed on
    // return.
    const long n = BIO_get_mem_data(bio.get(), &daten);
    return QByteArray(daten, n);
}

// One CA with its server certificate, made once per test program.
struct Kette
{
    QSslCertificate ca, server;
    QSslKey schluessel;

    Kette()
    {
        // The keys live only in this constructor; once exported as PEM, the OpenSSL objects are
        // freed.
        Schluessel caSchluessel = neuerSchluessel(), serverSchluessel = neuerSchluessel();
        Zertifikat caZ = zertifikat(caSchluessel.get(), "Korvi Test-CA", nullptr, nullptr, true);
        Zertifikat serverZ = zertifikat(serverSchluessel.get(), "127.0.0.1", caZ.get(), caSchluessel.get(), false);
        ca = QSslCertificate(pem([&](BIO *b) { PEM_write_bio_X509(b, caZ.get()); }));
        server = QSslCertificate(pem([&](BIO *b) { PEM_write_bio_X509(b, serverZ.get()); }));
        schluessel = QSslKey(pem([&](BIO *b) {
                                 PEM_write_bio_PrivateKey(b, serverSchluessel.get(), nullptr, nullptr, 0, nullptr,
                                                          nullptr);
                             }),
                             QSsl::Ec);
    }
};

// These are function-local statics, so each chain is created on its first call and then reused.
// The two chains have different keys, so a client trusting one rejects the other.
Kette &vertrauteKette()
{
    static Kette k;
    return k;
}

Kette &fremdeKette()
{
    static Kette k;
    return k;
}

// Reads one request from the connection and answers it, then closes.
class Verbindung : public QObject
{
public:
    Verbindung(QSslSocket *s, TestServer *server, const QHash<QByteArray, TestAntwort> &antworten)
        : QObject(s), m_s(s), m_server(server), m_antworten(antworten)
    {
        connect(s, &QSslSocket::readyRead, this, &Verbindung::_lies);
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QSslSocket::errorOccurred, s, [s] { s->deleteLater(); });
    }

private:
    void _lies()
    {
        m_puffer += m_s->readAll();
        const qsizetype kopfEnde = m_puffer.indexOf("\r\n\r\n");
        // Waits until the full header has arrived. Once a request has been taken, later bytes are
        // ignored, so each connection answers at most once.
        if (kopfEnde < 0 || m_fertig)
            return;
        TestAnfrage a;
        // Lines are split on newline only. Trimming removes the carriage returns, and header names
        // are lowercased so lookups ignore case.
        const QList<QByteArray> zeilen = m_puffer.left(kopfEnde).split('\n');
        const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
        a.methode = erste.value(0);
        a.pfad = erste.value(1);
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const qsizetype doppelpunkt = zeilen[i].indexOf(':');
            if (doppelpunkt > 0)
                a.kopf.insert(zeilen[i].left(doppelpunkt).trimmed().toLower(), zeilen[i].mid(doppelpunkt + 1).trimmed());
        }
        const qsizetype laenge = a.kopf.value("content-length", "0").toLongLong();
        // Example: with the header ending at offset 100, a buffer of 150 bytes and Content-Length
        // 60, there are 46 body bytes, fewer than 60, so it returns and waits for the next read.
        if (m_puffer.size() - kopfEnde - 4 < laenge)
            return;
        a.koerper = m_puffer.mid(kopfEnde + 4, laenge);
        m_fertig = true;
        m_server->anfragen << a;

        // Unknown paths get a 404 with a short text body.
        const TestAntwort antwort = m_antworten.value(a.pfad, TestAntwort{404, "nicht da", "text/plain"});
        // Even with a delay of 0, the answer goes out from the event loop after this read handler
        // has returned.
        QTimer::singleShot(antwort.verzoegerungMs, this, [this, antwort] { _antworte(antwort); });
    }

    void _antworte(const TestAntwort &antwort)
    {
        // Connection: close is sent because each connection serves one request.
        QByteArray kopf = "HTTP/1.1 " + QByteArray::number(antwort.status) + " Test\r\nContent-Type: " + antwort.typ
                          + "\r\nConnection: close\r\n";
        if (!antwort.ohneLaenge)
            kopf += "Content-Length: " + QByteArray::number(antwort.koerper.size()) + "\r\n";
        m_s->write(kopf + "\r\n");
        // Writes half the body and does not close, so the client sees a transfer that stalls.
        if (antwort.stockt) {
            m_s->write(antwort.koerper.left(antwort.koerper.size() / 2));
            return;
        }
        if (antwort.tropfenMs > 0) {
            auto *tropfen = new QTimer(this);
            connect(tropfen, &QTimer::timeout, this, [this, tropfen, koerper = antwort.koerper, i = qsizetype(0)]() mutable {
                // After the last byte has been written, the server disconnects.
                if (i >= koerper.size()) {
                    tropfen->stop();
                    m_s->disconnectFromHost();
                    return;
                }
                m_s->write(koerper.mid(i++, 1));
            });
            tropfen->start(antwort.tropfenMs);
            return;
        }
        // In pieces a few milliseconds apart, so the client sees the body arrive in several reads even when a
        // busy machine would otherwise hand it the whole body at once.
        auto *takt = new QTimer(this);
        connect(takt, &QTimer::timeout, this, [this, takt, koerper = antwort.koerper, i = qsizetype(0)]() mutable {
            // Sends 256 KiB every 5 ms. A body of 600 KiB goes out as 256, 256 and 88 KiB, and the
            // fourth tick closes the connection.
            constexpr qsizetype stueck = 256 * 1024;
            if (i >= koerper.size()) {
                takt->stop();
                m_s->disconnectFromHost();
                return;
            }
            m_s->write(koerper.mid(i, stueck));
            i += stueck;
        });
        takt->start(5);
    }

    QSslSocket *m_s;
    TestServer *m_server;
    QHash<QByteArray, TestAntwort> m_antworten;
    QByteArray m_puffer;
    bool m_fertig = false;
};

} // namespace

TestServer::TestServer(bool vertraut)
{
    const Kette &k = vertraut ? vertrauteKette() : fremdeKette();
    m_zertifikat = k.server;
    m_schluessel = k.schluessel;
    // Listens on a free port on the loopback address, and basis() reports that port.
    if (!listen(QHostAddress::LocalHost))
        qFatal("test server cannot listen");
}

QString TestServer::basis() const { return u"https://127.0.0.1:%1"_s.arg(serverPort()); }

void TestServer::antworte(const QByteArray &pfad, const TestAntwort &antwort) { m_antworten.insert(pfad, antwort); }

void TestServer::vertraueTestCa()
{
    // Changes the default for sockets configured after this call. The untrusted chain's CA is
    // never added.
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificate(vertrauteKette().ca);
    QSslConfiguration::setDefaultConfiguration(c);
}

void TestServer::incomingConnection(qintptr deskriptor)
{
    // The count is taken before the socket is set up, so failed handshakes and silent connections
    // count too.
    ++verbindungen;
    auto *s = new QSslSocket(this);
    if (!s->setSocketDescriptor(deskriptor)) {
        delete s;
        return;
    }
    s->setLocalCertificate(m_zertifikat);
    s->setPrivateKey(m_schluessel);
    // No client certificate is asked for.
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Created before encryption starts, so its handlers are connected before any request bytes can
    // arrive.
    new Verbindung(s, this, m_antworten);
    s->startServerEncryption();
}
