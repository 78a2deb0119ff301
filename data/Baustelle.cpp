#include "Baustelle.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Baustelle Baustelle::fromMap(const Zeile &m)
{
    Baustelle b;
    b.id = Werte::id(m, u"id"_s);
    b.name = Werte::pflichtText(m, u"name"_s);
    b.adresse = Werte::text(m, u"adresse"_s);
    b.kunde_id = Werte::id(m, u"kunde_id"_s);
    b.status = Werte::text(m, u"status"_s, u"aktiv"_s);
    b.notizen = Werte::text(m, u"notizen"_s);
    b.created_at = Werte::text(m, u"created_at"_s);
    return b;
}

QVariantMap Baustelle::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"name"_s, name},
        {u"adresse"_s, adresse},
        {u"kunde_id"_s, Werte::opt(kunde_id)},
        {u"status"_s, status},
        {u"notizen"_s, notizen},
        {u"created_at"_s, created_at},
    };
}

BaustelleInfo BaustelleInfo::fromMap(const Zeile &m)
{
    return {
        .baustelle = Baustelle::fromMap(m),
        .kunde_name = Werte::optText(m, u"kunde_name"_s),
        .teile = Werte::ganz(m, u"teile"_s),
        .std = Werte::zahl(m, u"std"_s),
        .offen = Werte::zahl(m, u"offen"_s),
    };
}
