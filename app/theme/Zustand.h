#pragma once

#include <QPainter>
#include <cmath>
#include <QWidget>

// Focus shows only when it came by keyboard, not after every click.
inline bool tastaturFokus(const QWidget *w)
{
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

// The keyboard focus: a ring two pixels wide along the inside of the control's form (`innen` further in
// on a filled form, so the fill frames it), in the colour of what the control shows on that ground. Its
// pixels stand out at least 3:1 against the look they cover, where a tint of the whole form did not.
inline void maleFokusRing(QPainter &p, const QRectF &form, qreal radius, const QColor &farbe, qreal innen = 0)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe, 2));
    p.setBrush(Qt::NoBrush);
    // On whole pixels, so the ring covers two rows fully instead of three by halves.
    const QRectF glatt(std::round(form.left()), std::round(form.top()), std::round(form.width()),
                       std::round(form.height()));
    const qreal rand = 1 + innen;
    p.drawRoundedRect(glatt.adjusted(rand, rand, -rand, -rand), qMax<qreal>(0, radius - rand),
                      qMax<qreal>(0, radius - rand));
    p.restore();
}
