#include "AngebotSumme.h"

#include "Geld.h"

AngebotSumme AngebotSumme::von(const QList<AngebotPosten> &posten, double satz)
{
    AngebotSumme s;
    s.zeilen.reserve(posten.size());
    for (const AngebotPosten &p : posten) {
        s.zeilen << Geld::cent(p.netto());
        s.netto += s.zeilen.last();
    }
    s.ust = satz > 0 ? Geld::cent(Geld::euro(s.netto) * satz / 100) : 0;
    s.summe = s.netto + s.ust;
    return s;
}
