#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// Labels and dots of a sketch. A plan repeats the same few lengths, angles and vertex dots thousands
// of times, and laying out text and rasterising small round shapes would dominate every repaint: on
// a raster target each look is drawn once into a small picture and then stamped. Other targets (PDF,
// a recording in the tests) get the shapes and texts themselves.
namespace SkizzenStempel {

struct Beschriftung
{
    QString text;
    int pixel;
    bool fett;
    QColor farbe;
    QColor hintergrund;
};

// The laid-out text's size in logical pixels.
QSizeF textGroesse(const QString &text, int pixel, bool fett);
// The text with its top-left corner at `pos` (or its centre, when zentriert), on a rounded background
// 3 pixels wider on each side and 1 pixel taller above and below.
void label(QPainter &p, QPointF pos, const Beschriftung &b, bool zentriert);
void scheibe(QPainter &p, const QPointF &mitte, double radius, const QColor &farbe);

} // namespace SkizzenStempel
