/*
 * Fits a figure into a label's width at paint time. passendeZahl lowers the pixel size one step at
 * a time down to a floor, then elides whatever still does not fit. ZahlText paints that result but
 * keeps its full text.
 */
#include "ZahlText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {
// Shrinking stops at this share of the size chosen, so a figure stays a figure.
constexpr double kleinsterAnteil = 0.6;
} // namespace

PassendeZahl passendeZahl(const QString &text, const QFont &schrift, int breite, int kleinstePixel)
{
    QFont f = schrift;
    // A font sized in points has no pixel size, so the height from its metrics becomes the
    // starting pixel size.
    int pixel = f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height();
    f.setPixelSize(pixel);
    while (QFontMetrics(f).horizontalAdvance(text) > breite && pixel > kleinstePixel) {
        --pixel;
        f.setPixelSize(pixel);
    }
    return {f, QFontMetrics(f).elidedText(text, Qt::ElideRight, qMax(0, breite))};
}

ZahlText::ZahlText(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setzeText(text);
}

void ZahlText::setzeText(const QString &text)
{
    setText(text);
    setAccessibleName(text);
}

PassendeZahl ZahlText::gezeigt() const
{
    const int groesse = font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
    // The floor is 60 % of the current size, rounded: a 40-pixel font stops at 24.
    return passendeZahl(text(), font(), contentsRect().width(), qRound(groesse * kleinsterAnteil));
}

QSize ZahlText::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // The minimum width is a single ellipsis plus margins, so a layout may squeeze the label down
    // to that.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
}

void ZahlText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PassendeZahl z = gezeigt();
    p.setFont(z.schrift);
    style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), z.text, foregroundRole());
}
