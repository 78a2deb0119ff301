/*
 * Each builder saves one row through the singleton Repo::i() and returns the new row's id, so the
 * store must already be open, for instance through TestUmgebung::oeffneRepo. Fields the builders
 * leave out keep their record types' defaults. storeVerbindung finds the connection the store
 * itself holds. Direkt opens a connection of its own, under a name unique to each instance, on
 * korvi.db in the environment's documents folder, and closes it again when it is destroyed. Tests
 * use it to count rows, add triggers or insert expenses.
 */
#pragma once

// Small builders for the store tests: parts, sites, customers and employees in a few words, and a
// connection of the test's own to the open database for rows the store does not write here.

#include "Repo.h"
#include "Sql.h"
#include "TestUmgebung.h"

#include <QRegularExpression>
#include <QSqlDatabase>

namespace Testbestand {

using namespace Qt::Literals::StringLiterals;

// The short code is used as the name too, so a test needs only one word per part.
inline qint64 teil(const QString &kuerzel, bool verbrauch = false, int bestand = 0,
                   const QString &kategorie = u"sonstiges"_s)
{
    return Repo::i().speichereTeil(
        Teil{.kuerzel = kuerzel, .name = kuerzel, .kategorie = kategorie, .bestand = bestand, .verbrauch = verbrauch});
}

// The optional from teilMitBestand is dereferenced at once, so the id must name a stored part.
inline Teil teilRecord(qint64 id) { return Repo::i().teilMitBestand(id)->teil; }

inline qint64 baustelle(const QString &name, std::optional<qint64> kundeId = std::nullopt)
{
    return Repo::i().speichereBaustelle(Baustelle{.name = name, .kunde_id = kundeId});
}

inline qint64 kunde(const QString &name, const QString &adresse = {})
{
    return Repo::i().speichereKunde(Kunde{.name = name, .adresse = adresse});
}

inline qint64 mitarbeiter(const QString &name, double lohn = 30, double satz = 0, bool aktiv = true)
{
    return Repo::i().speichereMitarbeiter(
        Mitarbeiter{.name = name, .stundenlohn = lohn, .verrechnungssatz = satz, .aktiv = aktiv});
}

// Without a number the report is saved with an empty number field.
inline qint64 rechnung(qint64 baustelleId, const QString &typ, double betrag, const QString &status,
                       const QString &datum = u"2026-03-01T10:00:00.000"_s, const QString &nummer = {})
{
    return Repo::i().speichereBericht(Bericht{.baustelle_id = baustelleId, .typ = typ, .nummer = nummer,
                                              .datum = datum, .betrag = betrag, .status = status});
}

// The store's own open connection, for looking at what it runs.
inline QSqlDatabase storeVerbindung()
{
    // Matches names such as korvi_ followed only by digits; the first of them that is open is
    // returned.
    static const QRegularExpression name(u"^korvi_\\d+$"_s);
    for (const QString &n : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(n, false);
        if (name.match(n).hasMatch() && db.isOpen())
            return db;
    }
    // qFatal ends the program, so a caller never gets back an invalid connection.
    qFatal("store not open");
}

// A second connection to the store's database file.
class Direkt
{
public:
    // The counter gives each instance its own Qt connection name (direkt_1, direkt_2, …), so two
    // Direkt can be open at once without replacing each other.
    explicit Direkt(const TestUmgebung &u) : m_name(u"direkt_"_s + QString::number(++s_zaehler))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(u.dokumente() + u"/korvi.db"_s);
        if (!db.open())
            qFatal("cannot open the test database");
        Sql::ausfuehren(db, u"PRAGMA foreign_keys = ON"_s);
    }
    ~Direkt()
    {
        // The handle fetched here is a temporary, so no QSqlDatabase copy of the connection is
        // still alive when removeDatabase drops it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    Direkt(const Direkt &) = delete;
    Direkt &operator=(const Direkt &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void sql(const QString &s, const QVariantList &args = {}) const { Sql::ausfuehren(db(), s, args); }
    QVariant wert(const QString &s, const QVariantList &args = {}) const { return Sql::wert(db(), s, args); }
    // The condition is pasted into the SQL text, and its placeholders are bound from args; the
    // default "1" counts every row, and anzahl("angebot_posten", "id <= ?", {5}) counts items up
    // to id 5.
    int anzahl(const QString &tabelle, const QString &bedingung = u"1"_s, const QVariantList &args = {}) const
    {
        return wert(u"SELECT COUNT(*) FROM "_s + tabelle + u" WHERE "_s + bedingung, args).toInt();
    }
    // Inserts into ausgaben directly with the fixed date 2026-03-01; a missing site or employee
    // goes through Sql::opt, and erstattet is stored as 1 or 0.
    qint64 ausgabe(double betrag, std::optional<qint64> baustelleId, std::optional<qint64> mitarbeiterId = {},
                   bool erstattet = false, const QString &typ = u"ausgabe"_s) const
    {
        return Sql::einfuegen(db(), u"ausgaben"_s,
                              {{u"datum"_s, u"2026-03-01"_s},
                               {u"typ"_s, typ},
                               {u"betrag"_s, betrag},
                               {u"baustelle_id"_s, Sql::opt(baustelleId)},
                               {u"mitarbeiter_id"_s, Sql::opt(mitarbeiterId)},
                               {u"erstattet"_s, erstattet ? 1 : 0}});
    }

private:
    QString m_name;
    static inline int s_zaehler = 0;
};

} // namespace Testbestand
