/*
 * Reads and writes employees and hours entries, and derives the hours a dialog records. As in the
 * customer code, fromMap and lies both end in one builder that indexes columns through an enum
 * whose order matches spalten(). StundenEintrag formats its times of day, and StundenErfassung
 * turns start, end and pause into hours.
 */
#include "Mitarbeiter.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum { Id, Name, Telefon, Stundenlohn, Verrechnungssatz, Notizen, Aktiv };

template <typename Q>
Mitarbeiter baue(const Q &q)
{
    Mitarbeiter a;
    a.id = q.id(Id);
    a.name = q.pflichtText(Name);
    a.telefon = q.text(Telefon);
    a.stundenlohn = q.zahl(Stundenlohn);
    a.verrechnungssatz = q.zahl(Verrechnungssatz);
    a.notizen = q.text(Notizen);
    // Any stored value other than 0 counts as active; toMap writes it back as 1 or 0.
    a.aktiv = q.ganz(Aktiv, 1) != 0;
    return a;
}

enum { EId, EMitarbeiterId, EBaustelleId, EDatum, EStunden, EStartMin, EEndeMin, EPauseMin, ENotiz, EMName, EBaName };

template <typename Q>
StundenEintrag baueEintrag(const Q &q)
{
    // Only checked for presence: the entry keeps neither id, just the names in m_name and ba_name.
    q.pflichtId(EMitarbeiterId);
    q.pflichtId(EBaustelleId);
    StundenEintrag e;
    e.id = q.pflichtId(EId);
    e.datum = q.text(EDatum);
    e.stunden = q.zahl(EStunden);
    e.start_min = q.optGanz(EStartMin);
    e.ende_min = q.optGanz(EEndeMin);
    e.pause_min = q.ganz(EPauseMin);
    e.notiz = q.text(ENotiz);
    e.m_name = q.text(EMName, u"?"_s);
    e.ba_name = q.text(EBaName, u"?"_s);
    return e;
}

} // namespace

const QStringList &Mitarbeiter::spalten()
{
    static const QStringList namen = {u"id"_s,      u"name"_s,  u"telefon"_s, u"stundenlohn"_s, u"verrechnungssatz"_s,
                                      u"notizen"_s, u"aktiv"_s};
    return namen;
}

Mitarbeiter Mitarbeiter::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Mitarbeiter Mitarbeiter::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
}

QVariantMap Mitarbeiter::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"name"_s, name},
        {u"telefon"_s, telefon},
        {u"stundenlohn"_s, stundenlohn},
        {u"verrechnungssatz"_s, verrechnungssatz},
        {u"notizen"_s, notizen},
        {u"aktiv"_s, aktiv ? 1 : 0},
    };
}

const QStringList &StundenEintrag::spalten()
{
    static const QStringList namen = {u"id"_s,        u"mitarbeiter_id"_s, u"baustelle_id"_s, u"datum"_s,
                                      u"stunden"_s,   u"start_min"_s,      u"ende_min"_s,     u"pause_min"_s,
                                      u"notiz"_s,     u"m_name"_s,         u"ba_name"_s};
    return namen;
}

StundenEintrag StundenEintrag::fromMap(const Zeile &m)
{
    return baueEintrag(Werte::NachName(m, spalten()));
}

StundenEintrag StundenEintrag::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baueEintrag(Sql::NachStelle(l, s));
}

QVariantMap StundenEintrag::toMap() const
{
    return {
        {u"id"_s, id},
        {u"datum"_s, datum},
        {u"stunden"_s, stunden},
        {u"start_min"_s, Werte::opt(start_min)},
        {u"ende_min"_s, Werte::opt(ende_min)},
        {u"pause_min"_s, pause_min},
        {u"notiz"_s, notiz},
        {u"m_name"_s, m_name},
        {u"ba_name"_s, ba_name},
    };
}

QString StundenEintrag::zeitspanne() const
{
    if (!start_min || !ende_min)
        return {};
    return _hhmm(*start_min) + u" – "_s + _hhmm(*ende_min);
}

QString StundenEintrag::_hhmm(int minuten)
{
    // Hours past a day wrap: 1500 minutes is 25 hours, so "01:00"; 545 minutes gives "09:05".
    const int stunde = ((minuten / 60) % 24 + 24) % 24;
    const int minute = (minuten % 60 + 60) % 60;
    return u"%1:%2"_s.arg(stunde, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

double StundenErfassung::berechneteStunden() const
{
    if (startMin && endeMin) {
        // Example: start 480, end 1020, pause 60 gives 480 minutes, so 8.0 hours. An end before
        // the start, or a pause as long as the span, gives 0 rather than negative hours.
        const int d = *endeMin - *startMin - pauseMin;
        return d > 0 ? d / 60.0 : 0;
    }
    // The typed hours apply only when a start or an end is missing; with no typed hours either,
    // the result is 0.
    return stunden.value_or(0);
}
