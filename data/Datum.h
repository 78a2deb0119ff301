#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <utility>

// Reading the store's date texts.
namespace Datum {

// The local calendar day of a stored ISO date or date-time text ("2026-03-10", "2026-03-10T09:30:00.000");
// none when the text does not parse.
std::optional<QDate> tag(const QString &iso);

// The wall-clock day and time of a stored ISO date or date-time (a date alone at 00:00), in local time;
// none when the text does not parse.
std::optional<std::pair<QDate, QTime>> uhrzeit(const QString &iso);

} // namespace Datum
