/*
 * Draws a switch as a checkable button. paintEvent passes the button's state to the static male,
 * which a row can also call to draw a switch into its own rect, and then adds a focus ring when
 * the focus came by keyboard. male saves and restores the painter, so the caller's pen, brush and
 * hints survive.
 */
#include "Umschalter.h"

#include "Icon.h"
#include "Thema.h"
#include "Zustand.h"

#include <QPainter>
#include <QPainterPath>

Umschalter::Umschalter(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Umschalter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    male(p, rect(), isChecked(), isEnabled(), underMouse(), isDown());
    if (tastaturFokus(this)) {
        const FarbRollen &r = Thema::i().rollen();
        const QRectF spur = QRectF(rect()).adjusted(1, 1, -1, -1);
        maleFokusRing(p, spur, spur.height() / 2, isChecked() ? r.onPrimary : r.onSurface, 2);
    }
}

void Umschalter::male(QPainter &p, const QRectF &feld, bool an, bool aktiv, bool hervorgehoben, bool gedrueckt)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool aus = !aktiv;
    const QRectF spur = feld.adjusted(1, 1, -1, -1);
    // At 52×32 the track is 50×30 with radius 15, so the thumb's centre sits 15 pixels in from the
    // left or right end.
    const qreal radius = spur.height() / 2;
    QPainterPath form;
    form.addRoundedRect(spur, radius, radius);
    if (an) {
        p.fillPath(form, aus ? mitDeckkraft(r.onSurface, 0.12) : r.primary);
    } else {
        p.fillPath(form, aus ? mitDeckkraft(r.surfaceContainerHighest, 0.12) : r.surfaceContainerHighest);
        p.setPen(QPen(aus ? mitDeckkraft(r.onSurface, 0.12) : r.outline, 2));
        p.drawPath(form);
    }
    // The thumb is 24 across when on or pressed and 16 when off. The hover halo is a fixed circle
    // of radius 16 around the same centre.
    const qreal d = an || gedrueckt ? 24 : 16;
    const qreal mitteX = an ? spur.right() - radius : spur.left() + radius;
    const QPointF mitte(mitteX, spur.center().y());
    if (hervorgehoben) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(an ? r.primary : r.onSurface, 0.08));
        p.drawEllipse(mitte, 16, 16);
    }
    p.setPen(Qt::NoPen);
    QColor daumen = an ? r.onPrimary : r.outline;
    if (aus)
        daumen = an ? r.surface : mitDeckkraft(r.onSurface, 0.38);
    p.setBrush(daumen);
    p.drawEllipse(mitte, d / 2, d / 2);
    if (an)
        Icon::male(p, QRectF(mitte.x() - 8, mitte.y() - 8, 16, 16), Icon::check, aus ? mitDeckkraft(r.onSurface, 0.38) : r.primary);
    p.restore();
}
