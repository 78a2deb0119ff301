#pragma once

#include <QRect>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The one content column of every page: the page's width less 16 on each side, at most 840, centred on
// the page. The app bar's title, the headings, fields, cards and painted rows all start at its left
// edge, so a page reads as one column at any width.
namespace SeitenSpalte {

constexpr int rand = 16;
constexpr int hoechstBreite = 840;

struct Lage
{
    int links;
    int breite;
};

// The column on a page `seitenBreite` wide, in the page's coordinates.
Lage aufSeite(int seitenBreite);
// The column of the page that `w` lies on, in `w`'s coordinates (w may be narrower than the page, as a
// viewport beside its scroll bar is). Without a page around it, `w`'s window counts as the page.
Lage in(const QWidget *w);
// The column's part of a row `zeile` of a painted list, in the coordinates of the list's viewport.
QRect inZeile(const QWidget *ansicht, const QRect &zeile);

} // namespace SeitenSpalte

// Gives `seite` (the content of a page's scroll area) a column in the page column and returns the
// column's layout; the column follows the page as it changes its width, and the content is as tall as
// the column at that width.
QVBoxLayout *zentrierteSpalte(QWidget *seite);

// Puts `inhalt` (a search bar, a bar of buttons) into the page column: the returned widget spans the
// page's width and keeps `inhalt` on the column.
QWidget *inSpalte(QWidget *inhalt);

// The frameless area a page scrolls in: up and down only, its content as wide as the window.
QScrollArea *seitenFlaeche(QWidget *parent = nullptr);
