#pragma once

#include "StufenModell.h"
#include "Teil.h"

#include <optional>

// What the stock list shows after one load: the header figures (only when the list is unfiltered)
// and the parts in part order, already narrowed to the short ones when the re-order filter is on.
struct LagerDaten
{
    std::optional<Stats> stats;
    Bestandsauswahl teile;
    // Counts the loads whose search or filters differ from the one before.
    int abfrage = 0;
};

// The rows of the stock list: the figures card, the low-stock card, a header before each category
// and one tile per part. Every row's text is its display and accessible text. The view is given the rows
// in steps.
class LagerModell : public StufenModell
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

    // Small, as there is one for every part: a header names the part it stands before, whose category it
    // shows.
    struct Zeile
    {
        Art art;
        int teil = -1;  // position in daten().teile for Art::Teil and Art::Kopf
    };

    explicit LagerModell(QObject *parent = nullptr);

    // Takes a new result. With the same rows as before only their content changes and the view keeps
    // everything; otherwise the rows are rebuilt and it says so.
    bool setze(LagerDaten daten);

    int alleZeilen() const override { return int(m_zeilen.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const Zeile &zeile(int row) const { return m_zeilen[row]; }
    // The category a header row shows.
    const QString &kopfKategorie(int row) const { return m_daten.teile.teil(m_zeilen[row].teil).teil.kategorie; }
    const TeilMitBestand &teil(int row) const { return m_daten.teile.teil(m_zeilen[row].teil); }
    const LagerDaten &daten() const { return m_daten; }
    int anzahlKnapp() const { return m_knapp; }
    bool leer() const { return m_daten.teile.anzahl() == 0; }

    // A row's identity across loads, and the row of an identity (-1 when it is gone), among all rows.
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
    static QList<Zeile> _baueZeilen(const LagerDaten &daten, int knapp);
    QString _text(int row) const;

    LagerDaten m_daten;
    // The previous load, freed once the new one is painted.
    LagerDaten m_alt;
    QList<Zeile> m_zeilen;
    int m_knapp = 0;
};
