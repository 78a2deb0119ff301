// The engine's and the system's errors as the user reads them: each fault is made to happen (a full disk, a
// read-only folder, a database another program holds, a damaged file, a failing read), and the message
// names the cause in German before the engine's own text.

#include "Dateisystem.h"
#include "Fehlerursache.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "ZipQuelle.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTest>

#include <cstring>

#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// The store's own connection, for the faults that only the engine can be asked to make.
QSqlDatabase verbindungDesSpeichers()
{
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name.startsWith(u"korvi_"_s) && name.mid(6).toInt() > 0)
            return QSqlDatabase::database(name, false);
    return {};
}

QString fehlerVon(const std::function<void()> &tu)
{
    try {
        tu();
    } catch (const Fehler &f) {
        return f.text();
    }
    return u"kein Fehler"_s;
}

void kundeMitNotiz(const QString &notiz = {})
{
    Repo::i().speichereKunde(Kunde{.name = u"Neu"_s, .notizen = notiz});
}

} // namespace

class TestFehlertexte : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Repo::i().schliesse(); }

    // The database can grow no further: the engine says "database or disk is full".
    void datenbankVoll()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const QSqlDatabase db = verbindungDesSpeichers();
        QVERIFY(db.isOpen());
        const int seiten = Sql::wert(db, u"PRAGMA page_count"_s).toInt();
        Sql::ausfuehren(db, u"PRAGMA max_page_count = %1"_s.arg(seiten));
        QCOMPARE(fehlerVon([] { kundeMitNotiz(QString(100000, u'x')); }),
                 u"Der Speicherplatz ist voll (database or disk is full)."_s);
        QCOMPARE(Repo::i().kunden().size(), 0);
    }

    // A disk that is really full, under the database and under the temporary folder.
    void platteVoll()
    {
        TestUmgebung u;
        KleinesLaufwerk laufwerk(u.dokumente(), 4 << 20);
        if (!laufwerk.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(laufwerk.fehler())));
        KleinesLaufwerk temp(u.temp(), 256 << 10);
        QVERIFY(temp.ok());
        u.oeffneRepo();
        KleinesLaufwerk::fuelle(u.dokumente() + u"/fuellung"_s);
        KleinesLaufwerk::fuelle(u.temp() + u"/fuellung"_s);

        QCOMPARE(fehlerVon([] { kundeMitNotiz(QString(100000, u'x')); }),
                 u"Der Speicherplatz ist voll (database or disk is full)."_s);
        QCOMPARE(fehlerVon([] { Repo::i().erstelleCsv(); }),
                 u"Die CSV-Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (No space left on device)."_s);
        QCOMPARE(fehlerVon([] { Repo::i().erstelleAusgabenCsv(); }),
                 u"Die CSV-Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (No space left on device)."_s);
        QCOMPARE(fehlerVon([] { Repo::i().erstelleRechnungsjournalCsv(); }),
                 u"Die CSV-Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (No space left on device)."_s);
        // Nothing half-made is left: a small file that the disk took into Qt's buffer only is no file either.
        QCOMPARE(QDir(u.temp()).entryList(QDir::Files), QStringList{u"fuellung"_s});
        QCOMPARE(fehlerVon([] { Repo::i().erstelleBackup(); }),
                 u"Die ZIP-Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (Write error: No space left "
                 u"on device)."_s);
        // Room again: the store goes on as before.
        QFile::remove(u.dokumente() + u"/fuellung"_s);
        kundeMitNotiz();
        QCOMPARE(Repo::i().kunden().size(), 1);
        Repo::i().schliesse();
    }

    // The system's words alone, where no file reports them: a German cause first, and Qt's "Unknown error"
    // never stands as if it said anything.
    void systemTexteAufDeutsch_data()
    {
        QTest::addColumn<QString>("roh");
        QTest::addColumn<QString>("text");
        QTest::newRow("read-only file system")
            << u"Read-only file system"_s << u"Der Ordner oder die Datei ist schreibgeschützt (Read-only file system)."_s;
        QTest::newRow("no room") << u"No space left on device"_s
                                 << u"Der Speicherplatz ist voll (No space left on device)."_s;
        QTest::newRow("missing") << u"No such file or directory"_s
                                 << u"Die Datei oder der Ordner existiert nicht (No such file or directory)."_s;
        QTest::newRow("unknown") << u"Unknown error"_s << u"Das System meldet einen Fehler, ohne einen Grund zu nennen."_s;
        QTest::newRow("other") << u"Stale file handle"_s << u"Das System meldet: Stale file handle"_s;
#ifdef Q_OS_WIN
        // Qt's files say Windows' own words for its own numbers, which differ from the C library's.
        for (const auto &[name, nummer, satz] :
             {std::tuple("write protected", ERROR_WRITE_PROTECT, u"Der Ordner oder die Datei ist schreibgeschützt"_s),
              std::tuple("access denied", ERROR_ACCESS_DENIED, u"Der Ordner oder die Datei ist schreibgeschützt"_s),
              std::tuple("disk full", ERROR_DISK_FULL, u"Der Speicherplatz ist voll"_s),
              std::tuple("handle disk full", ERROR_HANDLE_DISK_FULL, u"Der Speicherplatz ist voll"_s),
              std::tuple("sharing violation", ERROR_SHARING_VIOLATION,
                         u"Die Datei wird gerade von einem anderen Programm benutzt"_s),
              std::tuple("file not found", ERROR_FILE_NOT_FOUND, u"Die Datei oder der Ordner existiert nicht"_s),
              std::tuple("path not found", ERROR_PATH_NOT_FOUND, u"Die Datei oder der Ordner existiert nicht"_s),
              std::tuple("read fault", ERROR_READ_FAULT, u"Der Datenträger meldet einen Lese- oder Schreibfehler"_s)}) {
            const QString roh = qt_error_string(int(nummer));
            QTest::newRow(name) << roh << satz + u" ("_s + roh + u")."_s;
        }
#endif
    }

    void systemTexteAufDeutsch()
    {
        QFETCH(QString, roh);
        QFETCH(QString, text);
        QCOMPARE(Fehlerursache::systemText(roh), text);
    }

    // The C library's numbers (libzip reports them) name the same causes on every system; on Windows they are
    // not the system's own numbers, which mean something else there (5 is "access denied", not EIO).
    void systemNummern_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<Ursache>("ursache");
        QTest::newRow("ENOSPC") << ENOSPC << Ursache::Voll;
        QTest::newRow("EACCES") << EACCES << Ursache::Schreibgeschuetzt;
        QTest::newRow("EROFS") << EROFS << Ursache::Schreibgeschuetzt;
        QTest::newRow("EIO") << EIO << Ursache::Datentraeger;
        QTest::newRow("ENOENT") << ENOENT << Ursache::Unbekannt;
    }

    void systemNummern()
    {
        QFETCH(int, nummer);
        QFETCH(Ursache, ursache);
        QCOMPARE(Fehlerursache::ausSystem(nummer), ursache);
    }

    // What libzip reports of the system reaches the user as a German cause; on Windows libzip passes the system's
    // own numbers for which it knows no errno as 10000 above them.
    void zipFehlerAufDeutsch_data()
    {
        QTest::addColumn<int>("systemNummer");
        QTest::addColumn<QString>("text");
        QTest::newRow("ENOSPC") << ENOSPC
                                << u"Nicht gesichert: Der Speicherplatz ist voll (Write error: %1)."_s.arg(
                                       QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QTest::newRow("EINVAL") << EINVAL
                                << u"Nicht gesichert (Write error: %1)."_s.arg(QString::fromLocal8Bit(std::strerror(EINVAL)));
#ifdef Q_OS_WIN
        QTest::newRow("handle disk full")
            << 10000 + int(ERROR_HANDLE_DISK_FULL)
            << u"Nicht gesichert: Der Speicherplatz ist voll (Write error: %1)."_s.arg(qt_error_string(ERROR_HANDLE_DISK_FULL));
        QTest::newRow("sharing violation")
            << 10000 + int(ERROR_SHARING_VIOLATION)
            << u"Nicht gesichert: Die Datei wird gerade von einem anderen Programm benutzt (Write error: %1)."_s.arg(
                   qt_error_string(ERROR_SHARING_VIOLATION));
#endif
    }

    void zipFehlerAufDeutsch()
    {
        QFETCH(int, systemNummer);
        QFETCH(QString, text);
        zip_error_t fehler;
        zip_error_init(&fehler);
        zip_error_set(&fehler, ZIP_ER_WRITE, systemNummer);
        QCOMPARE(ZipQuelle::meldung(u"Nicht gesichert"_s, &fehler), text);
        zip_error_fini(&fehler);
    }

    // A documents folder on a disk that was mounted read-only: a restore says why in German.
    void nurLesbaresLaufwerk()
    {
        TestUmgebung u;
        KleinesLaufwerk laufwerk(u.dokumente(), 4 << 20);
        if (!laufwerk.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(laufwerk.fehler())));
        u.oeffneRepo();
        kundeMitNotiz();
        const QByteArray archiv = TestUmgebung::leseDatei(Repo::i().erstelleBackup());
        // Read-only for what is opened from now on; the open database keeps its own file as it was.
        QVERIFY(laufwerk.schuetze());
        const QString text = fehlerVon([&] { Repo::i().importiereBackup(archiv); });
        QVERIFY(laufwerk.gibFrei());
        QCOMPARE(text, u"Die Sicherung konnte nicht zwischengespeichert werden: Der Ordner oder die Datei ist "
                       u"schreibgeschützt (Read-only file system)."_s);
        QCOMPARE(Repo::i().kunden().size(), 1);
        Repo::i().schliesse();
    }

    // A read-only documents folder: the database opens for reading only, and every write is refused.
    void ordnerSchreibgeschuetzt()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no file modes that bind the owner: a folder's read-only flag keeps no file out of it");
