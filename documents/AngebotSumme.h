#pragma once

#include "Angebot.h"
#include "Geld.h"

#include <QList>

// The money of an offer as its list, its page and its document state it, computed as the invoices do:
// each line is the quantity × the unit price exact in decimal, rounded half away from zero to cents;
// the net is the sum of those lines and the VAT the net × the rate, rounded likewise. So the printed
// lines add up to the printed net.
struct AngebotSumme
{
    QList<qint64> zeilen;
    qint64 netto = 0;
    qint64 ust = 0;
    qint64 summe = 0;

    // satz: the VAT rate in percent; not above 0 adds none. Throws Fehler for an amount the money
    // module cannot take.
    static AngebotSumme von(std::span<const AngebotPosten> posten, double satz = 0);
    static AngebotSumme von(const QList<AngebotPosten> &posten, double satz = 0)
    {
        return von({posten.constData(), static_cast<size_t>(posten.size())}, satz);
    }

    // Quantity and unit price as the lines print them, with the decimals they carry.
    static QString menge(const AngebotPosten &p);
    static QString preis(const AngebotPosten &p);
};
