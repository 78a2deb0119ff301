#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QIODevice;
class QNetworkReply;

// One HTTPS request with a connect time-out. The answer's status and announced length come first
// (kopf), then its body in pieces (daten), then exactly one of fertig or fehlgeschlagen; after that
// the request deletes itself. A status other than 200 is an answer, not a failure: the caller decides.
// Certificates are checked as the system's configuration says; errors are never ignored.
class HttpAbruf : public QObject
{
    Q_OBJECT

public:
    static HttpAbruf *get(const QUrl &url, int verbindenMs, QObject *eltern);
    // The body is read when the connection stands; the announced length is its size.
    static HttpAbruf *post(const QUrl &url, const QByteArray &typ, QIODevice *koerper, int verbindenMs,
                           QObject *eltern);

    int status() const { return m_status; }
    // The announced length of the body, or -1.
    qint64 laenge() const { return m_laenge; }

    // Ends the request with fehlgeschlagen(grund).
    void abbrechen(const QString &grund);
    // Once connected, ends the request when no data arrives for `ms`.
    void setzeStillstand(int ms);

signals:
    void kopf();
    void daten(const QByteArray &stueck);
    void fertig();
    void fehlgeschlagen(const QString &text);

private:
    HttpAbruf(QNetworkReply *antwort, int verbindenMs, QObject *eltern);
    void _lies();
    void _ende();
    bool _kopfDa();

    QNetworkReply *m_antwort;
    QTimer m_verbinden;
    QTimer m_stillstand;
    QString m_abbruch;
    int m_verbindenMs;
    int m_status = 0;
    qint64 m_laenge = -1;
    bool m_kopf = false;
    bool m_zuEnde = false;
};

// What a whole body may take: at most `maxBytes` bytes, and all of it within `fristMs` of the start
// (a server trickling bytes never ends otherwise).
struct AbrufGrenzen
{
    qint64 maxBytes;
    int fristMs;
};

// Fetches a whole body; `fertig` gets the status and the body, or status 0 and an error text. It is
// called once.
void holeGanz(const QUrl &url, int verbindenMs, const AbrufGrenzen &grenzen, QObject *eltern,
              std::function<void(int status, const QByteArray &koerper, const QString &fehler)> fertig);
