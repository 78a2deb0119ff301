#pragma once

#include <QColor>
#include <QPixmap>

// A navigation icon from the icon font: the glyph filled when its tab is selected, otherwise only its
// outline. The font has filled glyphs only, so the outlined form is a ring cut inward from the glyph's own
// contour; the outer shape stays exactly the glyph's.
QPixmap tabSymbol(char16_t glyph, int pixel, const QColor &farbe, bool gefuellt, qreal pixelVerhaeltnis);
