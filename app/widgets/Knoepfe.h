#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// Buttons in the Material forms of the style sheet.
namespace Knoepfe {

QPushButton *gefuellt(const QString &text, QWidget *parent = nullptr);
QPushButton *tonal(const QString &text, QWidget *parent = nullptr);
QPushButton *umrandet(const QString &text, QWidget *parent = nullptr);
QPushButton *text(const QString &text, QWidget *parent = nullptr);
// An icon-only button; the tooltip is also its accessible name.
QToolButton *icon(char32_t glyph, const QString &tooltip, QWidget *parent = nullptr);

// A tooltip that shows its text as written, never as rich text (names and notes come from the store).
// It stays plain text, so screen readers get it as written; the tooltip filter installed with the
// interface escapes it when it is shown.
QString klartextTooltip(const QString &text);
// The markup that QToolTip::showText needs to show a text as written.
QString tippAlsHtml(const QString &text);

// Sets a style role of the style sheet (the property stil) and applies it at once.
void setzeStil(QWidget *w, const QString &stil);

} // namespace Knoepfe
