#include "Bericht.h"

#include "Datum.h"
#include "Plattform.h"
#include "Werte.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

Bericht Bericht::fromMap(const Zeile &m)
{
    Bericht b;
    b.id = Werte::id(m, u"id"_s);
    b.baustelle_id = Werte::pflichtId(m, u"baustelle_id"_s);
    b.typ = Werte::text(m, u"typ"_s);
    b.nummer = Werte::text(m, u"nummer"_s);
    b.datum = Werte::text(m, u"datum"_s);
    b.material_kosten = Werte::zahl(m, u"material_kosten"_s);
    b.stunden_kosten = Werte::zahl(m, u"stunden_kosten"_s);
    b.betrag = Werte::zahl(m, u"betrag"_s);
    b.status = Werte::text(m, u"status"_s);
    b.faellig = Werte::text(m, u"faellig"_s);
    b.bezahlt_am = Werte::text(m, u"bezahlt_am"_s);
    return b;
}

QVariantMap Bericht::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"baustelle_id"_s, baustelle_id},
        {u"typ"_s, typ},
        {u"nummer"_s, nummer},
        {u"datum"_s, datum},
        {u"material_kosten"_s, material_kosten},
        {u"stunden_kosten"_s, stunden_kosten},
        {u"betrag"_s, betrag},
        {u"status"_s, status},
        {u"faellig"_s, faellig},
        {u"bezahlt_am"_s, bezahlt_am},
    };
}

bool Bericht::ueberfaellig() const { return ueberfaellig(Plattform::jetzt()); }

bool Bericht::ueberfaellig(const QDateTime &jetzt) const
{
    if (status != u"offen"_s || faellig.isEmpty())
        return false;
    // Compared as local day and time of day: no time-zone lookup per invoice.
    const auto am = Datum::uhrzeit(faellig);
    return am && *am < std::pair(jetzt.date(), jetzt.time());
}

BerichtInfo BerichtInfo::fromMap(const Zeile &m)
{
    return {
        .bericht = Bericht::fromMap(m),
        .ba_name = Werte::text(m, u"ba_name"_s),
        .k_name = Werte::optText(m, u"k_name"_s),
    };
}
