#pragma once

#include <QRect>
#include <QStyle>

class QPainter;

// The card of a painted list row, as Karte looks: surface container low, corner radius 16, a fine
// outline, the hover, focus and press layers of the row's state, and the focus ring.
void maleListenKarte(QPainter &p, const QRect &karte, QStyle::State zustand);

// The ring of a row that has the keyboard's focus, along the inside of its card's edge: the primary
// colour, which stands out at least 3:1 from the card and its outline in both themes.
void maleFokusRing(QPainter &p, const QRectF &karte, qreal radius, QStyle::State zustand);

class QListView;

// Sets a list view up for painted cards: scrolling by pixels and only up and down, no selection, no
// editing, no frame, hover reported to the delegate, and every press of a quick series a press of its own.
void richteKartenListeEin(QListView *liste);
