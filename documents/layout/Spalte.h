#pragma once

#include "Block.h"

#include <QList>

// Blocks one below the other over the full width; splits inside whichever child meets the break.
class Spalte : public Block
{
public:
    explicit Spalte(QList<BlockPtr> kinder) : m_kinder(std::move(kinder)) {}
    static BlockPtr aus(QList<BlockPtr> kinder) { return std::make_shared<Spalte>(std::move(kinder)); }

    qreal hoehe(const Satz &satz, qreal breite) const override;
    Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const override;
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &satz) const override;
    qsizetype umfang() const override;

private:
    QList<BlockPtr> m_kinder;
};
