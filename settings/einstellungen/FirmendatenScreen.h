#pragma once

#include "Firma.h"
#include "Seite.h"

#include <optional>

class FirmenLogo;
class HinweisTextFeld;
class PlzOrtFelder;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TextFeld;

// "Firmendaten": what the documents print about the firm, and its logo. Saving stores the whole profile,
// deriving the free-text address from street, postcode and town, and closes the page; the logo actions
// take effect at once. Leaving without saving discards what was typed.
class FirmendatenScreen : public Seite
{
    Q_OBJECT

public:
    explicit FirmendatenScreen(QWidget *parent = nullptr);

    QString logoDatei() const { return m_logo; }
    // The text the VAT rate field shows for a stored rate: 19, 7.5.
    static QString ustText(double satz);

private:
    QWidget *_formular();
    QWidget *_logoKarte();
    void _fuelle(const Firma &f);
    Firma _firma() const;
    void _speichern();
    void _logoAendern();
    void _logoZuruecksetzen();
    // Names the new logo, then deletes the file of the one before.
    void _setzeLogo(const QString &neu);
    void _zeigeLogo(const QString &datei);

    std::optional<Firma> m_firma;
    QString m_logo;
    bool m_gespeichert = false;

    QScrollArea *m_flaeche = nullptr;
    QToolButton *m_zuruecksetzen = nullptr;
    TextFeld *m_name = nullptr;
    HinweisTextFeld *m_inhaber = nullptr;
    TextFeld *m_strasse = nullptr;
    PlzOrtFelder *m_plzOrt = nullptr;
    TextFeld *m_telefon = nullptr;
    TextFeld *m_email = nullptr;
    TextFeld *m_website = nullptr;
    TextFeld *m_maps = nullptr;
    TextFeld *m_bank = nullptr;
    TextFeld *m_iban = nullptr;
    TextFeld *m_bic = nullptr;
    TextFeld *m_steuernummer = nullptr;
    TextFeld *m_ustid = nullptr;
    TextFeld *m_ust = nullptr;
    TextFeld *m_zahlungsziel = nullptr;
    HinweisTextFeld *m_register = nullptr;
    HinweisTextFeld *m_glaeubiger = nullptr;
};
