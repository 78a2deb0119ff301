#pragma once

#include "Angebot.h"
#include "Kunde.h"
#include "Leistungskatalog.h"
#include "Seite.h"

#include <optional>

class HinweisTextFeld;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TextFeld;

// Writes a new offer or changes one: project, customer, address, preface and the priced items, typed or
// taken from the services catalogue. Nothing is stored before "Speichern", which stores the offer with
// all its items at once and closes the editor.
class AngebotFormScreen : public Seite
{
    Q_OBJECT

public:
    explicit AngebotFormScreen(std::optional<Angebot> angebot = std::nullopt, QWidget *parent = nullptr);

    const QList<AngebotPosten> &posten() const { return m_posten; }
    QLabel *summe() const { return m_summe; }
    HinweisTextFeld *bauvorhaben() const { return m_bauvorhaben; }
    QComboBox *kunden() const { return m_kunde; }

    // The item dialog: for the item at `index`, or (none) for a new one filled from `vorlage`.
    void postenBearbeiten(std::optional<int> index, const std::optional<Leistung> &vorlage = std::nullopt);
    void ausKatalog();
    void speichern();

private:
    void _zeigeKunden(const QList<Kunde> &kunden);
    void _zeigePosten();
    QWidget *_postenZeile(int index);

    std::optional<Angebot> m_angebot;
    std::optional<qint64> m_kundeId;
    QList<AngebotPosten> m_posten;
    QStackedWidget *m_stapel;
    QScrollArea *m_flaeche;
    HinweisTextFeld *m_bauvorhaben;
    QComboBox *m_kunde;
    TextFeld *m_adresse;
    QPlainTextEdit *m_notiz;
    QLabel *m_summe;
    QVBoxLayout *m_postenListe;
    QLabel *m_keinePosten;
};
