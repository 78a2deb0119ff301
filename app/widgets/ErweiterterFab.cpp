/*
 * Paints the extended floating action button inside a 4-pixel margin kept free for a drawn shadow.
 * The order is: fading rings shifted downward, then the rounded primary-container field, the press
 * or hover layer, the focus ring, the symbol and the label. sizeHint adds the symbol, the gaps and
 * the text to that margin. The constructor applies it at once, so the button has its size before
 * any layout places it.
 */
#include "ErweiterterFab.h"

#include "Icon.h"
#include "Schriften.h"
#include "Thema.h"
#include "Zustand.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int schatten = 4;  // room for the shadow around the button
}

ErweiterterFab::ErweiterterFab(char32_t glyph, const QString &text, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(Schriften::beschriftung(font()));
    resize(sizeHint());
}

QSize ErweiterterFab::sizeHint() const
{
    // Example: text 60 wide gives 16+24+12+60+20+8 = 140 by 56+8 = 64.
    return {16 + 24 + 12 + fontMetrics().horizontalAdvance(text()) + 20 + 2 * schatten, 56 + 2 * schatten};
}

void ErweiterterFab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const QRectF feld = QRectF(rect()).adjusted(schatten, schatten, -schatten, -schatten);
    // A few widening, fading rings stand in for elevation 3.
    for (int i = schatten; i >= 1; --i) {
        QPainterPath ring;
        // Each ring grows by i and is shifted two pixels down, so the shadow shows mostly below
        // the button; the widest ring is painted first.
        ring.addRoundedRect(feld.adjusted(-i, -i + 2, i, i + 2), 16 + i, 16 + i);
        // The rings overlap, so their 0.035 layers add up and the shadow darkens towards the
        // button's edge.
        p.fillPath(ring, mitDeckkraft(r.shadow, 0.035));
    }
    QPainterPath form;
    form.addRoundedRect(feld, 16, 16);
    p.fillPath(form, r.primaryContainer);
    if (isDown())
        p.fillPath(form, mitDeckkraft(r.onPrimaryContainer, 0.12));
    else if (underMouse())
        p.fillPath(form, mitDeckkraft(r.onPrimaryContainer, 0.08));
    if (tastaturFokus(this))
        maleFokusRing(p, feld, 16, r.onPrimaryContainer, 2);
    const QColor vorder = isEnabled() ? r.onPrimaryContainer : mitDeckkraft(r.onSurface, 0.38);
    Icon::male(p, QRectF(feld.left() + 16, feld.center().y() - 12, 24, 24), m_glyph, vorder);
    p.setFont(font());
    p.setPen(vorder);
    // The left 52 is 16+24+12; the text box runs to the field's right edge, while the 20-pixel
    // right gap exists only in the measured width.
    p.drawText(QRectF(feld.left() + 16 + 24 + 12, feld.top(), feld.width() - 52, feld.height()),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
