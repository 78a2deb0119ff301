// A restore of the large store (its database with all its indexes, at least 100 MB, and 1,000 photos of 300 KB)
// beside unzip of the same archive in the same run, at the sizes named (1 and 16 by default); then the same
// archive received over the LAN transfer from curl in another process, and the receiver's longest pause of its
// event loop.
// Goals: the restore takes at most as long as unzip; the receiver's loop stands still no longer than 100 ms
// but for the final swap.

#include "GrosserBestand.h"
#include "Plattform.h"
#include "Prozess.h"
#include "Repo.h"
#include "SyncEmpfaenger.h"
#include "Sql.h"
#include "SyncProtokoll.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int fotos = 1000;
constexpr qsizetype fotoGroesse = 300 * 1024;
constexpr int runden = 3;

double mb(qint64 bytes) { return bytes / (1024.0 * 1024.0); }

double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

template <typename F>
double miss(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

double unzip(const QString &archiv, const QString &ziel)
{
    QDir(ziel).removeRecursively();
    QDir().mkpath(ziel);
    QProcess p;
    const double s = miss([&] {
        p.start(u"unzip"_s, {u"-q"_s, archiv, u"-d"_s, ziel});
        p.waitForFinished(-1);
    });
    if (p.exitCode() != 0)
        qFatal("unzip failed");
    QDir(ziel).removeRecursively();
    return s;
}

// Parts with descriptions of mixed words and numbers, until the database file holds `ziel` bytes: a store of
// the large store's rows that also keeps long texts. It compresses about as well as a real one.
void fuelleAuf(const QString &pfad, qint64 ziel)
{
    const QStringList woerter = {u"Gerüst"_s, u"Stahlrohr"_s, u"Kupplung"_s, u"Bohle"_s, u"Putz"_s, u"Gips"_s,
                                 u"Dispersion"_s, u"Grundierung"_s, u"Fassade"_s, u"Trockenbau"_s, u"Profil"_s};
    QRandomGenerator zufall(42);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"auffuellen"_s);
        db.setDatabaseName(pfad);
        db.open();
        for (int n = 0; QFileInfo(pfad).size() < ziel;) {
            Transaktion t(db);
            for (int i = 0; i < 5000; ++i, ++n) {
                QString text;
                for (int w = 0; w < 30; ++w)
                    text += woerter[zufall.bounded(woerter.size())] + u' ' + QString::number(zufall.bounded(10000))
                            + u' ';
                Sql::ausfuehren(db,
                                u"INSERT INTO teile (kuerzel, name, kategorie, beschreibung, bestand, created_at)"
                                u" VALUES (?, ?, 'sonstiges', ?, ?, ?)"_s,
                                {u"F %1"_s.arg(n, 7, 10, QChar(u'0')), u"Teil %1"_s.arg(n), text, zufall.bounded(500),
                                 Repo::_jetzt()});
            }
            t.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"auffuellen"_s);
}

// Photos do not compress: random bytes behind a JPEG header stand in for them.
void schreibeFotos(const QString &ordner)
{
    QByteArray daten(fotoGroesse, Qt::Uninitialized);
    for (int i = 0; i < fotos; ++i) {
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32 *>(daten.data()), daten.size() / 4);
        daten[0] = char(0xff);
        daten[1] = char(0xd8);
        daten[2] = char(0xff);
        TestUmgebung::schreibeDatei(Plattform::pfad(ordner, u"foto_%1.jpg"_s.arg(i, 4, 10, QChar(u'0'))), daten);
    }
}

// The archive sent by curl to this process's receiver; the receiver's longest pause of its event loop meanwhile,
// and the longest but one (the swap is the longest).
struct Empfang
{
    double sekunden = 0;
    qint64 laengste = 0;
    qint64 zweite = 0;
};

Empfang empfange(const QString &archiv)
{
    SyncEmpfaenger empfaenger;
    empfaenger.starte();
    QList<qint64> luecken;
    QElapsedTimer luecke;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { luecken << luecke.restart(); });
    QProcess p;
    QEventLoop schleife;
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    Empfang e;
    QElapsedTimer uhr;
    uhr.start();
    luecke.start();
    takt.start(5);
    p.start(u"curl"_s, {u"-s"_s, u"--noproxy"_s, u"*"_s, u"-o"_s, u"/dev/null"_s, u"-w"_s, u"%{http_code}"_s,
                        u"-H"_s, u"x-sync-pin: "_s + empfaenger.pin(), u"-H"_s, u"x-sync-schema: 12"_s, u"-H"_s,
                        u"Content-Type: application/octet-stream"_s, u"-X"_s, u"POST"_s, u"--upload-file"_s, archiv,
                        u"http://127.0.0.1:%1/sync"_s.arg(empfaenger.httpPort())});
    schleife.exec();
    takt.stop();
    e.sekunden = uhr.nsecsElapsed() / 1e9;
    if (p.readAllStandardOutput() != "200")
        qFatal("transfer failed: %s", qPrintable(empfaenger.status().value_or(QString())));
    std::sort(luecken.begin(), luecken.end(), std::greater<>());
    e.laengste = luecken.value(0);
    e.zweite = luecken.value(1);
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<int> faktoren = argc > 1 ? GrosserBestand::faktoren(app.arguments()) : QList<int>{1, 16};
    std::printf("load before: %.1f\n", Prozess::last());
    for (const int faktor : faktoren) {
        TestUmgebung u;
        u.oeffneRepo();
        GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, GrosserBestand::mal(faktor));
        fuelleAuf(u.dokumente() + u"/korvi.db"_s, 100LL * 1024 * 1024);
        schreibeFotos(u.bilder());
        const qint64 dbGroesse = QFileInfo(u.dokumente() + u"/korvi.db"_s).size();
        const QString archiv = u.temp() + u"/archiv.zip"_s;
        QFile::rename(Repo::i().erstelleBackup(), archiv);
        const QString ziel = u.temp() + u"/unzip"_s;

        QList<double> zeitUnzip, zeitEinspielen;
        for (int r = 0; r < runden; ++r) {
            zeitUnzip << unzip(archiv, ziel);
            // As the settings tab restores: the old data go in the background afterwards, unwaited for.
            zeitEinspielen << miss([&] { Repo::i().spieleEin(Repo::i().bereiteWiederherstellungVor(archiv), true); });
            // The old data go in the background after a restore; the next run starts without that.
            QThreadPool::globalInstance()->waitForDone();
        }
        const double z = median(zeitUnzip), e = median(zeitEinspielen);
        std::printf("%2d×: database %.1f MB, %d photos of %lld KB, archive %.1f MB\n", faktor, mb(dbGroesse), fotos,
                    static_cast<long long>(fotoGroesse / 1024), mb(QFileInfo(archiv).size()));
        std::printf("     restore %.2f s   unzip -q %.2f s   %.2f× unzip   %s   (median of %d, load %.1f)\n", e, z,
                    e / z, e <= z ? "goal met" : "SLOWER", runden, Prozess::last());
        const Empfang em = empfange(archiv);
        QThreadPool::globalInstance()->waitForDone();
        std::printf("     LAN receive from curl %.2f s; receiver's event loop: longest pause %lld ms (the swap), "
                    "next longest %lld ms   %s\n",
                    em.sekunden, static_cast<long long>(em.laengste), static_cast<long long>(em.zweite),
                    em.zweite <= 100 ? "goal met" : "TOO LONG");
        std::fflush(stdout);
    }
    return 0;
}
