#pragma once

#include "Teil.h"

#include <QAbstractListModel>
#include <optional>

// What the stock list shows after one load: the header figures (only when the list is unfiltered)
// and the parts in part order, already narrowed to the short ones when the re-order filter is on.
struct LagerDaten
{
    std::optional<Stats> stats;
    QList<TeilMitBestand> teile;
    // Counts the loads whose search or filters differ from the one before.
    int abfrage = 0;
};

// The rows of the stock list: the figures card, the low-stock card, a header before each category
// and one tile per part. Every row's text is its display and accessible text.
class LagerModell : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class Art { Statistik, Knapp, Kopf, Teil };
    enum Rolle {
        ArtRolle = Qt::UserRole + 1,
        TeilIdRolle,
        KuerzelRolle,
        ImLagerRolle,
        KategorieRolle,
    };

    struct Zeile
    {
        Art art;
        int teil = -1;  // index into teile() for Art::Teil
        QString kategorie;  // Art::Kopf
    };

    explicit LagerModell(QObject *parent = nullptr);

    // Takes a new result. With the same rows as before only their content changes and the view keeps
    // everything; otherwise the rows are rebuilt and it says so.
    bool setze(LagerDaten daten);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const Zeile &zeile(int row) const { return m_zeilen[row]; }
    const TeilMitBestand &teil(int row) const { return m_daten.teile[m_zeilen[row].teil]; }
    const LagerDaten &daten() const { return m_daten; }
    int anzahlKnapp() const { return m_knapp; }
    bool leer() const { return m_daten.teile.isEmpty(); }

    // A row's identity across loads, and the row of an identity (-1 when it is gone).
    QVariant schluessel(int row) const;
    int zeileVon(const QVariant &schluessel) const;

    static QString kopfText(const QString &kategorie);
    static QString statistikText(const Stats &s);
    static QString knappTitel(int anzahl);
    // "Gesamt 12 · Baustellen 3 · 4,20 €/Sack"
    static QString zahlenText(const TeilMitBestand &t);

protected:
    bool event(QEvent *ereignis) override;

private:
    QList<Zeile> _baueZeilen() const;
    QString _text(int row) const;

    LagerDaten m_daten;
    // The previous load, freed once the new one is painted.
    LagerDaten m_alt;
    QList<Zeile> m_zeilen;
    int m_knapp = 0;
};
