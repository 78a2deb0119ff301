// Schema version 12: the create procedure for a new file and the upgrade steps from older versions.
// Both paths give the same tables with the same column order.

#include "Repo.h"

#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void sql(const QSqlDatabase &db, const QString &statement)
{
    Sql::ausfuehren(db, statement);
}

void spalte(const QSqlDatabase &db, const QString &tabelle, const QString &deklaration)
{
    sql(db, u"ALTER TABLE "_s + tabelle + u" ADD COLUMN "_s + deklaration);
}

} // namespace

void Repo::_erstelle(const QSqlDatabase &db)
{
    sql(db, u"CREATE TABLE teile ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "kuerzel TEXT NOT NULL UNIQUE COLLATE NOCASE, "
            "name TEXT NOT NULL, "
            "kategorie TEXT NOT NULL, "
            "beschreibung TEXT NOT NULL DEFAULT '', "
            "bestand INTEGER NOT NULL DEFAULT 0, "
            "bild_datei TEXT, "
            "created_at TEXT NOT NULL, "
            "verbrauch INTEGER NOT NULL DEFAULT 0, "
            "einheit TEXT NOT NULL DEFAULT 'Stk.', "
            "preis_ek REAL NOT NULL DEFAULT 0, "
            "preis_vk REAL NOT NULL DEFAULT 0)"_s);
    sql(db, u"CREATE TABLE kunden ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "name TEXT NOT NULL, "
            "adresse TEXT NOT NULL DEFAULT '', "
            "telefon TEXT NOT NULL DEFAULT '', "
            "email TEXT NOT NULL DEFAULT '', "
            "notizen TEXT NOT NULL DEFAULT '')"_s);
    sql(db, u"CREATE TABLE baustellen ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "name TEXT NOT NULL, "
            "adresse TEXT NOT NULL DEFAULT '', "
            "kunde_id INTEGER REFERENCES kunden(id) ON DELETE SET NULL, "
            "status TEXT NOT NULL DEFAULT 'aktiv', "
            "notizen TEXT NOT NULL DEFAULT '', "
            "created_at TEXT NOT NULL)"_s);
    sql(db, u"CREATE TABLE buchungen ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "teil_id INTEGER NOT NULL REFERENCES teile(id) ON DELETE CASCADE, "
            "baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON DELETE CASCADE, "
            "menge INTEGER NOT NULL, "
            "notiz TEXT NOT NULL DEFAULT '', "
            "datum TEXT NOT NULL, "
            "verbrauch INTEGER NOT NULL DEFAULT 0)"_s);
    _erstelleV2Tabellen(db);
    _erstelleV3Tabellen(db);
    _erstelleV4Tabellen(db);
    _erstelleV5Tabellen(db);
    _erweitereV6(db);
    _erweitereV7(db);
    _erstelleV8Tabellen(db);
    _erstelleV9Tabellen(db);
    _erweitereV10(db);
    _erstelleV11Tabellen(db);
    _katalogAuffuellen(db, true);
}

void Repo::_aktualisiereSchema(const QSqlDatabase &db, int v)
{
    if (v < 2) {
        spalte(db, u"teile"_s, u"verbrauch INTEGER NOT NULL DEFAULT 0"_s);
        spalte(db, u"teile"_s, u"einheit TEXT NOT NULL DEFAULT 'Stk.'"_s);
        spalte(db, u"teile"_s, u"preis_ek REAL NOT NULL DEFAULT 0"_s);
        spalte(db, u"teile"_s, u"preis_vk REAL NOT NULL DEFAULT 0"_s);
        spalte(db, u"buchungen"_s, u"verbrauch INTEGER NOT NULL DEFAULT 0"_s);
        _erstelleV2Tabellen(db);
        _katalogAuffuellen(db, false);
    }
    if (v < 3)
        _erstelleV3Tabellen(db);
    if (v < 4)
        _erstelleV4Tabellen(db);
    if (v < 5)
        _erstelleV5Tabellen(db);
    if (v < 6)
        _erweitereV6(db);
    if (v < 7)
        _erweitereV7(db);
    if (v < 8)
        _erstelleV8Tabellen(db);
    if (v < 9)
        _erstelleV9Tabellen(db);
    if (v < 10)
        _erweitereV10(db);
    if (v < 11)
        _erstelleV11Tabellen(db);
    if (v < 12)
        _katalogAuffuellen(db, false);
}

