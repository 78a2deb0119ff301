/*
 * Draws one line of text cut to the widget's current width with a trailing ellipsis. setzeText
 * stores the text, mirrors it into tooltip and accessible name, and asks for a new layout and a
 * repaint. The colour callback, when set, is asked for its colour at every paint.
 */
#include "ElidierterText.h"

#include "Thema.h"

#include <QPainter>

ElidierterText::ElidierterText(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidierterText::setzeText(const QString &text)
{
    m_text = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidierterText::setzeFarbe(Icon::Farbwahl farbe)
{
    m_farbe = std::move(farbe);
    update();
}

QSize ElidierterText::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text), fm.height()};
}

// A minimum width of 0 lets layouts squeeze it to nothing; the text then elides instead of
// widening its row.
QSize ElidierterText::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void ElidierterText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Without a colour callback the palette's window text colour is used.
    p.setPen(m_farbe ? m_farbe(Thema::i().rollen()) : palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}
