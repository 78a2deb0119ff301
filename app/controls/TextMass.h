#pragma once

#include <QFontMetricsF>
#include <QRawFont>
#include <QString>

// Measures texts of one font from its glyphs' own advances, without shaping: a list that lays out
// thousands of painted rows measures a text or two of each. A text with a character the font lacks is
// measured as drawn, with the fallback font.
class TextMass
{
public:
    explicit TextMass(const QFont &schrift);

    qreal breite(const QString &text) const;
    const QFont &schrift() const { return m_schrift; }

private:
    QFont m_schrift;
    QFontMetricsF m_mass;
    QRawFont m_roh;
};