#endif
        TestUmgebung u;
        u.oeffneRepo();
        kundeMitNotiz();
        Repo::i().schliesse();
        const QByteArray db = QFile::encodeName(u.dokumente() + u"/korvi.db"_s);
        const QByteArray ordner = QFile::encodeName(u.dokumente());
        const QByteArray temp = QFile::encodeName(u.temp());
        QCOMPARE(::chmod(db.constData(), 0444), 0);
        QCOMPARE(::chmod(ordner.constData(), 0555), 0);
        QCOMPARE(::chmod(temp.constData(), 0555), 0);
        {
            RechteGelten rechte;
            u.oeffneRepo();
            QCOMPARE(Repo::i().kunden().size(), 1);
            QCOMPARE(fehlerVon([] { kundeMitNotiz(); }),
                     u"Der Ordner oder die Datei ist schreibgeschützt (attempt to write a readonly database)."_s);
            QCOMPARE(fehlerVon([] { Repo::i().erstelleCsv(); }),
                     u"Die CSV-Datei konnte nicht angelegt werden: Der Ordner oder die Datei ist schreibgeschützt "
                     u"(Permission denied)."_s);
            Repo::i().schliesse();
        }
        ::chmod(temp.constData(), 0755);
        ::chmod(ordner.constData(), 0755);
        ::chmod(db.constData(), 0644);
    }

    // Another program holds the database in a write of its own.
    void vonAnderemProgrammGesperrt()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const QString name = u"anderes_programm"_s;
        {
            QSqlDatabase anderes = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            anderes.setDatabaseName(u.dokumente() + u"/korvi.db"_s);
            QVERIFY(anderes.open());
            Sql::ausfuehren(anderes, u"BEGIN EXCLUSIVE"_s);
            QCOMPARE(fehlerVon([] { kundeMitNotiz(); }),
                     u"Die Datei wird gerade von einem anderen Programm benutzt (database is locked)."_s);
            Sql::ausfuehren(anderes, u"ROLLBACK"_s);
            anderes.close();
        }
        QSqlDatabase::removeDatabase(name);
        kundeMitNotiz();
        QCOMPARE(Repo::i().kunden().size(), 1);
    }

    // The engine cannot read what it needs beside the database: a folder where its journal would go.
    void lesefehler()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QVERIFY(QDir().mkdir(u.dokumente() + u"/korvi.db-journal"_s));
