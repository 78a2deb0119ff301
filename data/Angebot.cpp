/*
 * Converts offers and their items between query rows, name-keyed maps and QVariantMap. Each type's
 * spalten() fixes its column order, and the enums below name positions in that order. One template
 * builder per type reads those positions either from a map looked up by name or from a query row
 * read by place, so both sources fill the fields the same way. The info variant appends its extra
 * columns after the offer's.
 */
#include "Angebot.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Must follow the order of Angebot::spalten(); a column inserted there shifts every later index
// here as well.
enum { Id, Nummer, Datum, KundeId, BaustelleId, Bauvorhaben, Adresse, Status, Notiz };
// Indices into infoSpalten, counted from 0; when reading a query row they start after the offer's
// columns.
enum { KName, Summe };
enum { Bezeichnung, Menge, Einheit, Einzelpreis };

template <typename Q>
Angebot baue(const Q &q)
{
    Angebot a;
    a.id = q.id(Id);
    a.nummer = q.text(Nummer);
    a.datum = q.text(Datum);
    a.kunde_id = q.id(KundeId);
    a.baustelle_id = q.id(BaustelleId);
    a.bauvorhaben = q.text(Bauvorhaben);
    a.adresse = q.text(Adresse);
    // Falls back to offen, the status a new offer has.
    a.status = q.text(Status, u"offen"_s);
    a.notiz = q.text(Notiz);
    return a;
}

template <typename Q>
AngebotInfo baueInfo(Angebot a, const Q &q)
{
    return {.angebot = std::move(a), .k_name = q.optText(KName), .summe = q.zahl(Summe)};
}

template <typename Q>
AngebotPosten bauePosten(const Q &q)
{
    return {
        .bezeichnung = q.text(Bezeichnung),
        .menge = q.zahl(Menge),
        .einheit = q.text(Einheit),
        .einzelpreis = q.zahl(Einzelpreis),
    };
}

const QStringList infoSpalten = {u"k_name"_s, u"summe"_s};

} // namespace

const QStringList &Angebot::spalten()
{
    static const QStringList namen = {u"id"_s,          u"nummer"_s,      u"datum"_s,
                                      u"kunde_id"_s,    u"baustelle_id"_s, u"bauvorhaben"_s,
                                      u"adresse"_s,     u"status"_s,      u"notiz"_s};
    return namen;
}

Angebot Angebot::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Angebot Angebot::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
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

const QStringList &AngebotPosten::spalten()
{
    static const QStringList namen = {u"bezeichnung"_s, u"menge"_s, u"einheit"_s, u"einzelpreis"_s};
    return namen;
}

AngebotPosten AngebotPosten::fromMap(const Zeile &m)
{
    return bauePosten(Werte::NachName(m, spalten()));
}

AngebotPosten AngebotPosten::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return bauePosten(Sql::NachStelle(l, s));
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

const QStringList &AngebotInfo::spalten()
{
    // Built once on first call: the offer's columns, then k_name and summe, which is the layout a
    // query for the list must return.
    static const QStringList namen = Angebot::spalten() + infoSpalten;
    return namen;
}

AngebotInfo AngebotInfo::fromMap(const Zeile &m)
{
    return baueInfo(Angebot::fromMap(m), Werte::NachName(m, infoSpalten));
}

AngebotInfo AngebotInfo::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    // Passing the offer's column count as the start makes KName and Summe land on the columns
    // right after it.
    return baueInfo(Angebot::lies(l, s), Sql::NachStelle(l, s, Angebot::spalten().size()));
}
