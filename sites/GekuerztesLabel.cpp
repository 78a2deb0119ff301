/*
 * Keeps the full text in m_text and shows an elided one-line copy, recomputed from the contents
 * width by setzeText and on every resize.
 */
#include "GekuerztesLabel.h"

GekuerztesLabel::GekuerztesLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Ignored width lets the layout squeeze the label below its text width, and the elision covers
    // the difference.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setzeText(text);
}

void GekuerztesLabel::setzeText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    _kuerze();
    // sizeHint follows m_text, so the layout must ask for it again.
    updateGeometry();
}

QSize GekuerztesLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

QSize GekuerztesLabel::sizeHint() const { return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()}; }

void GekuerztesLabel::resizeEvent(QResizeEvent *ereignis)
{
    QLabel::resizeEvent(ereignis);
    _kuerze();
}

void GekuerztesLabel::_kuerze()
{
    // The text is one line: breaks in stored text count as blanks.
    QString zeile = m_text;
    zeile.replace(u'\n', u' ');
    setText(fontMetrics().elidedText(zeile, Qt::ElideRight, qMax(0, contentsRect().width())));
}