void Repo::_erstelleV2Tabellen(const QSqlDatabase &db)
{
    sql(db, u"CREATE TABLE IF NOT EXISTS mitarbeiter ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "name TEXT NOT NULL, "
            "telefon TEXT NOT NULL DEFAULT '', "
            "stundenlohn REAL NOT NULL DEFAULT 0, "
            "verrechnungssatz REAL NOT NULL DEFAULT 0, "
            "notizen TEXT NOT NULL DEFAULT '', "
            "aktiv INTEGER NOT NULL DEFAULT 1)"_s);
    sql(db, u"CREATE TABLE IF NOT EXISTS stunden ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "mitarbeiter_id INTEGER NOT NULL REFERENCES mitarbeiter(id) ON DELETE CASCADE, "
            "baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON DELETE CASCADE, "
            "datum TEXT NOT NULL, "
            "stunden REAL NOT NULL, "
            "notiz TEXT NOT NULL DEFAULT '')"_s);
    sql(db, u"CREATE TABLE IF NOT EXISTS einstellungen ("
            "schluessel TEXT PRIMARY KEY, "
            "wert TEXT NOT NULL)"_s);
    sql(db, u"CREATE TABLE IF NOT EXISTS berichte ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON DELETE CASCADE, "
            "typ TEXT NOT NULL, "
            "nummer TEXT NOT NULL DEFAULT '', "
            "datum TEXT NOT NULL, "
            "material_kosten REAL NOT NULL DEFAULT 0, "
            "stunden_kosten REAL NOT NULL DEFAULT 0)"_s);
}

void Repo::_erstelleV3Tabellen(const QSqlDatabase &db)
{
    spalte(db, u"berichte"_s, u"betrag REAL NOT NULL DEFAULT 0"_s);
    spalte(db, u"berichte"_s, u"status TEXT NOT NULL DEFAULT ''"_s);
    spalte(db, u"berichte"_s, u"faellig TEXT NOT NULL DEFAULT ''"_s);
    spalte(db, u"berichte"_s, u"bezahlt_am TEXT NOT NULL DEFAULT ''"_s);
    sql(db, u"CREATE TABLE IF NOT EXISTS angebote ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "nummer TEXT NOT NULL DEFAULT '', "
            "datum TEXT NOT NULL, "
            "kunde_id INTEGER REFERENCES kunden(id) ON DELETE SET NULL, "
            "baustelle_id INTEGER REFERENCES baustellen(id) ON DELETE SET NULL, "
            "bauvorhaben TEXT NOT NULL DEFAULT '', "
            "adresse TEXT NOT NULL DEFAULT '', "
            "status TEXT NOT NULL DEFAULT 'offen', "
            "notiz TEXT NOT NULL DEFAULT '')"_s);
    sql(db, u"CREATE TABLE IF NOT EXISTS angebot_posten ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "angebot_id INTEGER NOT NULL REFERENCES angebote(id) ON DELETE CASCADE, "
            "pos INTEGER NOT NULL DEFAULT 0, "
            "bezeichnung TEXT NOT NULL DEFAULT '', "
            "menge REAL NOT NULL DEFAULT 0, "
            "einheit TEXT NOT NULL DEFAULT '', "
            "einzelpreis REAL NOT NULL DEFAULT 0)"_s);
}

void Repo::_erstelleV4Tabellen(const QSqlDatabase &db)
{
    spalte(db, u"stunden"_s, u"start_min INTEGER"_s);
    spalte(db, u"stunden"_s, u"ende_min INTEGER"_s);
    spalte(db, u"stunden"_s, u"pause_min INTEGER NOT NULL DEFAULT 0"_s);
    sql(db, u"CREATE TABLE IF NOT EXISTS skizzen ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON DELETE CASCADE, "
            "name TEXT NOT NULL DEFAULT '', "
            "daten TEXT NOT NULL DEFAULT '', "
            "created_at TEXT NOT NULL, "
            "updated_at TEXT NOT NULL)"_s);
}

