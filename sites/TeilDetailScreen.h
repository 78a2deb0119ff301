#pragma once

#include "Buchung.h"
#include "Seite.h"
#include "Teil.h"

#include <optional>

class QScrollArea;
class QToolButton;
template <typename T>
class RepoBuilder;

// What a part's page shows: the part with its stock (none once it is deleted), the sites that hold
// it and its latest bookings.
struct TeilDetailDaten
{
    std::optional<TeilMitBestand> teil;
    QList<TeilOrt> orte;
    QList<Buchung> buchungen;
};

// The page of one part: photo, code and name, category, prices, the stock card with the correction
// of the total, the sites it stands on and its history; edited and deleted from the app bar.
class TeilDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit TeilDetailScreen(qint64 teilId, QWidget *parent = nullptr);

    qint64 teilId() const { return m_teilId; }
    RepoBuilder<TeilDetailDaten> *daten() const { return m_builder; }
    QToolButton *bearbeiten() const { return m_bearbeiten; }
    QToolButton *loeschen() const { return m_loeschen; }

private:
    void _zeige(const TeilDetailDaten &daten);
    void _loeschen();

    qint64 m_teilId;
    RepoBuilder<TeilDetailDaten> *m_builder;
    QScrollArea *m_flaeche;
    QToolButton *m_bearbeiten;
    QToolButton *m_loeschen;
    std::optional<Teil> m_teil;
};
