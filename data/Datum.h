#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Reading the store's date texts.
namespace Datum {

// The local calendar day of a stored ISO date or date-time text ("2026-03-10", "2026-03-10T09:30:00.000");
// none when the text does not parse.
std::optional<QDate> tag(const QString &iso);

} // namespace Datum