void Repo::_erstelleV5Tabellen(const QSqlDatabase &db)
{
    sql(db, u"CREATE TABLE IF NOT EXISTS ausgaben ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "datum TEXT NOT NULL, "
            "typ TEXT NOT NULL DEFAULT 'ausgabe', "
            "betrag REAL NOT NULL DEFAULT 0, "
            "km REAL NOT NULL DEFAULT 0, "
            "beschreibung TEXT NOT NULL DEFAULT '', "
            "kategorie TEXT NOT NULL DEFAULT '', "
            "baustelle_id INTEGER REFERENCES baustellen(id) ON DELETE SET NULL, "
            "beleg_datei TEXT)"_s);
}

void Repo::_erweitereV6(const QSqlDatabase &db)
{
    spalte(db, u"ausgaben"_s, u"mitarbeiter_id INTEGER REFERENCES mitarbeiter(id) ON DELETE SET NULL"_s);
    spalte(db, u"ausgaben"_s, u"erstattet INTEGER NOT NULL DEFAULT 0"_s);
}

void Repo::_erweitereV7(const QSqlDatabase &db)
{
    spalte(db, u"teile"_s, u"mindestbestand INTEGER NOT NULL DEFAULT 0"_s);
}

void Repo::_erstelleV8Tabellen(const QSqlDatabase &db)
{
    sql(db, u"CREATE TABLE IF NOT EXISTS baustellen_fotos ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON DELETE CASCADE, "
            "datei TEXT NOT NULL, "
            "notiz TEXT NOT NULL DEFAULT '', "
            "datum TEXT NOT NULL)"_s);
}

void Repo::_erstelleV9Tabellen(const QSqlDatabase &db)
{
    sql(db, u"CREATE TABLE IF NOT EXISTS abnahmen ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "baustelle_id INTEGER NOT NULL REFERENCES baustellen(id) ON DELETE CASCADE, "
            "datum TEXT NOT NULL, "
            "leistung TEXT NOT NULL DEFAULT '', "
            "maengel TEXT NOT NULL DEFAULT '', "
            "nachbesserung_bis TEXT NOT NULL DEFAULT '', "
            "unterzeichner TEXT NOT NULL DEFAULT '', "
            "unterschrift_datei TEXT NOT NULL DEFAULT '', "
            "created_at TEXT NOT NULL)"_s);
}

void Repo::_erweitereV10(const QSqlDatabase &db)
{
    static const char16_t *const spalten[] = {
        u"anrede", u"titel", u"vorname", u"nachname", u"firma", u"zusatz", u"strasse", u"plz", u"ort",
    };
    for (const char16_t *s : spalten)
        spalte(db, u"kunden"_s, QString::fromUtf16(s) + u" TEXT NOT NULL DEFAULT ''"_s);
    spalte(db, u"kunden"_s, u"land TEXT NOT NULL DEFAULT 'DE'"_s);
    static const char16_t *const weitere[] = {
        u"mobil", u"website", u"ustid", u"leitweg_id", u"iban", u"kundennummer",
    };
    for (const char16_t *s : weitere)
        spalte(db, u"kunden"_s, QString::fromUtf16(s) + u" TEXT NOT NULL DEFAULT ''"_s);
    spalte(db, u"kunden"_s, u"zahlungsziel_tage INTEGER NOT NULL DEFAULT 0"_s);

    // Older customers kept their address as free text; split it into the new fields.
    const QList<QVariantMap> kunden = Sql::zeilen(db, u"SELECT id, adresse FROM kunden"_s);
    for (const QVariantMap &k : kunden) {
        const AdressTeile a = zerlegeAdresse(k.value(u"adresse"_s).toString());
        if (a.strasse.isEmpty() && a.plz.isEmpty() && a.ort.isEmpty())
            continue;
        _aktualisiere(db, u"kunden"_s, {{u"strasse"_s, a.strasse}, {u"plz"_s, a.plz}, {u"ort"_s, a.ort}},
                      k.value(u"id"_s).toLongLong());
    }
}

