/*
 * Extends TextFeld with a placeholder hint that is set only while the line has focus, and with a
 * unit painted after the text. When a unit is set, resizeEvent narrows the line by the unit's
 * width plus 8 pixels, and paintEvent draws the unit in the freed strip.
 */
#include "HinweisTextFeld.h"

#include "Thema.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

HinweisTextFeld::HinweisTextFeld(const QString &label, QWidget *parent) : TextFeld(label, parent)
{
    zeile()->installEventFilter(this);
    // Repaint on each text change, because whether the unit shows depends on the text being empty.
    connect(zeile(), &QLineEdit::textChanged, this, [this] { update(); });
}

void HinweisTextFeld::setzeHinweis(const QString &hinweis)
{
    m_hinweis = hinweis;
    _zeigeHinweis();
}

void HinweisTextFeld::setzeEinheit(const QString &einheit)
{
    m_einheit = einheit;
    // Re-runs the layout straight away so the line shrinks or grows for the new unit before the
    // next real resize.
    resizeEvent(nullptr);
    update();
}

// The label stands where the hint would be until the field has focus.
void HinweisTextFeld::_zeigeHinweis() { zeile()->setPlaceholderText(zeile()->hasFocus() ? m_hinweis : QString()); }

bool HinweisTextFeld::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == zeile() && (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut))
        _zeigeHinweis();
    return TextFeld::eventFilter(objekt, ereignis);
}

void HinweisTextFeld::resizeEvent(QResizeEvent *ereignis)
{
    TextFeld::resizeEvent(ereignis);
    if (m_einheit.isEmpty())
        return;
    QRect g = zeile()->geometry();
    // The line ends at the unit's width plus an 8-pixel gap before TextFeld's own right edge.
    g.setRight(g.right() - zeile()->fontMetrics().horizontalAdvance(m_einheit) - 8);
    zeile()->setGeometry(g);
}

void HinweisTextFeld::paintEvent(QPaintEvent *ereignis)
{
    TextFeld::paintEvent(ereignis);
    // An unfocused, empty field shows no unit.
    if (m_einheit.isEmpty() || (!zeile()->hasFocus() && zeile()->text().isEmpty()))
        return;
    QPainter p(this);
    p.setFont(zeile()->font());
    p.setPen(Thema::i().rollen().onSurfaceVariant);
    const QRect g = zeile()->geometry();
    // The unit fills the strip freed in resizeEvent, right-aligned 12 pixels from the field's
    // edge.
    p.drawText(QRect(g.right() + 8, g.top(), width() - g.right() - 8 - 12, g.height()),
               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_einheit);
}
