#pragma once

struct sqlite3;

// The order in which German readers look names up: without regard to case, an umlaut with its vowel
// (ä with a, ö with o), ß with ss. SQLite's NOCASE folds ASCII letters only and puts "ännchen" after
// "Ömer" after "Zora". Queries name it as "COLLATE deutsch" in their ORDER BY; no schema names it, so
// other tools can still read the database file. For searching, the function "deutsch_klein" writes a
// text in small letters, umlauts included (SQLite's LIKE and lower() fold A to Z only).
namespace Namensfolge {

// Makes the collation and the function known to a connection; they live as long as the connection.
void richteEin(sqlite3 *db);

} // namespace Namensfolge
