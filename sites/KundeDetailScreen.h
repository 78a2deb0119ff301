#pragma once

#include "Baustelle.h"
#include "Kunde.h"
#include "Seite.h"

#include <QPointer>
#include <optional>
#include <utility>

class QScrollArea;
class QToolButton;
template <typename T>
class RepoBuilder;

// What the customer's page shows: the customer (none once deleted), the customer's sites and the
// paid and open invoice amounts.
struct KundeDetailDaten
{
    std::optional<Kunde> kunde;
    QList<Baustelle> baustellen;
    std::pair<double, double> umsatz;
};

// The page of one customer: revenue, contact data as links, numbers, notes and the customer's sites.
class KundeDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit KundeDetailScreen(qint64 kundeId, QWidget *parent = nullptr);

private:
    void _zeige(const KundeDetailDaten &daten);
    QWidget *_seite(const KundeDetailDaten &daten);
    void _loeschen();

    qint64 m_kundeId;
    QToolButton *m_bearbeiten;
    QToolButton *m_loeschen;
    QScrollArea *m_flaeche;
    RepoBuilder<KundeDetailDaten> *m_daten;
};
