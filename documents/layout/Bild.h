#pragma once

#include "Block.h"

#include <QImage>

// An image in a box of fixed size with rounded corners: fitted into it and centred, or, `deckend`,
// filling it and cut to it around its centre. Given the JPEG it was decoded from, the document embeds
// those bytes as they are.
class Bild : public Block
{
public:
    Bild(const QImage &bild, qreal breite, qreal hoehe, qreal radius, bool deckend = false, QByteArray jpeg = {});

    qreal hoehe(const Satz &, qreal) const override { return m_hoehe; }
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &) const override { return m_breite; }

private:
    QImage m_bild;
    QByteArray m_jpeg;
    qreal m_breite;
    qreal m_hoehe;
    qreal m_radius;
    bool m_deckend;
};
