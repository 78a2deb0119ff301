/*
 * Sums offer items: one line amount per item, their net sum, VAT on that sum and the total.
 */
#include "AngebotSumme.h"

AngebotSumme AngebotSumme::von(std::span<const AngebotPosten> posten, double satz)
{
    AngebotSumme s;
    s.zeilen.reserve(static_cast<qsizetype>(posten.size()));
    for (const AngebotPosten &p : posten) {
        s.zeilen << Geld::zeile(p.menge, p.einzelpreis);
        s.netto += s.zeilen.last();
    }
    // VAT is taken once on the net sum, not per line; a rate of 0 or less gives no VAT.
    s.ust = satz > 0 ? Geld::anteil(s.netto, Geld::Dezimal::aus(satz)) : 0;
    s.summe = s.netto + s.ust;
    return s;
}

QString AngebotSumme::menge(const AngebotPosten &p) { return Geld::mengeText(Geld::Dezimal::aus(p.menge)); }

QString AngebotSumme::preis(const AngebotPosten &p) { return Geld::preisText(Geld::Dezimal::aus(p.einzelpreis)); }
