#pragma once

#include "FarbRollen.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <functional>

class QPainter;
class QRectF;

// Symbols from the Material icon font (filled forms), addressed by their code points or by their
// names ("warehouse"), which the font turns into the symbol as a ligature.
namespace Icon {

inline constexpr char32_t warehouse = 0xebb8;
inline constexpr char32_t engineering = 0xea3d;
inline constexpr char32_t requestQuote = 0xf1b6;
inline constexpr char32_t people = 0xe7fb;
inline constexpr char32_t settings = 0xe8b8;
inline constexpr char32_t homeWork = 0xea09;
inline constexpr char32_t photoCamera = 0xe412;
inline constexpr char32_t photoLibrary = 0xe413;
inline constexpr char32_t add = 0xe145;
inline constexpr char32_t remove = 0xe15b;
inline constexpr char32_t addCircleOutline = 0xe148;
inline constexpr char32_t removeCircleOutline = 0xe15d;
inline constexpr char32_t deleteIcon = 0xe872;
inline constexpr char32_t deleteOutline = 0xe92e;
inline constexpr char32_t edit = 0xe3c9;
inline constexpr char32_t search = 0xe8b6;
inline constexpr char32_t close = 0xe5cd;
inline constexpr char32_t arrowBack = 0xe5c4;
inline constexpr char32_t check = 0xe5ca;
inline constexpr char32_t timer = 0xe425;
inline constexpr char32_t inventory2 = 0xe1a1;
inline constexpr char32_t moreVert = 0xe5d4;
inline constexpr char32_t info = 0xe88e;
inline constexpr char32_t error = 0xe000;
inline constexpr char32_t warning = 0xe002;
inline constexpr char32_t chevronRight = 0xe5cc;
inline constexpr char32_t expandMore = 0xe5cf;
inline constexpr char32_t filterList = 0xe152;
inline constexpr char32_t image = 0xe3f4;
inline constexpr char32_t business = 0xe0af;
inline constexpr char32_t phone = 0xe0cd;
inline constexpr char32_t email = 0xe0be;
inline constexpr char32_t map = 0xe55b;
inline constexpr char32_t place = 0xe55f;
inline constexpr char32_t calendarToday = 0xe935;
inline constexpr char32_t event = 0xe878;
inline constexpr char32_t schedule = 0xe8b5;
inline constexpr char32_t euro = 0xea15;
inline constexpr char32_t receiptLong = 0xef6e;
inline constexpr char32_t description = 0xe873;
inline constexpr char32_t pictureAsPdf = 0xe415;
inline constexpr char32_t share = 0xe80d;
inline constexpr char32_t save = 0xe161;
inline constexpr char32_t sync = 0xe627;
inline constexpr char32_t person = 0xe7fd;
inline constexpr char32_t construction = 0xea3c;

// The family name of the icon font once Schriften::laden() has run.
QString familie();
QFont schrift(qreal pixel);
QString zeichen(char32_t glyph);

// Paints a glyph centred in `feld`, at the field's height.
void male(QPainter &p, const QRectF &feld, char32_t glyph, const QColor &farbe);
void male(QPainter &p, const QRectF &feld, const QString &name, const QColor &farbe);
// Paints only the glyph's outline: the outlined form of a filled symbol.
void maleUmriss(QPainter &p, const QRectF &feld, char32_t glyph, const QColor &farbe, qreal linie);

using Farbwahl = std::function<QColor(const FarbRollen &)>;
// An icon whose colour is taken from the current theme at every paint (disabled: 38 %).
QIcon icon(char32_t glyph, Farbwahl farbe = {});
QIcon icon(char32_t glyph, const QColor &farbe);
QIcon icon(const QString &name, Farbwahl farbe = {});

} // namespace Icon
