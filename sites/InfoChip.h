#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

struct FarbRollen;
class QFontMetricsF;
class QPainter;
class QPointF;

// The small chip of a site card: an icon and a short bold text on a box with corners of 6, in the
// secondary container colours, or in the error container colours when it warns.
namespace InfoChip {

QFont schrift(const QFont &basis);
// The chip's size for its text, measured in schrift().
QSizeF groesse(const QFontMetricsF &mass, const QString &text);
// Paints the chip with its upper left corner at `ecke`.
void male(QPainter &p, const QPointF &ecke, const FarbRollen &r, char32_t icon, const QString &text, bool warnen);

} // namespace InfoChip
