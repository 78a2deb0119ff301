/*
 * Renders a stored sketch as a PNG. It decodes the text and fits the elements' box plus 0.4 m on
 * every side into 980 × 630 pixels, centred on an 1100 × 750 image and drawn by _AufmassPainter
 * without grid.
 */
#include "SkizzeBild.h"

#include "AufmassPainter.h"
#include "Fehler.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

std::optional<QByteArray> skizzeAlsPng(const QString &daten)
{
    const _SkizzeDoc doc = _SkizzeDoc::dekodieren(daten);
    const std::optional<QRectF> rahmen = skizzenRahmen(doc.elemente);
    if (!rahmen)
        return std::nullopt;
    const QRectF box = rahmen->adjusted(-0.4, -0.4, 0.4, 0.4);
    constexpr double b = _AufmassPainter::basis;
    // Example: a 9.8 m × 3 m box gives min(980/392, 630/120) = 2.5.
    const double s = std::min(980 / (box.width() * b), 630 / (box.height() * b));

    _AufmassPainter painter(doc.elemente, false);
    painter.zoom = s;
    painter.pan = QPointF(550, 375) - box.center() * b * s;

    QImage bild(1100, 750, QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull())
        throw Fehler(u"Das Skizzenbild konnte nicht erstellt werden."_s);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter p(&bild);
        painter.paint(p, bild.size());
    }
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG") || png.isEmpty())
        return std::nullopt;
    return png;
}
