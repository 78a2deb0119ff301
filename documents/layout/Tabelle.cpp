#include "Tabelle.h"

#include "Absatz.h"

#include <QPainter>
#include <algorithm>

// The tables of a group, each with its header and rows; every cell is measured once.
class Tabelle::Gruppe
{
public:
    QList<std::pair<QList<BlockPtr>, Zeilen>> tabellen;
    qreal rand = 0;
    QList<qreal> natuerlich;

    // Each column's natural width is the widest header or cell among all tables of the group, plus
    // the horizontal padding. The list is computed on the first call and then kept; a table
    // appended to `tabellen` later does not change it.
    const QList<qreal> &breiten(const Satz &satz)
    {
        if (natuerlich.isEmpty()) {
            for (const auto &[kopf, zeilen] : std::as_const(tabellen)) {
                // A table with more columns than seen so far grows the list, and its new columns
                // start at 0.
                if (natuerlich.size() < kopf.size())
                    natuerlich.resize(kopf.size(), 0);
                for (qsizetype i = 0; i < kopf.size(); ++i)
                    natuerlich[i] = std::max(natuerlich[i], kopf[i]->natuerlicheBreite(satz));
                for (const Zeile &z : *zeilen)
                    for (qsizetype i = 0; i < z.size(); ++i)
                        natuerlich[i] = std::max(natuerlich[i], z[i]->natuerlicheBreite(satz));
            }
            // Example: the widest content is 80 and the padding is 6 left and 6 right, so the
            // column gets 92.
            for (qreal &n : natuerlich)
                n += rand;
        }
        return natuerlich;
    }
};

std::shared_ptr<Tabelle::Gruppe> Tabelle::neueGruppe() { return std::make_shared<Gruppe>(); }

struct Tabelle::Gemeinsam
{
    Stil stil;
    QList<BlockPtr> kopf;
    QList<bool> mittig;
    // Natural widths from the whole table (and its group), so every piece keeps the same columns.
    std::shared_ptr<Gruppe> gruppe;
    // -1 marks that no width is cached, so the first call to spalten computes the columns.
    mutable qreal breite = -1;
    // Column widths for the cached `breite`, padding included.
    mutable QList<qreal> spalten;
};

Tabelle::Tabelle(const QStringList &kopf, const QList<QStringList> &zeilen,
                 const QHash<int, Qt::Alignment> &ausrichtung, const Stil &stil, std::shared_ptr<Gruppe> gruppe)
    : m_g(std::make_shared<Gemeinsam>())
{
    m_g->stil = stil;
    // Without a given group the table gets one of its own and sizes its columns alone.
    m_g->gruppe = gruppe ? std::move(gruppe) : neueGruppe();
    QList<Qt::Alignment> waagrecht;
    for (int i = 0; i < kopf.size(); ++i) {
        const auto a = ausrichtung.constFind(i);
        // Only the horizontal part of a given alignment reaches the text. Vertical centring comes
        // from `mittig` when the row is painted.
        const Qt::Alignment h = a == ausrichtung.constEnd() ? Qt::AlignLeft : (*a & Qt::AlignHorizontal_Mask);
        waagrecht << h;
        m_g->mittig << (a != ausrichtung.constEnd());
        // A header without an alignment is centred, while its column's cells stay left.
        m_g->kopf << Absatz::text(kopf[i], stil.kopf, a == ausrichtung.constEnd() ? Qt::AlignHCenter : h);
    }
    auto alle = std::make_shared<QList<Zeile>>();
    alle->reserve(zeilen.size());
    for (const QStringList &z : zeilen) {
        Zeile reihe;
        reihe.reserve(kopf.size());
        for (int i = 0; i < kopf.size(); ++i)
            reihe << Absatz::text(z.value(i), stil.zelle, waagrecht[i]);
        *alle << reihe;
    }
    m_zeilen = std::move(alle);
    m_bis = m_zeilen->size();
    Gruppe &g = *m_g->gruppe;
    // Every table of the group overwrites this with its own style, so the padding of the last
    // table constructed is used.
    g.rand = stil.innen.left() + stil.innen.right();
    // Registers this table's header and shared rows so the group's widths include them.
    g.tabellen.append({m_g->kopf, m_zeilen});
}

