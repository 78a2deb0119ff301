#pragma once

#include "Block.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <functional>

class Satz;

// Lays a list of blocks out over pages of one size, with a footer at the bottom of every page that
// knows its page number and the page count.
class Seitenfluss
{
public:
    using Fuss = std::function<BlockPtr(int seite, int seiten)>;
    // The share of the work done, from 0 to 1; told once per page.
    using Fortschritt = std::function<void(double anteil)>;

    Seitenfluss(const Satz &satz, QSizeF seite, QMarginsF raender, Fuss fuss);

    // Paginates at once; throws Fehler when a block that cannot split is higher than a page.
    void setze(const QList<BlockPtr> &inhalt, const Fortschritt &fortschritt = {});
    int seiten() const { return int(m_seiten.size()); }

    // Draws every page; `neueSeite` is called between two pages.
    void zeichne(QPainter &p, const std::function<void()> &neueSeite, const Fortschritt &fortschritt = {}) const;

private:
    struct Platz
    {
        qreal y;
        BlockPtr block;
    };

    qreal breite() const { return m_seite.width() - m_raender.left() - m_raender.right(); }

    const Satz &m_satz;
    QSizeF m_seite;
    QMarginsF m_raender;
    Fuss m_fuss;
    qreal m_inhaltHoehe = 0;
    QList<QList<Platz>> m_seiten;
};
