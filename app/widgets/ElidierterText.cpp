/*
 * Draws a QLabel's text itself on one line, with line breaks turned into blanks and the line cut
 * with an ellipsis to the contents width, while text() keeps the whole text. The tooltip is
 * refreshed whenever the text or the size changes, so it holds the full text exactly while the
 * line is cut. An optional colour choice is applied through the palette and applied again on each
 * theme change.
 */
#include "ElidierterText.h"

#include "Thema.h"

#include <QPainter>
#include <QStyle>

ElidierterText::ElidierterText(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setzeText(text);
}

void ElidierterText::setzeText(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    _aktualisiereTooltip();
}

void ElidierterText::setzeFarbe(Icon::Farbwahl farbe)
{
    // Connects only while no colour function is held yet, so calling this again does not connect
    // the theme signal a second time.
    if (!m_farbe)
        connect(&Thema::i(), &Thema::geaendert, this, &ElidierterText::_faerbe);
    m_farbe = std::move(farbe);
    _faerbe();
}

// Measures the one-line form, the same string that paintEvent elides.
bool ElidierterText::gekuerzt() const { return fontMetrics().horizontalAdvance(_zeile()) > contentsRect().width(); }

QSize ElidierterText::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    // The label may shrink to the width of the ellipsis alone plus its margins.
    return {fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
}

void ElidierterText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect feld = contentsRect();
    const QString gezeigt = fontMetrics().elidedText(_zeile(), Qt::ElideRight, feld.width());
    // visualAlignment mirrors left and right for right-to-left layouts.
    style()->drawItemText(&p, feld, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), gezeigt, foregroundRole());
}

void ElidierterText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    _aktualisiereTooltip();
}

// Stored texts may hold line breaks; on one line they read as blanks.
QString ElidierterText::_zeile() const
{
    QString t = text();
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

void ElidierterText::_aktualisiereTooltip() { setToolTip(gekuerzt() ? text() : QString()); }

void ElidierterText::_faerbe()
{
    QPalette p = palette();
    // The role function is called again with the current roles, so after a theme change it yields
    // the new colour.
    p.setColor(QPalette::WindowText, m_farbe(Thema::i().rollen()));
    setPalette(p);
}