#ifdef Q_OS_WIN
        // Windows' engine fails already at opening the journal, and says so.
        QCOMPARE(fehlerVon([] { kundeMitNotiz(); }),
                 u"Das Programm kann die Datei weder öffnen noch anlegen (unable to open database file)."_s);
#else
        QCOMPARE(fehlerVon([] { kundeMitNotiz(); }),
                 u"Der Datenträger meldet einen Lese- oder Schreibfehler (disk I/O error)."_s);
#endif
        QVERIFY(QDir().rmdir(u.dokumente() + u"/korvi.db-journal"_s));
        kundeMitNotiz();
        QCOMPARE(Repo::i().kunden().size(), 1);
    }

    // A damaged database stops the start; the message says so, leaves the file as it is, and names the newest
    // automatic backup to restore.
    void beschaedigteDatenbankBeimStart_data()
    {
        QTest::addColumn<bool>("mitBackup");
        QTest::newRow("with backups") << true;
        QTest::newRow("without a backup") << false;
    }

    void beschaedigteDatenbankBeimStart()
    {
        QFETCH(bool, mitBackup);
        TestUmgebung u;
        u.oeffneRepo();
        kundeMitNotiz();
        const QString backups = u.dokumente() + u"/backups"_s;
        if (mitBackup) {
            TestUmgebung::schreibeDatei(backups + u"/korvi_backup_2026-03-08_09-30.zip"_s, "alt");
            TestUmgebung::schreibeDatei(backups + u"/korvi_backup_2026-03-09_09-30.zip"_s, "neuer");
            TestUmgebung::schreibeDatei(backups + u"/korvi_backup_2026-03-10_09-30.ZIP"_s, "zählt nicht");
        }
        Repo::i().schliesse();
        const QString db = u.dokumente() + u"/korvi.db"_s;
        QByteArray bytes = TestUmgebung::leseDatei(db);
        // The schema's page behind the file header.
        for (qsizetype i = 100; i < 4096; ++i)
            bytes[i] = char(i * 7);
        TestUmgebung::schreibeDatei(db, bytes);

        try {
            u.oeffneRepo();
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.ursache(), Ursache::Beschaedigt);
            const QString anfang = u"Die Datenbank „%1“ lässt sich nicht öffnen: Die Datenbankdatei ist beschädigt "
                                   u"(database disk image is malformed). Die Datei bleibt unverändert.\n\n"_s
                                       .arg(QDir::toNativeSeparators(db));
            if (mitBackup)
                QCOMPARE(f.text(), anfang + u"Die neueste automatische Sicherung ist „%1“. Um sie einzuspielen: "
                                            u"„korvi.db“ an einen anderen Ort verschieben und Varlonde neu starten: Der "
                                            u"Start bietet dann an, diese Sicherung einzuspielen."_s
                                                .arg(QDir::toNativeSeparators(backups + u"/korvi_backup_2026-03-09_09-30.zip"_s)));
            else
                QCOMPARE(f.text(), anfang + u"Im Ordner „%1“ liegt keine automatische Sicherung."_s
                                                .arg(QDir::toNativeSeparators(backups)));
        }
        QCOMPARE(TestUmgebung::leseDatei(db), bytes);
        QVERIFY(!QFile::exists(db + u"-journal"_s));
    }

    // The database refuses the data, or its tables are not as the program expects: a German sentence, the
    // engine's text after it.
    void motorTexteAufDeutsch_data()
    {
        QTest::addColumn<QStringList>("befehle");
        QTest::addColumn<QString>("text");
        QTest::newRow("foreign key")
            << QStringList{u"INSERT INTO baustellen (name, kunde_id, created_at) VALUES ('B', 4711, '2026-03-10')"_s}
            << u"Der Eintrag verweist auf einen Datensatz, den es nicht gibt (FOREIGN KEY constraint failed)."_s;
        QTest::newRow("check")
            << QStringList{u"CREATE TEMP TABLE t (x INTEGER CHECK (x > 0))"_s, u"INSERT INTO t VALUES (0)"_s}
            << u"Ein Wert ist in der Datenbank nicht zulässig (CHECK constraint failed: x > 0)."_s;
        QTest::newRow("unique")
            << QStringList{u"INSERT INTO einstellungen VALUES ('k', '1')"_s,
                           u"INSERT INTO einstellungen VALUES ('k', '2')"_s}
            << u"Diesen Wert gibt es in der Datenbank schon (UNIQUE constraint failed: einstellungen.schluessel)."_s;
        QTest::newRow("not null")
            << QStringList{u"INSERT INTO kunden (name) VALUES (NULL)"_s}
            << u"Ein Wert, den die Datenbank verlangt, fehlt (NOT NULL constraint failed: kunden.name)."_s;
        QTest::newRow("no such column")
            << QStringList{u"SELECT gibtsnicht FROM kunden"_s}
            << u"Der Datenbank fehlt eine Spalte, die dieses Programm braucht (no such column: gibtsnicht)."_s;
        QTest::newRow("duplicate column")
            << QStringList{u"ALTER TABLE kunden ADD COLUMN name TEXT"_s}
            << u"Die Datenbank hat schon eine Spalte, die dieses Programm erst anlegen will (duplicate column name: "
               u"name)."_s;
    }

    void motorTexteAufDeutsch()
    {
        QFETCH(QStringList, befehle);
        QFETCH(QString, text);
        TestUmgebung u;
        u.oeffneRepo();
        const QSqlDatabase db = verbindungDesSpeichers();
        const QString letzter = befehle.takeLast();
        for (const QString &b : std::as_const(befehle))
            Sql::ausfuehren(db, b);
        QCOMPARE(fehlerVon([&] { Sql::ausfuehren(db, letzter); }), text);
        // The same through the store's own reader of rows.
        QCOMPARE(fehlerVon([&] {
                     Sql::Leser l(db, letzter);
                     while (l.next()) {
                     }
                 }),
                 text);
    }

    // Through the store: a site of a customer that is not there.
    void fremdschluesselBeimSpeichern()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QCOMPARE(fehlerVon([] { Repo::i().speichereBaustelle(Baustelle{.name = u"B"_s, .kunde_id = 4711}); }),
                 u"Der Eintrag verweist auf einen Datensatz, den es nicht gibt (FOREIGN KEY constraint failed)."_s);
    }

    // An upgrade that fails on the file's tables stops the start as a damaged file does: the file stays as it
    // was, and the message names the newest automatic backup.
    void aktualisierungScheitertBeimStart()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const QString backups = u.dokumente() + u"/backups"_s;
        TestUmgebung::schreibeDatei(backups + u"/korvi_backup_2026-03-09_09-30.zip"_s, "neuer");
        Repo::i().schliesse();
        const QString db = u.dokumente() + u"/korvi.db"_s;
        // A file that claims version 2 though its invoices already have the columns of version 3.
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"version2"_s);
            d.setDatabaseName(db);
            QVERIFY(d.open());
            Sql::ausfuehren(d, u"PRAGMA user_version = 2"_s);
            d.close();
        }
        QSqlDatabase::removeDatabase(u"version2"_s);
        const QByteArray bytes = TestUmgebung::leseDatei(db);

        try {
            u.oeffneRepo();
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(),
                     u"Die Datenbank „%1“ lässt sich nicht auf den Stand dieses Programms bringen: Die Datenbank hat "
                     u"schon eine Spalte, die dieses Programm erst anlegen will (duplicate column name: betrag). Die "
                     u"Datei bleibt unverändert.\n\nDie neueste automatische Sicherung ist „%2“. Um sie einzuspielen: "
                     u"„korvi.db“ an einen anderen Ort verschieben und Varlonde neu starten: Der Start bietet dann an, "
                     u"diese Sicherung einzuspielen."_s
                         .arg(QDir::toNativeSeparators(db),
                              QDir::toNativeSeparators(backups + u"/korvi_backup_2026-03-09_09-30.zip"_s)));
        }
        QCOMPARE(TestUmgebung::leseDatei(db), bytes);
    }

    // A path where no database file can be opened or made.
    void dateiNichtZuOeffnen()
    {
        TestUmgebung u;
        QVERIFY(QDir().mkpath(u.dokumente() + u"/korvi.db"_s));
        QCOMPARE(fehlerVon([&u] { u.oeffneRepo(); }),
                 u"Die Datenbank „%1“ lässt sich nicht öffnen: Das Programm kann die Datei weder öffnen noch "
                 u"anlegen (unable to open database file)."_s.arg(QDir::toNativeSeparators(u.dokumente() + u"/korvi.db"_s)));
    }

    // A text the engine gives for a fault of the statement itself stays as it is.
    void andereFehlerBleibenWieSie()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QCOMPARE(fehlerVon([] { Sql::ausfuehren(verbindungDesSpeichers(), u"SELECT * FROM gibtsnicht"_s); }),
                 u"no such table: gibtsnicht"_s);
    }
};

KORVI_TEST_OHNE_GUI(TestFehlertexte)
#include "tst_fehlertexte.moc"
