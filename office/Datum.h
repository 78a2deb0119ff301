#pragma once

#include <QDate>
#include <QString>

// Day dates of the office screens as day.month.year with two-digit day and month.
namespace Datum {

// An ISO date or date-time; a text that does not read as one comes back unchanged.
QString schoen(const QString &iso);
QString schoen(const QDate &tag);
// Year-month-day as stored.
QString iso(const QDate &tag);

} // namespace Datum
