#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// What the engine's integrity_check adds to its quick_check, and its foreign_key_check, spread over the cores:
// a restore of a large store waited several times as long as unzip for those two, one lookup per row and index
// after the other. Every index must hold exactly its table's rows (compared as keyed hash sums of both sides,
// so a crafted file cannot make them agree), a unique one no key twice, and every foreign key must find its
// row. The points to check come from the program's own schema, never from the file checked.
namespace Inhaltspruefung {

// How long a connection to the file being checked waits for a lock: nothing but the check's own connections
// use the file, yet on Windows each of them holds a lock byte for a moment whenever it begins to read, and
// another one beginning then finds it taken.
constexpr int wartenMs = 5000;

struct Index
{
    QString tabelle;
    QString name;
    QStringList spalten;
    bool eindeutig = false;
    // The condition of a partial index, as the program's own statement gives it; empty for a whole one.
    QString bedingung;
};

struct Verweis
{
    QString tabelle;
    QString spalte;
    QString zieltabelle;
    QString zielspalte;
};

struct Punkte
{
    QList<Index> indizes;
    QList<Verweis> verweise;
};

// The indexes and foreign keys of a database with the program's schema. Throws Fehler.
Punkte punkteVon(const QSqlDatabase &schema);

// Checks the database file at `pfad`, which holds that schema, on read-only connections of its own. None when all
// holds, else the German reason. Throws Fehler when the file cannot be read.
std::optional<QString> pruefe(const QString &pfad, const Punkte &punkte);

} // namespace Inhaltspruefung
