/*
 * Paints a combo box as a tinted rounded box, with its label small at the top, the current entry's
 * icon and text below it, and an expand arrow at the right. Focus turns the outline and the label
 * primary. The constructor fixes the font, icon size and fixed height that paintEvent's
 * coordinates assume.
 */
#include "AuswahlFeld.h"

#include "Icon.h"
#include "Thema.h"

#include <QPainter>
#include <QPainterPath>

AuswahlFeld::AuswahlFeld(const QString &label, QWidget *parent) : QComboBox(parent), m_label(label)
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setIconSize(QSize(20, 20));
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

QSize AuswahlFeld::sizeHint() const { return {180, 56}; }
QSize AuswahlFeld::minimumSizeHint() const { return {80, 56}; }

void AuswahlFeld::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool fokus = hasFocus();
    // Inset by 0.8 so that the 1.6-pixel focus pen stays inside the widget.
    const QRectF feld(0.8, 0.8, width() - 1.6, height() - 1.6);
    QPainterPath form;
    form.addRoundedRect(feld, 12, 12);
    p.fillPath(form, mitDeckkraft(r.surfaceContainerHighest, r.dunkel ? 0.4 : 0.5));
    if (fokus) {
        p.setPen(QPen(r.primary, 1.6));
        p.drawPath(form);
    }

    QFont klein = font();
    klein.setPixelSize(12);
    p.setFont(klein);
    p.setPen(fokus ? r.primary : r.onSurfaceVariant);
    // Keeps 40 pixels free at the right for the arrow, which is 24 wide and 12 from the edge.
    const int rechts = 40;
    p.drawText(QRectF(16, 6, width() - 16 - rechts, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(klein).elidedText(m_label, Qt::ElideRight, width() - 16 - rechts));

    int x = 16;
    const QIcon symbol = itemIcon(currentIndex());
    if (!symbol.isNull()) {
        symbol.paint(&p, QRect(x, 26, 20, 20));
        // The text moves right by the icon's width plus a 10-pixel gap only when the entry has an
        // icon.
        x += 20 + 10;
    }
    p.setFont(font());
    p.setPen(r.onSurface);
    p.drawText(QRectF(x, 24, width() - x - rechts, 24), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(font()).elidedText(currentText(), Qt::ElideRight, width() - x - rechts));
    Icon::male(p, QRectF(width() - 12 - 24, (height() - 24) / 2.0, 24, 24), Icon::expandMore, r.onSurfaceVariant);
}
