#pragma once

#include "Block.h"

#include <QColor>
#include <QMarginsF>
#include <optional>

struct KastenStil
{
    QMarginsF innen;
    QColor fuellung; // invalid: no fill
    QColor rand;     // invalid: no border
    qreal randBreite = 0;
    qreal radius = 0;
};

// A box around one block: inner margins, fill, border and rounded corners, optionally of a fixed width
// at the right edge. Its content splits across pages, each piece drawn as a box of its own; a box
// marked `zusammen` moves whole to the next page when it fits there.
class Kasten : public Block
{
public:
    Kasten(BlockPtr inhalt, KastenStil stil, std::optional<qreal> breite = std::nullopt, bool rechts = false,
           bool zusammen = false)
        : m_inhalt(std::move(inhalt)), m_stil(stil), m_breite(breite), m_rechts(rechts), m_zusammen(zusammen)
    {
    }
    static BlockPtr aus(BlockPtr inhalt, KastenStil stil, std::optional<qreal> breite = std::nullopt,
                        bool rechts = false, bool zusammen = false)
    {
        return std::make_shared<Kasten>(std::move(inhalt), stil, breite, rechts, zusammen);
    }

    qreal hoehe(const Satz &satz, qreal breite) const override;
    Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const override;
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &satz) const override;
    qsizetype umfang() const override { return m_inhalt->umfang(); }

private:
    qreal aussen(qreal breite) const { return m_breite ? std::min(*m_breite, breite) : breite; }
    qreal innen(qreal breite) const { return aussen(breite) - m_stil.innen.left() - m_stil.innen.right(); }
    BlockPtr mitInhalt(BlockPtr inhalt) const;

    BlockPtr m_inhalt;
    KastenStil m_stil;
    std::optional<qreal> m_breite;
    bool m_rechts;
    bool m_zusammen;
};

// A filled bar with rounded corners, as wide as the text.
BlockPtr balken(qreal hoehe, QColor farbe, qreal radius);

// A horizontal rule centred in a band of the given height.
class Linie : public Block
{
public:
    Linie(qreal band, qreal staerke, QColor farbe) : m_band(band), m_staerke(staerke), m_farbe(farbe) {}
    qreal hoehe(const Satz &, qreal) const override { return m_band; }
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;

private:
    qreal m_band;
    qreal m_staerke;
    QColor m_farbe;
};
