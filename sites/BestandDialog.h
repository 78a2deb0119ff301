#pragma once

#include "ZentrierterDialog.h"

#include <functional>
#include <optional>

class TextFeld;
class QPushButton;

// Asks how many units of a part the firm owns in all (warehouse and sites). "Speichern" answers with the
// whole number typed, or with none for anything else; "Abbrechen", Escape and a click beside it answer none.
// A whole number too large for the stock is refused in the field with the limit ("Höchstens 2.147.483.647").
class BestandDialog : public ZentrierterDialog
{
    Q_OBJECT

public:
    using Antwort = std::function<void(std::optional<int>)>;

    BestandDialog(QWidget *kontext, const QString &kuerzel, int bestand);

    static BestandDialog *frage(QWidget *kontext, const QString &kuerzel, int bestand, Antwort antwort);
    // The whole number in the trimmed text, or none.
    static std::optional<int> leseZahl(const QString &text);

    TextFeld *feld() const { return m_feld; }
    QPushButton *speichern() const { return m_speichern; }
    QPushButton *abbrechen() const { return m_abbrechen; }
    std::optional<int> wert() const { return m_wert; }

private:
    TextFeld *m_feld;
    QPushButton *m_speichern;
    QPushButton *m_abbrechen;
    std::optional<int> m_wert;
};
