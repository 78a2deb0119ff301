#pragma once

#include "Block.h"
#include "Satz.h"

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QStringList>
#include <optional>

// A table over the full width whose header row repeats on every page it continues on. It breaks
// between rows; a single row higher than a page breaks between the lines of its cells.
class Tabelle : public Block
{
public:
    struct Stil
    {
        Schrift kopf;
        Schrift zelle;
        QColor kopfFuellung;
        qreal kopfRadius = 0;
        QColor linie;
        qreal linienStaerke = 0;
        QMarginsF innen;
    };

    // Tables of one group size their columns together, so their columns line up.
    class Gruppe;
    static std::shared_ptr<Gruppe> neueGruppe();

    // A column with an alignment has its header and cells aligned so and vertically centred; a column
    // without one has its header centred and its cells at the top left.
    Tabelle(const QStringList &kopf, const QList<QStringList> &zeilen, const QHash<int, Qt::Alignment> &ausrichtung,
            const Stil &stil, std::shared_ptr<Gruppe> gruppe = nullptr);

    qreal hoehe(const Satz &satz, qreal breite) const override;
    Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const override;
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &satz) const override;

    // Column widths: each column's widest content in proportion, spread over the width. When the
    // contents are wider than that, only the widest columns give way, so amounts do not wrap.
    static QList<qreal> verteile(const QList<qreal> &natuerlich, qreal breite);

    struct Gemeinsam;

    qsizetype umfang() const override { return m_bis - m_von; }

private:
    using Zeile = QList<BlockPtr>;
    using Zeilen = std::shared_ptr<const QList<Zeile>>;
    // Rows [von, bis) of the whole table's rows; `erste`, when set, stands for row von (the rest of a row
    // split between its lines).
    Tabelle(std::shared_ptr<Gemeinsam> g, Zeilen zeilen, qsizetype von, qsizetype bis, std::optional<Zeile> erste = {})
        : m_g(std::move(g)), m_zeilen(std::move(zeilen)), m_von(von), m_bis(bis), m_erste(std::move(erste))
    {
    }

    const Zeile &zeile(qsizetype i) const { return i == m_von && m_erste ? *m_erste : (*m_zeilen)[i]; }
    const QList<qreal> &spalten(const Satz &satz, qreal breite) const;
    qreal zeilenHoehe(const Satz &satz, const Zeile &z, const QList<qreal> &w) const;
    qreal kopfHoehe(const Satz &satz, qreal breite) const;
    void zeichneZeile(const Satz &satz, QPainter &p, const Zeile &z, QPointF oben, const QList<qreal> &w,
                      qreal h) const;

    std::shared_ptr<Gemeinsam> m_g;
    // Shared by every piece the table is split into, so a split costs nothing per row.
    Zeilen m_zeilen;
    qsizetype m_von = 0;
    qsizetype m_bis = 0;
    std::optional<Zeile> m_erste;
};
