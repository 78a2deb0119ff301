/*
 * Paints a checkable chip by hand: a rounded field 32 pixels high, outlined when unchecked and
 * filled with the secondary container colour when checked, with press, hover and keyboard-focus
 * layers over it. Its width depends on the text and on whether a leading symbol shows, so every
 * change that adds or removes the symbol asks the layout for a new size. paintEvent uses the same
 * left margins as sizeHint (8+18+8 with a symbol, else 16), so the text fits the width that was
 * measured.
 */
#include "Chip.h"

#include "Icon.h"
#include "Schriften.h"
#include "Thema.h"
#include "Zustand.h"

#include <QPainter>
#include <QPainterPath>

Chip::Chip(const QString &text, Art art, QWidget *parent) : QAbstractButton(parent), m_art(art)
{
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(Schriften::beschriftung(font()));
    // A filter chip gains its check mark when checked, which makes it wider, so the layout has to
    // be told on every toggle.
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

void Chip::setzeIcon(char32_t glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

void Chip::setzeIconMaler(IconMaler maler)
{
    m_maler = std::move(maler);
    updateGeometry();
    update();
}

// The check mark of a checked filter chip counts as a symbol even when no glyph or drawing was
// set.
bool Chip::_hatIcon() const { return m_glyph || m_maler || (m_art == Art::Filter && isChecked()); }

QSize Chip::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(this->text());
    // Example: text 50 wide with a symbol gives 8+18+8+50+16 = 100; without one, 16+50+16 = 82.
    return {(_hatIcon() ? 8 + 18 + 8 : 16) + text + 16, 32};
}

void Chip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool an = isChecked();
    // Moved half a pixel in, so the one-pixel outline falls on whole pixels.
    const QRectF feld = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(feld, 9, 9);
    QColor vorder = an ? r.onSecondaryContainer : r.onSurfaceVariant;
    if (an)
        p.fillPath(form, r.secondaryContainer);
    if (isDown())
        p.fillPath(form, mitDeckkraft(vorder, 0.12));
    else if (underMouse())
        p.fillPath(form, mitDeckkraft(vorder, 0.08));
    if (tastaturFokus(this))
        maleFokusRing(p, feld, 9, an ? r.onSecondaryContainer : r.primary, 1);
    if (!an) {
        p.setPen(QPen(r.outlineVariant, 1));
        p.drawPath(form);
    }
    // Set after the layers are drawn, so the faded colour reaches only the text and the symbols
    // painted in vorder.
    if (!isEnabled())
        vorder = mitDeckkraft(r.onSurface, 0.38);

    int x = 16;
    if (_hatIcon()) {
        const QRectF icon(8, (height() - 18) / 2.0, 18, 18);
        if (m_art == Art::Filter && an)
            Icon::male(p, icon, Icon::check, vorder);
        else if (m_maler)
            m_maler(p, icon, an ? vorder : r.primary);
        else
            Icon::male(p, icon, m_glyph, an ? vorder : r.primary);
        x = 8 + 18 + 8;
    }
    p.setFont(font());
    p.setPen(vorder);
    p.drawText(QRectF(x, 0, width() - x - 16, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
