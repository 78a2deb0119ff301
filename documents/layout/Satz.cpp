#include "Satz.h"

#include <QPaintDevice>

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
    if (schrift.sperrung > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, schrift.sperrung);
    m_fonts.append({stil, f});
    return f;
}
