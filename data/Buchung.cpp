#include "Buchung.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Buchung Buchung::fromMap(const Zeile &m)
{
    Werte::pflichtId(m, u"id"_s);
    Werte::pflichtId(m, u"teil_id"_s);
    Werte::pflichtId(m, u"baustelle_id"_s);
    Buchung b;
    b.menge = Werte::pflichtGanz(m, u"menge"_s);
    b.notiz = Werte::text(m, u"notiz"_s);
    b.datum = Werte::text(m, u"datum"_s);
    b.verbrauch = Werte::flag(m, u"verbrauch"_s);
    b.t_kuerzel = Werte::text(m, u"t_kuerzel"_s, u"?"_s);
    b.t_name = Werte::text(m, u"t_name"_s);
    b.ba_name = Werte::text(m, u"ba_name"_s, u"?"_s);
    return b;
}

QVariantMap Buchung::toMap() const
{
    return {
        {u"menge"_s, menge},
        {u"notiz"_s, notiz},
        {u"datum"_s, datum},
        {u"verbrauch"_s, verbrauch ? 1 : 0},
        {u"t_kuerzel"_s, t_kuerzel},
        {u"t_name"_s, t_name},
        {u"ba_name"_s, ba_name},
    };
}

TeilOrt TeilOrt::fromMap(const Zeile &m)
{
    return {
        .id = Werte::pflichtId(m, u"id"_s),
        .name = Werte::text(m, u"name"_s),
        .status = Werte::text(m, u"status"_s, u"aktiv"_s),
        .menge = Werte::ganz(m, u"menge"_s),
    };
}
