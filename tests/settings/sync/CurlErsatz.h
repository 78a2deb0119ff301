#pragma once

// What the transfer tests ask of curl, done inside the test process on a plain socket: the Windows build has
// no curl. It takes the options the tests give curl (-X, -H, --data-binary, --max-time, -g) and behaves as curl
// does where the tests look: its own headers, "Expect: 100-continue" for a body of 1 MiB or more with a wait of
// one second for the interim answer, no body at all when a final answer comes first, every answer's head as
// curl's -D writes it, and status 0 when no answer came.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "RohSocket.h"

#ifndef _WIN32
#include <netdb.h>
#endif

namespace CurlErsatz {

struct Ergebnis
{
    int status = 0;
    QByteArray text;
    QByteArray koepfe;
};

namespace detail {

constexpr qsizetype expectAb = 1024 * 1024;

struct Auftrag
{
    QByteArray methode;
    QList<QByteArray> koepfe;
    std::optional<QByteArray> koerper;
    int maxMs = 60000;
    QUrl url;
};

inline std::optional<Auftrag> lies(const QStringList &argumente)
{
    Auftrag a;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &arg = argumente[i];
        const auto naechstes = [&]() -> std::optional<QString> {
            if (i + 1 >= argumente.size())
                return std::nullopt;
            return argumente[++i];
        };
        if (arg == u"-g")
            continue;
        if (arg == u"-X") {
            const auto m = naechstes();
            if (!m)
                return std::nullopt;
            a.methode = m->toUtf8();
        } else if (arg == u"-H") {
            const auto k = naechstes();
            if (!k)
                return std::nullopt;
            a.koepfe << k->toUtf8();
        } else if (arg == u"--data-binary") {
            const auto d = naechstes();
            if (!d)
                return std::nullopt;
            if (d->startsWith(u'@')) {
                QFile f(d->mid(1));
                if (!f.open(QIODevice::ReadOnly))
                    return std::nullopt;
                a.koerper = f.readAll();
            } else {
                a.koerper = d->toUtf8();
            }
        } else if (arg == u"--max-time") {
            const auto s = naechstes();
            if (!s)
                return std::nullopt;
            a.maxMs = s->toInt() * 1000;
        } else if (arg.startsWith(u'-')) {
            qFatal("CurlErsatz: option %s is not known", qPrintable(arg));
        } else {
            a.url = QUrl(arg);
        }
    }
    if (a.methode.isEmpty())
        a.methode = a.koerper ? "POST" : "GET";
    return a;
}

// The request's head: curl's own headers first, each replaced by one of the caller's of the same name, and
// one of the caller's without a value only taking curl's away.
inline QByteArray kopf(const Auftrag &a, bool &mitExpect)
{
    using Feld = std::pair<QByteArray, QByteArray>;
    QList<Feld> felder{
        {"Host", a.url.host(QUrl::FullyEncoded).toUtf8() + ':' + QByteArray::number(a.url.port(80))},
        {"User-Agent", "curl/7.88.1"},
        {"Accept", "*/*"},
    };
    if (a.url.host().contains(u':'))
        felder[0].second = '[' + a.url.host().toUtf8() + "]:" + QByteArray::number(a.url.port(80));
    if (a.koerper) {
        felder.append(Feld{"Content-Length", QByteArray::number(a.koerper->size())});
        felder.append(Feld{"Content-Type", "application/x-www-form-urlencoded"});
        if (a.koerper->size() >= expectAb)
            felder.append(Feld{"Expect", "100-continue"});
    }
    for (const QByteArray &k : a.koepfe) {
        const qsizetype doppelpunkt = k.indexOf(':');
        const QByteArray name = k.left(doppelpunkt).trimmed();
        const QByteArray wert = k.mid(doppelpunkt + 1).trimmed();
        const auto gleich = [&name](const auto &f) { return f.first.compare(name, Qt::CaseInsensitive) == 0; };
        const auto alt = std::find_if(felder.begin(), felder.end(), gleich);
        if (wert.isEmpty()) {
            if (alt != felder.end())
                felder.erase(alt);
        } else if (alt != felder.end()) {
            alt->second = wert;
        } else {
            felder.append(Feld{name, wert});
        }
    }
    mitExpect = std::any_of(felder.cbegin(), felder.cend(), [](const auto &f) {
        return f.first.compare("Expect", Qt::CaseInsensitive) == 0;
    });
    QByteArray pfad = a.url.path(QUrl::FullyEncoded).toUtf8();
    if (pfad.isEmpty())
        pfad = "/";
    QByteArray k = a.methode + ' ' + pfad + " HTTP/1.1\r\n";
    for (const auto &f : felder)
        k += f.first + ": " + f.second + "\r\n";
    return k + "\r\n";
}

class Verbindung
{
public:
    Verbindung(const QUrl &url, int maxMs)
    {
        m_uhr.start();
        m_maxMs = maxMs;
#ifdef _WIN32
        WSADATA w;
        WSAStartup(MAKEWORD(2, 2), &w);
#endif
        addrinfo hinweis{};
        hinweis.ai_socktype = SOCK_STREAM;
        hinweis.ai_family = AF_UNSPEC;
        addrinfo *liste = nullptr;
        const QByteArray port = QByteArray::number(url.port(80));
        if (::getaddrinfo(url.host().toUtf8().constData(), port.constData(), &hinweis, &liste) != 0 || !liste)
            return;
        m_fd = ::socket(liste->ai_family, SOCK_STREAM, 0);
        if (m_fd != keinSocket && ::connect(m_fd, liste->ai_addr, RohLaenge(liste->ai_addrlen)) != 0) {
            schliesseRoh(m_fd);
            m_fd = keinSocket;
        }
        ::freeaddrinfo(liste);
    }
    ~Verbindung()
    {
        if (m_fd != keinSocket)
            schliesseRoh(m_fd);
#ifdef _WIN32
        WSACleanup();
#endif
    }
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;

