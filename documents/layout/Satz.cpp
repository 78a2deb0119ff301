#include "Satz.h"

#include <QPaintDevice>

#include <algorithm>

Satz::Satz(QPaintDevice *geraet, QString normal, QString fett)
    : m_geraet(geraet), m_normal(std::move(normal)), m_fett(std::move(fett)),
      m_skala(geraet->logicalDpiY() / 72.0)
{
}

QFont Satz::font(const Schrift &schrift) const
{
    const Stil stil{schrift.groesse, schrift.sperrung, schrift.fett, schrift.unterstrichen};
    for (const auto &[s, f] : m_fonts)
        if (s == stil)
            return f;
    QFont f;
    const QString &familie = schrift.fett ? m_fett : m_normal;
    if (!familie.isEmpty())
        f.setFamilies({familie});
    // Sizes count on the device itself, which is what the layout measures against.
    f.setPointSizeF(schrift.groesse);
    f.setWeight(schrift.fett ? QFont::Bold : QFont::Normal);
    f.setUnderline(schrift.unterstrichen);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    // Any letter spacing keeps the shaper from joining "fi" and "fl" into ligatures, whose glyphs the
    // PDF's text then gives back as "ﬁ" and "ﬂ" to search, copy and accounting imports. The smallest
    // the font can hold, a 64th of a device pixel, moves nothing a reader could see.
    f.setLetterSpacing(QFont::AbsoluteSpacing, std::max(schrift.sperrung, 1.0 / 64));
    m_fonts.append({stil, f});
    return f;
}

void Satz::merkeBild(const QImage &bild, const QByteArray &jpeg) const
{
    // The writer keeps one object per image, by its cache key.
    if (m_gezeichnet.contains(bild.cacheKey()))
        return;
    m_gezeichnet.insert(bild.cacheKey());
    m_bilder << GezeichnetesBild{bild.size(), jpeg};
}

void Satz::vergissBilder() const
{
    m_bilder.clear();
    m_gezeichnet.clear();
}
