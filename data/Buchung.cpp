/*
 * Turns a booking row, a part-on-site row or a part's site row into its struct, from either a map
 * of names or the current query row. Each kind has one builder template used by both sources, so
 * both apply the same required fields and defaults. The enums count columns in the order of the
 * matching spalten() list, so a column added to one must be added to the other at the same place.
 */
#include "Buchung.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum { Id, TeilId, BaustelleId, Menge, Notiz, Datum, Verbrauch, TKuerzel, TName, BaName };

template <typename Q>
Buchung baue(const Q &q)
{
    // The three ids are only checked, not kept: a row missing any of them throws instead of
    // yielding a booking.
    q.pflichtId(Id);
    q.pflichtId(TeilId);
    q.pflichtId(BaustelleId);
    Buchung b;
    b.menge = q.pflichtGanz(Menge);
    b.notiz = q.text(Notiz);
    b.datum = q.text(Datum);
    b.verbrauch = q.flag(Verbrauch);
    b.t_kuerzel = q.text(TKuerzel, u"?"_s);
    b.t_name = q.text(TName);
    b.ba_name = q.text(BaName, u"?"_s);
    return b;
}

enum { OrtId, OrtName, OrtStatus, OrtMenge };

template <typename Q>
TeilOrt baueOrt(const Q &q)
{
    // A missing status reads as "aktiv".
    return {
        .id = q.pflichtId(OrtId),
        .name = q.text(OrtName),
        .status = q.text(OrtStatus, u"aktiv"_s),
        .menge = q.summe(OrtMenge),
    };
}

} // namespace

const QStringList &Buchung::spalten()
{
    static const QStringList namen = {u"id"_s,        u"teil_id"_s,   u"baustelle_id"_s, u"menge"_s,
                                      u"notiz"_s,     u"datum"_s,     u"verbrauch"_s,    u"t_kuerzel"_s,
                                      u"t_name"_s,    u"ba_name"_s};
    return namen;
}

Buchung Buchung::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Buchung Buchung::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
}

const QStringList &BaustellenTeil::spalten()
{
    // menge must come right after the part's columns, since lies() reads it there.
    static const QStringList namen = Teil::spalten() + QStringList{u"menge"_s};
    return namen;
}

BaustellenTeil BaustellenTeil::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    // With the part's n columns first, menge is read as the first column after them, at position
    // n.
    return {Teil::lies(l, s), Sql::NachStelle(l, s, Teil::spalten().size()).summe(0)};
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

const QStringList &TeilOrt::spalten()
{
    static const QStringList namen = {u"id"_s, u"name"_s, u"status"_s, u"menge"_s};
    return namen;
}

TeilOrt TeilOrt::fromMap(const Zeile &m)
{
    return baueOrt(Werte::NachName(m, spalten()));
}

TeilOrt TeilOrt::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baueOrt(Sql::NachStelle(l, s));
}
