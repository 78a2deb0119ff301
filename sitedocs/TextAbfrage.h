#pragma once

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

struct TextAbfrage
{
    QString titel;
    QString label;   // may be empty
    QString hinweis; // shown while the field is empty
    QString vorgabe;
};

// One line of text in a dialog with "Abbrechen" and "OK" (Enter counts as "OK"): the answer is the
// trimmed text, or none when cancelled or dismissed. It comes once, only while `kontext` exists.
QDialog *frageText(QWidget *kontext, const TextAbfrage &abfrage, std::function<void(std::optional<QString>)> antwort);
