#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Invoice and offer numbers ("RE-2026-004", "AN-2026-012") are given once: a customer may hold any number
// issued, so the highest of each series and year is kept in the settings table, where it outlives the rows (a
// site deleted with its invoices, an offer deleted), and in a small file beside the database, where it outlives
// the database itself (a damaged file moved away, "Alle Daten löschen", an older backup played back in).
// Series are named by their prefix, "RE-2026-".
namespace Nummern {

// No series of a year comes near it, and counting on from any number up to it never overflows.
constexpr qint64 groesste = 999'999'999;

// The next number after the highest ever issued in the series of `praefix`, whose stored rows lie in `tabelle`:
// by the rows, the settings table and the file. The suffix is read as a number, so 1000 follows 999. Throws
// Fehler when the series has reached `groesste`.
QString naechste(const QSqlDatabase &db, const QString &tabelle, const QString &praefix);

// Records a stored number as issued, in the settings table and the file; a text that is no number of a series
// changes nothing. Throws Fehler when the file cannot be written, so that the caller's transaction is rolled
// back rather than a number issued that the file does not know.
void merke(const QSqlDatabase &db, const QString &nummer);
// Takes back the number just issued, whose document was never made: the series goes on from the one
// before it.
void gibZurueck(const QSqlDatabase &db, const QString &nummer);

// The highest number issued so far in every series, by the rows and the settings table of `db`.
QMap<QString, qint64> hoechste(const QSqlDatabase &db);
// The same as the file beside the database file `dbPfad` keeps them; none when there is no such file.
std::optional<QMap<QString, qint64>> ausDatei(const QString &dbPfad);
// Keeps each of `hoechste` as issued where it is above what `db` keeps.
void uebernimm(const QSqlDatabase &db, const QMap<QString, qint64> &hoechste);
// At every open: the settings table and the file each take the higher of both. The file is written only when
// it lags behind; a failure leaves it so, as naechste() reads both.
void gleicheAb(const QSqlDatabase &db);

// A database about to be restored: its highest numbers. Throws Fehler "Keine gültige Sicherung: …" for a kept
// or stored number of a series that this program never issues (above `groesste`).
QMap<QString, qint64> pruefeSicherung(const QSqlDatabase &db);

// What a restore says about the numbers: those issued here after the archive was made (`bekannt` above
// `archiv`), which the series now counts on from, or, with no record of this folder's own (`bekannt` none) and
// numbers in the archive, that such numbers may exist. `naechsteRechnung` is the number the next invoice gets. Empty when there is
// nothing to say.
QString hinweis(const QMap<QString, qint64> &archiv, const std::optional<QMap<QString, qint64>> &bekannt,
                const QString &naechsteRechnung);

QString text(const QString &praefix, qint64 nummer);

} // namespace Nummern
