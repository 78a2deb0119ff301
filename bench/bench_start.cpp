// The start on a store of many years (20,000 parts, 200,000 bookings and the rest), from the process start
// to the first painted frame of the window and to the stock list painted with its parts: on the day of the
// automatic backup and on a day without it, the two taking turns, beside zip -1 and zip -6 of the same
// database file in the same run.
// The program runs itself as the started program: bench_start --start <documents folder>.

#include "ErstesBild.h"
#include "GrosserBestand.h"
#include "HauptScreen.h"
#include "LagerModell.h"
#include "LagerScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Plattform.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "RohSql.h"
#include "StartMarker.h"
#include "StartSicherung.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDateTime>
#include <QListView>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int runden = 5;

// Tells the measuring program when the window has painted its first frame and when the stock list has
// painted its parts; ends the started program then.
class MeldeBild : public QObject
{
public:
    MeldeBild(QWidget *fenster, LagerScreen *lager) : m_fenster(fenster), m_liste(lager->liste()->viewport())
    {
        fenster->installEventFilter(this);
        m_liste->installEventFilter(this);
        connect(lager->daten(), &RepoBuilderBasis::angewendet, this, [this] { m_daten = true; });
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        if (objekt == m_fenster && !m_erstes) {
            m_erstes = true;
            melde("gemalt");
        }
        if (objekt == m_liste && m_daten) {
            melde("liste");
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    static void melde(const char *was)
    {
        std::printf("%s %lld\n", was, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
    }

    QWidget *m_fenster;
    QWidget *m_liste;
    bool m_erstes = false;
    bool m_daten = false;
};

// The steps of the program's own start, in its order.
int starte(int argc, char *argv[], const QString &dokumente)
{
    QApplication app(argc, argv);
    Plattform::setzeDokumentePfad(dokumente);
    Plattform::setzeTempPfad(dokumente + u"/../tmp"_s);
    Repo::i().init();
    QElapsedTimer sicherung;
    sicherung.start();
    sichereBeimStart();
    std::printf("sicherung %.1f\n", sicherung.nsecsElapsed() / 1e6);
    std::fflush(stdout);
    Thema::_ladeThema();
    richteOberflaecheEin();
    Navigation fenster;
    auto *haupt = new HauptScreen;
    fenster.push(haupt);
    fenster.resize(1100, 760);
    MeldeBild bild(&fenster, haupt->findChild<LagerScreen *>());
    ErstesBild::abwarten(&fenster);
    fenster.show();
    return app.exec();
}

double median(QList<double> z)
{
    std::sort(z.begin(), z.end());
    return z[z.size() / 2];
}

struct Start
{
    double erstesBild = 0;  // ms from the process start to the first painted frame
    double liste = 0;  // ... to the stock list painted with its parts
    double sicherung = 0;  // ms the start spent in its automatic backup (the check alone without one)
};

Start startzeit(const QString &dokumente)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    const qint64 beginn = QDateTime::currentMSecsSinceEpoch();
    p.start(QCoreApplication::applicationFilePath(), {u"--start"_s, dokumente});
    Start s;
    QByteArray gelesen;
    while (s.liste == 0) {
        if (!p.waitForReadyRead(60000))
            qFatal("no frame");
        gelesen += p.readAll();
        // Whole lines only: the last piece may still be cut short.
        QList<QByteArray> zeilen = gelesen.split('\n');
        zeilen.removeLast();
        for (const QByteArray &zeile : std::as_const(zeilen)) {
            const QList<QByteArray> teile = zeile.split(' ');
            if (teile.size() != 2)
                continue;
            const double ms = double(teile[1].toLongLong() - beginn);
            if (teile[0] == "sicherung")
                s.sicherung = teile[1].toDouble();
            else if (teile[0] == "gemalt")
                s.erstesBild = ms;
            else if (teile[0] == "liste")
                s.liste = ms;
        }
    }
    p.waitForFinished();
    return s;
}

// Milliseconds of one zip run on the file, and the archive's size.
std::pair<double, qint64> zip(const QString &stufe, const QString &datei, const QString &ziel)
{
    QFile::remove(ziel);
    QElapsedTimer uhr;
    uhr.start();
    QProcess::execute(u"zip"_s, {u"-q"_s, stufe, u"-j"_s, ziel, datei});
    const double ms = uhr.nsecsElapsed() / 1e6;
    return {ms, QFileInfo(ziel).size()};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0)
        return starte(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    TestUmgebung u;
    u.oeffneRepo();
    const QString datei = u.dokumente() + u"/korvi.db"_s;
    GrosserBestand::fuelle(datei);
    // The consent and the setup are done, so the first frame is the main frame.
    setzeAgbAkzeptiert();
    setzeEinrichtungErledigt();
    // The started program takes the folder for itself.
    Repo::i().schliesse();
    const QString backups = u.dokumente() + u"/backups"_s;
    aus << u"database %1 MB, no photos"_s.arg(QFileInfo(datei).size() / 1048576.0, 0, 'f', 1) << Qt::endl;

    QList<double> mit, ohne, mitListe, ohneListe, sicherung, zip1, zip6;
    qint64 groesse1 = 0, groesse6 = 0;
    for (int i = 0; i < runden; ++i) {
        QDir(backups).removeRecursively();
        const Start m = startzeit(u.dokumente());
        const Start o = startzeit(u.dokumente());
        mit << m.erstesBild;
        mitListe << m.liste;
        sicherung << m.sicherung;
        ohne << o.erstesBild;
        ohneListe << o.liste;
        const auto [z1, g1] = zip(u"-1"_s, datei, u.temp() + u"/z1.zip"_s);
        const auto [z6, g6] = zip(u"-6"_s, datei, u.temp() + u"/z6.zip"_s);
        zip1 << z1;
        zip6 << z6;
        groesse1 = g1;
        groesse6 = g6;
    }
    const QStringList archive = QDir(backups).entryList({u"*.zip"_s});
    const qint64 archiv = archive.isEmpty() ? 0 : QFileInfo(backups + u"/"_s + archive.first()).size();
    aus << u"  start to the first frame, with the day's backup:  median %1 ms"_s.arg(median(mit), 7, 'f', 0)
        << u"   stock list painted: %1 ms"_s.arg(median(mitListe), 7, 'f', 0) << Qt::endl
        << u"  start to the first frame, without a backup:      median %1 ms"_s.arg(median(ohne), 7, 'f', 0)
        << u"   stock list painted: %1 ms"_s.arg(median(ohneListe), 7, 'f', 0) << Qt::endl
        << u"  the day's backup in the start: median %1 ms on %2 cores, first frame %3 ms later than without"_s
               .arg(median(sicherung), 0, 'f', 0)
               .arg(QThread::idealThreadCount())
               .arg(median(mit) - median(ohne), 0, 'f', 0)
        << Qt::endl
        << u"  the store's archive: %1 MB"_s.arg(archiv / 1048576.0, 0, 'f', 2) << Qt::endl
        << u"  zip -1 of the database: median %1 ms, %2 MB"_s.arg(median(zip1), 7, 'f', 0)
               .arg(groesse1 / 1048576.0, 0, 'f', 2)
        << Qt::endl
        << u"  zip -6 of the database: median %1 ms, %2 MB"_s.arg(median(zip6), 7, 'f', 0)
               .arg(groesse6 / 1048576.0, 0, 'f', 2)
        << Qt::endl
        << u"  load average: "_s << last() << Qt::endl;
    return 0;
}
