#pragma once

#include "Block.h"

#include <QList>

// Blocks side by side. Each cell is fixed, as wide as its content, or shares what is left; the cells
// split together at a page break, each at the same height.
class Reihe : public Block
{
public:
    struct Zelle
    {
        enum class Art { Fest, Natuerlich, Rest };
        BlockPtr block;
        Art art = Art::Rest;
        qreal mass = 1; // points for Fest, share for Rest, the largest part of the width for Natuerlich
        bool mittig = false; // vertically centred instead of top-aligned
    };

    Reihe(QList<Zelle> zellen, qreal luecke = 0) : m_zellen(std::move(zellen)), m_luecke(luecke) {}
    static BlockPtr aus(QList<Zelle> zellen, qreal luecke = 0)
    {
        return std::make_shared<Reihe>(std::move(zellen), luecke);
    }
    static Zelle fest(BlockPtr b, qreal breite, bool mittig = false) { return {std::move(b), Zelle::Art::Fest, breite, mittig}; }
    static Zelle natuerlich(BlockPtr b, qreal hoechstens = 1, bool mittig = false)
    {
        return {std::move(b), Zelle::Art::Natuerlich, hoechstens, mittig};
    }
    static Zelle rest(BlockPtr b, qreal anteil = 1, bool mittig = false) { return {std::move(b), Zelle::Art::Rest, anteil, mittig}; }

    qreal hoehe(const Satz &satz, qreal breite) const override;
    Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const override;
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &satz) const override;

private:
    QList<qreal> breiten(const Satz &satz, qreal breite) const;

    QList<Zelle> m_zellen;
    qreal m_luecke;
};
