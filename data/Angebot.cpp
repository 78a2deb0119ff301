#include "Angebot.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Angebot Angebot::fromMap(const Zeile &m)
{
    Angebot a;
    a.id = Werte::id(m, u"id"_s);
    a.nummer = Werte::text(m, u"nummer"_s);
    a.datum = Werte::text(m, u"datum"_s);
    a.kunde_id = Werte::id(m, u"kunde_id"_s);
    a.baustelle_id = Werte::id(m, u"baustelle_id"_s);
    a.bauvorhaben = Werte::text(m, u"bauvorhaben"_s);
    a.adresse = Werte::text(m, u"adresse"_s);
    a.status = Werte::text(m, u"status"_s, u"offen"_s);
    a.notiz = Werte::text(m, u"notiz"_s);
    return a;
}

QVariantMap Angebot::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"nummer"_s, nummer},
        {u"datum"_s, datum},
        {u"kunde_id"_s, Werte::opt(kunde_id)},
        {u"baustelle_id"_s, Werte::opt(baustelle_id)},
        {u"bauvorhaben"_s, bauvorhaben},
        {u"adresse"_s, adresse},
        {u"status"_s, status},
        {u"notiz"_s, notiz},
    };
}

AngebotPosten AngebotPosten::fromMap(const Zeile &m)
{
    return {
        .bezeichnung = Werte::text(m, u"bezeichnung"_s),
        .menge = Werte::zahl(m, u"menge"_s),
        .einheit = Werte::text(m, u"einheit"_s),
        .einzelpreis = Werte::zahl(m, u"einzelpreis"_s),
    };
}

QVariantMap AngebotPosten::toMap() const
{
    return {
        {u"bezeichnung"_s, bezeichnung},
        {u"menge"_s, menge},
        {u"einheit"_s, einheit},
        {u"einzelpreis"_s, einzelpreis},
    };
}

AngebotInfo AngebotInfo::fromMap(const Zeile &m)
{
    return {
        .angebot = Angebot::fromMap(m),
        .k_name = Werte::optText(m, u"k_name"_s),
        .summe = Werte::zahl(m, u"summe"_s),
    };
}
