#pragma once

// Sketch elements in a few words for the sketch tests, and points compared with a tolerance.

#include "SkizzeDoc.h"

#include <QPointF>

#include <cmath>

namespace Skizzenbau {

using namespace Qt::Literals::StringLiterals;

inline _Element wand(QList<QPointF> punkte, bool geschlossen = false)
{
    _Element e(skizzeStandardFarbe, std::move(punkte), u"wand"_s);
    e.geschlossen = geschlossen;
    return e;
}

inline bool nahe(const QPointF &a, const QPointF &b, double genau = 1e-9)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < genau;
}

} // namespace Skizzenbau
