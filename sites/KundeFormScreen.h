#pragma once

#include "Kunde.h"
#include "Seite.h"

#include <optional>

class FeldRahmen;
class HinweisTextFeld;
class PlzOrtFelder;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;
class TextFeld;

// Creates a customer or edits one. The display name fills itself from the company, or else from first
// and last name, until the user types in it.
class KundeFormScreen : public Seite
{
    Q_OBJECT

public:
    explicit KundeFormScreen(std::optional<Kunde> kunde = std::nullopt, QWidget *parent = nullptr);

    // The fixed salutations; the empty one shows as "—".
    static const QStringList &anreden();

signals:
    // After a successful save, with the customer's id, just before the page closes.
    void gespeichert(qint64 kundeId);

private:
    void _baue();
    void _fuelle();
    QString _autoName() const;
    void _nameNachziehen();
    void _speichern();
    Kunde _kunde() const;

    std::optional<Kunde> m_kunde;
    bool m_nameAutomatisch = false;

    QScrollArea *m_flaeche;
    QComboBox *m_anrede;
    HinweisTextFeld *m_titel;
    TextFeld *m_vorname;
    TextFeld *m_nachname;
    HinweisTextFeld *m_firma;
    TextFeld *m_name;
    QLabel *m_nameNotiz;
    HinweisTextFeld *m_zusatz;
    TextFeld *m_strasse;
    PlzOrtFelder *m_plzOrt;
    HinweisTextFeld *m_land;
    TextFeld *m_telefon;
    TextFeld *m_mobil;
    TextFeld *m_email;
    TextFeld *m_website;
    TextFeld *m_kundennummer;
    HinweisTextFeld *m_zahlungsziel;
    HinweisTextFeld *m_ustId;
    TextFeld *m_leitwegId;
    TextFeld *m_iban;
    QPlainTextEdit *m_notizen;
};
