#pragma once

class QWidget;

// Keeps the content of `traeger`'s layout in a centred column at most `breite` wide, with at least
// `rand` on both sides: wide windows get wider side margins instead of stretched content.
void haltMittig(QWidget *traeger, int breite, int rand);
