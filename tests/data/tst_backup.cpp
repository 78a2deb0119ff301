/*
 * Tests backing up and restoring the store — the database plus its image folder — and the daily
 * automatic backup. Archives are cross-checked with a Python script run through LinuxWerkzeug,
 * which writes zips with another writer and tests or unpacks the ones Repo writes. Side SQLite
 * connections corrupt copies of a valid database in one specific way each. Folder snapshots by
 * checksum show that a refused or failed restore leaves every file as it was. Each slot builds a
 * fresh TestUmgebung, usually fills a live store with fuelleAlt, then calls erstelleBackup,
 * importiereBackup(Datei) or autoBackup and checks files, signals and parts.
 */
#include "BackupFortschritt.h"
#include "Dateisystem.h"
#include "EigeneVerbindung.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "Wine.h"
#include "TestUmgebung.h"
#include "VorgepackteDatei.h"
#include "ZipLeser.h"
#include "ZipSchreiber.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QBuffer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <QThread>

#include <future>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Path of the helper script in the build's test data folder; every python() call passes it as the
// first argument.
const QString skript = QStringLiteral(KORVI_TESTDATEN "/backup_zip.py");

// Runs python3 on the script with the given arguments and eingabe on its standard input, and
// returns the script's standard output.
QByteArray python(const QStringList &argumente, const QByteArray &eingabe = {})
{
    const LinuxWerkzeug::Ergebnis e = LinuxWerkzeug::lauf(u"python3"_s, QStringList{skript} + argumente, eingabe);
    // qFatal ends the whole test run, not just this slot: a broken helper leaves later checks
    // meaningless. The message carries the arguments and the script's error output.
    if (e.code != 0)
        qFatal("backup_zip.py %s: %s", qPrintable(argumente.join(u' ')), e.fehler.constData());
    return e.ausgabe;
}

// One entry of an archive written by schreibeZip: the entry name, and either inline content or the
// path of a file whose bytes go in. methode is passed to the script as text.
struct Eintrag
{
    QString name;
    QByteArray inhalt;
    QString datei; // instead of inhalt
    QString methode = u"deflate"_s;
};

// An archive written by Python's zipfile, so that the reader is tested against another writer.
QString schreibeZip(const QString &ziel, const QList<Eintrag> &eintraege)
{
    // Builds the JSON list the script reads from standard input, one object per entry, in the
    // given order. Entry order matters to the tests on duplicate and same-base names.
    QJsonArray liste;
    for (const Eintrag &e : eintraege) {
        QJsonObject o{{u"name"_s, e.name}, {u"methode"_s, e.methode}};
        // Inline content is sent as text decoded from UTF-8. File entries send a path translated
        // by linuxPfad, so the script reads the file itself.
        if (e.datei.isEmpty())
            o.insert(u"text"_s, QString::fromUtf8(e.inhalt));
        else
            o.insert(u"datei"_s, LinuxWerkzeug::linuxPfad(e.datei));
        liste.append(o);
    }
    python({u"schreibe"_s, ziel}, QJsonDocument(liste).toJson());
    // Returns the target path, so a call can stand where the archive's path is needed.
    return ziel;
}