    bool offen() const { return m_fd != keinSocket; }
    int rest() const { return int(std::max<qint64>(0, m_maxMs - m_uhr.elapsed())); }

    // False once the peer stopped taking bytes, or the time is up.
    bool sende(QByteArrayView daten)
    {
        while (!daten.isEmpty()) {
            pollfd f{m_fd, POLLOUT, 0};
            if (warteRoh(&f, 1, rest()) <= 0 || (f.revents & (POLLERR | POLLHUP)))
                return false;
            const auto n = ::send(m_fd, daten.data(), int(std::min<qsizetype>(daten.size(), 64 * 1024)), ohneSignal);
            if (n <= 0)
                return false;
            daten = daten.sliced(n);
        }
        return true;
    }

    // Waits at most `ms` (and never past the time) for bytes; false at the end of the stream, an error or no bytes.
    bool empfange(QByteArray &puffer, int ms)
    {
        pollfd f{m_fd, POLLIN, 0};
        if (warteRoh(&f, 1, std::min(ms, rest())) <= 0)
            return false;
        char stueck[16 * 1024];
        const auto n = ::recv(m_fd, stueck, int(sizeof stueck), 0);
        if (n <= 0) {
            m_ende = true;
            return false;
        }
        puffer.append(stueck, n);
        return true;
    }

    bool ende() const { return m_ende || rest() == 0; }

private:
    Roh m_fd = keinSocket;
    QElapsedTimer m_uhr;
    qint64 m_maxMs = 0;
    bool m_ende = false;
};

// One answer's head out of `puffer`, when it is complete: its status, and whether a body follows with its
// length (-1: in chunks, -2: up to the end of the connection).
inline std::optional<int> nimmKopf(QByteArray &puffer, QByteArray &koepfe, qint64 &laenge)
{
    const qsizetype ende = puffer.indexOf("\r\n\r\n");
    if (ende < 0)
        return std::nullopt;
    const QByteArray kopf = puffer.left(ende + 4);
    puffer.remove(0, ende + 4);
    koepfe += kopf;
    laenge = -2;
    for (const QByteArray &zeile : kopf.split('\n')) {
        const QByteArray z = zeile.trimmed().toLower();
        if (z.startsWith("content-length:"))
            laenge = z.mid(15).trimmed().toLongLong();
        else if (z.startsWith("transfer-encoding:") && z.contains("chunked"))
            laenge = -1;
    }
    return kopf.mid(9, 3).toInt();
}

// The body of chunks in `roh`, once the last chunk is in.
inline std::optional<QByteArray> ausStuecken(const QByteArray &roh)
{
    QByteArray text;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype zeile = roh.indexOf("\r\n", pos);
        if (zeile < 0)
            return std::nullopt;
        bool ok = false;
        const qint64 n = roh.mid(pos, zeile - pos).split(';').constFirst().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        if (n == 0)
            return text;
        if (roh.size() < zeile + 2 + n + 2)
            return std::nullopt;
        text += roh.mid(zeile + 2, n);
        pos = zeile + 2 + n + 2;
    }
}

} // namespace detail

inline Ergebnis frage(const QStringList &argumente)
{
    using namespace detail;
    Ergebnis e;
    const std::optional<Auftrag> a = lies(argumente);
    if (!a || !a->url.isValid())
        return e;
    Verbindung v(a->url, a->maxMs);
    if (!v.offen())
        return e;
    bool mitExpect = false;
    if (!v.sende(kopf(*a, mitExpect)))
        return e;

    QByteArray puffer;
    QByteArray koepfe;
    qint64 laenge = 0;
    std::optional<int> status;
    const auto naechsterKopf = [&]() {
        while (!(status = nimmKopf(puffer, koepfe, laenge)) && !v.ende())
            v.empfange(puffer, 100);
    };
    if (a->koerper) {
        bool senden = true;
        if (mitExpect) {
            // As curl: a second for "100 Continue"; a final answer in that time means the body stays here.
            QElapsedTimer warten;
            warten.start();
            while (!(status = nimmKopf(puffer, koepfe, laenge)) && warten.elapsed() < 1000 && !v.ende())
                v.empfange(puffer, int(1000 - warten.elapsed()));
            senden = !status || *status == 100;
            if (status && *status == 100)
                status.reset();
        }
        if (senden && !v.sende(*a->koerper) && !status) {
            // A receiver that answered and closed while the body went out: its answer may be in all the same.
            naechsterKopf();
            if (!status)
                return e;
        }
    }
    for (;;) {
        if (!status)
            naechsterKopf();
        if (!status)
            return e;
        if (*status >= 200)
            break;
        status.reset();
    }
    e.koepfe = koepfe;
    if (a->methode == "HEAD" || *status == 204 || *status == 304 || laenge == 0) {
        e.status = *status;
        return e;
    }
    for (;;) {
        if (laenge >= 0 && puffer.size() >= laenge) {
            e.text = puffer.left(laenge);
            break;
        }
        if (laenge == -1)
            if (const std::optional<QByteArray> ganz = ausStuecken(puffer)) {
                e.text = *ganz;
                break;
            }
        if (v.ende()) {
            if (laenge != -2)
                return {};
            e.text = puffer;
            break;
        }
        v.empfange(puffer, 100);
    }
    e.status = *status;
    return e;
}

} // namespace CurlErsatz
