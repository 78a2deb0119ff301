#include "Kosten.h"

double BaustellenKosten::materialKosten() const
{
    double summe = 0;
    for (const MaterialPosten &p : material)
        summe += p.m * p.teil.preisBaustelle();
    return summe;
}

double BaustellenKosten::stundenKosten() const
{
    double summe = 0;
    for (const StundenSumme &s : stunden)
        summe += s.summe * s.mitarbeiter.satzBaustelle();
    return summe;
}

double BaustellenKosten::stundenGesamt() const
{
    double summe = 0;
    for (const StundenSumme &s : stunden)
        summe += s.summe;
    return summe;
}
