#pragma once

#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// What the test server answers on a path.
struct TestAntwort
{
    int status = 200;
    QByteArray koerper;
    QByteArray typ = "application/octet-stream";
    // No Content-Length: the body ends when the connection closes.
    bool ohneLaenge = false;
    // Sends the head and half the body, then nothing more, and keeps the connection open.
    bool stockt = false;
    // Waits this long before answering.
    int verzoegerungMs = 0;
    // Sends the head, then one byte of the body every so many milliseconds, never ending while it has
    // bytes (0: all at once).
    int tropfenMs = 0;
};

struct TestAnfrage
{
    QByteArray methode;
    QByteArray pfad;
    QHash<QByteArray, QByteArray> kopf;  // names in lower case
    QByteArray koerper;
};

// An HTTPS server on 127.0.0.1 for one test, with a certificate made for it by a test CA. The CA is
// trusted by the default TLS configuration (so by the program's requests) once vertraueTestCa() ran;
// a server made with `vertraut` false uses a CA that nobody trusts.
class TestServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit TestServer(bool vertraut = true);

    QString basis() const;
    void antworte(const QByteArray &pfad, const TestAntwort &antwort);
    QList<TestAnfrage> anfragen;
    // Connections that were accepted, whether or not a request came.
    int verbindungen = 0;

    static void vertraueTestCa();

protected:
    void incomingConnection(qintptr deskriptor) override;

private:
    QSslCertificate m_zertifikat;
    QSslKey m_schluessel;
    QHash<QByteArray, TestAntwort> m_antworten;
};