QList<qreal> Tabelle::verteile(const QList<qreal> &natuerlich, qreal breite)
{
    qreal summe = 0;
    for (qreal n : natuerlich)
        summe += n;
    QList<qreal> w = natuerlich;
    // If no column has any natural width, the width is split evenly. An empty list gives an empty
    // result.
    if (summe <= 0)
        return QList<qreal>(natuerlich.size(), natuerlich.isEmpty() ? 0 : breite / natuerlich.size());
    // The contents fit, so every column grows in proportion. Example: natural widths 100 and 50 in
    // a width of 300 become 200 and 100.
    if (summe <= breite) {
        for (qreal &x : w)
            x *= breite / summe;
        return w;
    }
    // The cap c with sum(min(n, c)) == breite.
    QList<qreal> sortiert = natuerlich;
    std::sort(sortiert.begin(), sortiert.end());
    qreal darunter = 0;
    // Only used if the loop never breaks.
    qreal deckel = breite / sortiert.size();
    for (int i = 0; i < sortiert.size(); ++i) {
        // c is an even share of the width left for columns i and beyond. Example: natural widths
        // 40, 100, 200 in 240. At i=0, c=80 exceeds 40, so 40 is kept. At i=1, c=(240-40)/2=100 is
        // at most 100, so the cap is 100 and the widths become 40, 100, 100.
        const qreal c = (breite - darunter) / (sortiert.size() - i);
        if (c <= sortiert[i]) {
            deckel = c;
            break;
        }
        darunter += sortiert[i];
    }
    for (qreal &x : w)
        x = std::min(x, deckel);
    return w;
}

const QList<qreal> &Tabelle::spalten(const Satz &satz, qreal breite) const
{
    Gemeinsam &g = *m_g;
    // The cache holds one width only, so alternating widths recompute each time.
    if (g.breite != breite) {
        // The group may have more columns than this table, so only the first kopf.size() widths
        // are spread.
        g.spalten = verteile(g.gruppe->breiten(satz).mid(0, g.kopf.size()), breite);
        g.breite = breite;
    }
    return g.spalten;
}

qreal Tabelle::zeilenHoehe(const Satz &satz, const Zeile &z, const QList<qreal> &w) const
{
    const QMarginsF &m = m_g->stil.innen;
    qreal h = 0;
    // Each cell is measured at its column width minus the horizontal padding. The row takes its
    // tallest cell plus the vertical padding.
    for (int i = 0; i < z.size(); ++i)
        h = std::max(h, z[i]->hoehe(satz, w[i] - m.left() - m.right()));
    return h + m.top() + m.bottom();
}

qreal Tabelle::kopfHoehe(const Satz &satz, qreal breite) const
{
    return zeilenHoehe(satz, m_g->kopf, spalten(satz, breite));
}

qreal Tabelle::hoehe(const Satz &satz, qreal breite) const
{
    const QList<qreal> &w = spalten(satz, breite);
    // Every piece counts the header, since it repeats on each page.
    qreal h = kopfHoehe(satz, breite);
    for (qsizetype i = m_von; i < m_bis; ++i)
        h += zeilenHoehe(satz, zeile(i), w);
    return h;
}

