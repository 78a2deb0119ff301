#pragma once

#include "Teil.h"

#include <QHash>
#include <QRect>

class QPainter;

// The tile of one part in the stock list, painted: picture, name on up to two lines, code chip and
// description, the figures line with the re-order pill, the stock bar and the badge of units in store.
class TeilKachel
{
public:
    // Whether the name needs a second line in a card of that width; the names' widths are kept.
    bool zweiZeilen(const TeilMitBestand &t, int kartenBreite) const;
    int hoehe(bool zweiZeilen) const;
    void male(QPainter &p, const QRect &karte, const TeilMitBestand &t, bool hervor, bool fokus) const;

    static constexpr int bildSeite = 68;
    static constexpr int innen = 12;

private:
    static int _textBreite(int kartenBreite, int imLager);

    mutable QHash<QString, int> m_namenBreite;
};
