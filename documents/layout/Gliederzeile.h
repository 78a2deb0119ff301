#pragma once

#include "Block.h"
#include "Satz.h"

#include <QList>
#include <QStringList>

// Parts of text joined by a separator that wrap only between parts, so a telephone number or an
// address is never torn apart; a line holds as many whole parts as fit. Only a part wider than the
// whole width wraps inside itself.
class Gliederzeile : public Block
{
public:
    Gliederzeile(QStringList teile, QString trenner, Schrift schrift);
    static BlockPtr aus(QStringList teile, QString trenner, const Schrift &schrift)
    {
        return std::make_shared<Gliederzeile>(std::move(teile), std::move(trenner), schrift);
    }

    qreal hoehe(const Satz &satz, qreal breite) const override;
    Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const override;
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &satz) const override;

private:
    // The lines for that width, one text block each, one below the other.
    const BlockPtr &zeilen(const Satz &satz, qreal breite) const;
    qreal breiteVon(const Satz &satz, const QString &text) const;

    QStringList m_teile;
    QString m_trenner;
    Schrift m_schrift;
    mutable qreal m_breite = -1;
    mutable BlockPtr m_zeilen;
};
