#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;
class QDialog;

using Antwort = std::function<void(bool ja)>;

// Asks yes or no over the window of `kontext`: "Abbrechen" answers no, the filled button labelled
// `aktion` yes; a click beside the dialog or Escape no. "Abbrechen" is the default and has the focus, so
// Enter or Space never confirm. The answer comes once, and only while `kontext` still exists. Title and
// text are shown as plain text.
QDialog *bestaetigen(QWidget *kontext, const QString &titel, const QString &text, Antwort antwort);
QDialog *bestaetigen(QWidget *kontext, const QString &titel, const QString &text, const QString &aktion,
                     Antwort antwort);

// One short message at the bottom of the window of `kontext`; the one shown there before goes first.
void zeigeSnack(QWidget *kontext, const QString &text);

// "Fehler: " and the error's text without a leading "Exception: ".
QString fehlerMeldung(const std::exception &fehler);
// Runs `aktion`; an error it throws is shown as "Fehler: …" instead of reaching the event loop.
void mitFehlerSnack(QWidget *kontext, const std::function<void()> &aktion);
