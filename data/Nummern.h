#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>

// Invoice and offer numbers ("RE-2026-004", "AN-2026-012") are given once: a customer may hold any number
// issued, so the highest of each series and year is kept in the settings table and outlives the rows
// (a site deleted with its invoices, an offer deleted).
namespace Nummern {

// The next number after the highest ever issued in the series of `praefix` ("RE-2026-"), whose stored
// rows lie in `tabelle`; the suffix is read as a number, so 1000 follows 999.
QString naechste(const QSqlDatabase &db, const QString &tabelle, const QString &praefix);

// Records a stored number as issued; a text that is no number of a series changes nothing.
void merke(const QSqlDatabase &db, const QString &nummer);
// Takes back the number just issued, whose document was never made: the series goes on from the one
// before it.
void gibZurueck(const QSqlDatabase &db, const QString &nummer);

// The highest number issued so far in every series (the series' prefix, "RE-2026-"): the stored rows'
// and the kept ones, whichever is higher.
QMap<QString, qint64> hoechste(const QSqlDatabase &db);
// Keeps each of `hoechste` as issued where it is above what `db` keeps.
void uebernimm(const QSqlDatabase &db, const QMap<QString, qint64> &hoechste);

} // namespace Nummern
