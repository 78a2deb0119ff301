#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Asks for the note of a photo: "Speichern" answers the trimmed text, "Ohne Notiz" an empty one, and
// dismissing answers none. The answer comes once, also when the dialog is closed with its window.
void _notizDialog(QWidget *kontext, const QString &anfang, std::function<void(std::optional<QString>)> antwort);
