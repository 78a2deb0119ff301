#include "Ausgabe.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Ausgabe Ausgabe::fromMap(const Zeile &m)
{
    Ausgabe a;
    a.id = Werte::id(m, u"id"_s);
    a.datum = Werte::text(m, u"datum"_s);
    a.typ = Werte::text(m, u"typ"_s, u"ausgabe"_s);
    a.betrag = Werte::zahl(m, u"betrag"_s);
    a.km = Werte::zahl(m, u"km"_s);
    a.beschreibung = Werte::text(m, u"beschreibung"_s);
    a.kategorie = Werte::text(m, u"kategorie"_s);
    a.baustelle_id = Werte::id(m, u"baustelle_id"_s);
    a.beleg_datei = Werte::optText(m, u"beleg_datei"_s);
    a.mitarbeiter_id = Werte::id(m, u"mitarbeiter_id"_s);
    a.erstattet = Werte::flag(m, u"erstattet"_s);
    return a;
}

QVariantMap Ausgabe::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"datum"_s, datum},
        {u"typ"_s, typ},
        {u"betrag"_s, betrag},
        {u"km"_s, km},
        {u"beschreibung"_s, beschreibung},
        {u"kategorie"_s, kategorie},
        {u"baustelle_id"_s, Werte::opt(baustelle_id)},
        {u"beleg_datei"_s, Werte::opt(beleg_datei)},
        {u"mitarbeiter_id"_s, Werte::opt(mitarbeiter_id)},
        {u"erstattet"_s, erstattet ? 1 : 0},
    };
}

AusgabeInfo AusgabeInfo::fromMap(const Zeile &m)
{
    return {
        .ausgabe = Ausgabe::fromMap(m),
        .ba_name = Werte::optText(m, u"ba_name"_s),
        .m_name = Werte::optText(m, u"m_name"_s),
    };
}
