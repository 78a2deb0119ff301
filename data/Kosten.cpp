/*
 * Prices a site's costs. A material line and an hours sum are each read from a query row that
 * holds their entity's columns followed by one extra column. Each line is rounded to cents through
 * Geld; BaustellenKosten adds the rounded cents and converts them to euros.
 */
#include "Kosten.h"

#include "Sql.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

const QStringList &MaterialPosten::spalten()
{
    // The extra column comes right after Teil's own, so lies reads it at that offset.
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

// The quantity goes through Dezimal::aus like the price.
qint64 MaterialPosten::cent() const { return Geld::zeile(double(m), teil.preisBaustelle()); }

// summe is in hours: 8.5833 × 600 rounds to 5150 tenths, which makes 515 minutes, held as 5150000.
Geld::Dezimal StundenSumme::minuten() const
{
    // A tenth of a minute is 1000 ten-thousandths.
    return Geld::Dezimal::roh(std::llround(summe * 600) * 1000);
}

qint64 StundenSumme::cent() const
{
    // The rate is per hour, so the base is 60 minutes: 515 minutes at 48.30 give 41458 cents.
    return Geld::zeile(minuten(), Geld::Dezimal::aus(mitarbeiter.satzBaustelle()), 60);
}

// Each line is rounded to cents first, then added; this is not Summe's single rounding.
qint64 BaustellenKosten::materialCent() const
{
    qint64 summe = 0;
    for (const MaterialPosten &p : material)
        summe += p.cent();
    return summe;
}

qint64 BaustellenKosten::stundenCent() const
{
    qint64 summe = 0;
    for (const StundenSumme &s : stunden)
        summe += s.cent();
    return summe;
}

double BaustellenKosten::materialKosten() const { return Geld::euro(materialCent()); }

double BaustellenKosten::stundenKosten() const { return Geld::euro(stundenCent()); }

// Raw hours, not rounded the way minuten() rounds them.
double BaustellenKosten::stundenGesamt() const
{
    double summe = 0;
    for (const StundenSumme &s : stunden)
        summe += s.summe;
    return summe;
}
