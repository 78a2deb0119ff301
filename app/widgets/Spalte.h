#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The column of a scrolling page or form: the full width on a phone, at most `maxBreite` wide and
// centred on a wide window. Returns the column's layout, with the page's margins around it.
QVBoxLayout *zentrierteSpalte(QWidget *seite, int maxBreite = 840);

// The frameless area a page scrolls in: up and down only, its content as wide as the window.
QScrollArea *seitenFlaeche(QWidget *parent = nullptr);
