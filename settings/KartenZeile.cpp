#include "KartenZeile.h"

#include "Icon.h"
#include "Thema.h"
#include "Zustand.h"

#include <QFocusEvent>
#include <QPainter>

KartenZeile::KartenZeile(char32_t symbol, const QString &text, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KartenZeile::focusInEvent(QFocusEvent *event)
{
    // Only focus reached by keyboard is marked; the focus a window gives its first control is not.
    m_tastaturFokus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

QSize KartenZeile::sizeHint() const
{
    return {16 + 24 + 16 + fontMetrics().horizontalAdvance(text()) + 16 + 24 + 12, 56};
}

void KartenZeile::paintEvent(QPaintEvent *)
{
    const FarbRollen &r = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The state layer stays inside the card's rounded corners.
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 12, 12);
    }
    if (hasFocus() && m_tastaturFokus)
        maleFokusRing(p, QRectF(rect()).adjusted(4, 0, -4, 0), 12, r.onSurface);
    const qreal mitte = (height() - 24) / 2.0;
    Icon::male(p, QRectF(16, mitte, 24, 24), m_symbol, r.onSurfaceVariant);
    Icon::male(p, QRectF(width() - 12 - 24, mitte, 24, 24), Icon::chevronRight, r.onSurfaceVariant);
    p.setPen(r.onSurface);
    const QRect textFeld(16 + 24 + 16, 0, width() - (16 + 24 + 16) - (12 + 24 + 8), height());
    p.drawText(textFeld, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, textFeld.width()));
}
