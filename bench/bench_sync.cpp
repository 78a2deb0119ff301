// The LAN transfer's upload of a 300 MB archive over loopback, side by side with curl --data-binary to the same
// receiver in the same run. Timed is what follows the building of the archive: sending it from its file until
// the answer; the receiver stores the body as it always does but skips the restore.
// Goal: the sender reaches at least 80 % of curl's rate.

#include "Repo.h"
#include "SyncAnfrage.h"
#include "SyncEmpfaenger.h"
#include "SyncLauf.h"
#include "SyncProtokoll.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int fotos = 150;
constexpr qsizetype fotoGroesse = 2 * 1024 * 1024;
constexpr int runden = 5;

double mb(qint64 bytes) { return bytes / (1024.0 * 1024.0); }

double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

QString last()
{
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : u"?"_s;
}

// Seconds from the archive file to the receiver's answer, through the sender's own request.
double eigenerSender(const QString &archiv, const QString &pin)
{
    QElapsedTimer uhr;
    uhr.start();
    QEventLoop schleife;
    SyncAnfrage::Ergebnis ergebnis;
    SyncAnfrage::sende(u"127.0.0.1"_s, u"/sync"_s,
                       {{"x-sync-pin", pin.toUtf8()}, {"x-sync-name", "bench"}, {"x-sync-schema", "12"}}, archiv,
                       &schleife, [&](const SyncAnfrage::Ergebnis &e) {
                           ergebnis = e;
                           schleife.quit();
                       });
    schleife.exec();
    const double s = uhr.nsecsElapsed() / 1e9;
    if (ergebnis.status != 200)
        qFatal("own sender: %d %s", ergebnis.status.value_or(0), qPrintable(ergebnis.fehler));
    return s;
}

// curl --data-binary loads the whole file before it sends; --upload-file streams it, as the sender does.
double mitCurl(const QString &archiv, const QString &pin, quint16 port, bool streamen)
{
    QProcess p;
    QEventLoop schleife;
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QElapsedTimer uhr;
    uhr.start();
    p.start(u"curl"_s, {u"-s"_s, u"--noproxy"_s, u"*"_s, u"-o"_s, u"/dev/null"_s, u"-w"_s, u"%{http_code}"_s,
                        u"-H"_s, u"x-sync-pin: "_s + pin, u"-H"_s, u"x-sync-schema: 12"_s, u"-H"_s,
                        u"Content-Type: application/octet-stream"_s, u"-X"_s, u"POST"_s,
                        streamen ? u"--upload-file"_s : u"--data-binary"_s, streamen ? archiv : u"@"_s + archiv,
                        u"http://127.0.0.1:%1/sync"_s.arg(port)});
    schleife.exec();
    const double s = uhr.nsecsElapsed() / 1e9;
    if (p.readAllStandardOutput() != "200")
        qFatal("curl failed");
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    QDir().mkpath(umgebung.bilder());
    QByteArray foto(fotoGroesse, Qt::Uninitialized);
    for (int i = 0; i < fotos; ++i) {
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32 *>(foto.data()), foto.size() / 4);
        QFile f(umgebung.bilder() + u"/foto_%1.jpg"_s.arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(foto);
    }
    const QString archiv = Repo::i().erstelleBackup();
    const qint64 groesse = QFileInfo(archiv).size();

    SyncProtokoll::setzeNetz({.http = 0, .suche = 0});
    SyncLauf::setzeEinspielen([](const QString &) {});
    SyncEmpfaenger empfaenger;
    empfaenger.starte();
    SyncProtokoll::setzeNetz({.http = empfaenger.httpPort(), .suche = 0});

    std::printf("archive %.1f MB, %d runs each, alternating; load before: %s\n", mb(groesse), runden,
                qPrintable(last()));
    QList<double> eigen, curl, curlStrom;
    for (int i = 0; i < runden; ++i) {
        eigen << eigenerSender(archiv, empfaenger.pin());
        curl << mitCurl(archiv, empfaenger.pin(), empfaenger.httpPort(), false);
        curlStrom << mitCurl(archiv, empfaenger.pin(), empfaenger.httpPort(), true);
        std::printf("  run %d: sender %.3f s, curl --data-binary %.3f s, curl --upload-file %.3f s\n", i + 1,
                    eigen.last(), curl.last(), curlStrom.last());
    }
    const double e = median(eigen);
    const double c = median(curl);
    const double cs = median(curlStrom);
    std::printf("median: sender %.3f s (%.0f MB/s), curl --data-binary %.3f s (%.0f MB/s), curl --upload-file %.3f s "
                "(%.0f MB/s)\nsender at %.0f %% of the rate of curl --data-binary (goal: at least 80 %%), %.0f %% of "
                "curl --upload-file\nload after: %s\n",
                e, mb(groesse) / e, c, mb(groesse) / c, cs, mb(groesse) / cs, 100.0 * c / e, 100.0 * cs / e,
                qPrintable(last()));
    QFile::remove(archiv);
    return 0;
}
