// Backup and restore of a large store (a 50 MB database and 1,000 photos of 300 KB), side by side with
// zip -r and unzip on the same files in the same run, and the peak memory of each step.
// Goals: neither step slower than the zip tools; the process stays under 150 MB, except for a restore from
// bytes handed in, which holds the archive itself.

#include "Plattform.h"
#include "Prozess.h"
#include "Repo.h"
#include "Sql.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sizes of the store: a 50 MiB database and 1,000 photos of 300 KiB, about 293 MB as mb() counts.
// Each step is timed over two rounds.
constexpr qint64 dbZiel = 50ll * 1024 * 1024;
constexpr int fotos = 1000;
constexpr qsizetype fotoGroesse = 300 * 1024;
constexpr int runden = 2;

// Mebibytes, 1024 × 1024 bytes, the unit of every figure printed.
double mb(qint64 bytes) { return bytes / (1024.0 * 1024.0); }

// Parts with descriptions of mixed words and numbers, until the database file is 50 MB: it compresses about
// as well as a real one.
void fuelleDatenbank(const QString &pfad)
{
    const QStringList woerter = {u"Gerüst"_s, u"Stahlrohr"_s, u"Kupplung"_s, u"Bohle"_s, u"Putz"_s, u"Gips"_s,
                                 u"Dispersion"_s, u"Grundierung"_s, u"Fassade"_s, u"Trockenbau"_s, u"Profil"_s,
                                 u"Schraube"_s, u"verzinkt"_s, u"Meter"_s, u"Eimer"_s, u"weiß"_s, u"Lager"_s};
    auto *zufall = QRandomGenerator::global();
    {
        // The fill uses a connection with its own name, which is removed only after the block,
        // once the QSqlDatabase handle is gone, as removeDatabase requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fuellen"_s);
        db.setDatabaseName(pfad);
        db.open();
        int n = 0;
        // The file size is only checked between batches of 5,000 rows, each committed as one
        // transaction, so the database ends up to one batch past 50 MB.
        while (QFileInfo(pfad).size() < dbZiel) {
            Transaktion t(db);
            for (int i = 0; i < 5000; ++i, ++n) {
                QString text;
                for (int w = 0; w < 30; ++w)
                    text += woerter[zufall->bounded(woerter.size())] + u' ' + QString::number(zufall->bounded(10000))
                            + u' ';
                Sql::ausfuehren(db,
                                u"INSERT INTO teile (kuerzel, name, kategorie, beschreibung, bestand, created_at)"
                                u" VALUES (?, ?, 'sonstiges', ?, ?, ?)"_s,
                                {u"B %1"_s.arg(n, 7, 10, QChar(u'0')), u"Teil %1"_s.arg(n), text, zufall->bounded(500),
                                 Repo::_jetzt()});
            }
            t.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"fuellen"_s);
}

// Photos do not compress: random bytes stand in for JPEG data.
void schreibeFotos(const QString &ordner)
{
    // One buffer is reused for every photo and refilled with random words each time; 300 KiB
    // divides by 4, so fillRange covers every byte.
    QByteArray daten(fotoGroesse, Qt::Uninitialized);
    for (int i = 0; i < fotos; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(daten.data()), daten.size() / 4);
        // The photos are named foto_0000 to foto_0999.
        TestUmgebung::schreibeDatei(Plattform::pfad(ordner, u"foto_%1.jpg"_s.arg(i, 4, 10, QChar(u'0'))), daten);
    }
}

double laufe(const QString &programm, const QStringList &argumente, const QString &ordner)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    QElapsedTimer t;
    t.start();
    p.start(programm, argumente);
    // A tool that fails to start, crashes or exits non-zero ends the run with status 1 instead of
    // giving a time.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s fehlgeschlagen\n", qPrintable(programm));
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e9;
}

