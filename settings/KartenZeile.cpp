#include "KartenZeile.h"

#include "Icon.h"
#include "Thema.h"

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

QSize KartenZeile::sizeHint() const
{
    return {16 + 24 + 16 + fontMetrics().horizontalAdvance(text()) + 16 + 24 + 12, 56};
}

void KartenZeile::paintEvent(QPaintEvent *)
{
    const FarbRollen &r = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus())
        p.fillRect(rect(), mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
    const qreal mitte = (height() - 24) / 2.0;
    Icon::male(p, QRectF(16, mitte, 24, 24), m_symbol, r.onSurfaceVariant);
    Icon::male(p, QRectF(width() - 12 - 24, mitte, 24, 24), Icon::chevronRight, r.onSurfaceVariant);
    p.setPen(r.onSurface);
    const QRect textFeld(16 + 24 + 16, 0, width() - (16 + 24 + 16) - (12 + 24 + 8), height());
    p.drawText(textFeld, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, textFeld.width()));
}
