#include "TabSymbol.h"

#include "ThemaErsatz.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

// The glyph's contour in a square of the given side, its advance box centred.
QPainterPath glyphPfad(char16_t glyph, int pixel)
{
    const QFont schrift = ersatzSymbolSchrift(pixel);
    const QFontMetricsF fm(schrift);
    const QString text(QChar(static_cast<ushort>(glyph)));
    const qreal x = (pixel - fm.horizontalAdvance(text)) / 2;
    const qreal y = (pixel - fm.height()) / 2 + fm.ascent();
    QPainterPath pfad;
    pfad.addText(x, y, schrift, text);
    return pfad.simplified();
}

QPainterPath umrissPfad(char16_t glyph, int pixel)
{
    // Computed once per glyph and size: the boolean path operation is the costly part.
    static QHash<quint64, QPainterPath> cache;
    const quint64 schluessel = (quint64(glyph) << 32) | quint32(pixel);
    const auto it = cache.constFind(schluessel);
    if (it != cache.constEnd())
        return *it;
    const QPainterPath voll = glyphPfad(glyph, pixel);
    QPainterPathStroker strich;
    strich.setWidth(pixel / 12.0 * 2); // a ring of 2 px at 24 px, the icon set's own line weight
    strich.setJoinStyle(Qt::MiterJoin);
    const QPainterPath ring = voll.intersected(strich.createStroke(voll));
    cache.insert(schluessel, ring);
    return ring;
}

} // namespace

QPixmap tabSymbol(char16_t glyph, int pixel, const QColor &farbe, bool gefuellt, qreal pixelVerhaeltnis)
{
    QPixmap bild(QSize(pixel, pixel) * pixelVerhaeltnis);
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPath(gefuellt ? glyphPfad(glyph, pixel) : umrissPfad(glyph, pixel));
    return bild;
}
