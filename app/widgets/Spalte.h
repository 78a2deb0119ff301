#pragma once

class QVBoxLayout;
class QWidget;

// The column of a scrolling page or form: the full width on a phone, at most `maxBreite` wide and
// centred on a wide window. Returns the column's layout, with the page's margins around it.
QVBoxLayout *zentrierteSpalte(QWidget *seite, int maxBreite = 840);
