// A restore of an archive with very many entries (400,000 small images by default, or the number given):
// its time, its peak memory and what that comes to per entry; then the same restore as the settings tab runs
// it, and how long the event loop stands still meanwhile.

#include "Plattform.h"
#include "Prozess.h"
#include "Repo.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Python's zipfile writes the archive: the database, then the images stored as they are.
const char *const schreiber = R"(
import sys, zipfile
ziel, db, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(ziel, 'w', zipfile.ZIP_STORED) as z:
    z.write(db, 'korvi.db', compress_type=zipfile.ZIP_DEFLATED)
    for i in range(n):
        z.writestr('bilder/foto_%07d.jpg' % i, b'Bild %d' % i)
)";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int eintraege = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 400000;
    TestUmgebung u;
    u.oeffneRepo();
    const QString db = u.temp() + u"/quelle.db"_s;
    QFile::copy(u.dokumente() + u"/korvi.db"_s, db);
    const QString archiv = u.temp() + u"/viele.zip"_s;
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, QString::fromUtf8(schreiber), archiv, db, QString::number(eintraege)});
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3: %s\n", python.readAllStandardError().constData());
        return 1;
    }

    const double vorher = Prozess::speicherMb("VmHWM:");
    const bool zuruecksetzbar = Prozess::spitzeZuruecksetzen();
    QElapsedTimer uhr;
    uhr.start();
    Repo::i().importiereBackupDatei(archiv);
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    const double spitze = Prozess::speicherMb("VmHWM:");
    qsizetype bilder = 0;
    for (QDirIterator it(u.bilder(), QDir::Files); it.hasNext(); it.next())
        ++bilder;

    std::printf("Archiv: %d Einträge, %.1f MB; %lld Bilder wiederhergestellt\n", eintraege,
                QFileInfo(archiv).size() / 1048576.0, static_cast<long long>(bilder));
    std::printf("Zeit: %.2f s\n", sekunden);
    std::printf("Speicherspitze (VmHWM) %s: %.1f MB, vorher %.1f MB, also %.0f Bytes je Eintrag\n",
                zuruecksetzbar ? "der Wiederherstellung" : "seit Programmstart", spitze, vorher,
                (spitze - vorher) * 1048576.0 / eintraege);
    std::fflush(stdout);

    // As the settings tab restores: taken apart on a worker while the event loop turns, then swapped in here.
    qint64 laengsteLuecke = 0;
    QElapsedTimer luecke;
    luecke.start();
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        laengsteLuecke = qMax(laengsteLuecke, luecke.restart());
    });
    takt.start(10);
    QEventLoop schleife;
    std::shared_ptr<Repo::Wiederherstellung> bereit;
    uhr.restart();
    QThreadPool::globalInstance()->start([&] {
        try {
            bereit = Repo::i().bereiteWiederherstellungVor(archiv);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        QMetaObject::invokeMethod(&schleife, &QEventLoop::quit, Qt::QueuedConnection);
    });
    schleife.exec();
    takt.stop();
    const double vorbereitet = uhr.nsecsElapsed() / 1e9;
    QElapsedTimer tausch;
    tausch.start();
    Repo::i().spieleEin(std::move(bereit), true);
    const qint64 tauschMs = tausch.elapsed();
    std::printf("Aus der Datei wie im Tab „Mehr“: %.2f s nebenher, längste Pause der Ereignisschleife dabei %lld ms; "
                "der Tausch danach hält sie %lld ms an\n",
                vorbereitet, static_cast<long long>(laengsteLuecke), static_cast<long long>(tauschMs));
    // Removing the images afterwards takes the disk a while; the figures come first.
    std::fflush(stdout);
    return 0;
}
