#pragma once

#include "Angebot.h"

#include <QList>

// The money of an offer as its list, its page and its document state it: each line rounded once to
// cents, the net the sum of those lines, the VAT the net times the rate rounded likewise.
struct AngebotSumme
{
    QList<qint64> zeilen;
    qint64 netto = 0;
    qint64 ust = 0;
    qint64 summe = 0;

    // satz: the VAT rate in percent; not above 0 adds none.
    static AngebotSumme von(const QList<AngebotPosten> &posten, double satz = 0);
};
