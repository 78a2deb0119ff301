#include "Doku.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Abnahme Abnahme::fromMap(const Zeile &m)
{
    Abnahme a;
    a.id = Werte::id(m, u"id"_s);
    a.baustelle_id = Werte::pflichtId(m, u"baustelle_id"_s);
    a.datum = Werte::text(m, u"datum"_s);
    a.leistung = Werte::text(m, u"leistung"_s);
    a.maengel = Werte::text(m, u"maengel"_s);
    a.nachbesserung_bis = Werte::text(m, u"nachbesserung_bis"_s);
    a.unterzeichner = Werte::text(m, u"unterzeichner"_s);
    a.unterschrift_datei = Werte::text(m, u"unterschrift_datei"_s);
    a.created_at = Werte::text(m, u"created_at"_s);
    return a;
}

QVariantMap Abnahme::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"baustelle_id"_s, baustelle_id},
        {u"datum"_s, datum},
        {u"leistung"_s, leistung},
        {u"maengel"_s, maengel},
        {u"nachbesserung_bis"_s, nachbesserung_bis},
        {u"unterzeichner"_s, unterzeichner},
        {u"unterschrift_datei"_s, unterschrift_datei},
        {u"created_at"_s, created_at},
    };
}

BaustellenFoto BaustellenFoto::fromMap(const Zeile &m)
{
    BaustellenFoto f;
    f.id = Werte::id(m, u"id"_s);
    f.baustelle_id = Werte::pflichtId(m, u"baustelle_id"_s);
    f.datei = Werte::text(m, u"datei"_s);
    f.notiz = Werte::text(m, u"notiz"_s);
    f.datum = Werte::text(m, u"datum"_s);
    return f;
}

QVariantMap BaustellenFoto::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"baustelle_id"_s, baustelle_id},
        {u"datei"_s, datei},
        {u"notiz"_s, notiz},
        {u"datum"_s, datum},
    };
}

Skizze Skizze::fromMap(const Zeile &m)
{
    Skizze s;
    s.id = Werte::id(m, u"id"_s);
    s.baustelle_id = Werte::pflichtId(m, u"baustelle_id"_s);
    s.name = Werte::text(m, u"name"_s);
    s.daten = Werte::text(m, u"daten"_s);
    s.created_at = Werte::text(m, u"created_at"_s);
    s.updated_at = Werte::text(m, u"updated_at"_s);
    return s;
}

QVariantMap Skizze::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"baustelle_id"_s, baustelle_id},
        {u"name"_s, name},
        {u"daten"_s, daten},
        {u"created_at"_s, created_at},
        {u"updated_at"_s, updated_at},
    };
}
