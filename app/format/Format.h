#pragma once

#include <QString>
#include <concepts>
#include <optional>

// The German text forms of money, quantities, hours and dates that screens and documents share,
// and the one reader of typed amounts.

// 1.234,56 € — a minus before values below 0; cents rounded half away from zero from the
// floating-point product of the amount and 100 (so 1.005 gives 1,00 € and 2.675 gives 2,68 €).
QString formatEuro(double betrag);
QString formatEuro(qint64 euro);
template <std::integral Ganz>
QString formatEuro(Ganz euro)
{
    return formatEuro(static_cast<qint64>(euro));
}

// Whole numbers without decimals, otherwise up to two decimals with a decimal comma: 3, 2,5, 2,25.
QString formatMenge(double menge);

// 8 h, 7,5 h, 7,3 h for 7.25, 8,0 h for 7.96: one decimal unless the value is whole.
QString formatStunden(double stunden);

// ISO date or date-time to 05.03.2024, 07:08 Uhr; any text that does not read as one comes back unchanged.
QString formatDatum(const QString &text);

// A typed amount with decimal comma or point, 12,50 or -3 or 1,5e3; none for anything else
// (thousands separators included) and for results that are not finite.
std::optional<double> parseBetrag(const QString &text);
