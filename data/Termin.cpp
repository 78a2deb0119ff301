#include "Termin.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Termin Termin::fromMap(const Zeile &m)
{
    Termin t;
    t.id = Werte::id(m, u"id"_s);
    t.titel = Werte::text(m, u"titel"_s);
    t.datum = Werte::text(m, u"datum"_s);
    t.zeit = Werte::text(m, u"zeit"_s);
    t.baustelle_id = Werte::id(m, u"baustelle_id"_s);
    t.notiz = Werte::text(m, u"notiz"_s);
    // Done only when the column holds exactly 1.
    t.erledigt = Werte::zahl(m, u"erledigt"_s) == 1.0;
    return t;
}

QVariantMap Termin::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"titel"_s, titel},
        {u"datum"_s, datum},
        {u"zeit"_s, zeit},
        {u"baustelle_id"_s, Werte::opt(baustelle_id)},
        {u"notiz"_s, notiz},
        {u"erledigt"_s, erledigt ? 1 : 0},
    };
}

TerminInfo TerminInfo::fromMap(const Zeile &m)
{
    return {.termin = Termin::fromMap(m), .ba_name = Werte::optText(m, u"ba_name"_s)};
}
