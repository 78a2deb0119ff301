#pragma once

#include "Seite.h"
#include "Teil.h"

#include <optional>

class HinweisFeld;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TeilBild;
class Umschalter;

// Creates a part of the warehouse or edits one: code, name, category, total with unit, minimum, the
// consumable switch, prices, description and photo. Closes after saving; the lists follow the store.
class TeilFormScreen : public Seite
{
    Q_OBJECT

public:
    explicit TeilFormScreen(std::optional<Teil> teil = std::nullopt, QWidget *parent = nullptr);

    bool istNeu() const { return !m_teil.has_value(); }

    HinweisFeld *kuerzel() const { return m_kuerzel; }
    HinweisFeld *name() const { return m_name; }
    QComboBox *kategorie() const { return m_kategorieWahl; }
    HinweisFeld *bestand() const { return m_bestand; }
    QComboBox *einheit() const { return m_einheitWahl; }
    HinweisFeld *mindest() const { return m_mindest; }
    Umschalter *verbrauch() const { return m_verbrauch; }
    HinweisFeld *preisEk() const { return m_preisEk; }
    HinweisFeld *preisVk() const { return m_preisVk; }
    QPlainTextEdit *beschreibung() const { return m_beschreibung; }
    QPushButton *fotoKnopf() const { return m_fotoKnopf; }
    QPushButton *speichernKnopf() const { return m_speichernUnten; }
    QPushButton *speichernOben() const { return m_speichernOben; }
    std::optional<QString> bildDatei() const { return m_bildDatei; }

    // Checks the fields and saves; says whether the part was stored.
    bool speichern();

private:
    QWidget *_baueFelder();
    void _aktualisiereVorschau();
    void _aktualisierePreisLabels();
    void _waehleFoto();
    bool _pruefe();
    Teil _teil() const;

    std::optional<Teil> m_teil;
    QString m_kategorie;
    QString m_einheit;
    std::optional<QString> m_bildDatei;

    TeilBild *m_vorschau = nullptr;
    QPushButton *m_fotoKnopf = nullptr;
    HinweisFeld *m_kuerzel = nullptr;
    HinweisFeld *m_name = nullptr;
    QComboBox *m_kategorieWahl = nullptr;
    HinweisFeld *m_bestand = nullptr;
    QComboBox *m_einheitWahl = nullptr;
    HinweisFeld *m_mindest = nullptr;
    Umschalter *m_verbrauch = nullptr;
    HinweisFeld *m_preisEk = nullptr;
    HinweisFeld *m_preisVk = nullptr;
    QPlainTextEdit *m_beschreibung = nullptr;
    QPushButton *m_speichernOben = nullptr;
    QPushButton *m_speichernUnten = nullptr;
};
