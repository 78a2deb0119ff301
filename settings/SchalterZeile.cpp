#include "SchalterZeile.h"

#include "ThemaErsatz.h"

#include <QPainter>

namespace {
constexpr int spurBreite = 52;
constexpr int spurHoehe = 32;
} // namespace

SchalterZeile::SchalterZeile(const QString &titel, const QString &untertitel, QWidget *parent)
    : QAbstractButton(parent), m_untertitel(untertitel)
{
    setText(titel);
    setAccessibleDescription(untertitel);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SchalterZeile::sizeHint() const
{
    QFont titel = font();
    titel.setPixelSize(16);
    const int breite = std::max(QFontMetrics(titel).horizontalAdvance(text()),
                                fontMetrics().horizontalAdvance(m_untertitel));
    return {16 + breite + 16 + spurBreite + 16, 72};
}

void SchalterZeile::paintEvent(QPaintEvent *)
{
    const ErsatzFarben &f = ersatzFarben();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
        QColor schicht = f.onSurface;
        schicht.setAlphaF(0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(schicht);
        p.drawRoundedRect(rect(), 16, 16);
    }

    const int textBreite = width() - 16 - 16 - spurBreite - 16;
    QFont titel = font();
    titel.setPixelSize(16);
    p.setFont(titel);
    p.setPen(f.onSurface);
    p.drawText(QRect(16, 14, textBreite, 24), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, textBreite));
    QFont klein = font();
    klein.setPixelSize(14);
    p.setFont(klein);
    p.setPen(f.onSurfaceVariant);
    p.drawText(QRect(16, 38, textBreite, 20), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_untertitel, Qt::ElideRight, textBreite));

    // The switch: filled track and a large light thumb when on, outlined track and a small thumb when off.
    const QRectF spur(width() - 16 - spurBreite, (height() - spurHoehe) / 2.0, spurBreite, spurHoehe);
    const bool an = isChecked();
    if (an) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.primary);
    } else {
        p.setPen(QPen(f.outline, 2));
        p.setBrush(f.surfaceContainerHighest);
    }
    p.drawRoundedRect(an ? spur : spur.adjusted(1, 1, -1, -1), spurHoehe / 2.0, spurHoehe / 2.0);
    const qreal daumen = an ? 24 : 16;
    const qreal mitteX = an ? spur.right() - spurHoehe / 2.0 : spur.left() + spurHoehe / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(an ? f.onPrimary : f.outline);
    p.drawEllipse(QPointF(mitteX, spur.center().y()), daumen / 2, daumen / 2);
    if (hasFocus()) {
        p.setPen(QPen(f.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(spur.adjusted(-3, -3, 3, 3), spurHoehe / 2.0 + 3, spurHoehe / 2.0 + 3);
    }
}
