#include "Mitarbeiter.h"

#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

Mitarbeiter Mitarbeiter::fromMap(const Zeile &m)
{
    Mitarbeiter a;
    a.id = Werte::id(m, u"id"_s);
    a.name = Werte::pflichtText(m, u"name"_s);
    a.telefon = Werte::text(m, u"telefon"_s);
    a.stundenlohn = Werte::zahl(m, u"stundenlohn"_s);
    a.verrechnungssatz = Werte::zahl(m, u"verrechnungssatz"_s);
    a.notizen = Werte::text(m, u"notizen"_s);
    a.aktiv = Werte::ganz(m, u"aktiv"_s, 1) != 0;
    return a;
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

StundenEintrag StundenEintrag::fromMap(const Zeile &m)
{
    Werte::pflichtId(m, u"mitarbeiter_id"_s);
    Werte::pflichtId(m, u"baustelle_id"_s);
    StundenEintrag e;
    e.id = Werte::pflichtId(m, u"id"_s);
    e.datum = Werte::text(m, u"datum"_s);
    e.stunden = Werte::zahl(m, u"stunden"_s);
    e.start_min = Werte::optGanz(m, u"start_min"_s);
    e.ende_min = Werte::optGanz(m, u"ende_min"_s);
    e.pause_min = Werte::ganz(m, u"pause_min"_s);
    e.notiz = Werte::text(m, u"notiz"_s);
    e.m_name = Werte::text(m, u"m_name"_s, u"?"_s);
    e.ba_name = Werte::text(m, u"ba_name"_s, u"?"_s);
    return e;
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
    const int stunde = ((minuten / 60) % 24 + 24) % 24;
    const int minute = (minuten % 60 + 60) % 60;
    return u"%1:%2"_s.arg(stunde, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

double StundenErfassung::berechneteStunden() const
{
    if (startMin && endeMin) {
        const int d = *endeMin - *startMin - pauseMin;
        return d > 0 ? d / 60.0 : 0;
    }
    return stunden.value_or(0);
}
