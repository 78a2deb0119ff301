#pragma once

#include <QString>

// Money on documents is whole cents: rounded once where an amount is computed, summed exactly after.
namespace Geld {

// The floating-point amount times 100, rounded half away from zero (1.5 × 33.33 gives 5000).
qint64 cent(double euro);
inline double euro(qint64 cent) { return double(cent) / 100.0; }
// 1190.00, -0.50: two decimals and a point, for the e-invoice.
QString xml(qint64 cent);

} // namespace Geld
