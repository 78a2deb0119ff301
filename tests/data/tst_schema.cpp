/*
 * Checks the database that opening the repository leaves behind in several cases: a fresh file, a
 * file built as version 1, a current file set back to version 11, a file newer than known, and an
 * upgrade that fails part way. Each test gets its own TestUmgebung and calls oeffneRepo. It then
 * reads korvi.db through a separate Datei connection and compares user_version, the table list,
 * each table's reported form and row counts. Files for older versions are written through a Datei
 * in an inner scope, so that connection is closed and removed before the repository opens the same
 * file.
 */
#include "Fehler.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Expected table names in the exact order tabellen() returns them. That order is byte order from
// ORDER BY name, so "angebot_posten" comes before "angebote" because '_' sorts below 'e'. The list
// has fifteen entries, and QCOMPARE needs both the order and the count to match.
const QStringList alleTabellen = {
    u"abnahmen"_s, u"angebot_posten"_s, u"angebote"_s, u"ausgaben"_s, u"baustellen"_s,
    u"baustellen_fotos"_s, u"berichte"_s, u"buchungen"_s, u"einstellungen"_s, u"kunden"_s,
    u"mitarbeiter"_s, u"skizzen"_s, u"stunden"_s, u"teile"_s, u"termine"_s,
};

// A connection of the test's own to a database file, for building old versions and reading the schema.
class Datei
{
public:
    // The static counter gives each instance its own connection name, test_1, test_2 and so on.
    // Several Datei objects on one file can then exist side by side, and next to the repository's
    // connection. SQLite creates a missing file on open, which lets the old-version tests start
    // from an empty directory. A file that cannot be opened aborts the whole run through qFatal.
    explicit Datei(const QString &pfad) : m_name(u"test_"_s + QString::number(++s_zaehler))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(pfad);
        if (!db.open())
            qFatal("cannot open test database");
    }
    // Tears down in a fixed order: close first, then remove by name.
    ~Datei()
    {
        // The handle is fetched with open=false and is only a temporary, so it is gone before
        // removeDatabase runs. No copy of the connection is then alive when its name is released,
        // as long as callers do not keep a db() result.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // open=false returns the existing handle without reopening a connection that has already been
    // closed.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void sql(const QString &s) const { Sql::ausfuehren(db(), s); }
    QVariant wert(const QString &s) const { return Sql::wert(db(), s); }

    // Lists the tables the schema defines, sorted by name. It leaves out SQLite's internal tables
    // such as sqlite_sequence, which AUTOINCREMENT creates, so they never appear in the comparison
    // with alleTabellen.
    QStringList tabellen() const
    {
        QStringList t;
        for (const QVariantMap &z : Sql::zeilen(db(), u"SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       u"AND name NOT LIKE 'sqlite_%' ORDER BY name"_s))
            t << z.value(u"name"_s).toString();
        return t;
    }

    // Column layout and references of one table, as the engine reports them.
    QString form(const QString &tabelle) const
    {
        QStringList zeilen;
        // One line per column in cid order, as cid|name|type|notnull|default|pk. Two files
        // therefore compare equal only if each column sits at the same position with the same
        // definition.
        for (const QVariantMap &z : Sql::zeilen(db(), u"PRAGMA table_info("_s + tabelle + u")"_s))
            zeilen << u"%1|%2|%3|%4|%5|%6"_s.arg(z[u"cid"_s].toString(), z[u"name"_s].toString(),
                                                z[u"type"_s].toString(), z[u"notnull"_s].toString(),
                                                z[u"dflt_value"_s].toString(), z[u"pk"_s].toString());
        // Each foreign key adds its source column, target table and column, and ON DELETE action,
        // so a changed cascade or SET NULL also shows as a difference.
        for (const QVariantMap &z : Sql::zeilen(db(), u"PRAGMA foreign_key_list("_s + tabelle + u")"_s))
            zeilen << u"fk %1->%2.%3 %4"_s.arg(z[u"from"_s].toString(), z[u"table"_s].toString(),
                                              z[u"to"_s].toString(), z[u"on_delete"_s].toString());
        // Indexes are described by uniqueness and origin only, not by name. Implicit indexes from
        // UNIQUE or PRIMARY KEY therefore compare equal even though SQLite names them
        // automatically.
        for (const QVariantMap &z : Sql::zeilen(db(), u"PRAGMA index_list("_s + tabelle + u")"_s))
            zeilen << u"index unique=%1 origin=%2"_s.arg(z[u"unique"_s].toString(), z[u"origin"_s].toString());
        return zeilen.join(u'\n');
    }

private:
    QString m_name;
    // Shared by every Datei in the process and only ever incremented, so a connection name is
    // never reused within one run.
    static inline int s_zaehler = 0;
};

// The four base tables as the very first version created them.
void baueVersion1(const Datei &d)
{
    // kuerzel is already UNIQUE COLLATE NOCASE here. The later checks rely on this when a user's
    // lower-case "vr 200" meets the catalogue's "VR 200".
    d.sql(u"CREATE TABLE teile (id INTEGER PRIMARY KEY AUTOINCREMENT, kuerzel TEXT NOT NULL UNIQUE COLLATE "
          u"NOCASE, name TEXT NOT NULL, kategorie TEXT NOT NULL, beschreibung TEXT NOT NULL DEFAULT '', "
          u"bestand INTEGER NOT NULL DEFAULT 0, bild_datei TEXT, created_at TEXT NOT NULL)"_s);
    d.sql(u"CREATE TABLE kunden (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, adresse TEXT NOT "
          u"NULL DEFAULT '', telefon TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', notizen TEXT NOT "
          u"NULL DEFAULT '')"_s);
    d.sql(u"CREATE TABLE baustellen (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, adresse TEXT "
          u"NOT NULL DEFAULT '', kunde_id INTEGER REFERENCES kunden(id) ON DELETE SET NULL, status TEXT NOT "
          u"NULL DEFAULT 'aktiv', notizen TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL)"_s);
    d.sql(u"CREATE TABLE buchungen (id INTEGER PRIMARY KEY AUTOINCREMENT, teil_id INTEGER NOT NULL "
          u"REFERENCES teile(id) ON DELETE CASCADE, baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON "
          u"DELETE CASCADE, menge INTEGER NOT NULL, notiz TEXT NOT NULL DEFAULT '', datum TEXT NOT NULL)"_s);
    // Marks the file as version 1. Without this line SQLite reports user_version 0.
    d.sql(u"PRAGMA user_version = 1"_s);
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // A fresh documents directory. After opening, the file is expected at version 12 with all
    // fifteen tables and 306 catalogue parts, 73 of them marked verbrauch.
    void neueDatenbank()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // Opened only after oeffneRepo, so the file already exists. This connection runs beside
        // the repository's own.
        Datei d(u.dokumente() + u"/korvi.db"_s);
        QCOMPARE(d.wert(u"PRAGMA user_version"_s).toInt(), 12);
        QCOMPARE(d.tabellen(), alleTabellen);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile"_s).toInt(), 306);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE verbrauch = 1"_s).toInt(), 73);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE einheit <> 'Stk.'"_s).toInt(), 56);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE preis_ek <> 0"_s).toInt(), 103);
        // Catalogue rows start with no stock and no minimum stock.
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE bestand <> 0 OR mindestbestand <> 0"_s).toInt(), 0);
        // Catalogue rows also carry no photo and no selling price.
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE bild_datei IS NOT NULL OR preis_vk <> 0"_s).toInt(), 0);
        // Besides those the keys and the unique code imply, only the indexes the stock sums, the site list,
        // the newest-first lists, an invoice's reads of the reports, a site's page with its documentation, a
        // customer's page, an employee's hours and outlays, the newest open invoices, the business overview's
        // receivables and the office lists read a page at a time need.
        QCOMPARE(d.wert(u"SELECT group_concat(name) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s)
                     .toString(),
                 u"buchungen_teil_menge,buchungen_baustelle,stunden_baustelle,ausgaben_datum,stunden_datum,"
                 u"angebote_datum,berichte_baustelle,berichte_nummer,baustellen_kunde,ausgaben_baustelle,"
                 u"abnahmen_baustelle,skizzen_baustelle,baustellen_fotos_baustelle,stunden_mitarbeiter,"
                 u"ausgaben_mitarbeiter,berichte_status_datum,berichte_forderungen,berichte_datum,angebot_posten_angebot,"
                 u"termine_erledigt,berichte_offen"_s);
    }

    // Pins the position of every column in five tables. teile keeps its eight version-1 columns
    // first, followed by verbrauch, einheit, preis_ek, preis_vk and mindestbestand. kunden
    // likewise starts with its six version-1 columns.
    void spaltenReihenfolge()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Datei d(u.dokumente() + u"/korvi.db"_s);
        // Column names in cid order, joined with single blanks, so one string comparison checks
        // both names and order.
        const auto spalten = [&](const QString &t) {
            QStringList s;
            for (const QVariantMap &z : Sql::zeilen(d.db(), u"PRAGMA table_info("_s + t + u")"_s))
                s << z[u"name"_s].toString();
            return s.join(u' ');
        };
        QCOMPARE(spalten(u"teile"_s), u"id kuerzel name kategorie beschreibung bestand bild_datei created_at "
                                      u"verbrauch einheit preis_ek preis_vk mindestbestand"_s);
        QCOMPARE(spalten(u"kunden"_s), u"id name adresse telefon email notizen anrede titel vorname nachname "
                                       u"firma zusatz strasse plz ort land mobil website ustid leitweg_id iban "
                                       u"kundennummer zahlungsziel_tage"_s);
        QCOMPARE(spalten(u"stunden"_s),
                 u"id mitarbeiter_id baustelle_id datum stunden notiz start_min ende_min pause_min"_s);
        QCOMPARE(spalten(u"berichte"_s), u"id baustelle_id typ nummer datum material_kosten stunden_kosten betrag "
                                         u"status faellig bezahlt_am"_s);
        QCOMPARE(spalten(u"ausgaben"_s), u"id datum typ betrag km beschreibung kategorie baustelle_id beleg_datei "
                                         u"mitarbeiter_id erstattet"_s);
    }

    // Builds a reference from a fresh open, then compares an upgraded version-1 file against it
    // table by table. form() covers columns, defaults, foreign keys and index kinds, so any
    // difference between an upgraded file and a new one fails here.
    void version1WirdWieNeu()
    {
        TestUmgebung neu;
        neu.oeffneRepo();
        Datei referenz(neu.dokumente() + u"/korvi.db"_s);

        // alt is not opened yet, so the version-1 file is complete before the repository first
        // touches it.
        TestUmgebung alt;
        {
            Datei d(alt.dokumente() + u"/korvi.db"_s);
            baueVersion1(d);
            // An address in the old single-field form: street line, newline, postcode and town.
            // The checks below expect it split into strasse "Hauptstraße 1", plz "79098" and ort
            // "Freiburg", while adresse keeps the full original text.
            d.sql(u"INSERT INTO kunden (name, adresse) VALUES ('Berg', 'Hauptstraße 1\n79098 Freiburg')"_s);
            // An empty address must upgrade without error and leave strasse empty.
            d.sql(u"INSERT INTO kunden (name, adresse) VALUES ('Leer', '')"_s);
            // A lower-case code the catalogue also contains in upper case, with only the required
            // columns filled.
            d.sql(u"INSERT INTO teile (kuerzel, name, kategorie, created_at) VALUES ('vr 200', 'Eigen', 'rahmen', "
                  u"'2020-01-01T00:00:00.000')"_s);
        }
        // The inner Datei has been destroyed, so no test connection is open on the file during the
        // upgrade.
        alt.oeffneRepo();
        Datei d(alt.dokumente() + u"/korvi.db"_s);
        QCOMPARE(d.wert(u"PRAGMA user_version"_s).toInt(), 12);
        QCOMPARE(d.tabellen(), alleTabellen);
        for (const QString &t : alleTabellen)
            QCOMPARE(d.form(t), referenz.form(t));

        const auto berg = Sql::zeile(d.db(), u"SELECT * FROM kunden WHERE name = 'Berg'"_s).value();
        QCOMPARE(berg[u"strasse"_s].toString(), u"Hauptstraße 1"_s);
        QCOMPARE(berg[u"plz"_s].toString(), u"79098"_s);
        QCOMPARE(berg[u"ort"_s].toString(), u"Freiburg"_s);
        QCOMPARE(berg[u"adresse"_s].toString(), u"Hauptstraße 1\n79098 Freiburg"_s);
        // Existing rows receive land "DE", the same default standardwerteDerSpalten checks for
        // newly inserted rows.
        QCOMPARE(berg[u"land"_s].toString(), u"DE"_s);
        const auto leer = Sql::zeile(d.db(), u"SELECT * FROM kunden WHERE name = 'Leer'"_s).value();
        QCOMPARE(leer[u"strasse"_s].toString(), QString());

        // The user's own "vr 200" blocks the catalogue row in any letter case.
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile"_s).toInt(), 306);
        // Worked count: the catalogue's 306 entries, minus the blocked "VR 200", plus the user's
        // row, gives 306. Exactly one row matches without regard to case.
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE kuerzel = 'VR 200' COLLATE NOCASE"_s).toInt(), 1);
    }

    // Sets a current file back to version 11 after changing its catalogue, then reopens it. The
    // expected result: missing catalogue codes come back, and rows that already exist in any
    // letter case are left alone.
    void version11FuelltKatalogAuf()
    {
        TestUmgebung u;
        u.oeffneRepo();
        {
            Datei d(u.dokumente() + u"/korvi.db"_s);
            // "VR 200" no longer exists under that code, so it counts as missing.
            d.sql(u"UPDATE teile SET kuerzel = 'VR 200 ALT' WHERE kuerzel = 'VR 200'"_s);
            // Changes only the letter case of the code and renames the part. The test expects this
            // row to block the catalogue entry rather than be overwritten.
            d.sql(u"UPDATE teile SET kuerzel = 'vr 150', name = 'Umbenannt' WHERE kuerzel = 'VR 150'"_s);
            d.sql(u"DELETE FROM teile WHERE kuerzel = 'FP'"_s);
            // Setting the version back makes the next open run the step after 11 again on this
            // file.
            d.sql(u"PRAGMA user_version = 11"_s);
        }
        // A second open within the same environment, this time reading version 11.
        u.oeffneRepo();
        Datei d(u.dokumente() + u"/korvi.db"_s);
        QCOMPARE(d.wert(u"PRAGMA user_version"_s).toInt(), 12);
        // Worked count: 306, minus the deleted FP, is 305. VR 200 and FP come back, giving 307,
        // while "vr 150" blocks its entry.
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile"_s).toInt(), 307);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE kuerzel = 'VR 200'"_s).toInt(), 1);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE kuerzel = 'FP'"_s).toInt(), 1);
        QCOMPARE(d.wert(u"SELECT COUNT(*) FROM teile WHERE kuerzel = 'VR 150' COLLATE NOCASE"_s).toInt(), 1);
        // The row keeps the user's name, so no catalogue data replaced it.
        QCOMPARE(d.wert(u"SELECT name FROM teile WHERE kuerzel = 'vr 150'"_s).toString(), u"Umbenannt"_s);
    }

    // A file claiming version 13, newer than this code handles, must stay exactly as it was.
    void neuereVersionBleibtUnveraendert()
    {
        TestUmgebung u;
        {
            Datei d(u.dokumente() + u"/korvi.db"_s);
            baueVersion1(d);
            d.sql(u"PRAGMA user_version = 13"_s);
        }
        // Read before opening, so any write by the repository fails the byte comparison, even one
        // that leaves the schema the same.
        const QByteArray vorher = TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s);
        u.oeffneRepo();
        Datei d(u.dokumente() + u"/korvi.db"_s);
        QCOMPARE(d.wert(u"PRAGMA user_version"_s).toInt(), 13);
        // Four tables, the version-1 set, shows that no upgrade step ran.
        QCOMPARE(d.tabellen().size(), 4);
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s), vorher);
    }

    // Opening a file whose upgrade fails must throw, and must leave the version and tables as they
    // were.
    void fehlgeschlageneMigrationRolltZurueck()
    {
        TestUmgebung u;
        {
            Datei d(u.dokumente() + u"/korvi.db"_s);
            baueVersion1(d);
            // A file that claims version 6 but already has the column that step 7 adds.
            d.sql(u"ALTER TABLE teile ADD COLUMN mindestbestand INTEGER NOT NULL DEFAULT 0"_s);
            // Claims version 6, so the first step run on opening is the one that adds
            // mindestbestand again.
            d.sql(u"PRAGMA user_version = 6"_s);
        }
        // Adding an existing column fails. Opening must report this as Fehler instead of returning
        // normally.
        QVERIFY_THROWS_EXCEPTION(Fehler, u.oeffneRepo());
        Datei d(u.dokumente() + u"/korvi.db"_s);
        // Version 6 and four tables remain, so the failed run left none of its changes in the
        // file.
        QCOMPARE(d.wert(u"PRAGMA user_version"_s).toInt(), 6);
        QCOMPARE(d.tabellen().size(), 4);
    }

    // Checks that foreign key enforcement is on for the repository's connection, both after
    // opening and after switching to demo mode. SQLite keeps foreign_keys per connection and off
    // by default.
    void fremdschluesselAn()
    {
        // Finds the repository's connection by its "korvi_" name prefix. Returns a default
        // QSqlDatabase when no such name exists.
        const auto storeVerbindung = [] {
            for (const QString &n : QSqlDatabase::connectionNames())
                if (n.startsWith(u"korvi_"_s))
                    return QSqlDatabase::database(n, false);
            return QSqlDatabase();
        };
        TestUmgebung u;
        u.oeffneRepo();
        QCOMPARE(Sql::wert(storeVerbindung(), u"PRAGMA foreign_keys"_s).toInt(), 1);
        // Looked up again after the switch, so the check applies to whichever korvi_ connection
        // exists in demo mode.
        Repo::i().setzeDemoModus(true);
        QCOMPARE(Sql::wert(storeVerbindung(), u"PRAGMA foreign_keys"_s).toInt(), 1);
    }

    // Checks that an INSERT naming only the required columns gets the defaults land "DE", status
    // "aktiv" and einheit "Stk.".
    void standardwerteDerSpalten()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Datei d(u.dokumente() + u"/korvi.db"_s);
        d.sql(u"INSERT INTO kunden (name) VALUES ('K')"_s);
        d.sql(u"INSERT INTO baustellen (name, created_at) VALUES ('B', 'x')"_s);
        // Any text satisfies created_at's NOT NULL, so 'x' is enough here.
        d.sql(u"INSERT INTO teile (kuerzel, name, kategorie, created_at) VALUES ('ZZ', 'T', 'rahmen', 'x')"_s);
        QCOMPARE(d.wert(u"SELECT land FROM kunden"_s).toString(), u"DE"_s);
        QCOMPARE(d.wert(u"SELECT status FROM baustellen"_s).toString(), u"aktiv"_s);
        QCOMPARE(d.wert(u"SELECT einheit FROM teile WHERE kuerzel = 'ZZ'"_s).toString(), u"Stk."_s);
        // "zz" differs from "ZZ" only in letter case, so the NOCASE unique constraint refuses it,
        // and the failure reaches the test as Fehler.
        QVERIFY_THROWS_EXCEPTION(
            Fehler, d.sql(u"INSERT INTO teile (kuerzel, name, kategorie, created_at) VALUES ('zz', 'T', 'r', 'x')"_s));
    }
};

KORVI_TEST_OHNE_GUI(TestSchema)
#include "tst_schema.moc"
