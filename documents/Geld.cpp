/*
 * Turns euro amounts into whole cents, and cents into the e-invoice's two-decimal text.
 */
#include "Geld.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Geld {

qint64 cent(double euro)
{
    const qint64 c = std::llround(std::abs(euro) * 100);
    return euro < 0 ? -c : c;
}

QString xml(qint64 cent)
{
    // Splitting the magnitude keeps -5 cents as "-0.05".
    const qint64 b = cent < 0 ? -cent : cent;
    return (cent < 0 ? u"-"_s : QString()) + QString::number(b / 100) + u'.' +
           QString::number(b % 100).rightJustified(2, u'0');
}

} // namespace Geld
