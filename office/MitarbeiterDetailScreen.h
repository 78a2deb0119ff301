#pragma once

#include "Mitarbeiter.h"
#include "Seite.h"

#include <QDate>
#include <optional>

class QScrollArea;
class QToolButton;
template <typename T>
class RepoBuilder;

// What an employee's page shows: the employee (none once deleted), the month's hours, the newest
// 40 entries and the outlays not yet refunded.
struct MitarbeiterDetailDaten
{
    std::optional<Mitarbeiter> mitarbeiter;
    double stundenMonat = 0;
    QList<StundenEintrag> stunden;
    double offeneAuslagen = 0;
};

// One employee: hours and wage of the month the page was opened in, rates, open outlays and the
// newest hours entries.
class MitarbeiterDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit MitarbeiterDetailScreen(qint64 mitarbeiterId, QWidget *parent = nullptr);

private:
    void _zeige(const MitarbeiterDetailDaten &daten);
    QWidget *_seite(const MitarbeiterDetailDaten &daten);
    void _loeschen();

    qint64 m_id;
    QDate m_monat;
    QToolButton *m_bearbeiten;
    QToolButton *m_loeschen;
    QScrollArea *m_flaeche;
    RepoBuilder<MitarbeiterDetailDaten> *m_daten;
};
