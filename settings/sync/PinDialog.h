#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Asks for the PIN shown on the receiver before the whole data set goes to `name`. The answer is the trimmed
// text, none when the dialog was cancelled or dismissed or the field left empty; it comes once, and only while
// `kontext` exists.
void pinAbfragen(QWidget *kontext, const QString &name, std::function<void(const std::optional<QString> &pin)> antwort);
