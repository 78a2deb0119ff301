#pragma once

#include "Mitarbeiter.h"
#include "Seite.h"

#include <optional>

class HinweisTextFeld;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class Umschalter;
class TextFeld;

// Creates an employee or edits one; closes itself after saving. There is no deleting here.
class MitarbeiterFormScreen : public Seite
{
    Q_OBJECT

public:
    explicit MitarbeiterFormScreen(std::optional<Mitarbeiter> mitarbeiter = std::nullopt, QWidget *parent = nullptr);

private:
    void _speichern();

    std::optional<Mitarbeiter> m_mitarbeiter;
    QScrollArea *m_flaeche;
    TextFeld *m_name;
    TextFeld *m_telefon;
    HinweisTextFeld *m_lohn;
    HinweisTextFeld *m_satz;
    QLabel *m_lohnNotiz;
    QLabel *m_satzNotiz;
    QPlainTextEdit *m_notizen;
    Umschalter *m_aktiv;
};
