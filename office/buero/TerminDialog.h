#pragma once

#include "Baustelle.h"
#include "Termin.h"
#include "ZentrierterDialog.h"

#include <QDate>
#include <optional>

class HinweisTextFeld;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "Neuer Termin" / "Termin bearbeiten": title, day, an optional time of day, an optional active site
// and a note. Its working values live as long as it is open.
class TerminDialog : public ZentrierterDialog
{
    Q_OBJECT

public:
    TerminDialog(QWidget *kontext, std::optional<Termin> vorhanden, const QList<BaustelleInfo> &aktive);

    // The appointment as the dialog stands now.
    Termin termin() const;
    // Hour and minute of a stored time: "9" gives 09:00, "x:15" 08:15; none for "".
    static std::optional<int> minutenAus(const QString &zeit);

    HinweisTextFeld *titelFeld() const { return m_titel; }
    QComboBox *baustellen() const { return m_baustelle; }
    QPushButton *datumKnopf() const { return m_datumKnopf; }
    QPushButton *zeitKnopf() const { return m_zeitKnopf; }

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void _aktualisiere();
    void _speichern();

    std::optional<Termin> m_vorhanden;
    QDate m_datum;
    std::optional<int> m_minuten;
    std::optional<qint64> m_baustelleId;

    HinweisTextFeld *m_titel;
    QPushButton *m_datumKnopf;
    QPushButton *m_zeitKnopf;
    QComboBox *m_baustelle;
    QPlainTextEdit *m_notiz;
};

// Reads the active sites and opens the dialog over `kontext`; it stores the appointment itself.
TerminDialog *terminDialog(QWidget *kontext, std::optional<Termin> vorhanden = std::nullopt);
