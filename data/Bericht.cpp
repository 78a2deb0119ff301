/*
 * Converts these dated amount records between query rows, name-keyed maps and QVariantMap, using
 * the same spalten-and-enum pattern as the other records. It also decides whether one still asks
 * for payment, is a credit or is overdue. BerichtInfo adds the site's and the customer's names
 * after the record's columns.
 */
#include "Bericht.h"

#include "Datum.h"
#include "Plattform.h"
#include "Sql.h"
#include "Werte.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

enum { Id, BaustelleId, Typ, Nummer, Datum, MaterialKosten, StundenKosten, Betrag, Status, Faellig, BezahltAm };
enum { BaName, KName };

template <typename Q>
Bericht baue(const Q &q)
{
    Bericht b;
    b.id = q.id(Id);
    // baustelle_id is required, so toMap writes it directly, without Werte::opt.
    b.baustelle_id = q.pflichtId(BaustelleId);
    b.typ = q.text(Typ);
    b.nummer = q.text(Nummer);
    b.datum = q.text(Datum);
    b.material_kosten = q.zahl(MaterialKosten);
    b.stunden_kosten = q.zahl(StundenKosten);
    b.betrag = q.zahl(Betrag);
    b.status = q.text(Status);
    b.faellig = q.text(Faellig);
    b.bezahlt_am = q.text(BezahltAm);
    return b;
}

template <typename Q>
BerichtInfo baueInfo(Bericht b, const Q &q)
{
    return {.bericht = std::move(b), .ba_name = q.text(BaName), .k_name = q.optText(KName)};
}

const QStringList infoSpalten = {u"ba_name"_s, u"k_name"_s};

} // namespace

const QStringList &Bericht::spalten()
{
    static const QStringList namen = {u"id"_s,     u"baustelle_id"_s,    u"typ"_s,            u"nummer"_s,
                                      u"datum"_s,  u"material_kosten"_s, u"stunden_kosten"_s, u"betrag"_s,
                                      u"status"_s, u"faellig"_s,         u"bezahlt_am"_s};
    return namen;
}

Bericht Bericht::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Bericht Bericht::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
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

// 0.005 is the least amount that prints as 0,01 €.
bool Bericht::betragZuZahlen() const { return betrag >= 0.005; }

// Amounts strictly between -0.005 and 0.005 are neither to pay nor a credit: 0.004 and -0.004 both
// print as 0,00 €.
bool Bericht::gutschrift() const { return betrag <= -0.005; }

// Reads the platform clock on each call; the overload below takes the instant instead, so a caller
// can pass one reading for many records.
bool Bericht::ueberfaellig() const { return ueberfaellig(Plattform::jetzt()); }

bool Bericht::ueberfaellig(const QDateTime &jetzt) const
{
    // Only an open record with a due date and an amount of at least 0.005 can be overdue; any
    // other status, an empty due date, a zero amount or a credit never is.
    if (status != u"offen"_s || faellig.isEmpty() || !betragZuZahlen())
        return false;
    // Compared as local day and time of day: no time-zone lookup per invoice.
    const auto am = Datum::uhrzeit(faellig);
    // The pair compares date first, then time: due today at 09:00 is overdue at 09:01 but not at
    // 08:59. When Datum::uhrzeit yields nothing, the result is false.
    return am && *am < std::pair(jetzt.date(), jetzt.time());
}

const QStringList &BerichtInfo::spalten()
{
    static const QStringList namen = Bericht::spalten() + infoSpalten;
    return namen;
}

BerichtInfo BerichtInfo::fromMap(const Zeile &m)
{
    return baueInfo(Bericht::fromMap(m), Werte::NachName(m, infoSpalten));
}

BerichtInfo BerichtInfo::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    // Offset by the record's column count, so BaName and KName read the two columns after it.
    return baueInfo(Bericht::lies(l, s), Sql::NachStelle(l, s, Bericht::spalten().size()));
}
