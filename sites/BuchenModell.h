#pragma once

#include "StufenModell.h"
#include "Teil.h"

#include <utility>

// The parts offered for booking onto a site and the quantities chosen. A part is listed while at least
// one unit is in the warehouse or while it is chosen; the choice outlives every search and reload. The view
// is given the rows in steps.
class BuchenModell : public StufenModell
{
    Q_OBJECT

public:
    enum Rolle {
        TeilIdRolle = Qt::UserRole + 1,
        KuerzelRolle,
        MengeRolle,
        MaxRolle,
    };

    explicit BuchenModell(QObject *parent = nullptr);

    // A new load; says whether the rows were rebuilt (rather than only their content changed).
    bool setzeTeile(Bestandsauswahl teile);
    // A stepper's new quantity; 0 drops the part from the choice, an existing entry keeps its place.
    bool setzeMenge(qint64 teilId, int menge);

    const QList<std::pair<qint64, int>> &auswahl() const { return m_auswahl; }
    int summe() const;
    int menge(qint64 teilId) const;

    int alleZeilen() const override { return int(m_zeilen.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const TeilMitBestand &teil(int row) const { return m_teile.teil(m_zeilen[row]); }
    int zeileVon(qint64 teilId) const;

    // "12 Stk. verfügbar · 4,20 €/Stk."
    static QString untertitel(const TeilMitBestand &t);

private:
    // The rows of `neu` (nullptr: of the parts there are) that are listed.
    bool _filtere(Bestandsauswahl *neu);

    Bestandsauswahl m_teile;
    QList<int> m_zeilen;
    QList<qint64> m_ids;  // of the rows, to tell a new set of rows from new content
    QList<std::pair<qint64, int>> m_auswahl;
};
