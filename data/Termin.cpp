/*
 * Reads and writes appointments. The template baue builds a Termin from any reader that offers id,
 * text and zahl by column position, so the row-map path (Werte::NachName over spalten()) and the
 * query path (Sql::NachStelle) share one reading. TerminInfo puts the site name column after the
 * appointment's own and reads it either by name or at the position right after Termin's columns.
 */
#include "Termin.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Positions in spalten(): Werte::NachName turns position k into the k-th name there, so this order
// and that list must stay in step.
enum { Id, Titel, Datum, Zeit, BaustelleId, Notiz, Erledigt };
// Counted from the start of infoSpalten, not from the start of TerminInfo::spalten().
enum { BaName };

template <typename Q>
Termin baue(const Q &q)
{
    Termin t;
    t.id = q.id(Id);
    t.titel = q.text(Titel);
    t.datum = q.text(Datum);
    t.zeit = q.text(Zeit);
    t.baustelle_id = q.id(BaustelleId);
    t.notiz = q.text(Notiz);
    // Done only when the column holds exactly 1.
    t.erledigt = q.zahl(Erledigt) == 1.0;
    return t;
}

// The one extra column TerminInfo reads on top of the appointment's.
const QStringList infoSpalten = {u"ba_name"_s};

} // namespace

const QStringList &Termin::spalten()
{
    static const QStringList namen = {u"id"_s,           u"titel"_s, u"datum"_s,    u"zeit"_s,
                                      u"baustelle_id"_s, u"notiz"_s, u"erledigt"_s};
    return namen;
}

Termin Termin::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Termin Termin::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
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

const QStringList &TerminInfo::spalten()
{
    // The appointment's seven columns come first, so ba_name sits at position seven, the offset
    // that lies passes below.
    static const QStringList namen = Termin::spalten() + infoSpalten;
    return namen;
}

TerminInfo TerminInfo::fromMap(const Zeile &m)
{
    return {.termin = Termin::fromMap(m), .ba_name = Werte::NachName(m, infoSpalten).optText(BaName)};
}

TerminInfo TerminInfo::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    // The offset Termin::spalten().size() lets BaName (0) reach the column after the
    // appointment's.
    return {.termin = Termin::lies(l, s),
            .ba_name = Sql::NachStelle(l, s, Termin::spalten().size()).optText(BaName)};
}
