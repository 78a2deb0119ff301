#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The lines a plain text takes at a width: broken between words and, where one word is wider than the
// line, inside it, so no text is ever wider than its place. Line breaks in the text are kept. With more
// than `hoechstens` lines (0: any number) the last one shown ends in "…".
QStringList umbrecheText(const QString &text, const QFont &schrift, int breite, int hoechstens = 0);
