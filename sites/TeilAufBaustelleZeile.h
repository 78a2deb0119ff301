#pragma once

#include "Buchung.h"

#include <QRect>
#include <QStyle>

class QPainter;

// A part on the site as a painted card: picture, code and name, the units there (and their value for a
// consumable) and, on an active site, the button that returns units to the warehouse.
namespace TeilAufBaustelleZeile {

// The card's height; the row adds the gap to the next card.
constexpr int hoehe = 68;
constexpr int luecke = 8;

QString mengenText(const BaustellenTeil &teil);
// What a screen reader reads for the row.
QString vorgelesen(const BaustellenTeil &teil);

// The return button at the card's end, in the card's rectangle.
QRect zurueckFeld(const QRect &karte);

// `zustand`: the row's hover, focus and press; `knopfHover`: the pointer is over the return button.
void male(QPainter &p, const QRect &karte, const BaustellenTeil &teil, bool aktiv, QStyle::State zustand,
          bool knopfHover);
// The name and the units line, whole, where the card cuts them, one per line; empty when both fit.
QString gekuerzt(const QRect &karte, const BaustellenTeil &teil, bool aktiv);

} // namespace TeilAufBaustelleZeile
