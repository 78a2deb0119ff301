// The LAN sender's memory against receivers whose answers are far too large: /info and /sync answered with
// 1.5 GiB (announced, and streamed without a length), and with a 2 MB gzip body that unpacks to 2 GiB. Each
// case runs in a process of its own, which prints its peak resident memory; the receiver there is a thread
// that streams from one small buffer, so the figure is the sender's.
// Goal: the sender stays within a few MB of its resting size in every case.

#include "SyncAnfrage.h"
#include "SyncProtokoll.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr long long riesig = 1536LL * 1024 * 1024;

long spitzeKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

QString last()
{
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : u"?"_s;
}

// 2 GiB of zeros as one gzip stream, about 2 MB.
std::string bombe()
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string aus;
    std::vector<char> null(1 << 20, 0);
    std::vector<char> puffer(1 << 16);
    for (int i = 0; i < 2048; ++i) {
        z.next_in = reinterpret_cast<Bytef *>(null.data());
        z.avail_in = uInt(null.size());
        const int flush = i == 2047 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef *>(puffer.data());
            z.avail_out = uInt(puffer.size());
            deflate(&z, flush);
            aus.append(puffer.data(), puffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return aus;
}

void sendeAlles(int fd, const char *p, size_t n)
{
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k <= 0)
            return;
        p += k;
        n -= size_t(k);
    }
}

// Serves every connection in turn: reads the request (head, and the body it announces), then answers as `fall`
// says until done or the sender hangs up.
void empfaenger(int lauscher, const std::string &fall, const std::string &gepackt, std::atomic<long long> &gesendet)
{
    std::vector<char> block(1 << 20, 'x');
    for (;;) {
        const int fd = ::accept(lauscher, nullptr, nullptr);
        if (fd < 0)
            return;
        std::string anfrage;
        char puffer[65536];
        long long rest = -1;
        for (;;) {
            const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
            if (n <= 0)
                break;
            if (rest >= 0) {
                rest -= n;
            } else {
                anfrage.append(puffer, size_t(n));
                const size_t ende = anfrage.find("\r\n\r\n");
                if (ende == std::string::npos)
                    continue;
                const size_t cl = anfrage.find("Content-Length: ");
                const long long laenge = cl == std::string::npos || cl > ende ? 0 : std::stoll(anfrage.substr(cl + 16));
                rest = laenge - (long long)(anfrage.size() - ende - 4);
            }
            if (rest <= 0)
                break;
        }
        std::string kopf;
        // Without a length, so that the sender unpacks until its bound rather than refuse the length.
        if (fall == "gzip")
            kopf = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n";
        else if (fall == "laenge")
            kopf = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(riesig) + "\r\n\r\n";
        else
            kopf = "HTTP/1.1 200 OK\r\n\r\n";
        sendeAlles(fd, kopf.data(), kopf.size());
        if (fall == "gzip") {
            sendeAlles(fd, gepackt.data(), gepackt.size());
            gesendet += (long long)gepackt.size();
        } else {
            for (long long weg = 0; weg < riesig; weg += (long long)block.size()) {
                const ssize_t k = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
                if (k <= 0)
                    break;
                gesendet += k;
            }
        }
        ::close(fd);
    }
}

// One case, in this process: /info, then /sync with a small archive, as the sender asks them.
int fall(const std::string &art)
{
    const std::string gepackt = art == "gzip" ? bombe() : std::string();
    const int lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(lauscher, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(lauscher, 8);
    socklen_t n = sizeof a;
    ::getsockname(lauscher, reinterpret_cast<sockaddr *>(&a), &n);
    auto netz = SyncProtokoll::netz();
    netz.http = ntohs(a.sin_port);
    SyncProtokoll::setzeNetz(netz);
    std::atomic<long long> gesendet{0};
    std::thread(empfaenger, lauscher, art, std::cref(gepackt), std::ref(gesendet)).detach();

    QTemporaryDir ordner;
    const QString archiv = ordner.filePath(u"archiv.zip"_s);
    QFile f(archiv);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(64 * 1024, 'a'));
    f.close();

    const long vorher = spitzeKb();
    QStringList meldungen;
    for (const bool post : {false, true}) {
        QEventLoop schleife;
        SyncAnfrage::sende(u"127.0.0.1"_s, post ? u"/sync"_s : u"/info"_s, {},
                           post ? std::optional<QString>(archiv) : std::nullopt, &schleife,
                           [&](const SyncAnfrage::Ergebnis &e) {
                               meldungen << (e.status ? u"status %1, %2 bytes"_s.arg(*e.status).arg(e.text.size())
                                                      : e.fehler);
                               schleife.quit();
                           });
        schleife.exec();
    }
    std::printf("%ld %ld %lld %s\n", vorher, spitzeKb(), gesendet.load(), qPrintable(meldungen.join(u" / "_s)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--fall") == 0)
        return fall(argv[2]);

    std::printf("load before: %s\n", qPrintable(last()));
    const QList<std::pair<QString, QString>> faelle{
        {u"laenge"_s, u"1.5 GiB announced with Content-Length"_s},
        {u"ende"_s, u"1.5 GiB streamed without a length"_s},
        {u"gzip"_s, u"2 MB gzip body unpacking to 2 GiB"_s},
    };
    for (const auto &[art, text] : faelle) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {u"--fall"_s, art});
        if (!p.waitForFinished(300000) || p.exitCode() != 0)
            qFatal("case %s failed", qPrintable(art));
        const QStringList teile = QString::fromUtf8(p.readAllStandardOutput().trimmed()).split(u' ');
        std::printf("%-40s peak RSS %6.1f MB (%6.1f MB before the requests), receiver wrote %.1f MB before the "
                    "hang-up: %s\n",
                    qPrintable(text), teile.value(1).toDouble() / 1024, teile.value(0).toDouble() / 1024,
                    teile.value(2).toDouble() / (1024 * 1024), qPrintable(teile.mid(3).join(u' ')));
    }
    std::printf("load after: %s\n", qPrintable(last()));
    return 0;
}
