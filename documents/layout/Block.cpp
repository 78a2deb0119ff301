#include "Block.h"

#include <QPainter>

namespace {

// The part of a block from `von` down, `hoehe` high: a slice of a block higher than a page.
class Ausschnitt : public Block
{
public:
    Ausschnitt(BlockPtr ganz, qreal von, qreal hoehe) : m_ganz(std::move(ganz)), m_von(von), m_hoehe(hoehe) {}

    qreal hoehe(const Satz &, qreal) const override { return m_hoehe; }
    Teilung teile(const Satz &, qreal, qreal platz, qreal seite) const override
    {
        return schneide(m_ganz, m_von, m_hoehe, platz, seite);
    }
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override
    {
        p.save();
        p.setClipRect(QRectF(oben.x(), oben.y(), breite, m_hoehe), Qt::IntersectClip);
        m_ganz->zeichne(satz, p, QPointF(oben.x(), oben.y() - m_von), breite);
        p.restore();
    }
    qreal natuerlicheBreite(const Satz &satz) const override { return m_ganz->natuerlicheBreite(satz); }

    // The piece of `ganz` from `von`, `hoehe` high, split for the space left on the page.
    static Teilung schneide(const BlockPtr &ganz, qreal von, qreal hoehe, qreal platz, qreal seite)
    {
        if (hoehe <= platz + 0.001)
            return {std::make_shared<Ausschnitt>(ganz, von, hoehe), nullptr};
        // A slice begins at the top of a page; on a page begun, the whole goes over first.
        if (platz < seite - 0.001)
            return {nullptr, std::make_shared<Ausschnitt>(ganz, von, hoehe)};
        return {std::make_shared<Ausschnitt>(ganz, von, platz),
                std::make_shared<Ausschnitt>(ganz, von + platz, hoehe - platz)};
    }

private:
    BlockPtr m_ganz;
    qreal m_von;
    qreal m_hoehe;
};

} // namespace

Teilung Block::teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const
{
    const qreal h = hoehe(satz, breite);
    if (h <= seite + 0.001)
        return ganzOderNichts(satz, breite, platz);
    return Ausschnitt::schneide(shared_from_this(), 0, h, platz, seite);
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
