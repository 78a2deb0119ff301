// An interim report with 20 photos of 4000 × 3000 pixels, each shrunk to 900 pixels in the worker one
// after the other while the event loop runs. Goal: under 4 s, the first report of the process too,
// the window answering meanwhile (the longest pause of a 10 ms timer on the user-interface thread),
// peak memory under 300 MB.
// With the argument "skizze": an interim report of a site whose one sketch holds a freehand stroke stored
// 100 m wide ("b":100), as a restored archive may bring. Goal: under 2 s and under 400 MB.

#include "Repo.h"
#include "TestUmgebung.h"
#include "Zwischenbericht.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int fotos = 20;

// A photo-like picture: colour gradients with noise, so the JPEG is as large as a camera's.
QByteArray foto(int nummer)
{
    QImage bild(4000, 3000, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 4000, 3000);
    verlauf.setColorAt(0, QColor::fromHsv(nummer * 17 % 360, 120, 200));
    verlauf.setColorAt(1, QColor::fromHsv((nummer * 17 + 140) % 360, 160, 90));
    p.fillRect(bild.rect(), verlauf);
    p.end();
    QRandomGenerator zufall(nummer);
    for (int y = 0; y < bild.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const int r = int(zufall.bounded(40)) - 20;
            const QRgb c = zeile[x];
            zeile[x] = qRgb(qBound(0, qRed(c) + r, 255), qBound(0, qGreen(c) + r, 255), qBound(0, qBlue(c) + r, 255));
        }
    }
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG", 90);
    return bytes;
}

long spitzeKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &z : status.readAll().split('\n'))
        if (z.startsWith("VmHWM:"))
            return z.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The peak is counted from here on.
void spitzeZuruecksetzen()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Processor time of all the process's threads, which the machine's load changes less than the wall time.
double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

struct Lauf
{
    double sekunden = 0;
    double cpu = 0;
    double laengstePause = 0;
    long spitzeMb = 0;
};

Lauf einmal(qint64 baustelle)
{
    spitzeZuruecksetzen();
    Lauf l;
    QElapsedTimer uhr;
    QElapsedTimer seitTakt;
    QTimer takt;
    takt.setInterval(10);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        l.laengstePause = std::max(l.laengstePause, seitTakt.nsecsElapsed() / 1e6);
        seitTakt.restart();
    });
    uhr.start();
    seitTakt.start();
    takt.start();
    const double cpuVorher = cpuSekunden();
    QFuture<PdfDokument> f = erstelleZwischenbericht(baustelle, true);
    // The thread waits as the application's does; a loop of processEvents would spin and take a core
    // from the worker.
    QEventLoop warten;
    QFutureWatcher<PdfDokument> beobachter;
    QObject::connect(&beobachter, &QFutureWatcherBase::finished, &warten, &QEventLoop::quit);
    beobachter.setFuture(f);
    if (!f.isFinished())
        warten.exec();
    l.sekunden = uhr.nsecsElapsed() / 1e9;
    l.cpu = cpuSekunden() - cpuVorher;
    takt.stop();
    l.laengstePause = std::max(l.laengstePause, seitTakt.nsecsElapsed() / 1e6);
    l.spitzeMb = spitzeKb() / 1024;
    f.result();
    return l;
}

double last()
{
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').first().toDouble() : -1;
}

// A stroke of 200 samples along a 3 m arc, in the stored form with the width of 100 m.
QString breiterStrich()
{
    QStringList punkte;
    for (int k = 0; k < 200; ++k)
        punkte << u"[%1,%2]"_s.arg(k * 0.015).arg(std::sin(k * 0.03) * 0.8);
    return uR"({"version":2,"elemente":[{"t":"frei","g":0,"f":4279900698,"b":100,"p":[%1]}]})"_s.arg(
        punkte.join(u','));
}

int nurSkizze(Repo &repo)
{
    const qint64 baustelle = repo.speichereBaustelle(Baustelle{.name = u"Altbau Breitstrich"_s});
    repo.speichereSkizze(Skizze{.baustelle_id = baustelle, .name = u"Erdgeschoss"_s, .daten = breiterStrich()});
    for (int i = 0; i < 3; ++i) {
        const Lauf l = einmal(baustelle);
        std::printf("run %d: %.2f s (processor %.2f s), peak memory %ld MB (load %.1f)\n", i + 1, l.sekunden, l.cpu,
                    l.spitzeMb, last());
    }
    std::printf("goal: under 2 s and under 400 MB\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Repo &repo = Repo::i();
    Firma firma;
    firma.firma_name = u"Malerbetrieb Korvi GmbH"_s;
    repo.speichereFirma(firma);
    if (argc > 1 && qstrcmp(argv[1], "skizze") == 0)
        return nurSkizze(repo);
    const qint64 baustelle = repo.speichereBaustelle(Baustelle{.name = u"Neubau Schmidt"_s});
    qint64 groesse = 0;
    for (int i = 0; i < fotos; ++i) {
        const QString datei = u"baustelle_%1.jpg"_s.arg(i);
        const QByteArray bytes = foto(i);
        groesse += bytes.size();
        TestUmgebung::schreibeDatei(umgebung.bilder() + u'/' + datei, bytes);
        repo.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = baustelle, .datei = datei,
                                                     .notiz = u"Foto %1"_s.arg(i + 1)});
    }
    std::printf("%d photos of 4000 x 3000 pixels, %.1f MB of JPEG files\n", fotos, groesse / 1e6);

    std::vector<Lauf> laeufe;
    for (int i = 0; i < 5; ++i) {
        laeufe.push_back(einmal(baustelle));
        std::printf("run %d: %.2f s (processor %.2f s), longest pause of the event loop %.0f ms, peak memory %ld MB "
                    "(load %.1f)\n",
                    i + 1, laeufe.back().sekunden, laeufe.back().cpu, laeufe.back().laengstePause, laeufe.back().spitzeMb,
                    last());
    }
    const auto median = [&](auto feld) {
        std::vector<double> v;
        for (const Lauf &l : laeufe)
            v.push_back(double(feld(l)));
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median of 5: %.2f s, longest pause %.0f ms, peak memory %.0f MB\n",
                median([](const Lauf &l) { return l.sekunden; }), median([](const Lauf &l) { return l.laengstePause; }),
                median([](const Lauf &l) { return l.spitzeMb; }));
    std::printf("first run: %.2f s (processor %.2f s)\n", laeufe.front().sekunden, laeufe.front().cpu);
    std::printf("goal: under 4 s, the first run too, peak memory under 300 MB, the window answering meanwhile\n");
    return 0;
}
