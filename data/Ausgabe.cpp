/*
 * Converts expenses and trips between query rows, name-keyed maps and QVariantMap. spalten() fixes
 * the column order, the enums index it, and one template builder fills an Ausgabe from either
 * source. AusgabeInfo adds the names of the site and of the employee after the expense's columns.
 */
#include "Ausgabe.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Positions in Ausgabe::spalten(); both lists must change together.
enum { Id, Datum, Typ, Betrag, Km, Beschreibung, Kategorie, BaustelleId, BelegDatei, MitarbeiterId, Erstattet };
enum { BaName, MName };

template <typename Q>
Ausgabe baue(const Q &q)
{
    Ausgabe a;
    a.id = q.id(Id);
    a.datum = q.text(Datum);
    // Falls back to ausgabe, the type a new entry has.
    a.typ = q.text(Typ, u"ausgabe"_s);
    a.betrag = q.zahl(Betrag);
    a.km = q.zahl(Km);
    a.beschreibung = q.text(Beschreibung);
    a.kategorie = q.text(Kategorie);
    a.baustelle_id = q.id(BaustelleId);
    a.beleg_datei = q.optText(BelegDatei);
    a.mitarbeiter_id = q.id(MitarbeiterId);
    a.erstattet = q.flag(Erstattet);
    return a;
}

template <typename Q>
AusgabeInfo baueInfo(Ausgabe a, const Q &q)
{
    return {.ausgabe = std::move(a), .ba_name = q.optText(BaName), .m_name = q.optText(MName)};
}

const QStringList infoSpalten = {u"ba_name"_s, u"m_name"_s};

} // namespace

const QStringList &Ausgabe::spalten()
{
    static const QStringList namen = {u"id"_s,           u"datum"_s,        u"typ"_s,       u"betrag"_s,
                                      u"km"_s,           u"beschreibung"_s, u"kategorie"_s, u"baustelle_id"_s,
                                      u"beleg_datei"_s,  u"mitarbeiter_id"_s, u"erstattet"_s};
    return namen;
}

Ausgabe Ausgabe::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Ausgabe Ausgabe::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
}

QVariantMap Ausgabe::toMap() const
{
    // The flag erstattet is written as integer 1 or 0 rather than as a bool, while optional fields
    // pass through Werte::opt.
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

const QStringList &AusgabeInfo::spalten()
{
    static const QStringList namen = Ausgabe::spalten() + infoSpalten;
    return namen;
}

AusgabeInfo AusgabeInfo::fromMap(const Zeile &m)
{
    return baueInfo(Ausgabe::fromMap(m), Werte::NachName(m, infoSpalten));
}

AusgabeInfo AusgabeInfo::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    // Starting the info reader at the expense's column count puts BaName and MName on the two
    // columns that follow.
    return baueInfo(Ausgabe::lies(l, s), Sql::NachStelle(l, s, Ausgabe::spalten().size()));
}
