#pragma once

struct sqlite3;

// The order in which German readers look names up: without regard to case, an umlaut with its vowel
// (ä with a, ö with o), ß with ss. SQLite's NOCASE folds ASCII letters only and puts "ännchen" after
// "Ömer" after "Zora". Queries name it as "COLLATE deutsch" in their ORDER BY; no schema names it, so
// other tools can still read the database file.
namespace Namensfolge {

// Makes the collation known to a connection; it lives as long as the connection.
void richteEin(sqlite3 *db);

} // namespace Namensfolge
