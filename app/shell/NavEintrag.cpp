/*
 * Draws a checkable, auto-exclusive button entirely by hand in one of three forms. setzeForm picks
 * the form, and both sizeHint and paintEvent switch on it. The bar stacks pill and label, the
 * collapsed rail draws only a centred pill, and the extended rail puts icon and label inside a
 * wide pill. The checked state chooses the pill fill, a filled or outlined glyph and the label
 * weight. The enter and leave overrides repaint, so the hover layer follows the pointer.
 */
#include "NavEintrag.h"

#include "Icon.h"
#include "Thema.h"
#include "Zustand.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int symbolGroesse = 24;
} // namespace

NavEintrag::NavEintrag(const QString &label, char32_t glyph, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setText(label);
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void NavEintrag::setzeForm(Form form)
{
    m_form = form;
    // The collapsed rail shows no label, so the tooltip names the destination.
    setToolTip(form == Form::Rail ? text() : QString());
    updateGeometry();
    update();
}

QFont NavEintrag::_labelSchrift() const
{
    QFont f = font();
    // Labels of the extended rail are 14 px and the others 12 px; in both forms the weight follows
    // the checked state.
    if (m_form == Form::RailErweitert) {
        f.setPixelSize(14);
        f.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
    } else {
        f.setPixelSize(12);
        f.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
    }
    return f;
}

QSize NavEintrag::sizeHint() const
{
    switch (m_form) {
    case Form::Leiste:
        return {72, 68};
    case Form::Rail:
        return {80, 56};
    case Form::RailErweitert: {
        // The width is measured in bold whatever the state, so checking an item never widens it
        // and the rail's width does not jump.
        QFont fett = _labelSchrift();
        fett.setWeight(QFont::Bold);
        const int breite = QFontMetrics(fett).horizontalAdvance(text());
        // The sum is the pill inset 12, icon inset 16, icon 24, gap 12, text, gap 24 and pill
        // inset 12: a 60 px label gives 160.
        return {12 + 16 + symbolGroesse + 12 + breite + 24 + 12, 56};
    }
    }
    return {};
}

void NavEintrag::enterEvent(QEnterEvent *event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void NavEintrag::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

void NavEintrag::paintEvent(QPaintEvent *)
{
    const FarbRollen &f = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool an = isChecked();

    QRectF pille;
    QRectF symbol;
    QRectF label;
    switch (m_form) {
    case Form::Leiste:
        // Bar: a 64×32 pill centred horizontally 6 px below the top, with the label in an 18 px
        // row 4 px under the pill.
        pille = QRectF((width() - 64) / 2.0, 6, 64, 32);
        label = QRectF(0, pille.bottom() + 4, width(), 18);
        break;
    case Form::Rail:
        pille = QRectF((width() - 56) / 2.0, (height() - 32) / 2.0, 56, 32);
        break;
    case Form::RailErweitert:
        pille = QRectF(12, 4, width() - 24, height() - 8);
        symbol = QRectF(pille.left() + 16, (height() - symbolGroesse) / 2.0, symbolGroesse, symbolGroesse);
        // The label starts 12 px after the icon and ends 12 px inside the pill's right edge.
        label = QRectF(symbol.right() + 12, 0, pille.right() - symbol.right() - 24, height());
        break;
    }
    // The bar and the collapsed rail leave the symbol rectangle unset, so the icon is centred in
    // the pill.
    if (symbol.isNull())
        symbol = QRectF(pille.center().x() - symbolGroesse / 2.0, pille.center().y() - symbolGroesse / 2.0,
                        symbolGroesse, symbolGroesse);

    // Half the height as radius makes both ends of the pill fully round.
    const qreal radius = pille.height() / 2;
    if (an) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.primaryContainer);
        p.drawRoundedRect(pille, radius, radius);
    }
    // Drawn after the fill, so hovering or pressing also tints a selected pill.
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(f.onSurface, isDown() ? 0.12 : 0.08));
        p.drawRoundedRect(pille, radius, radius);
    }
    // Only focus the user moved with the keyboard is marked; the focus a window hands its first control
    // on showing comes as a tab focus too, and would ring the selected item at every start.
    if (tastaturFokus(this)) {
        p.setPen(QPen(f.primary, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 so the 2 px pen stays inside the pill's outline.
        p.drawRoundedRect(pille.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    const QColor symbolFarbe = an ? f.onPrimaryContainer : f.onSurfaceVariant;
    // The font has filled glyphs only; the unselected form is the glyph's outline.
    if (an)
        Icon::male(p, symbol, m_glyph, symbolFarbe);
    else
        Icon::maleUmriss(p, symbol, m_glyph, symbolFarbe, 1.4);

    // The collapsed rail leaves the label rectangle null, so it draws no text; its name shows only
    // as a tooltip.
    if (!label.isNull()) {
        p.setFont(_labelSchrift());
        p.setPen(an ? f.onSurface : f.onSurfaceVariant);
        const Qt::Alignment ausrichtung =
            m_form == Form::Leiste ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter;
        // Elided to the label rectangle's width, so a long label never runs past the pill or the
        // button.
        const QString t = p.fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width()));
        p.drawText(label, ausrichtung, t);
    }
}
