#pragma once

#include "Angebot.h"
#include "Leistungskatalog.h"
#include "ZentrierterDialog.h"

#include <optional>

class TextFeld;

// "Position hinzufügen" / "Position bearbeiten": text, quantity, unit and net unit price of one item,
// started from the edited item, from a catalogue service or empty.
class PostenDialog : public ZentrierterDialog
{
    Q_OBJECT

public:
    PostenDialog(QWidget *kontext, const std::optional<AngebotPosten> &posten,
                 const std::optional<Leistung> &vorlage = std::nullopt);

    // The item as typed: texts trimmed, numbers read with decimal comma or point, 0 when not a number.
    AngebotPosten posten() const;
    // At least two decimals and up to four, with a decimal comma and no thousands separator (24,00; 2,114).
    static QString preisText(double preis);
    // Up to four decimals with a decimal comma (2,5; 12; 2,125).
    static QString mengeText(double menge);

    TextFeld *bezeichnung() const { return m_bezeichnung; }
    TextFeld *menge() const { return m_menge; }
    TextFeld *einheit() const { return m_einheit; }
    TextFeld *preis() const { return m_preis; }

private:
    TextFeld *m_bezeichnung;
    TextFeld *m_menge;
    TextFeld *m_einheit;
    TextFeld *m_preis;
};
