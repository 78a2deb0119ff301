#pragma once

#include "FarbRollen.h"

#include <QString>

class QAbstractButton;
class QPushButton;
class QToolButton;
class QWidget;

// Buttons in the Material forms of the style sheet. Their texts are shown as written: a "&" in them is
// a character, never the mark of a shortcut letter.
namespace Knoepfe {

QPushButton *gefuellt(const QString &text, QWidget *parent = nullptr);
QPushButton *tonal(const QString &text, QWidget *parent = nullptr);
QPushButton *umrandet(const QString &text, QWidget *parent = nullptr);
QPushButton *text(const QString &text, QWidget *parent = nullptr);
// An icon-only button; the tooltip is also its accessible name.
QToolButton *icon(char32_t glyph, const QString &tooltip, QWidget *parent = nullptr);

// The form of a text that a button, a menu entry or a tab shows as written: the toolkit reads a single
// "&" there as the mark of a shortcut letter and drops it.
QString woertlich(const QString &text);
// The text such a control shows for its text: "&&" is one "&", a single "&" marks a letter and is dropped.
QString gezeigt(const QString &text);
// Sets a button's text as written.
void setzeText(QAbstractButton *knopf, const QString &text);

// A tooltip that shows its text as written, never as rich text (names and notes come from the store).
// It stays plain text, so screen readers get it as written; the tooltip filter installed with the
// interface escapes it when it is shown.
QString klartextTooltip(const QString &text);
// The markup that QToolTip::showText needs to show a text as written.
QString tippAlsHtml(const QString &text);

// Gives a button a symbol of the icon font, drawn in the colour role `farbe` of the current theme.
QPushButton *mitSymbol(QPushButton *k, char32_t symbol, QColor FarbRollen::*farbe = &FarbRollen::primary);

// Sets a style role of the style sheet (the property stil) and applies it at once.
void setzeStil(QWidget *w, const QString &stil);

} // namespace Knoepfe
