#pragma once

#include <QPointF>
#include <QtGlobal>
#include <memory>

class QPainter;
class Satz;
class Block;

using BlockPtr = std::shared_ptr<const Block>;

// A block split at a page break: kopf fits into the space left (none when nothing of the block does),
// rest goes on with the next page (none when all of it fits). Both none: the block vanishes and the page
// ends there, as with a space at the bottom of a page.
struct Teilung
{
    BlockPtr kopf;
    BlockPtr rest;
};

// One piece of a document's flow. A block measures itself for a width and splits where it allows;
// all lengths are points. Blocks are immutable, so split pieces can share what they were made of.
class Block : public std::enable_shared_from_this<Block>
{
public:
    virtual ~Block() = default;

    virtual qreal hoehe(const Satz &satz, qreal breite) const = 0;

    // `platz` is the space left on the page, `seite` the height of an empty one. The default keeps
    // the block whole; one higher than a page is cut into page-high slices from the top of a page,
    // so no block makes a document impossible.
    virtual Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const;

    virtual void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const = 0;

    // The width the block takes when nothing forces it to wrap.
    virtual qreal natuerlicheBreite(const Satz &satz) const;

    // A heading stays with what follows it: it moves to the next page when that does.
    virtual bool haeltZumNaechsten() const { return false; }

    // How much of a document's layout the block is, in rows of text; what progress is counted in.
    virtual qsizetype umfang() const { return 1; }

protected:
    Teilung ganzOderNichts(const Satz &satz, qreal breite, qreal platz) const;
};

// Vertical space. Where it does not fit at the foot of a page, the page ends and the space is dropped
// (Teilung with neither part); it is not carried to the top of the next page.
class Abstand : public Block
{
public:
    explicit Abstand(qreal hoehe) : m_hoehe(hoehe) {}
    static BlockPtr von(qreal hoehe) { return std::make_shared<Abstand>(hoehe); }

    qreal hoehe(const Satz &, qreal) const override { return m_hoehe; }
    Teilung teile(const Satz &, qreal, qreal platz, qreal) const override;
    void zeichne(const Satz &, QPainter &, QPointF, qreal) const override {}

private:
    qreal m_hoehe;
};
