/*
 * Converts the three records that document a site (acceptances, photos and sketches) between their
 * structs, rows keyed by column name, and the current row of a query. Each type has one template
 * builder that fills the struct by column position. fromMap and lies share that builder and differ
 * only in the reader they pass: Werte::NachName over the map with the type's spalten(), or
 * Sql::NachStelle over the query. toMap writes the same columns back under their names.
 */
#include "Doku.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Positions in Abnahme::spalten(). The builder reads each field by its position, so the order here
// must match that list's order.
enum { AId, ABaustelleId, ADatum, ALeistung, AMaengel, ANachbesserungBis, AUnterzeichner, AUnterschriftDatei,
       ACreatedAt };

// Q is either reader. baustelle_id goes through pflichtId because a record without its site is
// refused, while id may stay unset.
template <typename Q>
Abnahme baueAbnahme(const Q &q)
{
    Abnahme a;
    a.id = q.id(AId);
    a.baustelle_id = q.pflichtId(ABaustelleId);
    a.datum = q.text(ADatum);
    a.leistung = q.text(ALeistung);
    a.maengel = q.text(AMaengel);
    a.nachbesserung_bis = q.text(ANachbesserungBis);
    a.unterzeichner = q.text(AUnterzeichner);
    a.unterschrift_datei = q.text(AUnterschriftDatei);
    a.created_at = q.text(ACreatedAt);
    return a;
}

// Positions in BaustellenFoto::spalten(), in the same order as that list.
enum { FId, FBaustelleId, FDatei, FNotiz, FDatum };

template <typename Q>
BaustellenFoto baueFoto(const Q &q)
{
    BaustellenFoto f;
    f.id = q.id(FId);
    f.baustelle_id = q.pflichtId(FBaustelleId);
    f.datei = q.text(FDatei);
    f.notiz = q.text(FNotiz);
    f.datum = q.text(FDatum);
    return f;
}

// Positions in Skizze::spalten(), in the same order as that list.
enum { SId, SBaustelleId, SName, SDaten, SCreatedAt, SUpdatedAt };

template <typename Q>
Skizze baueSkizze(const Q &q)
{
    Skizze s;
    s.id = q.id(SId);
    s.baustelle_id = q.pflichtId(SBaustelleId);
    s.name = q.text(SName);
    s.daten = q.text(SDaten);
    s.created_at = q.text(SCreatedAt);
    s.updated_at = q.text(SUpdatedAt);
    return s;
}

} // namespace

const QStringList &Abnahme::spalten()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const QStringList namen = {u"id"_s,       u"baustelle_id"_s,      u"datum"_s,
                                      u"leistung"_s, u"maengel"_s,           u"nachbesserung_bis"_s,
                                      u"unterzeichner"_s, u"unterschrift_datei"_s, u"created_at"_s};
    return namen;
}

Abnahme Abnahme::fromMap(const Zeile &m)
{
    return baueAbnahme(Werte::NachName(m, spalten()));
}

Abnahme Abnahme::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baueAbnahme(Sql::NachStelle(l, s));
}

QVariantMap Abnahme::toMap() const
{
    // id goes through Werte::opt because it is optional; every other field is written as it
    // stands, under the same names as spalten().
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

const QStringList &BaustellenFoto::spalten()
{
    static const QStringList namen = {u"id"_s, u"baustelle_id"_s, u"datei"_s, u"notiz"_s, u"datum"_s};
    return namen;
}

BaustellenFoto BaustellenFoto::fromMap(const Zeile &m)
{
    return baueFoto(Werte::NachName(m, spalten()));
}

BaustellenFoto BaustellenFoto::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baueFoto(Sql::NachStelle(l, s));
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

const QStringList &Skizze::spalten()
{
    static const QStringList namen = {u"id"_s,   u"baustelle_id"_s, u"name"_s,
                                      u"daten"_s, u"created_at"_s,  u"updated_at"_s};
    return namen;
}

Skizze Skizze::fromMap(const Zeile &m)
{
    return baueSkizze(Werte::NachName(m, spalten()));
}

Skizze Skizze::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baueSkizze(Sql::NachStelle(l, s));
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
