#pragma once

#include <QString>

// The text forms every document prints.
namespace Dokument {

// 1.234,56 €: the floating-point amount times 100, rounded half away from zero; "-" before any
// amount below 0, also one that rounds to 0,00 €.
QString _euro(double euro);
// The same for an amount already in whole cents.
QString _euroCent(qint64 cent);
// A whole number without decimals, anything else with one decimal and a comma (7,5).
QString _zahl(double x);
// A VAT rate with the decimals it has, up to the four that every amount is reckoned with: 19, 7,75,
// 19,125.
QString _prozent(double satz);
// Today as 05.03.2025.
QString _datumHeute();
// An ISO date or date-time as 05.03.2025; any other text unchanged.
QString _datumSchoen(const QString &text);
// Only letters, digits, umlauts, ß, blank, "_" and "-" are kept, then blanks become "_".
QString _dateiname(const QString &text);

// x rounded on its exact binary value to the given decimals, exact halves away from zero, as
// digits with a point ("-0.5", "12.30"); no thousands separators.
QString exaktGerundet(double x, int stellen);

} // namespace Dokument
