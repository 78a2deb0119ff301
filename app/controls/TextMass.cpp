/*
 * Sums a text's kerned glyph advances in design metrics, falling back to QFontMetricsF when the
 * raw font is invalid or lacks a glyph.
 */
#include "TextMass.h"

TextMass::TextMass(const QFont &schrift) : m_schrift(schrift), m_mass(schrift), m_roh(QRawFont::fromFont(schrift)) {}

qreal TextMass::breite(const QString &text) const
{
    if (!m_roh.isValid())
        return m_mass.horizontalAdvance(text);
    const QList<quint32> glyphen = m_roh.glyphIndexesForString(text);
    // Glyph index 0 marks a character the font lacks.
    if (glyphen.contains(0u))
        return m_mass.horizontalAdvance(text);
    qreal summe = 0;
    for (const QPointF &vor : m_roh.advancesForGlyphIndexes(glyphen, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances))
        summe += vor.x();
    return summe;
}
