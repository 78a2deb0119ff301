#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRectF;

// The first user-perceived character of a name in upper case (so "émile" gives "É" and a flag
// stays whole), "?" for an empty name.
QString initiale(const QString &name);

// A round badge holding the initial of a name, for list rows.
void maleInitiale(QPainter &p, const QRectF &kreis, const QString &name, const QColor &grund, const QColor &schrift);
