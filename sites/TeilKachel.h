#pragma once

#include "Teil.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRect>
#include <array>

class QPainter;

// The tile of one part in the stock list, painted: picture, name on up to two lines, code chip and
// description, the figures line with the re-order pill, the stock bar and the badge of units in store.
class TeilKachel
{
public:
    TeilKachel();

    // Whether the name needs a second line in a card of that width; the names' widths are kept.
    bool zweiZeilen(const TeilMitBestand &t, int kartenBreite) const;
    int hoehe(bool zweiZeilen) const;
    void male(QPainter &p, const QRect &karte, const TeilMitBestand &t, bool hervor, bool fokus) const;

    static constexpr int bildSeite = 68;
    static constexpr int innen = 12;

private:
    // The width left for the texts between picture and badge. Asked for every row at every layout, so
    // everything it measures is measured once.
    int _textBreite(int kartenBreite, qint64 imLager) const;
    // A name's width as the sum of its characters' advances: shaping twenty thousand names at the
    // first layout would cost more than loading them.
    qreal _namenBreite(const QString &name) const;

    QFontMetricsF m_namen;
    QFontMetricsF m_badgeZahl;
    int m_badgeLabel;
    int m_hoehe[2];
    // Latin letters by their code, the rest by hash: a hash lookup per letter of every name was most of the
    // first layout's time.
    mutable std::array<qreal, 0x180> m_lateinBreite;
    mutable QHash<char16_t, qreal> m_zeichenBreite;
    mutable QHash<int, int> m_badgeBreite;
};
