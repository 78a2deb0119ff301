#pragma once

#include <QString>

class QLabel;

// A label for stored or outside text: never read as rich text. The style name picks a rule of the theme's
// style sheet ("gedaempft", "titel", …); the empty name keeps the body style. A wrapped one breaks a word
// wider than its line inside the word, so a long unbroken text never widens the page.
QLabel *klartextLabel(const QString &inhalt, const QString &stil = {}, bool umbrechen = true);
