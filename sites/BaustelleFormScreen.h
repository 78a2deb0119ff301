#pragma once

#include "Baustelle.h"
#include "Kunde.h"
#include "RepoBuilder.h"
#include "Seite.h"

#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TextFeld;

// Creates a site or edits one: name, address, customer and notes. Status and creation time stay as
// they are. A customer can be created on the way; the form then selects it.
class BaustelleFormScreen : public Seite
{
    Q_OBJECT

public:
    explicit BaustelleFormScreen(std::optional<Baustelle> baustelle = std::nullopt, QWidget *parent = nullptr);

    TextFeld *nameFeld() const { return m_name; }
    TextFeld *adresseFeld() const { return m_adresse; }
    QComboBox *kundeWahl() const { return m_kunde; }
    QPlainTextEdit *notizenFeld() const { return m_notizen; }
    QPushButton *neuerKundeKnopf() const { return m_neuerKunde; }
    std::optional<qint64> kundeId() const { return m_kundeId; }

private:
    void _zeigeKunden(const QList<Kunde> &kunden);
    void _speichern();

    std::optional<Baustelle> m_baustelle;
    std::optional<qint64> m_kundeId;
    TextFeld *m_name;
    TextFeld *m_adresse;
    QComboBox *m_kunde;
    QPushButton *m_neuerKunde;
    QPlainTextEdit *m_notizen;
};
