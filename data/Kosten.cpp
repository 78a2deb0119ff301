#include "Kosten.h"

#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

const QStringList &MaterialPosten::spalten()
{
    static const QStringList namen = Teil::spalten() + QStringList{u"m"_s};
    return namen;
}

MaterialPosten MaterialPosten::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return {Teil::lies(l, s), Sql::NachStelle(l, s, Teil::spalten().size()).summe(0)};
}

const QStringList &StundenSumme::spalten()
{
    static const QStringList namen = Mitarbeiter::spalten() + QStringList{u"summe"_s};
    return namen;
}

StundenSumme StundenSumme::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return {Mitarbeiter::lies(l, s), Sql::NachStelle(l, s, Mitarbeiter::spalten().size()).zahl(0)};
}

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
