#include "Block.h"

Teilung Block::teile(const Satz &satz, qreal breite, qreal platz, qreal) const
{
    return ganzOderNichts(satz, breite, platz);
}

qreal Block::natuerlicheBreite(const Satz &) const { return 0; }

Teilung Block::ganzOderNichts(const Satz &satz, qreal breite, qreal platz) const
{
    if (hoehe(satz, breite) <= platz + 0.001)
        return {shared_from_this(), nullptr};
    return {nullptr, shared_from_this()};
}

Teilung Abstand::teile(const Satz &, qreal, qreal platz, qreal) const
{
    if (m_hoehe <= platz + 0.001)
        return {shared_from_this(), nullptr};
    return {};
}
