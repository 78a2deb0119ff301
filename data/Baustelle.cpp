/*
 * Converts sites between query rows, name-keyed maps and QVariantMap. spalten() fixes the column
 * order, the enums index it, and one template builder per type fills the struct from either a map
 * or a query row. BaustelleInfo's running figures follow the site's columns.
 */
#include "Baustelle.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum { Id, Name, Adresse, KundeId, Status, Notizen, CreatedAt };
enum { KundeName, Teile, Std, Offen };

template <typename Q>
Baustelle baue(const Q &q)
{
    Baustelle b;
    b.id = q.id(Id);
    // Name is the one required field of a site; every other field reads with text or id.
    b.name = q.pflichtText(Name);
    b.adresse = q.text(Adresse);
    b.kunde_id = q.id(KundeId);
    // Falls back to aktiv, the status of a new site.
    b.status = q.text(Status, u"aktiv"_s);
    b.notizen = q.text(Notizen);
    b.created_at = q.text(CreatedAt);
    return b;
}

template <typename Q>
BaustelleInfo baueInfo(Baustelle b, const Q &q)
{
    // teile is read through summe into a whole count, unlike std and offen, which are read through
    // zahl.
    return {
        .baustelle = std::move(b),
        .kunde_name = q.optText(KundeName),
        .teile = q.summe(Teile),
        .std = q.zahl(Std),
        .offen = q.zahl(Offen),
    };
}

const QStringList infoSpalten = {u"kunde_name"_s, u"teile"_s, u"std"_s, u"offen"_s};

} // namespace

const QStringList &Baustelle::spalten()
{
    static const QStringList namen = {u"id"_s,     u"name"_s,    u"adresse"_s,   u"kunde_id"_s,
                                      u"status"_s, u"notizen"_s, u"created_at"_s};
    return namen;
}

Baustelle Baustelle::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Baustelle Baustelle::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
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

const QStringList &BaustelleInfo::spalten()
{
    static const QStringList namen = Baustelle::spalten() + infoSpalten;
    return namen;
}

BaustelleInfo BaustelleInfo::fromMap(const Zeile &m)
{
    return baueInfo(Baustelle::fromMap(m), Werte::NachName(m, infoSpalten));
}

BaustelleInfo BaustelleInfo::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    // Passing the site's column count as the start puts KundeName through Offen on the four
    // columns after it.
    return baueInfo(Baustelle::lies(l, s), Sql::NachStelle(l, s, Baustelle::spalten().size()));
}