// Runs each statement in order on its own named connection to the file at pfad. A later call opens
// the file anew.
void sql(const QString &pfad, const QStringList &befehle)
{
    const QString name = u"test_fixture"_s;
    {
        // The handle lives in an inner block so it is destroyed before removeDatabase; Qt warns
        // about, and keeps, a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        for (const QString &b : befehle)
            Sql::ausfuehren(db, b);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

int userVersion(const QString &pfad)
{
    int version = -1;
    const QString name = u"test_version"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(pfad);
        if (db.open())
            version = Sql::wert(db, u"PRAGMA user_version"_s).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return version;
}

QByteArray sha(const QByteArray &daten)
{
    // Hex SHA-256 digest, used to compare whole files without keeping their bytes.
    return QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex();
}

// Every file below a folder with its checksum, so that any change, addition or removal shows.
QMap<QString, QByteArray> bestand(const QString &ordner)
{
    // Keys are paths relative to the folder, so two snapshots of one folder compare by name and
    // content.
    QMap<QString, QByteArray> m;
    QDirIterator it(ordner, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString rel = QDir(ordner).relativeFilePath(pfad);
        // A folder maps to a fixed marker instead of a digest, so an empty folder appearing or
        // vanishing also changes the map.
        m.insert(rel, QFileInfo(pfad).isDir() ? "<ordner>"_ba : sha(TestUmgebung::leseDatei(pfad)));
    }
    return m;
}

QStringList namen(const QString &ordner)
{
    // Only the direct entries of the folder, files and folders alike, hidden ones included, sorted
    // by name, so expected lists can be written sorted.
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

#ifdef Q_OS_WIN
// Whether the system renames a folder while a file in it is open.
bool ordnerMitOffenerDateiUmbenennbar(const QString &temp)
{
    // Makes a folder with an open file in it and tries to rename it.
    const QString ordner = temp + u"/umbenennen"_s;
    QDir().mkpath(ordner);
    QFile f(TestUmgebung::schreibeDatei(ordner + u"/offen"_s, "offen"));
    // If the file cannot be opened, the rename is not tried and the answer is false.
    const bool ok = f.open(QIODevice::ReadOnly) && QDir().rename(ordner, ordner + u"_neu"_s);
    f.close();
    // Removes whichever folder is there after the attempt: the renamed one on success, the
    // original otherwise.
    QDir(ok ? ordner + u"_neu"_s : ordner).removeRecursively();
    return ok;
}
#endif

// Sets the modification time of an existing file; the automatic backup tests age archives this way
// relative to uhr.
void setzeAlter(const QString &pfad, const QDateTime &zeit)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(zeit, QFileDevice::FileModificationTime));
}

// Fixed clock for the automatic backup tests; the name expected for the backup made "now" is built
// from this minute.
const QDateTime uhr(QDate(2026, 3, 10), QTime(9, 30));

// unzip -t tests every entry against its stored checksum without writing files; on failure its
// output becomes the message.
void unzipPrueft(const QString &archiv)
{
    const LinuxWerkzeug::Ergebnis unzip = LinuxWerkzeug::lauf(u"unzip"_s, {u"-t"_s, u"-q"_s, archiv});
    QVERIFY2(unzip.code == 0, (unzip.ausgabe + unzip.fehler).constData());
}

// Random bytes with runs repeating what came shortly before, so that matches reach back across the
// places where the packer cuts.
QByteArray gemischt(qint64 laenge)
{
    // A fixed seed gives the same bytes on every run, so a failing size can be repeated.
    QRandomGenerator zufall(21);
    QByteArray b;
    b.reserve(laenge);
    while (b.size() < laenge) {
        // Each run is 1 to 2999 bytes, cut short at laenge.
        const qsizetype lauf = zufall.bounded(1, 3000);
        // After the first 40000 bytes, half the runs copy from 1 to 31999 bytes back. That lies
        // within deflate's 32 KiB window, so matches reach back across piece cuts.
        if (b.size() > 40000 && zufall.bounded(2) == 0) {
            const qsizetype von = b.size() - zufall.bounded(1, 32000);
            // The copy may overlap the bytes it is appending: von + i always stays below the
            // current size, because each step appends one byte.
            for (qsizetype i = 0; i < lauf && b.size() < laenge; ++i)
                b.append(b.at(von + i));
        } else {
            for (qsizetype i = 0; i < lauf && b.size() < laenge; ++i)
                b.append(char(zufall.bounded(zufall.bounded(2) ? 256 : 16)));
        }
    }
    return b;
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

    // The live store: one own part with its image, a second image and the consent marker.
    static void fuelleAlt(TestUmgebung &u)
    {
        // Opens the store first: speichereTeil below needs an open Repo.
        u.oeffneRepo();
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ ALT"_s, .name = u"Bisher"_s, .bild_datei = u"alt.jpg"_s});
        TestUmgebung::schreibeDatei(u.bilder() + u"/alt.jpg"_s, "altes Foto");
        TestUmgebung::schreibeDatei(u.bilder() + u"/logo.png"_s, "altes Logo");
        // The consent marker holds a timestamp text; the restore tests expect it to stay in the
        // documents folder beside the swapped data.
        TestUmgebung::schreibeDatei(u.dokumente() + u"/korvi_agb_ok"_s, "2026-03-01T08:00:00.000");
    }

    // A database that is a valid store of its own, with the part "ZZ NEU", beside the live files.
    static QString neueDb(TestUmgebung &u)
    {
        const QString pfad = u.temp() + u"/neu.db"_s;
        // QFile::copy does not overwrite an existing target, so a copy left from an earlier call
        // is removed first.
        QFile::remove(pfad);
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ NEU"_s, .name = u"Aus der Sicherung"_s});
        // No write is running, so a plain copy of the open file is a consistent database.
        QFile::copy(u.dokumente() + u"/korvi.db"_s, pfad);
        // After copying, ZZ NEU is removed from the live store, so only the copy holds it: finding
        // ZZ NEU later shows the restored data came from the copy.
        const auto neu = Repo::i().teileMitBestand(std::nullopt, u"ZZ NEU"_s);
        Repo::i().loescheTeil(neu.first().teil);
        return pfad;
    }

    // A database at version 1: the four base tables as the first version had them.
    static QString v1Db(TestUmgebung &u)
    {
        const QString pfad = u.temp() + u"/v1.db"_s;
        // Built by hand on its own connection, with no store open on it, so the file holds exactly
        // these tables and one part.
        sql(pfad, {u"CREATE TABLE teile (id INTEGER PRIMARY KEY AUTOINCREMENT, kuerzel TEXT NOT NULL UNIQUE "
                   u"COLLATE NOCASE, name TEXT NOT NULL, kategorie TEXT NOT NULL, beschreibung TEXT NOT NULL "
                   u"DEFAULT '', bestand INTEGER NOT NULL DEFAULT 0, bild_datei TEXT, created_at TEXT NOT NULL)"_s,
                   u"CREATE TABLE kunden (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, adresse TEXT "
                   u"NOT NULL DEFAULT '', telefon TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', "
                   u"notizen TEXT NOT NULL DEFAULT '')"_s,
                   u"CREATE TABLE baustellen (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, adresse "
                   u"TEXT NOT NULL DEFAULT '', kunde_id INTEGER REFERENCES kunden(id) ON DELETE SET NULL, status "
                   u"TEXT NOT NULL DEFAULT 'aktiv', notizen TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL)"_s,
                   u"CREATE TABLE buchungen (id INTEGER PRIMARY KEY AUTOINCREMENT, teil_id INTEGER NOT NULL "
                   u"REFERENCES teile(id) ON DELETE CASCADE, baustelle_id INTEGER NOT NULL REFERENCES "
                   u"baustellen(id) ON DELETE CASCADE, menge INTEGER NOT NULL, notiz TEXT NOT NULL DEFAULT '', "
                   u"datum TEXT NOT NULL)"_s,
                   u"INSERT INTO teile (kuerzel, name, kategorie, created_at) VALUES "
                   u"('ZZ V1', 'Aus Version 1', 'geruest', '2020-01-01T00:00:00.000')"_s,
                   u"PRAGMA user_version = 1"_s});
        return pfad;
    }

    static int anzahlTeile(const QString &kuerzel)
    {
        // Counts the parts teileMitBestand finds for the text. The tests use whole codes, plus the
        // prefix "ZZ G", which finds all 25000 bulk parts.
        return static_cast<int>(Repo::i().teileMitBestand(std::nullopt, kuerzel).size());
    }

private slots:
    // Runs after every slot. A swap hook left set by a failing slot would otherwise make restores
    // fail in later slots.
    void cleanup() { Repo::setzeTauschHaken({}); }

    // ---- erstelleBackup ----------------------------------------------------------------------------

    void archivInhalt()
    {
        KORVI_LINUX_WERKZEUG("python3");
        KORVI_LINUX_WERKZEUG("unzip");
        TestUmgebung u;
        // The fixed clock fixes the archive name to the minute, checked below.
        u.setzeZeit(QDateTime(QDate(2025, 3, 7), QTime(8, 5)));
        fuelleAlt(u);
        // A compressible text file beside the images. The subfolder file must stay out of the
        // archive, since only files directly in the image folder are expected.
        TestUmgebung::schreibeDatei(u.bilder() + u"/notiz.txt"_s, QByteArray(5000, 'n'));
        TestUmgebung::schreibeDatei(u.bilder() + u"/unter/tief.jpg"_s, "nicht im Archiv");

        const QString archiv = Repo::i().erstelleBackup();
        // The archive is written to the temporary folder under a name from the date and minute.
        QCOMPARE(archiv, Plattform::pfad(u.temp(), u"korvi_backup_2025-03-07_08-05.zip"_s));
        // Reopened: the store answers.
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);

        const QString db = u.temp() + u"/aus_archiv.db"_s;
        // The script's "pruefe" unpacks korvi.db to db and prints each entry's name and
        // compression method as JSON.
        const QJsonArray liste = QJsonDocument::fromJson(python({u"pruefe"_s, archiv, db})).array();
        QStringList eintraege;
        QMap<QString, int> methoden;
        for (const QJsonValue &v : liste) {
            eintraege << v[u"name"_s].toString();
            methoden.insert(v[u"name"_s].toString(), v[u"methode"_s].toInt());
        }
        // The database comes first, then the files of the image folder by name.
        QCOMPARE(eintraege, (QStringList{u"korvi.db"_s, u"bilder/alt.jpg"_s, u"bilder/logo.png"_s,
                                         u"bilder/notiz.txt"_s}));
        // The numbers are the zip method codes, 8 for deflate and 0 for stored: the test expects
        // the .jpg and .png files stored, and the text file and database packed.
        QCOMPARE(methoden.value(u"korvi.db"_s), 8);
        QCOMPARE(methoden.value(u"bilder/alt.jpg"_s), 0);
        QCOMPARE(methoden.value(u"bilder/logo.png"_s), 0);
        QCOMPARE(methoden.value(u"bilder/notiz.txt"_s), 8);
        // The unpacked database equals the live file byte for byte.
        QCOMPARE(TestUmgebung::leseDatei(db), TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s));
        unzipPrueft(archiv);

        // The same minute gives the same name; the file is replaced by a whole new archive.
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ ZWEI"_s, .name = u"Zweites"_s});
        QCOMPARE(Repo::i().erstelleBackup(), archiv);
        python({u"pruefe"_s, archiv, db});
        QCOMPARE(TestUmgebung::leseDatei(db), TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s));
        // Only the unpacked database and the one archive are in the temporary folder: no temporary
        // file of either backup is left.
        QCOMPARE(namen(u.temp()), (QStringList{u"aus_archiv.db"_s, u"korvi_backup_2025-03-07_08-05.zip"_s}));
    }

    // The database goes into the archive packed in pieces; every cut must give back the file exactly.
    void vorgepackt_data()
    {
        QTest::addColumn<qint64>("groesse");
        // Sizes sit on both sides of a piece boundary, plus an empty file and one of many pieces
        // with a partial last one.
        constexpr qint64 stueck = VorgepackteDatei::stueckGroesse;
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("one byte short of a piece") << stueck - 1;
        QTest::newRow("one piece") << stueck;
        QTest::newRow("one byte over") << stueck + 1;
        QTest::newRow("more pieces than cores") << 37 * stueck + 4711;
    }

    void vorgepackt()
    {
        KORVI_LINUX_WERKZEUG("python3");
        KORVI_LINUX_WERKZEUG("unzip");
        QFETCH(qint64, groesse);
        TestUmgebung u;
        const QByteArray inhalt = gemischt(groesse);
        const QString datei = TestUmgebung::schreibeDatei(u.temp() + u"/daten.bin"_s, inhalt);
        const QString archiv = u.temp() + u"/a.zip"_s;
        {
            // The writer is scoped, so it is closed and destroyed before anything reads the
            // archive.
            ZipSchreiber zip(archiv);
            // The same file goes in twice: once packed in pieces by VorgepackteDatei as the first
            // entry, once deflated the usual way as the second. Both paths must unpack to the
            // input.
            zip.fuegeVorgepacktHinzu(u"korvi.db"_s, VorgepackteDatei::packe(datei));
            zip.fuegeDateiHinzu(u"bilder/danach.txt"_s, datei, ZipSchreiber::Methode::Packen);
            zip.schliesse();
        }
        // Two independent readers, unzip and Python, plus the program's own ZipLeser below, must
        // all accept the archive.
        unzipPrueft(archiv);
        const QString aus = u.temp() + u"/aus.bin"_s;
        python({u"pruefe"_s, archiv, aus});
        QVERIFY(TestUmgebung::leseDatei(aus) == inhalt);

        const ZipLeser leser = ZipLeser::ausDatei(archiv);
        QCOMPARE(leser.anzahl(), 2);
        // Entry 0 is the piece-packed one; its declared size must equal the input size, including
        // 0 for the empty row.
        QCOMPARE(leser.groesse(0), quint64(groesse));
        for (qint64 i = 0; i < 2; ++i) {
            QBuffer puffer;
            puffer.open(QIODevice::WriteOnly);
            // Unpacks each entry into an in-memory buffer to compare it with the input.
            leser.entpacke(i, puffer);
            QVERIFY(puffer.data() == inhalt);
        }
    }

    // A database of many pieces, packed on several threads, comes back byte for byte.
    void grosseDatenbank()
    {
        KORVI_LINUX_WERKZEUG("unzip");
        TestUmgebung u;
        fuelleAlt(u);
        const QString live = u.dokumente() + u"/korvi.db"_s;
        // 25000 parts, each with a 120-character hex description, make the live file larger than
        // eight pieces, as checked next.
        sql(live, {u"INSERT INTO teile (kuerzel, name, kategorie, beschreibung, bestand, created_at)"
                   u" WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000)"
                   u" SELECT 'ZZ G' || i, 'Teil ' || i, 'sonstiges', hex(randomblob(60)) || ' Gerüst verzinkt',"
                   u" i % 500, '2026-01-01T00:00:00.000' FROM n"_s});
        QVERIFY(QFileInfo(live).size() > 8 * VorgepackteDatei::stueckGroesse);

        QList<double> stand;
        // Collects every progress share the backup reports.
        BackupFortschritt::setzeHoerer([&stand](double anteil) { stand << anteil; });
        const QString archiv = Repo::i().erstelleBackup();
        // The listener holds a reference to the local list, so it is cleared before the slot
        // returns.
        BackupFortschritt::setzeHoerer({});
        // The live file after the backup is what the archive must bring back.
        const QByteArray gesichert = TestUmgebung::leseDatei(live);
        // Packing the database is heard before the archive is written, so a long one shows its progress.
        QVERIFY(std::is_sorted(stand.cbegin(), stand.cend()));
        QVERIFY(stand.size() > 2);
        QVERIFY(stand.first() < 1.0);
        QCOMPARE(stand.last(), 1.0);
        unzipPrueft(archiv);

        // Deleting the bulk parts and vacuuming changes the file's bytes, so the restore below has
        // something to undo.
        sql(live, {u"DELETE FROM teile WHERE kuerzel LIKE 'ZZ G%'"_s, u"VACUUM"_s});
        QVERIFY(TestUmgebung::leseDatei(live) != gesichert);
        Repo::i().importiereBackupDatei(archiv);
        // The restore gives back the database byte for byte, and the store finds both the bulk
        // parts and the part from fuelleAlt.
        QVERIFY(TestUmgebung::leseDatei(live) == gesichert);
        QCOMPARE(anzahlTeile(u"ZZ G"_s), 25000);
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
    }

    void archivImDemoModus()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().setzeDemoModus(true);
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ DEMO"_s, .name = u"Demo"_s});
        const QString db = u.temp() + u"/aus_archiv.db"_s;
        python({u"pruefe"_s, Repo::i().erstelleBackup(), db});
        // In demo mode the archive's korvi.db entry holds the demo database file.
        QCOMPARE(TestUmgebung::leseDatei(db), TestUmgebung::leseDatei(u.dokumente() + u"/korvi_demo.db"_s));
    }

    void archivFehlschlagOeffnetWieder()
    {
        TestUmgebung u;
        fuelleAlt(u);
        // A file in place of the temporary folder: the database cannot be copied out.
        const QString keinOrdner = TestUmgebung::schreibeDatei(u.temp() + u"/datei"_s, "x");
        // The temporary path now names a file, so the backup cannot make its copy there.
        Plattform::setzeTempPfad(keinOrdner);
        try {
            Repo::i().erstelleBackup();
            QFAIL("no error");
        } catch (const Fehler &f) {
            // The user sees one fixed message, not the underlying cause.
            QCOMPARE(f.text(), u"Backup konnte nicht erstellt werden."_s);
        }
        // The store still answers after the failed backup.
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
    }

    // ---- importiereBackup --------------------------------------------------------------------------

    void wiederherstellen_data()
    {
        QTest::addColumn<bool>("ausDatei");
        // Every restore check runs with the archive given as bytes and as a file path.
        QTest::newRow("bytes") << false;
        QTest::newRow("file") << true;
    }

    void wiederherstellen()
    {
        QFETCH(bool, ausDatei);
        TestUmgebung u;
        fuelleAlt(u);
        // A part and photo that exist at backup time and are removed afterwards, so the restore
        // must bring both back.
        TestUmgebung::schreibeDatei(u.bilder() + u"/neu.jpg"_s, "neues Foto");
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ NEU"_s, .name = u"Neu"_s, .bild_datei = u"neu.jpg"_s});
        const QString archiv = Repo::i().erstelleBackup();
        // Snapshot of the image folder as the archive holds it.
        const QMap<QString, QByteArray> bilderDerSicherung = bestand(u.bilder());

        // Changes after the backup, which the restore undoes.
        Repo::i().loescheTeil(Repo::i().teileMitBestand(std::nullopt, u"ZZ NEU"_s).first().teil);
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ SPAETER"_s, .name = u"Später"_s});
        TestUmgebung::schreibeDatei(u.bilder() + u"/spaeter.jpg"_s, "später");
        // ZZ NEU was deleted, and with it its photo.
        QVERIFY(!QFile::exists(u.bilder() + u"/neu.jpg"_s));

        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        if (ausDatei)
            Repo::i().importiereBackupDatei(archiv);
        else
            Repo::i().importiereBackup(TestUmgebung::leseDatei(archiv));
        // A successful restore notifies once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(anzahlTeile(u"ZZ NEU"_s), 1);
        QCOMPARE(anzahlTeile(u"ZZ SPAETER"_s), 0);
        // The image folder matches the snapshot at backup time exactly: the later photo is gone
        // and the deleted one is back.
        QCOMPARE(bestand(u.bilder()), bilderDerSicherung);
        // The documents folder holds exactly these entries afterwards, so no leftover of the swap
        // stays beside them.
        QCOMPARE(namen(u.dokumente()), (QStringList{u"bilder"_s, u"korvi.db"_s, u"korvi_agb_ok"_s, u"korvi_laeuft"_s}));
    }

    // Another program holds a live file open as the restore swaps the data (an image in a viewer, the database
    // in a database tool): Windows renames neither the file nor its folder then. The restore is taken back
    // whole and says so, and once the file is closed it goes in; elsewhere it goes in at once. What the open
    // file keeps back of the old data goes at the next start.
    void wiederherstellenMitOffenerDatei_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::newRow("an image in a viewer") << u"bilder/alt.jpg"_s;
        QTest::newRow("the database in another program") << u"korvi.db"_s;
    }

    void wiederherstellenMitOffenerDatei()
    {
        QFETCH(QString, datei);
        TestUmgebung u;
        fuelleAlt(u);
        const QString archiv = u.temp() + u"/archiv.zip"_s;
        // The archive is copied out of the temporary folder, and that copy is what gets restored.
        QVERIFY(QFile::copy(Repo::i().erstelleBackup(), archiv));
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ SPAETER"_s, .name = u"Später"_s});
        TestUmgebung::schreibeDatei(u.bilder() + u"/spaeter.jpg"_s, "später");
        const QStringList vorher = namen(u.dokumente());
        const QMap<QString, QByteArray> bilderVorher = bestand(u.bilder());

        // Held in optionals so the open handle can be released midway by reset.
        std::optional<EigeneVerbindung> fremd;
        std::optional<QFile> bild;
        if (datei == u"korvi.db"_s) {
            // A second connection reading the live database; seeing ZZ SPAETER shows it is open on
            // that file.
            fremd.emplace(u.dokumente() + u"/korvi.db"_s, EigeneVerbindung::Art::Lesen);
            QCOMPARE(Sql::wert(fremd->db(), u"SELECT count(*) FROM teile WHERE kuerzel = 'ZZ SPAETER'"_s).toInt(), 1);
        } else {
            bild.emplace(u.dokumente() + u"/"_s + datei);
            // The image is opened read-only in place.
            QVERIFY(bild->open(QIODevice::ReadOnly));
        }
#ifdef Q_OS_WIN
        // Wine 8 renames a folder with an open file in it, Windows does not.
        const bool verweigert = datei == u"korvi.db"_s || !ordnerMitOffenerDateiUmbenennbar(u.temp());
#else
        const bool verweigert = false;
#endif
        // Where the swap is refused, the message must have the fixed prefix and nothing may have
        // changed. The handles are then released so the second attempt goes through.
        if (verweigert) {
            QString fehler;
            try {
                Repo::i().importiereBackupDatei(archiv);
            } catch (const Fehler &f) {
                fehler = f.text();
            }
            QVERIFY2(fehler.startsWith(u"Die Sicherung konnte nicht wiederhergestellt werden ("_s), qPrintable(fehler));
            QCOMPARE(anzahlTeile(u"ZZ SPAETER"_s), 1);
            QCOMPARE(bestand(u.bilder()), bilderVorher);
            QCOMPARE(namen(u.dokumente()), vorher);
            bild.reset();
            fremd.reset();
        }
        // With the handles released, or where they never blocked, the restore goes in.
        Repo::i().importiereBackupDatei(archiv);
        QCOMPARE(anzahlTeile(u"ZZ SPAETER"_s), 0);
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
        QVERIFY(!QFile::exists(u.bilder() + u"/spaeter.jpg"_s));
        // Releasing the handles and reopening the store stands for the next start; only then must
        // the documents folder show the same names as before.
        bild.reset();
        fremd.reset();
        Repo::i().schliesse();
        u.oeffneRepo();
        QCOMPARE(namen(u.dokumente()), vorher);
        QCOMPARE(anzahlTeile(u"ZZ SPAETER"_s), 0);
    }

    void wiederherstellenFehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        // Each row names a case built in wiederherstellenFehler and the message text it expects.
        // Rows that share a prefix or vary in detail are matched by containment there.
        QTest::newRow("no korvi.db") << u"ohneDb"_s
                                     << u"Keine gültige Sicherung: \"korvi.db\" fehlt in der ZIP-Datei."_s;
        // Truncated and non-zip archives share a message start; the rest of the text may differ.
        QTest::newRow("truncated") << u"abgeschnitten"_s << u"Keine gültige Sicherung: Die ZIP-Datei"_s;
        QTest::newRow("not a zip") << u"keinZip"_s << u"Keine gültige Sicherung: Die ZIP-Datei"_s;
        QTest::newRow("korvi.db not sqlite") << u"keineDb"_s << u"keine SQLite-Datenbank"_s;
        QTest::newRow("korvi.db damaged") << u"kaputteDb"_s << u"Keine gültige Sicherung: „korvi.db“ ist"_s;
        QTest::newRow("user version 13") << u"version13"_s << u"neueren Programmversion (Datenbankversion 13)"_s;
        QTest::newRow("user version 0") << u"version0"_s << u"keine Datenbank dieses Programms"_s;
        QTest::newRow("base table missing") << u"ohneTabelle"_s << u"keine Datenbank dieses Programms"_s;
        QTest::newRow("duplicate entry name") << u"doppelt"_s << u"Eintragsname kommt doppelt vor"_s;
        QTest::newRow("wrong checksum") << u"pruefsumme"_s << u"Prüfsumme falsch"_s;
        // Declared 12 GiB on a disk with 8 GiB free.
        QTest::newRow("larger than the free space")
            << u"gross"_s << u"auf dem Laufwerk des Dokumentenordners sind nur 2,0 GB frei."_s;
        // The archive needs more than the 1 MiB of free space the test reports.
        QTest::newRow("disk full") << u"voll"_s << u"Für die Wiederherstellung ist zu wenig Platz"_s;
        // Would fire on the next write and delete every site.
        QTest::newRow("trigger") << u"trigger"_s
                                 << u"Keine gültige Sicherung: „korvi.db“ enthält den Trigger „weg“, den dieses "
                                    u"Programm nicht anlegt."_s;
        QTest::newRow("view") << u"sicht"_s
                              << u"Keine gültige Sicherung: „korvi.db“ enthält die Sicht „alle“, die dieses Programm "
                                 u"nicht anlegt."_s;
        QTest::newRow("unknown table") << u"tabelle"_s
                                       << u"Keine gültige Sicherung: „korvi.db“ enthält die Tabelle „fremd“, die "
                                          u"dieses Programm nicht kennt."_s;
        QTest::newRow("known name as a virtual table")
            << u"virtuell"_s << u"Keine gültige Sicherung: „korvi.db“ enthält die virtuelle Tabelle „termine“, die "
                                u"dieses Programm nicht anlegt."_s;
        // The kind a schema row claims is not what the engine goes by: it builds the trigger or view that the
        // statement makes, whatever the row's type says. Would set the firm's IBAN on the next invoice.
        for (const QString &art : {u"Trigger"_s, u"TRIGGER"_s})
            QTest::addRow("trigger listed as '%s'", qPrintable(art))
                << u"trigger als "_s + art
                << u"Keine gültige Sicherung: „korvi.db“ enthält den Trigger „iban“, den dieses Programm nicht "
                   u"anlegt."_s;
        QTest::newRow("view listed as 'VIEW'")
            << u"sicht als VIEW"_s
            << u"Keine gültige Sicherung: „korvi.db“ enthält die Sicht „alle“, die dieses Programm nicht anlegt."_s;
        // The lists would wait for ever, and every write would fail.
        QTest::newRow("customers with only an id")
            << u"nurId"_s
            << u"Keine gültige Sicherung: Die Tabelle „kunden“ in „korvi.db“ ist anders angelegt, als dieses Programm "
               u"sie anlegt."_s;
        QTest::newRow("a check constraint of its own")
            << u"check"_s
            << u"Keine gültige Sicherung: Die Tabelle „termine“ in „korvi.db“ ist anders angelegt, als dieses Programm "
               u"sie anlegt."_s;
        QTest::newRow("a unique index of its own")
            << u"index"_s
            << u"Keine gültige Sicherung: „korvi.db“ enthält den Index „ein_name“, den dieses Programm nicht anlegt."_s;
        // Which index is made unique is found at run time, so only the start of the message is
        // fixed.
        QTest::newRow("the program's index made unique")
            << u"indexAnders"_s << u"Keine gültige Sicherung: Der Index „"_s;
        // Claims version 9 for a schema that already has the customer columns of version 10.
        QTest::newRow("upgrade fails")
            << u"version9"_s
            << u"Keine gültige Sicherung: „korvi.db“ lässt sich nicht auf den Stand dieses Programms bringen "_s;
        // The engine's own later steps find an object by its schema row, not by its statement: adding a column
        // to a table listed as 'TABLE' fails with a damaged file, dropping an index listed as 'INDEX' leaves its
        // row behind over freed pages.
        QTest::newRow("a table listed as 'TABLE'")
            << u"zeile:type = 'TABLE' WHERE name = 'kunden'"_s
            << u"Keine gültige Sicherung: Die Tabelle „kunden“ in „korvi.db“ ist anders angelegt, als dieses Programm "
               u"sie anlegt."_s;
        QTest::newRow("an index listed as 'INDEX'")
            << u"zeile:type = 'INDEX' WHERE name = 'ausgaben_datum'"_s
            << u"Keine gültige Sicherung: Der Index „ausgaben_datum“ in „korvi.db“ ist anders angelegt, als dieses "
               u"Programm ihn anlegt."_s;
        QTest::newRow("a unique constraint's index listed as 'INDEX'")
            << u"zeile:type = 'INDEX' WHERE name = 'sqlite_autoindex_teile_1'"_s
            << u"Keine gültige Sicherung: Der Index „sqlite_autoindex_teile_1“ in „korvi.db“ ist anders angelegt, als "
               u"dieses Programm ihn anlegt."_s;
        QTest::newRow("a unique constraint's index listed as a table")
            << u"zeile:type = 'table' WHERE name = 'sqlite_autoindex_teile_1'"_s
            << u"Keine gültige Sicherung: Der Index „sqlite_autoindex_teile_1“ in „korvi.db“ ist anders angelegt, als "
               u"dieses Programm ihn anlegt."_s;
        // A base table's name on something else: the message names that.
        QTest::newRow("customers as a view")
            << u"kundenSicht"_s
            << u"Keine gültige Sicherung: „korvi.db“ enthält die Sicht „kunden“, die dieses Programm nicht anlegt."_s;
        QTest::newRow("customers spelt in capitals")
            << u"kundenGross"_s
            << u"Keine gültige Sicherung: Die Tabelle „KUNDEN“ in „korvi.db“ ist anders angelegt, als dieses Programm "
               u"sie anlegt."_s;
        // Rows that this program, with its foreign keys on and its own counters, could not have written; each
        // would make a later write fail.
        QTest::newRow("a site of a customer that does not exist")
            << u"verwaist"_s
            << u"Keine gültige Sicherung: In „korvi.db“ verweist die Tabelle „baustellen“ auf einen Eintrag von "
               u"„kunden“, den es nicht gibt."_s;
        QTest::newRow("an offer of a customer that does not exist")
            << u"verwaistesAngebot"_s
            << u"Keine gültige Sicherung: In „korvi.db“ verweist die Tabelle „angebote“ auf einen Eintrag von "
               u"„kunden“, den es nicht gibt."_s;
        QTest::newRow("the counter of a table at its end")
            << u"zaehler"_s
            << u"Keine gültige Sicherung: In „korvi.db“ steht der Zähler der Tabelle „teile“ auf einem Wert, den "
               u"dieses Programm nie vergibt."_s;
        QTest::newRow("a customer with the last id")
            << u"letzteId"_s
            << u"Keine gültige Sicherung: In „korvi.db“ steht der Zähler der Tabelle „kunden“ auf einem Wert, den "
               u"dieses Programm nie vergibt."_s;
        // The part codes' unique index built without the case folding the schema names: a code twice, and
        // the lookup by code finds only one of them.
        QTest::newRow("a part code twice")
            << u"kuerzelDoppelt"_s
            << u"Keine gültige Sicherung: In der Tabelle „teile“ steht ein Wert zweimal, der nur einmal vorkommen "
               u"darf (kuerzel)."_s;
        // Two indexes of one table that hold each other's entries: every page and tree is sound, but a lookup
        // through either finds the wrong rows.
        QTest::newRow("indexes swapped")
            << u"indexVertauscht"_s
            << u"Keine gültige Sicherung: Der Index „buchungen_baustelle“ passt nicht zu den Zeilen der Tabelle "
               u"„buchungen“."_s;
        // Only the start is fixed; the test also requires the whole message to stay under 200
        // characters, so the long name is cut in it.
        QTest::newRow("entry name of 60,000 characters")
            << u"langerName"_s << u"Keine gültige Sicherung: Der Name des Eintrags „bilder/aaaaa"_s;
        // A few KB in the archive, more than any photo of the program once unpacked.
        QTest::newRow("an image larger than any photo")
            << u"riesenbild"_s
            << u"Keine gültige Sicherung: Das Bild „riesig.jpg“ ist entpackt größer als 64 MB; so groß ist kein "
               u"Bild dieses Programms."_s;
    }

    void wiederherstellenFehler()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        TestUmgebung u;
        fuelleAlt(u);
        // A valid store of its own. Each case below spoils a copy of it in one way, or builds an
        // odd archive around it.
        const QString db = neueDb(u);
        const QString zip = u.temp() + u"/sicherung.zip"_s;
        const QByteArray foto(3000, 'F');

        if (fall == u"ohneDb"_s) {
            // A folder entry named "korvi.db/" means the archive has no korvi.db file.
            schreibeZip(zip, {{.name = u"bilder/a.jpg"_s, .inhalt = "x"}, {.name = u"korvi.db/"_s}});
        } else if (fall == u"abgeschnitten"_s) {
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}, {.name = u"bilder/a.jpg"_s, .inhalt = foto}});
            const QByteArray ganz = TestUmgebung::leseDatei(zip);
            // Cutting the archive in half drops the central directory at its end.
            TestUmgebung::schreibeDatei(zip, ganz.left(ganz.size() / 2));
        } else if (fall == u"keinZip"_s) {
            // 4096 bytes with no zip structure at all.
            TestUmgebung::schreibeDatei(zip, QByteArray(4096, 'z'));
        } else if (fall == u"keineDb"_s) {
            schreibeZip(zip, {{.name = u"korvi.db"_s, .inhalt = "Das ist keine Datenbank."}});
        } else if (fall == u"kaputteDb"_s) {
            QByteArray bytes = TestUmgebung::leseDatei(db);
            // Pages after the first are overwritten: the header still says SQLite.
            for (qsizetype i = 4096; i < bytes.size(); i += 7)
                bytes[i] = static_cast<char>(i & 0xff);
            TestUmgebung::schreibeDatei(db, bytes);
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"version13"_s || fall == u"version0"_s) {
            // One case writes a version above the program's, the other 0, which the tests expect
            // read as not this program's database.
            sql(db, {fall == u"version13"_s ? u"PRAGMA user_version = 13"_s : u"PRAGMA user_version = 0"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"ohneTabelle"_s) {
            sql(db, {u"PRAGMA foreign_keys = OFF"_s, u"DROP TABLE buchungen"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"doppelt"_s) {
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}, {.name = u"bilder/a.jpg"_s, .inhalt = "1"},
                              {.name = u"bilder/a.jpg"_s, .inhalt = "2"}});
        } else if (fall == u"pruefsumme"_s) {
            // Stored without compression, so the photo's bytes appear unchanged in the archive
            // file.
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db},
                              {.name = u"bilder/a.jpg"_s, .inhalt = foto, .methode = u"store"_s}});
            QByteArray bytes = TestUmgebung::leseDatei(zip);
            // Finds the photo's bytes in the archive and changes one 100 bytes in, so its stored
            // checksum no longer matches.
            const qsizetype pos = bytes.indexOf(foto);
            QVERIFY(pos > 0);
            bytes[pos + 100] = 'X';
            TestUmgebung::schreibeDatei(zip, bytes);
        } else if (fall == u"gross"_s) {
            // The script writes an archive that declares a large unpacked size, and the free-space
            // query reports 2 GiB.
            python({u"gross"_s, zip, db});
            // Replaces the free-space query for the rest of the slot.
            Plattform::setzeFreierPlatz([](const QString &) { return qint64(2) << 30; });
        } else if (fall == u"trigger"_s) {
            // A trigger the program never creates, added to an otherwise valid store.
            sql(db, {u"CREATE TRIGGER weg AFTER INSERT ON kunden BEGIN DELETE FROM baustellen; END"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"sicht"_s) {
            sql(db, {u"CREATE VIEW alle AS SELECT * FROM kunden"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"tabelle"_s) {
            sql(db, {u"CREATE TABLE fremd (x)"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"virtuell"_s) {
            // A known name served by a module of the engine instead of a table.
            sql(db, {u"DROP TABLE termine"_s, u"CREATE VIRTUAL TABLE termine USING fts5(titel)"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall.startsWith(u"trigger als "_s)) {
            // The trigger is made normally, then its schema row's type is rewritten.
            // fall.section(u' ', 2) takes the third word, so "trigger als TRIGGER" writes
            // 'TRIGGER'.
            sql(db, {u"CREATE TRIGGER iban AFTER INSERT ON berichte BEGIN INSERT OR REPLACE INTO einstellungen "
                     u"VALUES ('firma_iban', 'DE00 0000 0000 0000 0000 00'); END"_s,
                     u"PRAGMA writable_schema = ON"_s,
                     u"UPDATE sqlite_master SET type = '%1' WHERE name = 'iban'"_s.arg(fall.section(u' ', 2))});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"sicht als VIEW"_s) {
            // A view whose schema row's type is rewritten to upper case.
            sql(db, {u"CREATE VIEW alle AS SELECT * FROM kunden"_s, u"PRAGMA writable_schema = ON"_s,
                     u"UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'alle'"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"nurId"_s) {
            // The customer table is replaced by one with only its id column.
            sql(db, {u"PRAGMA foreign_keys = OFF"_s, u"DROP TABLE kunden"_s,
                     u"CREATE TABLE kunden (id INTEGER PRIMARY KEY AUTOINCREMENT)"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"check"_s) {
            // The appointments table as the program makes it, plus one CHECK clause of its own.
            sql(db, {u"DROP TABLE termine"_s,
                     u"CREATE TABLE termine (id INTEGER PRIMARY KEY AUTOINCREMENT, titel TEXT NOT NULL, datum TEXT NOT "
                     u"NULL, zeit TEXT NOT NULL DEFAULT '', baustelle_id INTEGER REFERENCES baustellen(id) ON DELETE "
                     u"SET NULL, notiz TEXT NOT NULL DEFAULT '', erledigt INTEGER NOT NULL DEFAULT 0, "
                     u"CHECK (length(titel) < 3))"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"index"_s) {
            // A unique index the program never creates, on the customer names.
            sql(db, {u"CREATE UNIQUE INDEX ein_name ON kunden(name)"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"indexAnders"_s) {
            // Whichever index the program makes, with its name and columns, but unique.
            const QString name = u"lesen_index"_s;
            {
                // A separate named connection, so the index's name and statement can be read
                // before replacing it.
                QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
                d.setDatabaseName(db);
                QVERIFY(d.open());
                const std::optional<QVariantMap> index = Sql::zeile(
                    d, u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL LIMIT 1"_s);
                QVERIFY(index);
                Sql::ausfuehren(d, u"DROP INDEX "_s + index->value(u"name"_s).toString());
                Sql::ausfuehren(
                    d, index->value(u"sql"_s).toString().replace(u"CREATE INDEX"_s, u"CREATE UNIQUE INDEX"_s));
                d.close();
            }
            QSqlDatabase::removeDatabase(name);
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"version9"_s) {
            // Version 9 on a schema that already has the later columns, so the migration from 9
            // fails.
            sql(db, {u"PRAGMA user_version = 9"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall.startsWith(u"zeile:"_s)) {
            // fall.mid(6) drops "zeile:", leaving the SET clause: for example type = 'TABLE' WHERE
            // name = 'kunden'.
            sql(db, {u"PRAGMA writable_schema = ON"_s, u"UPDATE sqlite_master SET "_s + fall.mid(6)});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"kundenSicht"_s) {
            // The name kunden now belongs to a view.
            sql(db, {u"DROP TABLE kunden"_s, u"CREATE VIEW kunden AS SELECT 1 AS id, 'x' AS name"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"kundenGross"_s) {
            // Renames the customer table to capitals in both the schema row and its statement.
            sql(db, {u"PRAGMA writable_schema = ON"_s,
                     u"UPDATE sqlite_master SET sql = replace(sql, 'CREATE TABLE kunden', 'CREATE TABLE KUNDEN'), "
                     u"name = 'KUNDEN', tbl_name = 'KUNDEN' WHERE name = 'kunden'"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"verwaist"_s) {
            // The side connection leaves SQLite's foreign keys at their default, off, so a site
            // can name customer 999 without one existing.
            sql(db, {u"INSERT INTO baustellen (name, kunde_id, created_at) VALUES ('Waise', 999, '2026-01-01')"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"verwaistesAngebot"_s) {
            // Offers reach their customer through no index: their rows are looked at in parts, the last one here.
            sql(db, {u"INSERT INTO angebote (datum, kunde_id) VALUES ('2026-01-01', NULL), ('2026-01-02', 998)"_s});
            // The first offer has no customer, the second a missing one, so the check must reach
            // the last row.
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"zaehler"_s) {
            // The counter at the largest 64-bit value leaves AUTOINCREMENT no next id for teile.
            sql(db, {u"UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'teile'"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"letzteId"_s) {
            // A customer holding the largest 64-bit id has the same effect on kunden.
            sql(db, {u"INSERT INTO kunden (id, name) VALUES (9223372036854775807, 'Ende')"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"indexVertauscht"_s) {
            // Site 7 and up to 20 bookings on it give both booking indexes entries to hold.
            sql(db, {u"INSERT INTO baustellen (id, name, created_at) VALUES (7, 'B', '2026-01-01')"_s,
                     u"INSERT INTO buchungen (teil_id, baustelle_id, menge, datum) SELECT id, 7, 3, '2026-01-01' "
                     u"FROM teile LIMIT 20"_s});
            // The temporary table keeps both indexes' root pages; each schema row then takes the
            // other's page, so both trees stay sound but hold the wrong index's entries.
            sql(db, {u"PRAGMA writable_schema = ON"_s,
                     u"CREATE TEMP TABLE wurzeln AS SELECT name, rootpage FROM sqlite_master WHERE name IN "
                     u"('buchungen_teil_menge', 'buchungen_baustelle')"_s,
                     u"UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM wurzeln WHERE wurzeln.name <> "
                     u"sqlite_master.name) WHERE name IN ('buchungen_teil_menge', 'buchungen_baustelle')"_s});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"kuerzelDoppelt"_s) {
            // The first edit drops NOCASE from kuerzel's UNIQUE, so 'zz2' and 'ZZ2' can both be
            // inserted. The second puts the schema text back to how the program writes it.
            const QString ohneFaltung = u"UPDATE sqlite_master SET sql = replace(sql, 'UNIQUE COLLATE NOCASE', "
                                        u"'UNIQUE') WHERE name = 'teile'"_s;
            const QString mitFaltung = u"UPDATE sqlite_master SET sql = replace(sql, 'UNIQUE,', 'UNIQUE COLLATE "
                                       u"NOCASE,') WHERE name = 'teile'"_s;
            // Each sql() call is a new connection, which reads the edited schema afresh before the
            // inserts and again after the text is restored.
            sql(db, {u"PRAGMA writable_schema = ON"_s, ohneFaltung});
            sql(db, {u"INSERT INTO teile (kuerzel, name, kategorie, created_at) VALUES ('zz2', 'a', 'geruest', "
                     u"'2026'), ('ZZ2', 'b', 'geruest', '2026')"_s});
            sql(db, {u"PRAGMA writable_schema = ON"_s, mitFaltung});
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}});
        } else if (fall == u"riesenbild"_s) {
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db},
                              {.name = u"bilder/klein.jpg"_s, .inhalt = foto},
                              {.name = u"bilder/riesig.jpg"_s, .inhalt = QByteArray(64 * 1024 * 1024 + 1, '\0')}});
        } else if (fall == u"langerName"_s) {
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db},
                              {.name = u"bilder/"_s + QString(60000, u'a'), .inhalt = "x"}});
        } else if (fall == u"voll"_s) {
            schreibeZip(zip, {{.name = u"korvi.db"_s, .datei = db}, {.name = u"bilder/a.jpg"_s, .inhalt = foto}});
            Plattform::setzeFreierPlatz([](const QString &) { return qint64(1) << 20; });
        }

        // Snapshots before the attempts: the database digest and every file in the documents
        // folder.
        const QByteArray dbVorher = sha(TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s));
        const QMap<QString, QByteArray> vorher = bestand(u.dokumente());
        // Both entry points must refuse the archive in the same way.
        for (const bool ausDatei : {false, true}) {
            QSignalSpy spy(&Repo::i(), &Repo::geaendert);
            try {
                if (ausDatei)
                    Repo::i().importiereBackupDatei(zip);
                else
                    Repo::i().importiereBackup(TestUmgebung::leseDatei(zip));
                QFAIL("no error");
            } catch (const Fehler &f) {
                // These cases produce a message fixed in full, so it is compared exactly; the
                // others are matched by their start or by containment.
                if (fall == u"ohneDb"_s || fall == u"trigger"_s || fall == u"sicht"_s || fall == u"tabelle"_s
                    || fall == u"virtuell"_s || fall.startsWith(u"trigger als"_s) || fall == u"sicht als VIEW"_s
                    || fall == u"nurId"_s || fall == u"check"_s || fall == u"index"_s || fall == u"verwaist"_s
                    || fall == u"zaehler"_s || fall == u"letzteId"_s || fall == u"kundenSicht"_s
                    || fall == u"kundenGross"_s || fall.startsWith(u"zeile:"_s) || fall == u"kuerzelDoppelt"_s
                    || fall == u"indexVertauscht"_s || fall == u"riesenbild"_s
                    || fall == u"verwaistesAngebot"_s)
                    QCOMPARE(f.text(), meldung);
                else if (fall == u"langerName"_s)
                    QVERIFY2(f.text().startsWith(meldung) && f.text().size() < 200, qPrintable(f.text().left(300)));
                else
                    QVERIFY2(f.text().contains(meldung), qPrintable(f.text()));
            }
            // After each refusal: no signal, the live database unchanged, the documents folder
            // unchanged, and the store still answers.
            QCOMPARE(spy.count(), 0);
            QCOMPARE(sha(TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s)), dbVorher);
            QCOMPARE(bestand(u.dokumente()), vorher);
            QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
        }
    }

    // A small archive on a nearly full disk: the message gives what the archive needs, the reserve kept for
    // the database and what is free, each as what it is. The disk is a real one of its own, filled up to
    // 19.8 MB free, or the figure is given.
    void platzMeldungNenntBedarfUndFrei_data()
    {
        QTest::addColumn<bool>("echtesLaufwerk");
        QTest::newRow("small disk") << true;
        QTest::newRow("figure given") << false;
    }

    void platzMeldungNenntBedarfUndFrei()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(bool, echtesLaufwerk);
        // 19.8 MiB, so the message's free figure must read 19,8 MB.
        constexpr qint64 frei = qint64(19.8 * 1024 * 1024);
        TestUmgebung u;
        std::optional<KleinesLaufwerk> laufwerk;
        if (echtesLaufwerk) {
            // A real 24 MiB disk mounted as the documents folder; where none can be had, the row
            // is skipped instead of failing.
            laufwerk.emplace(u.dokumente(), 24 << 20);
            if (!laufwerk->ok())
                QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(laufwerk->fehler())));
        }
        fuelleAlt(u);
        const QString db = neueDb(u);
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s,
                                        {{.name = u"korvi.db"_s, .datei = db},
                                         {.name = u"bilder/a.jpg"_s, .inhalt = QByteArray(20000, 'F')}});
        if (echtesLaufwerk) {
            QFile ballast(u.dokumente() + u"/ballast"_s);
            QVERIFY(ballast.open(QIODevice::WriteOnly));
            // Fills the small disk with ballast until exactly frei bytes remain free.
            const qint64 zuviel = QStorageInfo(u.dokumente()).bytesAvailable() - frei;
            QVERIFY(zuviel > 0);
            QCOMPARE(ballast.write(QByteArray(zuviel, 'b')), zuviel);
            QVERIFY(ballast.flush());
        } else {
            // Without a real disk, the free-space query reports the same figure.
            Plattform::setzeFreierPlatz([](const QString &) { return frei; });
        }
        const QMap<QString, QByteArray> vorher = bestand(u.dokumente());
        try {
            Repo::i().importiereBackupDatei(zip);
            QFAIL("no error");
        } catch (const Fehler &f) {
            // The failure is classed as a full disk, not only worded as one.
            QCOMPARE(f.ursache(), Ursache::Voll);
            static const QRegularExpression muster(
                u"^Für die Wiederherstellung ist zu wenig Platz: Die Sicherung braucht entpackt (\\d+),\\d kB und dazu "
                u"64,0 MB Reserve für die Datenbank, auf dem Laufwerk des Dokumentenordners sind nur 19,8 MB frei\\.$"_s);
            const QRegularExpressionMatch m = muster.match(f.text());
            QVERIFY2(m.hasMatch(), qPrintable(f.text()));
            // What the archive needs unpacked, in kB: the database copy plus the 20000-byte image.
            // The message may give up to 12 kB more than this.
            const qint64 kb = (QFileInfo(db).size() + 20000) / 1024;
            QVERIFY2(m.captured(1).toLongLong() >= kb && m.captured(1).toLongLong() <= kb + 12, qPrintable(f.text()));
        }
        // Neither the refusal nor the ballast file's snapshot may change.
        QCOMPARE(bestand(u.dokumente()), vorher);
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
        // Its lock goes before the disk does.
        Repo::i().schliesse();
    }

    void eintragsnamenSindFremdeingabe()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        const QString db = neueDb(u);
        // Entry names as a foreign archive might hold them: backslashes, dot segments, a bare
        // folder, a subfolder path, a drive prefix, names outside the images folder, an absolute
        // path and a top-level name.
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s,
                                        {{.name = u"korvi.db"_s, .datei = db},
                                         {.name = u"bilder/a\\b"_s, .inhalt = "backslash"},
                                         {.name = u"bilder/.."_s, .inhalt = "punkte"},
                                         {.name = u"bilder/"_s},
                                         {.name = u"bilder/../x"_s, .inhalt = "x"},
                                         {.name = u"bilder/x/y.jpg"_s, .inhalt = "y", .methode = u"store"_s},
                                         {.name = u"bilder/C:z.jpg"_s, .inhalt = "laufwerk"},
                                         {.name = u"../aussen.jpg"_s, .inhalt = "aussen"},
                                         {.name = u"/tmp/absolut.jpg"_s, .inhalt = "absolut"},
                                         {.name = u"y.jpg"_s, .inhalt = "oben"}});
        // The folder holding the documents folder, to check that nothing lands beside it.
        const QString wurzel = QFileInfo(u.dokumente()).path();
        const QStringList wurzelVorher = namen(wurzel);

        Repo::i().importiereBackupDatei(zip);
        // Only two images arrive. "bilder/../x" becomes x and "bilder/x/y.jpg" becomes y.jpg; the
        // top-level y.jpg, whose content is "oben", does not go into the images folder.
        QCOMPARE(namen(u.bilder()), (QStringList{u"x"_s, u"y.jpg"_s}));
        QCOMPARE(TestUmgebung::leseDatei(u.bilder() + u"/x"_s), "x"_ba);
        QCOMPARE(TestUmgebung::leseDatei(u.bilder() + u"/y.jpg"_s), "y"_ba);
        QCOMPARE(namen(u.dokumente()), (QStringList{u"bilder"_s, u"korvi.db"_s, u"korvi_agb_ok"_s, u"korvi_laeuft"_s}));
        // No file reached the folder above the documents folder, nor the absolute path.
        QCOMPARE(namen(wurzel), wurzelVorher);
        QVERIFY(!QFile::exists(u"/tmp/absolut.jpg"_s));
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
    }

    // More images than any fixed limit would let through: what the store writes, it restores.
    void vieleBilderHinUndZurueck()
    {
        // Wine looks each new name up through the whole folder, so a folder's files take it ever longer to make:
        // 20,000 of them took 68 s here, the last 5,000 of those 28 s, and 100,001 written and unpacked again
        // would take an hour. Windows and Linux make them at one speed.
        if (unterWine())
            QSKIP("Wine takes about an hour to write and unpack 100,001 files in one folder");
        TestUmgebung u;
        fuelleAlt(u);
        // More than 100000 images, so a limit of that size would show.
        constexpr int anzahl = 100'001;
        for (int i = 0; i < anzahl; ++i)
            TestUmgebung::schreibeDatei(u.bilder() + u"/foto_%1.jpg"_s.arg(i), QByteArray::number(i));
        const QString archiv = Repo::i().erstelleBackup();
        // The images are removed after the backup, so the restore must write every one of them
        // back.
        QVERIFY(QDir(u.bilder()).removeRecursively());
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ SPAETER"_s, .name = u"Später"_s});

        Repo::i().importiereBackupDatei(archiv);

        QCOMPARE(anzahlTeile(u"ZZ SPAETER"_s), 0);
        // The photos plus the two images from fuelleAlt.
        QCOMPARE(QDir(u.bilder()).entryList(QDir::Files).size(), anzahl + 2);
        QCOMPARE(TestUmgebung::leseDatei(u.bilder() + u"/foto_100000.jpg"_s), "100000"_ba);
    }

    void gleicherBasisnameSpaeterGewinnt()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        // Two entries with the same base name, f.jpg: the one later in the archive is the file
        // that remains.
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s,
                                        {{.name = u"korvi.db"_s, .datei = neueDb(u)},
                                         {.name = u"bilder/a/f.jpg"_s, .inhalt = "erst"},
                                         {.name = u"bilder/f.jpg"_s, .inhalt = "dann"}});
        Repo::i().importiereBackupDatei(zip);
        QCOMPARE(TestUmgebung::leseDatei(u.bilder() + u"/f.jpg"_s), "dann"_ba);
    }

    void ohneBilderLeererOrdner()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        // The archive has no image entries at all.
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s, {{.name = u"korvi.db"_s, .datei = neueDb(u)}});
        Repo::i().importiereBackupDatei(zip);
        // The image folder is there afterwards but empty, so the live images from fuelleAlt are
        // gone.
        QVERIFY(QDir(u.bilder()).exists());
        QVERIFY(QDir(u.bilder()).isEmpty());
    }

    // Android's SQLite adds this table to every database it opens: an archive from a phone restores without it.
    void androidTabelleWirdVerworfen()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        const QString db = neueDb(u);
        // The Android table with its one row, added to an otherwise valid store.
        sql(db, {u"CREATE TABLE android_metadata (locale TEXT)"_s, u"INSERT INTO android_metadata VALUES ('de_DE')"_s});
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s, {{.name = u"korvi.db"_s, .datei = db}});
        Repo::i().importiereBackupDatei(zip);
        QCOMPARE(anzahlTeile(u"ZZ NEU"_s), 1);
        // The store is closed so the file can be opened on a side connection and inspected.
        Repo::i().schliesse();
        const QString name = u"android_pruefen"_s;
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            d.setDatabaseName(u.dokumente() + u"/korvi.db"_s);
            QVERIFY(d.open());
            // The restored database no longer has the table.
            QCOMPARE(Sql::wert(d, u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'android_metadata'"_s).toInt(), 0);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    void aeltereVersionWirdMigriert()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        // v1Db has no ZZ ALT part, so its absence shows that the old live data was replaced.
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s, {{.name = u"korvi.db"_s, .datei = v1Db(u)}});
        Repo::i().importiereBackupDatei(zip);
        QCOMPARE(anzahlTeile(u"ZZ V1"_s), 1);
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 0);
        QCOMPARE(Repo::i().teileMitBestand().size(), 307);
        // After the restore the file is at version 12.
        QCOMPARE(userVersion(u.dokumente() + u"/korvi.db"_s), 12);
    }

    // An archive of this version from before one of the indexes was made: the restore makes the index, as
    // every open does, and the archive passes.
    void archivOhneSpaeterenIndex_data()
    {
        // Each row names one index the program makes on open; the archive's database lacks it.
        QTest::addColumn<QString>("index");
        QTest::newRow("receivables") << u"berichte_forderungen"_s;
        QTest::newRow("open invoices by date") << u"berichte_status_datum"_s;
        QTest::newRow("a site's acceptance protocols") << u"abnahmen_baustelle"_s;
        QTest::newRow("an employee's outlays") << u"ausgaben_mitarbeiter"_s;
        QTest::newRow("receivables by date") << u"berichte_datum"_s;
        QTest::newRow("an offer's items") << u"angebot_posten_angebot"_s;
        QTest::newRow("appointments open and done") << u"termine_erledigt"_s;
        QTest::newRow("open invoices with their due dates") << u"berichte_offen"_s;
    }

    void archivOhneSpaeterenIndex()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(QString, index);
        TestUmgebung u;
        fuelleAlt(u);
        const QString db = neueDb(u);
        // Drops the index from the copy before it is packed.
        sql(db, {u"DROP INDEX "_s + index});
        Repo::i().importiereBackupDatei(
            schreibeZip(u.temp() + u"/sicherung.zip"_s, {{.name = u"korvi.db"_s, .datei = db}}));
        QCOMPARE(anzahlTeile(u"ZZ NEU"_s), 1);
        const EigeneVerbindung v(u.dokumente() + u"/korvi.db"_s, EigeneVerbindung::Art::Lesen);
        // The restored file has the index again, read over a separate connection.
        QCOMPARE(Sql::wert(v.db(), u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s, {index})
                     .toInt(),
                 1);
    }

    void fehlerImTauschStelltZurueck_data()
    {
        // The swap's steps in order; the hook throws at the chosen one.
        QTest::addColumn<int>("schritt");
        QTest::newRow("old database moved aside") << 1;
        QTest::newRow("old images moved aside") << 2;
        QTest::newRow("new database moved in") << 3;
        QTest::newRow("new images moved in") << 4;
        QTest::newRow("new database opened") << 5;
    }

    void fehlerImTauschStelltZurueck()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(int, schritt);
        TestUmgebung u;
        fuelleAlt(u);
        // The version-1 database and a new image: a successful swap would show ZZ V1 and neu.jpg.
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s,
                                        {{.name = u"korvi.db"_s, .datei = v1Db(u)},
                                         {.name = u"bilder/neu.jpg"_s, .inhalt = "neu"}});
        const QMap<QString, QByteArray> vorher = bestand(u.dokumente());
        // The hook is called with each step's number and throws the given text at the chosen step.
        Repo::setzeTauschHaken([schritt](int s) {
            if (s == schritt)
                throw Fehler(u"Platte voll"_s);
        });
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        try {
            Repo::i().importiereBackupDatei(zip);
            QFAIL("no error");
        } catch (const Fehler &f) {
            // The hook's text appears in parentheses in the restore's message.
            QCOMPARE(f.text(), u"Die Sicherung konnte nicht wiederhergestellt werden (Platte voll)."_s);
        }
        QCOMPARE(spy.count(), 0);
        // After a failure at any step, the documents folder is as before, with no signal, the old
        // part present and the archive's part absent.
        QCOMPARE(bestand(u.dokumente()), vorher);
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
        QCOMPARE(anzahlTeile(u"ZZ V1"_s), 0);

        // The same archive goes through once the fault is gone.
        Repo::setzeTauschHaken({});
        // The same archive goes in once the hook is cleared, so the failed attempt used up nothing
        // it needs.
        Repo::i().importiereBackupDatei(zip);
        QCOMPARE(anzahlTeile(u"ZZ V1"_s), 1);
    }

    void demoArchivInRegulaereDatenbank()
    {
        TestUmgebung u;
        fuelleAlt(u);
        Repo::i().setzeDemoModus(true);
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ DEMO"_s, .name = u"Demo"_s});
        // The backup made in demo mode, whose database entry holds the demo data.
        const QString archiv = Repo::i().erstelleBackup();
        Repo::i().setzeDemoModus(false);
        // The demo database after leaving demo mode, which the restore must leave as it is.
        const QByteArray demoDb = TestUmgebung::leseDatei(u.dokumente() + u"/korvi_demo.db"_s);

        Repo::i().importiereBackupDatei(archiv);
        // The restore does not switch back to demo mode; the archive's data go into the regular
        // database in place of ZZ ALT.
        QVERIFY(!Repo::i().demoModus());
        QCOMPARE(anzahlTeile(u"ZZ DEMO"_s), 1);
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 0);
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi_demo.db"_s), demoDb);
    }

    void regulaeresArchivInDemoDatenbank()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s,
                                        {{.name = u"korvi.db"_s, .datei = neueDb(u)},
                                         {.name = u"bilder/neu.jpg"_s, .inhalt = "neu"}});
        Repo::i().setzeDemoModus(true);
        // An image that no database names, present only in demo mode.
        TestUmgebung::schreibeDatei(u.bilder() + u"/demo_lose.jpg"_s, "niemandes");
        // The real database's bytes, which a restore in demo mode must not touch.
        const QByteArray echteDb = TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s);

        Repo::i().importiereBackupDatei(zip);
        QVERIFY(Repo::i().demoModus());
        // Demo mode and its marker file stay, and the archive's data go into the demo database.
        QVERIFY(QFile::exists(u.dokumente() + u"/demo_aktiv"_s));
        QCOMPARE(anzahlTeile(u"ZZ NEU"_s), 1);
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s), echteDb);
        // The regular database's image stays; the rest of the folder is the archive's.
        QCOMPARE(namen(u.bilder()), (QStringList{u"alt.jpg"_s, u"neu.jpg"_s}));
        // alt.jpg keeps its old content, while demo_lose.jpg, named by no database, is gone.
        QCOMPARE(TestUmgebung::leseDatei(u.bilder() + u"/alt.jpg"_s), "altes Foto"_ba);
    }

    // ---- autoBackup --------------------------------------------------------------------------------

    void autoBackup_data()
    {
        QTest::addColumn<QStringList>("dateien");     // name=age in minutes
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QStringList>("danach");

        // Expected backup for the uhr minute. Across the rows: a new backup comes only when the
        // newest backup by name is 24 hours old or more, and together with the new one at most
        // seven of the program's own names remain.
        const QString heute = u"korvi_backup_2026-03-10_09-30.zip"_s;
        QTest::newRow("none yet") << QStringList() << true << QStringList{heute};
        // 120 and 1439 minutes are under the 1440 of a day, so no backup is made; at 1440 one is.
        QTest::newRow("newest 2 hours old")
            << QStringList{u"korvi_backup_2026-03-10_07-30.zip=120"_s} << false
            << QStringList{u"korvi_backup_2026-03-10_07-30.zip"_s};
        QTest::newRow("newest 23:59 old")
            << QStringList{u"korvi_backup_2026-03-09_09-31.zip=1439"_s} << false
            << QStringList{u"korvi_backup_2026-03-09_09-31.zip"_s};
        QTest::newRow("newest 24 hours old")
            << QStringList{u"korvi_backup_2026-03-09_09-30.zip=1440"_s} << true
            << QStringList{u"korvi_backup_2026-03-09_09-30.zip"_s, heute};
        // A clock ahead, here or where the folder came from: such a backup counts as none, and the one made now
        // stays however the names sort.
        QTest::newRow("modified in the future")
            << QStringList{u"korvi_backup_2026-03-01_09-30.zip=-30"_s} << true
            << QStringList{u"korvi_backup_2026-03-01_09-30.zip"_s, heute};
        QTest::newRow("named by a clock ahead")
            << QStringList{u"korvi_backup_2027-01-01_00-00.zip=600"_s} << true
            << QStringList{u"korvi_backup_2027-01-01_00-00.zip"_s, heute};
        QStringList woche;
        QStringList wocheDanach{heute};
        for (int tag = 1; tag <= 7; ++tag) {
            const QString name = u"korvi_backup_2027-01-0%1_08-00.zip"_s.arg(tag);
            // Negative ages put each file 1 to 7 days ahead. The oldest by name goes, so the new
            // one plus six remain.
            woche << name + u"=%1"_s.arg(-tag * 1440);
            if (tag > 1)
                wocheDanach << name;
        }
        QTest::newRow("a week made with the clock ahead") << woche << true << wocheDanach;
        // Only the program's own names are counted and deleted.
        const QString eigene = u"Alte Sicherung vor Umzug.zip"_s;
        // A zip of another name is neither counted as a recent backup nor deleted.
        QTest::newRow("the user's own zip, new") << QStringList{eigene + u"=0"_s} << true << QStringList{eigene, heute};
        QStringList sieben{eigene + u"=20000"_s};
        QStringList siebenDanach{eigene, heute};
        for (int tag = 1; tag <= 7; ++tag) {
            const QString name = u"korvi_backup_2026-03-0%1_08-00.zip"_s.arg(tag);
            // Seven program backups aged 9 down to 3 days. With the new one there are eight of the
            // program's own, so the oldest goes; the user's zip does not count toward seven.
            sieben << name + u"=%1"_s.arg((10 - tag) * 1440);
            if (tag > 1)
                siebenDanach << name;
        }
        QTest::newRow("the user's own zip beside seven") << sieben << true << siebenDanach;
        QTest::newRow("a name of another kind")
            << QStringList{u"korvi_backup_neu.zip=0"_s, u"korvi_backup_2026-03-10_07-30.zip.bak=0"_s} << true
            << QStringList{u"korvi_backup_neu.zip"_s, u"korvi_backup_2026-03-10_07-30.zip.bak"_s, heute};
        QTest::newRow("newest by name, not by time")
            << QStringList{u"korvi_backup_2026-03-01_09-30.zip=10"_s, u"korvi_backup_2026-03-08_09-30.zip=3000"_s}
            << true
            << QStringList{u"korvi_backup_2026-03-01_09-30.zip"_s, u"korvi_backup_2026-03-08_09-30.zip"_s, heute};
        QStringList neun;
        QStringList bleiben;
        for (int tag = 1; tag <= 9; ++tag) {
            const QString name = u"korvi_backup_2026-03-0%1_08-00.zip"_s.arg(tag);
            // Ages of 1 to 9 days plus 90 minutes put every file past a day. Nine plus the new one
            // make ten, so the three oldest go.
            neun << name + u"=%1"_s.arg((10 - tag) * 1440 + 90);
            if (tag > 3)
                bleiben << name;
        }
        QTest::newRow("nine old ones") << neun << true << bleiben + QStringList{heute};
        QTest::newRow("upper-case ZIP ignored")
            << QStringList{u"korvi_backup_2099-01-01_00-00.ZIP=0"_s} << true
            << QStringList{heute, u"korvi_backup_2099-01-01_00-00.ZIP"_s};
    }

    void autoBackup()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(QStringList, dateien);
        QFETCH(bool, neu);
        QFETCH(QStringList, danach);
        TestUmgebung u;
        u.setzeZeit(uhr);
        fuelleAlt(u);
        const QString ordner = u.dokumente() + u"/backups"_s;
        for (const QString &d : std::as_const(dateien)) {
            // Splits "name=minutes" at the first '=' and ages the file that many minutes before
            // uhr; negative minutes put it in the future.
            const QString name = d.section(u'=', 0, 0);
            const int minuten = d.section(u'=', 1).toInt();
            setzeAlter(TestUmgebung::schreibeDatei(ordner + u"/"_s + name, "alt"), uhr.addSecs(-60 * minuten));
        }

        QList<double> stand;
        BackupFortschritt::setzeHoerer([&stand](double anteil) { stand << anteil; });
        Repo::i().autoBackup();
        BackupFortschritt::setzeHoerer({});
        // The start shows this share while a backup runs; a run without one reports nothing.
        QCOMPARE(!stand.isEmpty(), neu);
        // Progress is reported only when a backup is made, rises throughout, and ends at 1.
        QVERIFY(std::is_sorted(stand.cbegin(), stand.cend()));
        if (neu)
            QCOMPARE(stand.last(), 1.0);
        QStringList vorhanden = namen(ordner);
        // Both lists are sorted, because the table rows give names in any order.
        std::sort(vorhanden.begin(), vorhanden.end());
        std::sort(danach.begin(), danach.end());
        QCOMPARE(vorhanden, danach);
        // No temporary file is left after any run.
        QVERIFY(namen(u.temp()).isEmpty());
        if (neu)
            python({u"pruefe"_s, ordner + u"/korvi_backup_2026-03-10_09-30.zip"_s});
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
    }

    // The oldest backup open in another program (copied away, looked into) as the day's backup pushes it out:
    // Windows refuses to delete a file that is open. The new one is made all the same, and the old one goes at
    // the first start after it was closed.
    void autoBackupLaesstOffeneStehen()
    {
        TestUmgebung u;
        u.setzeZeit(uhr);
        fuelleAlt(u);
        const QString ordner = u.dokumente() + u"/backups"_s;
        QStringList alte;
        for (int tag = 1; tag <= 7; ++tag) {
            alte << u"korvi_backup_2026-03-0%1_08-00.zip"_s.arg(tag);
            // Seven backups aged 9 down to 3 days before uhr (tag − 10 days), so the day's backup
            // pushes the oldest out.
            setzeAlter(TestUmgebung::schreibeDatei(ordner + u"/"_s + alte.last(), "alt"), uhr.addDays(tag - 10));
        }
        const QString heute = u"korvi_backup_2026-03-10_09-30.zip"_s;
        // The oldest is held open, as another program looking into it would.
        auto offen = std::make_unique<QFile>(ordner + u"/"_s + alte.first());
        QVERIFY(offen->open(QIODevice::ReadOnly));

        Repo::i().autoBackup();
#ifdef Q_OS_WIN
        // On Windows the open file cannot be deleted, so eight remain; elsewhere it goes at once.
        QCOMPARE(namen(ordner), alte + QStringList{heute});
#else
        QCOMPARE(namen(ordner), alte.mid(1) + QStringList{heute});
#endif
        // The new archive was made all the same and holds the database.
        QVERIFY(ZipLeser::ausDatei(ordner + u"/"_s + heute).finde(u"korvi.db"_s));

        // Closes the oldest and moves the clock a day on. The next run makes the following day's
        // backup and leaves five old ones plus two new: on Windows both of the oldest go now,
        // elsewhere the second oldest.
        offen.reset();
        u.schiebeZeit(24 * 3600);
        Repo::i().autoBackup();
        const QStringList danach = alte.mid(2) + QStringList{heute, u"korvi_backup_2026-03-11_09-30.zip"_s};
        QCOMPARE(namen(ordner), danach);
    }

    // A store without anything entered (new, wiped, or started empty in place of a lost database) is backed up
    // only while there is no backup yet: a week of its backups would push the last one of real data out.
    void autoBackupOhneDaten_data()
    {
        QTest::addColumn<QString>("eingetragen");
        QTest::addColumn<bool>("alteSicherung");
        QTest::addColumn<bool>("neu");
        QTest::newRow("nothing, an old backup there") << QString() << true << false;
        QTest::newRow("nothing, no backup yet") << QString() << false << true;
        QTest::newRow("a customer") << u"kunde"_s << true << true;
        QTest::newRow("stock of a catalogue part") << u"bestand"_s << true << true;
        QTest::newRow("an appointment") << u"termin"_s << true << true;
    }

    void autoBackupOhneDaten()
    {
        QFETCH(QString, eingetragen);
        QFETCH(bool, alteSicherung);
        QFETCH(bool, neu);
        TestUmgebung u;
        u.setzeZeit(uhr);
        u.oeffneRepo();
        const QString ordner = u.dokumente() + u"/backups"_s;
        const QString alt = u"korvi_backup_2026-03-01_08-00.zip"_s;
        if (alteSicherung)
            setzeAlter(TestUmgebung::schreibeDatei(ordner + u"/"_s + alt, "echte Daten"), uhr.addDays(-9));
        if (eingetragen == u"kunde"_s)
            Repo::i().speichereKunde(Kunde{.name = u"Kundin"_s});
        else if (eingetragen == u"bestand"_s)
            Repo::i().setzeBestand(Repo::i().teileMitBestand().first().teil.id.value(), 4);
        else if (eingetragen == u"termin"_s)
            Repo::i().speichereTermin(Termin{.titel = u"Aufmaß"_s, .datum = u"2026-03-12"_s});
        Repo::i().autoBackup();
        QStringList erwartet;
        if (alteSicherung)
            erwartet << alt;
        if (neu)
            erwartet << u"korvi_backup_2026-03-10_09-30.zip"_s;
        // With nothing entered, an existing backup suppresses a new one; any entered data, or no
        // backup yet, lets one be made.
        QCOMPARE(namen(ordner), erwartet);
    }

    // A week of demo starts must not replace the backups of the real data, and the damaged-database message
    // then points at one; without a real database there is nothing to back up.
    void autoBackupImDemoModus_data()
    {
        QTest::addColumn<bool>("echteDaten");
        QTest::newRow("real database beside the demo") << true;
        QTest::newRow("demo database only") << false;
    }

    void autoBackupImDemoModus()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(bool, echteDaten);
        TestUmgebung u;
        u.setzeZeit(uhr);
        if (echteDaten) {
            fuelleAlt(u);
            // Real data exist beside the demo, then the store switches to demo mode.
            Repo::i().setzeDemoModus(true);
        } else {
            // The demo marker file is written before the store opens, so it starts in demo mode
            // with no real database.
            TestUmgebung::schreibeDatei(u.dokumente() + u"/demo_aktiv"_s, {});
            u.oeffneRepo();
        }
        QVERIFY(Repo::i().demoModus());
        // A demo part that must not reach the backup.
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ DEMO"_s, .name = u"Demo"_s});

        Repo::i().autoBackup();
        const QString ordner = u.dokumente() + u"/backups"_s;
        if (!echteDaten) {
            QCOMPARE(namen(ordner), QStringList());
            return;
        }
        // With real data, one backup is made of the regular database, not of the demo store.
        QCOMPARE(namen(ordner), QStringList{u"korvi_backup_2026-03-10_09-30.zip"_s});
        const QString db = u.temp() + u"/aus_archiv.db"_s;
        python({u"pruefe"_s, ordner + u"/korvi_backup_2026-03-10_09-30.zip"_s, db});
        QCOMPARE(TestUmgebung::leseDatei(db), TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s));
        QCOMPARE(anzahlTeile(u"ZZ DEMO"_s), 1);
    }

    // Another program amid a write that has already reached the file: the backup waits for it to end and packs
    // the database as it stands then, never the half-written file.
    void backupWartetAufFremdesSchreiben()
    {
        KORVI_LINUX_WERKZEUG("python3");
        TestUmgebung u;
        fuelleAlt(u);
        const QString live = u.dokumente() + u"/korvi.db"_s;
        std::promise<void> schreibt;
        // A separate program on its own thread and connection.
        std::thread anderes([&live, &schreibt] {
            const QString name = u"anderes_programm"_s;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
                db.setDatabaseName(live);
                db.open();
                // A page cache too small for the write: its pages go into the file before it commits.
                Sql::ausfuehren(db, u"PRAGMA cache_size = 10"_s);
                // Takes the write lock and changes every part's description.
                Sql::ausfuehren(db, u"BEGIN IMMEDIATE"_s);
                Sql::ausfuehren(db, u"UPDATE teile SET beschreibung = hex(randomblob(300))"_s);
                // Signalled only after the changed pages have reached the file, so the backup
                // starts in the middle of the write.
                schreibt.set_value();
                // The write is held open for 300 ms, then rolled back, so its changes are never
                // part of the database.
                QThread::msleep(300);
                Sql::ausfuehren(db, u"ROLLBACK"_s);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        // The backup starts only once the other write is under way.
        schreibt.get_future().wait();
        const QString archiv = Repo::i().erstelleBackup();
        anderes.join();

        const QString db = u.temp() + u"/aus_archiv.db"_s;
        python({u"pruefe"_s, archiv, db});
        const QString name = u"archiv_lesen"_s;
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            d.setDatabaseName(db);
            QVERIFY(d.open());
            // The packed database is sound, and no description has the 600 hex characters the
            // rolled-back write made, so the archive holds the state from before it.
            QCOMPARE(Sql::wert(d, u"PRAGMA quick_check"_s).toString(), u"ok"_s);
            QCOMPARE(Sql::wert(d, u"SELECT COUNT(*) FROM teile WHERE length(beschreibung) = 600"_s).toInt(), 0);
            QCOMPARE(Sql::wert(d, u"SELECT COUNT(*) FROM teile WHERE kuerzel = 'ZZ ALT'"_s).toInt(), 1);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Another program holds the live database in a transaction: swapping the file from under it would let it
    // write on into the old one. The restore is refused and changes nothing; afterwards it goes through.
    void wiederherstellenUnterFremderSperre_data()
    {
        QTest::addColumn<QString>("beginn");
        // A plain BEGIN takes no lock until its first read.
        QTest::newRow("reading") << u"BEGIN"_s;
        QTest::newRow("writing") << u"BEGIN IMMEDIATE"_s;
        // Not even reading is possible meanwhile: the store opens again once the file is free.
        QTest::newRow("exclusive") << u"BEGIN EXCLUSIVE"_s;
    }

    void wiederherstellenUnterFremderSperre()
    {
        KORVI_LINUX_WERKZEUG("python3");
        QFETCH(QString, beginn);
        TestUmgebung u;
        fuelleAlt(u);
        const QString zip = schreibeZip(u.temp() + u"/sicherung.zip"_s,
                                        {{.name = u"korvi.db"_s, .datei = neueDb(u)},
                                         {.name = u"bilder/neu.jpg"_s, .inhalt = "neu"}});
        const QMap<QString, QByteArray> vorher = bestand(u.dokumente());
        const QString name = u"anderes_programm"_s;
        {
            QSqlDatabase anderes = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            anderes.setDatabaseName(u.dokumente() + u"/korvi.db"_s);
            QVERIFY(anderes.open());
            Sql::ausfuehren(anderes, beginn);
            // The read makes the other connection really hold its lock; after a plain BEGIN it
            // would otherwise hold none.
            Sql::wert(anderes, u"SELECT COUNT(*) FROM teile"_s);
            QSignalSpy spy(&Repo::i(), &Repo::geaendert);
            try {
                Repo::i().importiereBackupDatei(zip);
                QFAIL("no error");
            } catch (const Fehler &f) {
                // The failure is classed as a lock, and the message names the engine's reason.
                QCOMPARE(f.text(), u"Die Sicherung kann nicht eingespielt werden: Die Datei wird gerade von einem "
                                   u"anderen Programm benutzt (database is locked)."_s);
                QCOMPARE(f.ursache(), Ursache::Gesperrt);
            }
            QCOMPARE(spy.count(), 0);
            QCOMPARE(bestand(u.dokumente()), vorher);
            // Under an exclusive lock the store cannot read the file either, so the count is not
            // checked then.
            if (beginn != u"BEGIN EXCLUSIVE"_s)
                QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
            Sql::ausfuehren(anderes, u"ROLLBACK"_s);
            anderes.close();
            // The store is open with the old data, and the screens hear of it.
            const auto alteTeile = [] {
                try {
                    return anzahlTeile(u"ZZ ALT"_s);
                } catch (const Fehler &) {
                    return -1;
                }
            };
            // Polls until the store answers with the old data again; the helper gives −1 while the
            // store still throws.
            QTRY_COMPARE(alteTeile(), 1);
            // Only the exclusive case lost the store for a while, and its reopening notifies once.
            if (beginn == u"BEGIN EXCLUSIVE"_s)
                QCOMPARE(spy.count(), 1);
        }
        // Removed after the block, once the connection handle is destroyed.
        QSqlDatabase::removeDatabase(name);
        // Once the other connection is gone, the same archive goes in.
        Repo::i().importiereBackupDatei(zip);
        QCOMPARE(anzahlTeile(u"ZZ NEU"_s), 1);
        QCOMPARE(TestUmgebung::leseDatei(u.bilder() + u"/neu.jpg"_s), "neu"_ba);
    }

    void autoBackupWirftNie()
    {
        TestUmgebung u;
        fuelleAlt(u);
        // The backups folder cannot be made.
        TestUmgebung::schreibeDatei(u.dokumente() + u"/backups"_s, "eine Datei");
        // A file named backups makes the folder impossible to create; autoBackup must return
        // without throwing.
        Repo::i().autoBackup();
        QFile::remove(u.dokumente() + u"/backups"_s);
        // The archive cannot be made: an image that cannot be read.
        const QString gesperrt = TestUmgebung::schreibeDatei(u.bilder() + u"/gesperrt.jpg"_s, "x");
#ifdef Q_OS_WIN
        // Windows takes no reading away by mode bits; another program holding the file open for itself does.
        int fremd = -1;
        // Opened with sharing denied for reading and writing, so the backup cannot read the image
        // while it is held.
        QCOMPARE(_wsopen_s(&fremd, reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(gesperrt).utf16()),
                           _O_RDONLY, _SH_DENYRW, 0),
                 0);
        Repo::i().autoBackup();
        _close(fremd);
#else
        // Mode 0 removes every permission from the image.
        QCOMPARE(::chmod(QFile::encodeName(gesperrt).constData(), 0), 0);
        {
            RechteGelten rechte;
            Repo::i().autoBackup();
        }
#endif
        // Neither failed run left an archive, and the store still answers.
        QVERIFY(namen(u.dokumente() + u"/backups"_s).isEmpty());
        QCOMPARE(anzahlTeile(u"ZZ ALT"_s), 1);
    }
};

KORVI_TEST_OHNE_GUI(TestBackup)
#include "tst_backup.moc"
