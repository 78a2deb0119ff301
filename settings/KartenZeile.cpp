#include "KartenZeile.h"

#include "ThemaErsatz.h"

#include <QPainter>

KartenZeile::KartenZeile(char16_t symbol, const QString &text, QWidget *parent)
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
    const ErsatzFarben &f = ersatzFarben();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        QColor schicht = f.onSurface;
        schicht.setAlphaF(isDown() ? 0.12 : 0.08);
        p.fillRect(rect(), schicht);
    }
    const int mitte = (height() - 24) / 2;
    p.drawPixmap(16, mitte, ersatzSymbolBild(m_symbol, 24, f.onSurfaceVariant));
    p.drawPixmap(width() - 12 - 24, mitte, ersatzSymbolBild(0xe5cc, 24, f.onSurfaceVariant));
    p.setPen(f.onSurface);
    const QRect textFeld(16 + 24 + 16, 0, width() - (16 + 24 + 16) - (12 + 24 + 8), height());
    p.drawText(textFeld, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, textFeld.width()));
}
