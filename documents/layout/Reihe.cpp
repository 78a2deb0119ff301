/*
 * Gives each cell a width from its kind. Fixed cells take `mass`. Natural cells take their
 * content's width, capped at `mass` times the whole width. Rest cells share what remains in
 * proportion to `mass`. The row is as high as its tallest cell. On a page break every cell is
 * split at the same space left, and the halves become two new rows with the same gap.
 */
#include "Reihe.h"

QList<qreal> Reihe::breiten(const Satz &satz, qreal breite) const
{
    QList<qreal> w(m_zellen.size(), 0);
    // Gaps lie only between cells: n cells have n-1 gaps, and no cells have none. For example, a
    // width of 500, a gap of 10 and cells Fest 100, Rest 1, Rest 3 leave 380, shared as 95 and
    // 285.
    qreal frei = breite - m_luecke * std::max<qsizetype>(0, m_zellen.size() - 1);
    qreal anteile = 0;
    for (int i = 0; i < m_zellen.size(); ++i) {
        const Zelle &z = m_zellen[i];
        if (z.art == Zelle::Art::Fest)
            w[i] = z.mass;
        else if (z.art == Zelle::Art::Natuerlich)
            w[i] = std::min(z.block->natuerlicheBreite(satz), breite * z.mass);
        else
            anteile += z.mass;
        frei -= w[i];
    }
    for (int i = 0; i < m_zellen.size(); ++i)
        if (m_zellen[i].art == Zelle::Art::Rest)
            w[i] = anteile > 0 ? std::max<qreal>(0, frei) * m_zellen[i].mass / anteile : 0;
    return w;
}

qreal Reihe::hoehe(const Satz &satz, qreal breite) const
{
    const QList<qreal> w = breiten(satz, breite);
    qreal h = 0;
    for (int i = 0; i < m_zellen.size(); ++i)
        h = std::max(h, m_zellen[i].block->hoehe(satz, w[i]));
    return h;
}

Teilung Reihe::teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const
{
    if (hoehe(satz, breite) <= platz + 0.001)
        return {shared_from_this(), nullptr};
    const QList<qreal> w = breiten(satz, breite);
    QList<Zelle> kopf = m_zellen;
    QList<Zelle> rest = m_zellen;
    bool etwasOben = false;
    bool etwasUnten = false;
    for (int i = 0; i < m_zellen.size(); ++i) {
        // Each cell is split against the same space, so every head ends on this page.
        const Teilung t = m_zellen[i].block->teile(satz, w[i], platz, seite);
        // Empty cells keep their width, so the columns stay where they were.
        kopf[i].block = t.kopf ? t.kopf : Abstand::von(0);
        rest[i].block = t.rest ? t.rest : Abstand::von(0);
        etwasOben |= bool(t.kopf);
        etwasUnten |= bool(t.rest);
        // A column of natural width must not change width on the next page.
        if (kopf[i].art == Zelle::Art::Natuerlich) {
            kopf[i].art = rest[i].art = Zelle::Art::Fest;
            kopf[i].mass = rest[i].mass = w[i];
        }
    }
    // No cell has anything that fits, so the whole row moves to the next page.
    if (!etwasOben)
        return {nullptr, shared_from_this()};
    // No cell leaves anything over, so the original row stays whole.
    if (!etwasUnten)
        return {shared_from_this(), nullptr};
    return {Reihe::aus(kopf, m_luecke), Reihe::aus(rest, m_luecke)};
}

void Reihe::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const
{
    const QList<qreal> w = breiten(satz, breite);
    const qreal h = hoehe(satz, breite);
    qreal x = oben.x();
    for (int i = 0; i < m_zellen.size(); ++i) {
        const Zelle &z = m_zellen[i];
        qreal y = oben.y();
        if (z.mittig)
            y += (h - z.block->hoehe(satz, w[i])) / 2;
        z.block->zeichne(satz, p, QPointF(x, y), w[i]);
        x += w[i] + m_luecke;
    }
}

qreal Reihe::natuerlicheBreite(const Satz &satz) const
{
    qreal w = m_luecke * std::max<qsizetype>(0, m_zellen.size() - 1);
    for (const Zelle &z : m_zellen)
        w += z.art == Zelle::Art::Fest ? z.mass : z.block->natuerlicheBreite(satz);
    return w;
}
