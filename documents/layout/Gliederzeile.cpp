/*
 * Splits the parts into lines greedily, measuring each candidate line as a text block in the given
 * font. The result for the last width asked is kept as a column of one text block per line, and
 * height, splitting and drawing all go through that column. The natural width is the width of all
 * parts joined on a single line.
 */
#include "Gliederzeile.h"

#include "Absatz.h"
#include "Spalte.h"

#include <cmath>

Gliederzeile::Gliederzeile(QStringList teile, QString trenner, Schrift schrift)
    : m_teile(std::move(teile)), m_trenner(std::move(trenner)), m_schrift(schrift)
{
}

qreal Gliederzeile::breiteVon(const Satz &satz, const QString &text) const
{
    return Absatz::text(text, m_schrift)->natuerlicheBreite(satz);
}

const BlockPtr &Gliederzeile::zeilen(const Satz &satz, qreal breite) const
{
    // Only the last width is cached. A call with another width rebuilds the lines and replaces the
    // cache, so alternating widths rebuild each time.
    if (m_zeilen && std::abs(m_breite - breite) < 0.0001)
        return m_zeilen;
    QStringList fertig;
    QString zeile;
    for (const QString &teil : m_teile) {
        const QString laenger = zeile.isEmpty() ? teil : zeile + m_trenner + teil;
        // The first part of a line is always taken, even if it is too wide, so every line holds at
        // least one part. For example, with parts "A" and "B": if "A" + separator + "B" is wider
        // than the width, "A" ends as a line and "B" starts the next.
        if (zeile.isEmpty() || breiteVon(satz, laenger) <= breite) {
            zeile = laenger;
            continue;
        }
        fertig << zeile;
        zeile = teil;
    }
    // With no parts at all, one empty line is still added, so the column is never empty.
    if (!zeile.isEmpty() || fertig.isEmpty())
        fertig << zeile;
    QList<BlockPtr> bloecke;
    for (const QString &z : std::as_const(fertig))
        bloecke << Absatz::text(z, m_schrift);
    // The cache is mutable and is filled during const calls.
    m_breite = breite;
    m_zeilen = Spalte::aus(bloecke);
    return m_zeilen;
}

qreal Gliederzeile::hoehe(const Satz &satz, qreal breite) const { return zeilen(satz, breite)->hoehe(satz, breite); }

Teilung Gliederzeile::teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const
{
    return zeilen(satz, breite)->teile(satz, breite, platz, seite);
}

void Gliederzeile::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const
{
    zeilen(satz, breite)->zeichne(satz, p, oben, breite);
}

qreal Gliederzeile::natuerlicheBreite(const Satz &satz) const { return breiteVon(satz, m_teile.join(m_trenner)); }
