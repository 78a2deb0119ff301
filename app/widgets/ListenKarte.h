#pragma once

#include <QRect>
#include <QStyle>

class QPainter;

// The card of a painted list row, as Karte looks: surface container low, corner radius 16, a fine
// outline, and the hover, focus and press layers of the row's state.
void maleListenKarte(QPainter &p, const QRect &karte, QStyle::State zustand);

class QListView;

// Sets a list view up for painted cards: scrolling by pixels and only up and down, no selection, no
// editing, no frame, hover reported to the delegate, and every press of a quick series a press of its own.
void richteKartenListeEin(QListView *liste);
