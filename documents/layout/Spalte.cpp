#include "Spalte.h"

qreal Spalte::hoehe(const Satz &satz, qreal breite) const
{
    qreal h = 0;
    for (const BlockPtr &k : m_kinder)
        h += k->hoehe(satz, breite);
    return h;
}

Teilung Spalte::teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const
{
    // A heading split from its own space below would stand at the foot of the page without its table:
    // it goes whole.
    if (haeltZumNaechsten())
        return Block::teile(satz, breite, platz, seite);
    qreal y = 0;
    for (int i = 0; i < m_kinder.size(); ++i) {
        const qreal h = m_kinder[i]->hoehe(satz, breite);
        if (y + h <= platz + 0.001) {
            y += h;
            continue;
        }
        const Teilung t = m_kinder[i]->teile(satz, breite, platz - y, seite);
        QList<BlockPtr> kopf = m_kinder.mid(0, i);
        QList<BlockPtr> rest;
        if (t.kopf)
            kopf << t.kopf;
        if (t.rest)
            rest << t.rest;
        // A heading left last on the page goes over with what it heads.
        while (!t.kopf && !kopf.isEmpty() && kopf.last()->haeltZumNaechsten()) {
            rest.prepend(kopf.takeLast());
        }
        rest << m_kinder.mid(i + 1);
        if (kopf.isEmpty())
            return {nullptr, rest.isEmpty() ? nullptr : Spalte::aus(rest)};
        return {Spalte::aus(kopf), rest.isEmpty() ? nullptr : Spalte::aus(rest)};
    }
    return {shared_from_this(), nullptr};
}

void Spalte::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const
{
    for (const BlockPtr &k : m_kinder) {
        k->zeichne(satz, p, oben, breite);
        oben.ry() += k->hoehe(satz, breite);
    }
}

qreal Spalte::natuerlicheBreite(const Satz &satz) const
{
    qreal w = 0;
    for (const BlockPtr &k : m_kinder)
        w = std::max(w, k->natuerlicheBreite(satz));
    return w;
}

qsizetype Spalte::umfang() const
{
    qsizetype n = 0;
    for (const BlockPtr &k : m_kinder)
        n += k->umfang();
    return n;
}