template <typename F>
double miss(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

struct Messung
{
    // Starting at 1e9 seconds makes the first nimm set the time; after that it keeps the fastest
    // time and the highest peak over the rounds.
    double sekunden = 1e9;
    double spitze = 0;
    void nimm(double s, double m)
    {
        sekunden = std::min(sekunden, s);
        spitze = std::max(spitze, m);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestUmgebung u;
    u.oeffneRepo();
    fuelleDatenbank(u.dokumente() + u"/korvi.db"_s);
    schreibeFotos(u.bilder());
    const qint64 dbGroesse = QFileInfo(u.dokumente() + u"/korvi.db"_s).size();
    // VmHWM is the process's resident peak so far. Read here, before any reset, it gives the
    // baseline after the store is filled.
    const double basis = Prozess::speicherMb("VmHWM:");
    // Whether the peak can be reset decides how the memory lines are labelled; without a reset,
    // each reading is the peak since start.
    const bool zuruecksetzbar = Prozess::spitzeZuruecksetzen();

    const QString vergleich = u.temp() + u"/vergleich"_s;
    QDir().mkpath(vergleich);
    const QString zipDatei = vergleich + u"/zip.zip"_s;
    Messung zip, unzip, backup, ausDatei, ausBytes;
    qint64 zipGroesse = 0;
    qint64 archivGroesse = 0;

    for (int r = 0; r < runden; ++r) {
        // The old archive is removed first, as zip would otherwise add to the existing one.
        QFile::remove(zipDatei);
        // zip runs in the documents folder with relative names. Its memory is not measured and is
        // recorded as 0.
        zip.nimm(laufe(u"zip"_s, {u"-r"_s, u"-q"_s, zipDatei, u"korvi.db"_s, u"bilder"_s}, u.dokumente()), 0);
        zipGroesse = QFileInfo(zipDatei).size();
        const QString entpackt = vergleich + u"/entpackt"_s;
        QDir(entpackt).removeRecursively();
        QDir().mkpath(entpackt);
        unzip.nimm(laufe(u"unzip"_s, {u"-q"_s, zipDatei, u"-d"_s, entpackt}, vergleich), 0);
        QDir(entpackt).removeRecursively();

        // Each Repo step resets the peak first, so when resetting works its VmHWM reading covers
        // that step alone.
        Prozess::spitzeZuruecksetzen();
        QString archiv;
        const double b = miss([&] { archiv = Repo::i().erstelleBackup(); });
        backup.nimm(b, Prozess::speicherMb("VmHWM:"));
        archivGroesse = QFileInfo(archiv).size();

        Prozess::spitzeZuruecksetzen();
        const double d = miss([&] { Repo::i().importiereBackupDatei(archiv); });
        ausDatei.nimm(d, Prozess::speicherMb("VmHWM:"));

        Prozess::spitzeZuruecksetzen();
        double bytesZeit = 0;
        {
            // The bytes are read outside the timed lambda but inside the peak window, so this
            // step's peak includes the whole archive. The scope frees them before the reading is
            // taken for the next round.
            const QByteArray bytes = TestUmgebung::leseDatei(archiv);
            bytesZeit = miss([&] { Repo::i().importiereBackup(bytes); });
        }
        ausBytes.nimm(bytesZeit, Prozess::speicherMb("VmHWM:"));
        // The archive goes each round, so the next round's backup starts from the same files.
        QFile::remove(archiv);
    }

    std::printf("Bestand: Datenbank %.1f MB, %d Fotos zu %lld KB (%.1f MB)\n", mb(dbGroesse), fotos,
                static_cast<long long>(fotoGroesse / 1024), mb(qint64(fotos) * fotoGroesse));
    std::printf("Archiv: erstelleBackup %.1f MB, zip -r %.1f MB\n", mb(archivGroesse), mb(zipGroesse));
    std::printf("Zeiten (beste von %d Runden):\n", runden);
    // Best times are compared: a Repo step meets its goal when it is no slower than the zip tool.
    std::printf("  erstelleBackup               %6.2f s   zip -r -q %6.2f s   %s\n", backup.sekunden, zip.sekunden,
                backup.sekunden <= zip.sekunden ? "Ziel erreicht" : "LANGSAMER");
    std::printf("  importiereBackupDatei (Pfad) %6.2f s   unzip -q  %6.2f s   %s\n", ausDatei.sekunden,
                unzip.sekunden, ausDatei.sekunden <= unzip.sekunden ? "Ziel erreicht" : "LANGSAMER");
    std::printf("  importiereBackup (Bytes)     %6.2f s   unzip -q  %6.2f s   %s\n", ausBytes.sekunden,
                unzip.sekunden, ausBytes.sekunden <= unzip.sekunden ? "Ziel erreicht" : "LANGSAMER");
    std::printf("Speicherspitze (VmHWM) %s; vor den Messungen %.1f MB:\n",
                zuruecksetzbar ? "je Schritt" : "seit Programmstart (clear_refs nicht verfügbar)", basis);
    std::printf("  erstelleBackup               %6.1f MB   %s\n", backup.spitze,
                backup.spitze < 150 ? "Ziel erreicht (< 150 MB)" : "ZU HOCH");
    std::printf("  importiereBackupDatei (Pfad) %6.1f MB   %s\n", ausDatei.spitze,
                ausDatei.spitze < 150 ? "Ziel erreicht (< 150 MB)" : "ZU HOCH");
    // No goal is checked for this step, since it holds the archive bytes itself.
    std::printf("  importiereBackup (Bytes)     %6.1f MB   (hält das Archiv von %.1f MB selbst)\n", ausBytes.spitze,
                mb(archivGroesse));
    return 0;
}
