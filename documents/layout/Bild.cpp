#include "Bild.h"

#include <QPainter>
#include <QPainterPath>

#include "Satz.h"

Bild::Bild(const QImage &bild, qreal breite, qreal hoehe, qreal radius, bool deckend, QByteArray jpeg)
    : m_breite(breite), m_hoehe(hoehe), m_radius(radius), m_deckend(deckend)
{
    // Print resolution is plenty; a photo taken as logo would otherwise swell every PDF.
    constexpr qreal punkteJePixel = 72.0 / 300.0;
    const QSize ziel = QSizeF(breite / punkteJePixel, hoehe / punkteJePixel).toSize();
    const auto art = deckend ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    const QSize genug = bild.size().scaled(ziel, art);
    const bool kleiner = !bild.isNull() && genug.width() < bild.width();
    m_bild = kleiner ? bild.scaled(genug, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : bild;
    // Scaled, the image is no longer what the bytes hold.
    if (!kleiner)
        m_jpeg = std::move(jpeg);
}

void Bild::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal) const
{
    if (m_bild.isNull())
        return;
    satz.merkeBild(m_bild, m_jpeg);
    const QSizeF s = QSizeF(m_bild.size())
                         .scaled(m_breite, m_hoehe, m_deckend ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF r(oben.x() + (m_breite - s.width()) / 2, oben.y() + (m_hoehe - s.height()) / 2, s.width(),
                   s.height());
    QPainterPath rund;
    rund.addRoundedRect(m_deckend ? QRectF(oben, QSizeF(m_breite, m_hoehe)) : r, m_radius, m_radius);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Within the clip of a slice, if the image is one.
    p.setClipPath(rund, Qt::IntersectClip);
    p.drawImage(r, m_bild);
    p.restore();
}
