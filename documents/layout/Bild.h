#pragma once

#include "Block.h"

#include <QImage>

// An image fitted into a box of fixed size, centred, with rounded corners.
class Bild : public Block
{
public:
    Bild(const QImage &bild, qreal breite, qreal hoehe, qreal radius);

    qreal hoehe(const Satz &, qreal) const override { return m_hoehe; }
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &) const override { return m_breite; }

private:
    QImage m_bild;
    qreal m_breite;
    qreal m_hoehe;
    qreal m_radius;
};