void Repo::_erstelleV11Tabellen(const QSqlDatabase &db)
{
    sql(db, u"CREATE TABLE IF NOT EXISTS termine ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "titel TEXT NOT NULL, "
            "datum TEXT NOT NULL, "
            "zeit TEXT NOT NULL DEFAULT '', "
            "baustelle_id INTEGER REFERENCES baustellen(id) ON DELETE SET NULL, "
            "notiz TEXT NOT NULL DEFAULT '', "
            "erledigt INTEGER NOT NULL DEFAULT 0)"_s);
}

void Repo::_erstelleIndizes(const QSqlDatabase &db)
{
    // The stock figures sum every booking per part; without this the sum sorts all bookings each time.
    sql(db, u"CREATE INDEX IF NOT EXISTS buchungen_teil_menge ON buchungen(teil_id, menge)"_s);
    // The site list sums the bookings and the hours of every site; without these it sorts both tables anew.
    sql(db, u"CREATE INDEX IF NOT EXISTS buchungen_baustelle ON buchungen(baustelle_id, menge)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS stunden_baustelle ON stunden(baustelle_id, stunden)"_s);
    // The newest expenses, hours and offers come first; walking these backwards (the id rides along in each)
    // serves the order, so a list of the newest few hundred reads only those instead of sorting the table.
    sql(db, u"CREATE INDEX IF NOT EXISTS ausgaben_datum ON ausgaben(datum)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS stunden_datum ON stunden(datum)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS angebote_datum ON angebote(datum)"_s);
    // An invoice reads its site's earlier documents and continues the year's numbers, and a site's page,
    // its line in the site list and a customer's revenue read the site's reports: without these each reads
    // every report the firm ever made.
    sql(db, u"CREATE INDEX IF NOT EXISTS berichte_baustelle ON berichte(baustelle_id)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS berichte_nummer ON berichte(nummer)"_s);
    // A customer's page reads the customer's sites, a site's page the site's expenses.
    sql(db, u"CREATE INDEX IF NOT EXISTS baustellen_kunde ON baustellen(kunde_id)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS ausgaben_baustelle ON ausgaben(baustelle_id)"_s);
    // A site's page also lists its acceptance protocols, sketches and photos; each table grows with the sites.
    sql(db, u"CREATE INDEX IF NOT EXISTS abnahmen_baustelle ON abnahmen(baustelle_id)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS skizzen_baustelle ON skizzen(baustelle_id)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS baustellen_fotos_baustelle ON baustellen_fotos(baustelle_id)"_s);
    // An employee's newest hours and month: walked backwards from the employee's last day.
    sql(db, u"CREATE INDEX IF NOT EXISTS stunden_mitarbeiter ON stunden(mitarbeiter_id, datum)"_s);
    // An employee's page sums the outlays not yet refunded; without this it reads every expense.
    sql(db, u"CREATE INDEX IF NOT EXISTS ausgaben_mitarbeiter ON ausgaben(mitarbeiter_id)"_s);
    // The open invoices newest first (the statistics and the follow-ups) walked backwards instead of
    // sorting every report.
    sql(db, u"CREATE INDEX IF NOT EXISTS berichte_status_datum ON berichte(status, datum)"_s);
    // The business overview sums the paid and the open invoices off this alone instead of every report's row,
    // and this year's paid ones as one stretch of it.
    sql(db, u"CREATE INDEX IF NOT EXISTS berichte_forderungen ON berichte(status, typ, bezahlt_am, faellig, betrag)"_s);
    // The office lists read a page at a time: all receivables newest first, an offer's items for its sum (and
    // its page), and the open appointments with the first done ones.
    sql(db, u"CREATE INDEX IF NOT EXISTS berichte_datum ON berichte(datum)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS angebot_posten_angebot ON angebot_posten(angebot_id, pos)"_s);
    sql(db, u"CREATE INDEX IF NOT EXISTS termine_erledigt ON termine(erledigt, datum, zeit)"_s);
    // The follow-ups' first page takes the overdue invoices newest first from among many not yet due: what
    // decides whether one is taken stands in the index, so those passed over cost no read of the table.
    sql(db, u"CREATE INDEX IF NOT EXISTS berichte_offen ON berichte(datum, faellig, betrag) WHERE status = 'offen'"_s);
}