Teilung Tabelle::teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const
{
    const QList<qreal> &w = spalten(satz, breite);
    const qreal kopf = kopfHoehe(satz, breite);
    qreal y = kopf;
    qsizetype n = m_von;
    while (n < m_bis) {
        const qreal h = zeilenHoehe(satz, zeile(n), w);
        // The 0.001 tolerance keeps rounding from pushing out a row that fits exactly.
        if (y + h > platz + 0.001)
            break;
        y += h;
        ++n;
    }
    // All rows fit: the whole piece stays, with no rest.
    if (n == m_bis)
        return {shared_from_this(), nullptr};
    if (n > m_von)
        return {BlockPtr(new Tabelle(m_g, m_zeilen, m_von, n, m_erste)), BlockPtr(new Tabelle(m_g, m_zeilen, n, m_bis))};

    // Not even the first row fits. Leave it for the next page unless it would not fit there either.
    const Zeile &erste = zeile(m_von);
    // The header plus the first row fit on an empty page, so the whole piece moves there.
    if (kopf + zeilenHoehe(satz, erste, w) <= seite + 0.001)
        return {nullptr, shared_from_this()};
    const QMarginsF &m = m_g->stil.innen;
    const qreal rand = m.top() + m.bottom();
    Zeile oben, unten;
    bool etwas = false;
    for (int i = 0; i < erste.size(); ++i) {
        const qreal zw = w[i] - m.left() - m.right();
        // Each cell of the first row is split in the space left after the header and the row's
        // vertical padding.
        const Teilung t = erste[i]->teile(satz, zw, platz - kopf - rand, seite - kopf - rand);
        // A cell with nothing above or below the break gets a zero-height spacer, so both halves
        // keep every column.
        oben << (t.kopf ? t.kopf : Abstand::von(0));
        unten << (t.rest ? t.rest : Abstand::von(0));
        etwas |= bool(t.kopf);
    }
    // No cell could place anything in the space left, so the whole piece moves on.
    if (!etwas)
        return {nullptr, shared_from_this()};
    // The head is row m_von alone, made of the upper cell parts. The rest starts at the same
    // index, with the lower parts standing in for that row.
    return {BlockPtr(new Tabelle(m_g, m_zeilen, m_von, m_von + 1, oben)),
            BlockPtr(new Tabelle(m_g, m_zeilen, m_von, m_bis, unten))};
}

void Tabelle::zeichneZeile(const Satz &satz, QPainter &p, const Zeile &z, QPointF oben, const QList<qreal> &w,
                           qreal h) const
{
    const QMarginsF &m = m_g->stil.innen;
    qreal x = oben.x();
    for (int i = 0; i < z.size(); ++i) {
        const qreal zw = w[i] - m.left() - m.right();
        qreal y = oben.y() + m.top();
        // Cells in a column with an alignment are centred within the row's inner height. Other
        // cells stay at the top.
        if (m_g->mittig[i])
            y += (h - m.top() - m.bottom() - z[i]->hoehe(satz, zw)) / 2;
        z[i]->zeichne(satz, p, QPointF(x + m.left(), y), zw);
        // Each column advances by its full width, padding included.
        x += w[i];
    }
}

void Tabelle::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const
{
    const Stil &s = m_g->stil;
    const QList<qreal> &w = spalten(satz, breite);
    const qreal kh = kopfHoehe(satz, breite);
    // The save and restore keep the pen and brush of the header fill away from the cell painting.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(s.kopfFuellung);
    p.drawRoundedRect(QRectF(oben.x(), oben.y(), breite, kh), s.kopfRadius, s.kopfRadius);
    p.restore();
    zeichneZeile(satz, p, m_g->kopf, oben, w, kh);

    qreal y = oben.y() + kh;
    const QPen linie(s.linie, s.linienStaerke);
    for (qsizetype i = m_von; i < m_bis; ++i) {
        const Zeile &z = zeile(i);
        const qreal h = zeilenHoehe(satz, z, w);
        zeichneZeile(satz, p, z, QPointF(oben.x(), y), w, h);
        p.save();
        p.setPen(linie);
        // The rule is raised by half its stroke, so it is drawn inside the row's bottom edge.
        const qreal unten = y + h - s.linienStaerke / 2;
        p.drawLine(QPointF(oben.x(), unten), QPointF(oben.x() + breite, unten));
        p.restore();
        y += h;
    }
}

// The sum of the group's natural widths for this table's columns, padding included, so every table
// of a group reports its width from the same columns.
qreal Tabelle::natuerlicheBreite(const Satz &satz) const
{
    qreal n = 0;
    for (qreal x : m_g->gruppe->breiten(satz).mid(0, m_g->kopf.size()))
        n += x;
    return n;
}
