/*
 * Lays a block out inside a styled box. The height is the top and bottom inner margins plus the
 * content's height at the inner width. Splitting keeps the box whole if it fits, or moves it whole
 * when it is `zusammen` and fits an empty page. Otherwise it splits the content and wraps each
 * piece in a new box of the same style. Drawing paints the rounded rectangle first, then the
 * content offset by the margins.
 */
#include "Kasten.h"

#include <QPainter>
#include <QPainterPath>

qreal Kasten::hoehe(const Satz &satz, qreal breite) const
{
    return m_stil.innen.top() + m_inhalt->hoehe(satz, innen(breite)) + m_stil.innen.bottom();
}

BlockPtr Kasten::mitInhalt(BlockPtr inhalt) const
{
    // Pieces are built with `zusammen` false, so a piece that does not fit later is split again
    // rather than moved whole.
    return Kasten::aus(std::move(inhalt), m_stil, m_breite, m_rechts, false);
}

Teilung Kasten::teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const
{
    const qreal h = hoehe(satz, breite);
    if (h <= platz + 0.001)
        return {shared_from_this(), nullptr};
    if (m_zusammen && h <= seite + 0.001)
        return {nullptr, shared_from_this()};
    // The box's margins come off both the space left and the page height. For example, margins of
    // 6 and 6 with 100 points left give the content 88.
    const qreal rahmen = m_stil.innen.top() + m_stil.innen.bottom();
    const Teilung t = m_inhalt->teile(satz, innen(breite), platz - rahmen, seite - rahmen);
    // When no part of the content fits, no box is left on this page, and the whole rest goes over
    // in a box of its own.
    if (!t.kopf)
        return {nullptr, t.rest ? mitInhalt(t.rest) : nullptr};
    return {mitInhalt(t.kopf), t.rest ? mitInhalt(t.rest) : nullptr};
}

void Kasten::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const
{
    const qreal w = aussen(breite);
    // A right-aligned box of fixed width is moved to the right edge. For example, a width of 400
    // and a fixed width of 150 shift it by 250.
    const qreal x = oben.x() + (m_rechts ? breite - w : 0);
    const QRectF r(x, oben.y(), w, hoehe(satz, breite));
    if (m_stil.fuellung.isValid() || m_stil.rand.isValid()) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_stil.fuellung.isValid() ? QBrush(m_stil.fuellung) : Qt::NoBrush);
        if (m_stil.rand.isValid() && m_stil.randBreite > 0)
            p.setPen(QPen(m_stil.rand, m_stil.randBreite));
        else
            p.setPen(Qt::NoPen);
        // The border lies inside the box, so boxes of the same width line up.
        const qreal d = p.pen().style() == Qt::NoPen ? 0 : m_stil.randBreite / 2;
        // Inset by half the pen width. For example, a border 2 wide is drawn on a rectangle inset
        // by 1, so its outer edge meets `r`.
        p.drawRoundedRect(r.adjusted(d, d, -d, -d), m_stil.radius, m_stil.radius);
        p.restore();
    }
    m_inhalt->zeichne(satz, p, QPointF(x + m_stil.innen.left(), oben.y() + m_stil.innen.top()), innen(breite));
}

qreal Kasten::natuerlicheBreite(const Satz &satz) const
{
    // A fixed width is reported as it stands. It is only clamped to the available width by
    // `aussen` when measuring and drawing.
    if (m_breite)
        return *m_breite;
    return m_inhalt->natuerlicheBreite(satz) + m_stil.innen.left() + m_stil.innen.right();
}

BlockPtr balken(qreal hoehe, QColor farbe, qreal radius)
{
    // The bar's height comes from the space block alone, since the style has no inner margins.
    return Kasten::aus(Abstand::von(hoehe), KastenStil{.fuellung = farbe, .radius = radius});
}

void Linie::zeichne(const Satz &, QPainter &p, QPointF oben, qreal breite) const
{
    p.save();
    p.setPen(QPen(m_farbe, m_staerke));
    // The line sits at the middle of the band. For example, a band of 10 puts it 5 below the top.
    const qreal y = oben.y() + m_band / 2;
    p.drawLine(QPointF(oben.x(), y), QPointF(oben.x() + breite, y));
    p.restore();
}
