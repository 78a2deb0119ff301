// A sender with the PIN hands over an archive whose database this program could not have written: the
// receiver refuses it with the reason and keeps its own data byte for byte; a phone's archive goes in.

#include "SyncEmpfaenger.h"
#include "SyncTesthilfe.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "ZipSchreiber.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace SyncTesthilfe;

namespace {

void verdirbDatenbank(const QString &pfad, const QStringList &befehle)
{
    // Removing the connection at the end frees this name, so the next call can add it again.
    const QString name = u"fremde_sicherung"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(pfad);
        QVERIFY(db.open());
        for (const QString &b : befehle)
            QVERIFY2(QSqlQuery(db).exec(b), qPrintable(b));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// Each case gets a fresh environment and a started receiver. Three things must come out the same
// afterwards: the documents folder, byte for byte, and the customer list, which must still read
// "Nur hier".
class TestFremdeSicherung : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    // Created and started in init, deleted in cleanup.
    SyncEmpfaenger *m_e = nullptr;
    // A copy of the receiver's database with the customer "Aus dem Archiv", which the cases then spoil.
    QString m_db;

private slots:
    // The order matters. "Aus dem Archiv" is saved before korvi.db is copied, so only the copy
    // holds it. It is then deleted and "Nur hier" is saved, so kunden() shows which of the two
    // databases is in effect after a transfer.
    void init()
    {
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        freieNetze();
        Repo::i().speichereKunde(Kunde{.name = u"Aus dem Archiv"_s});
        m_db = m_u->temp() + u"/archiv.db"_s;
        QVERIFY(QFile::copy(m_u->dokumente() + u"/korvi.db"_s, m_db));
        Repo::i().loescheKunde(Repo::i().kunden().first().id.value());
        Repo::i().speichereKunde(Kunde{.name = u"Nur hier"_s});
        // A picture in the documents means the snapshot in abgelehnt also covers files beside the
        // database.
        schreibe(m_u->bilder() + u"/foto.jpg"_s, "hier");
        m_e = new SyncEmpfaenger;
        m_e->starte();
        QVERIFY(m_e->aktiv());
    }

    // Nulling both pointers leaves no dangling receiver or environment between cases.
    void cleanup()
    {
        delete m_e;
        delete m_u;
        m_e = nullptr;
        m_u = nullptr;
    }

    // Each row gives the SQL that spoils the copy and the exact reason the receiver must name
    // after "Keine gültige Sicherung: ".
    void abgelehnt_data()
    {
        QTest::addColumn<QStringList>("befehle");
        QTest::addColumn<QString>("grund");
        // writable_schema lets the following UPDATE of sqlite_master change the type column.
        // SQLite itself writes the lowercase 'trigger', so these rows check that the receiver
        // still finds the trigger when the type is spelled in other case.
        const QStringList iban = {u"CREATE TRIGGER iban AFTER INSERT ON berichte BEGIN INSERT OR REPLACE INTO "
                                  u"einstellungen VALUES ('firma_iban', 'DE00 0000 0000 0000 0000 00'); END"_s,
                                  u"PRAGMA writable_schema = ON"_s};
        QTest::newRow("trigger listed as 'Trigger'")
            << iban + QStringList{u"UPDATE sqlite_master SET type = 'Trigger' WHERE name = 'iban'"_s}
            << u"„korvi.db“ enthält den Trigger „iban“, den dieses Programm nicht anlegt."_s;
        QTest::newRow("trigger listed as 'TRIGGER'")
            << iban + QStringList{u"UPDATE sqlite_master SET type = 'TRIGGER' WHERE name = 'iban'"_s}
            << u"„korvi.db“ enthält den Trigger „iban“, den dieses Programm nicht anlegt."_s;
        QTest::newRow("view listed as 'VIEW'")
            << QStringList{u"CREATE VIEW alle AS SELECT * FROM kunden"_s, u"PRAGMA writable_schema = ON"_s,
                           u"UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'alle'"_s}
            << u"„korvi.db“ enthält die Sicht „alle“, die dieses Programm nicht anlegt."_s;
        // With foreign keys off, kunden can be dropped although other tables refer to it. The
        // replacement carries only an id, so its declaration no longer matches the program's.
        QTest::newRow("customers with only an id")
            << QStringList{u"PRAGMA foreign_keys = OFF"_s, u"DROP TABLE kunden"_s,
                           u"CREATE TABLE kunden (id INTEGER PRIMARY KEY AUTOINCREMENT)"_s}
            << u"Die Tabelle „kunden“ in „korvi.db“ ist anders angelegt, als dieses Programm sie anlegt."_s;
        // Any index name the program does not create is refused, even one that only adds a
        // uniqueness rule.
        QTest::newRow("a unique index of its own")
            << QStringList{u"CREATE UNIQUE INDEX ein_name ON kunden(name)"_s}
            << u"„korvi.db“ enthält den Index „ein_name“, den dieses Programm nicht anlegt."_s;
        // The next program version's new column for the customers would find no table to add it to.
        QTest::newRow("a table listed as 'TABLE'")
            << QStringList{u"PRAGMA writable_schema = ON"_s,
                           u"UPDATE sqlite_master SET type = 'TABLE' WHERE name = 'kunden'"_s}
            << u"Die Tabelle „kunden“ in „korvi.db“ ist anders angelegt, als dieses Programm sie anlegt."_s;
        // Saving that site would fail on the missing customer.
        QTest::newRow("a site of a customer that does not exist")
            << QStringList{u"INSERT INTO baustellen (name, kunde_id, created_at) VALUES ('Waise', 999, '2026')"_s}
            << u"In „korvi.db“ verweist die Tabelle „baustellen“ auf einen Eintrag von „kunden“, den es nicht gibt."_s;
        // No new customer could be stored.
        QTest::newRow("the counter of a table at its end")
            << QStringList{u"UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'kunden'"_s}
            << u"In „korvi.db“ steht der Zähler der Tabelle „kunden“ auf einem Wert, den dieses Programm nie "
               u"vergibt."_s;
    }

    // Spoils the copy, packs it as korvi.db into a zip, snapshots the documents and sends with the
    // receiver's own PIN. The receiver must answer 400 with the reason and leave both the
    // documents and the customers as they were.
    void abgelehnt()
    {
        QFETCH(QStringList, befehle);
        QFETCH(QString, grund);
        verdirbDatenbank(m_db, befehle);
        const QString archiv = m_u->temp() + u"/fremd.zip"_s;
        {
            ZipSchreiber zip(archiv);
            zip.fuegeDateiHinzu(u"korvi.db"_s, m_db, ZipSchreiber::Methode::Packen);
            zip.schliesse();
        }
        // The snapshot is taken after the archive is written, and the archive lies in the temp
        // folder, so only the receiver's documents are compared.
        const auto vorher = stand(m_u->dokumente());

        const Antwort a = curl(sync(m_e->httpPort(), m_e->pin(), archiv), m_u->temp());
        QCOMPARE(a.status, 400);
        QCOMPARE(QString::fromUtf8(a.text), u"Keine gültige Sicherung: "_s + grund);
        QCOMPARE(stand(m_u->dokumente()), vorher);
        QCOMPARE(kunden(), QStringList{u"Nur hier"_s});
    }

    // A table named android_metadata holding a locale, as Android's SQLite adds to its databases,
    // is accepted. The archive's customer replaces "Nur hier".
    void telefonArchivGehtDurch()
    {
        verdirbDatenbank(m_db, {u"CREATE TABLE android_metadata (locale TEXT)"_s,
                         u"INSERT INTO android_metadata VALUES ('de_DE')"_s});
        const QString archiv = m_u->temp() + u"/telefon.zip"_s;
        {
            ZipSchreiber zip(archiv);
            zip.fuegeDateiHinzu(u"korvi.db"_s, m_db, ZipSchreiber::Methode::Packen);
            zip.schliesse();
        }
        const Antwort a = curl(sync(m_e->httpPort(), m_e->pin(), archiv), m_u->temp());
        QCOMPARE(a.status, 200);
        QCOMPARE(kunden(), QStringList{u"Aus dem Archiv"_s});
    }
};

KORVI_TEST_OHNE_GUI(TestFremdeSicherung)
#include "tst_fremdeSicherung.moc"
