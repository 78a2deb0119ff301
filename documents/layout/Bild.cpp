#include "Bild.h"

#include <QPainter>
#include <QPainterPath>

Bild::Bild(const QImage &bild, qreal breite, qreal hoehe, qreal radius)
    : m_breite(breite), m_hoehe(hoehe), m_radius(radius)
{
    // Print resolution is plenty; a photo taken as logo would otherwise swell every PDF.
    constexpr qreal punkteJePixel = 72.0 / 300.0;
    const QSize ziel = QSizeF(breite / punkteJePixel, hoehe / punkteJePixel).toSize();
    m_bild = bild.width() > ziel.width() || bild.height() > ziel.height()
                 ? bild.scaled(ziel, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 : bild;
}

void Bild::zeichne(const Satz &, QPainter &p, QPointF oben, qreal) const
{
    if (m_bild.isNull())
        return;
    QSizeF s = QSizeF(m_bild.size()).scaled(m_breite, m_hoehe, Qt::KeepAspectRatio);
    const QRectF r(oben.x() + (m_breite - s.width()) / 2, oben.y() + (m_hoehe - s.height()) / 2, s.width(),
                   s.height());
    QPainterPath rund;
    rund.addRoundedRect(r, m_radius, m_radius);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipPath(rund);
    p.drawImage(r, m_bild);
    p.restore();
}
