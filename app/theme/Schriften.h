#pragma once

#include <QFont>

// Registers the embedded fonts (Roboto, the Material icon font; on Windows the "monospace" face) and
// makes Roboto the application font. Call once after the application object exists.
namespace Schriften {
void laden();

// The label style of buttons, chips, segments and floating buttons: 14 pixels at weight 500 (Roboto
// Medium), as the text buttons of the style sheet.
QFont beschriftung(QFont basis);

// The application font at a pixel size and weight, for texts a delegate paints itself.
QFont inPixeln(int pixel, QFont::Weight gewicht = QFont::Normal, qreal buchstabenAbstand = 0);
} // namespace Schriften
