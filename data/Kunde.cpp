#include "Kunde.h"

#include "Werte.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

Kunde Kunde::fromMap(const Zeile &m)
{
    Kunde k;
    k.id = Werte::id(m, u"id"_s);
    k.name = Werte::pflichtText(m, u"name"_s);
    k.anrede = Werte::text(m, u"anrede"_s);
    k.titel = Werte::text(m, u"titel"_s);
    k.vorname = Werte::text(m, u"vorname"_s);
    k.nachname = Werte::text(m, u"nachname"_s);
    k.firma = Werte::text(m, u"firma"_s);
    k.zusatz = Werte::text(m, u"zusatz"_s);
    k.strasse = Werte::text(m, u"strasse"_s);
    k.plz = Werte::text(m, u"plz"_s);
    k.ort = Werte::text(m, u"ort"_s);
    k.land = Werte::text(m, u"land"_s);
    if (k.land.isEmpty())
        k.land = u"DE"_s;
    k.adresse = Werte::text(m, u"adresse"_s);
    k.telefon = Werte::text(m, u"telefon"_s);
    k.mobil = Werte::text(m, u"mobil"_s);
    k.email = Werte::text(m, u"email"_s);
    k.website = Werte::text(m, u"website"_s);
    k.ustid = Werte::text(m, u"ustid"_s);
    k.leitweg_id = Werte::text(m, u"leitweg_id"_s);
    k.iban = Werte::text(m, u"iban"_s);
    k.kundennummer = Werte::text(m, u"kundennummer"_s);
    k.zahlungsziel_tage = Werte::ganz(m, u"zahlungsziel_tage"_s);
    k.notizen = Werte::text(m, u"notizen"_s);
    return k;
}

QVariantMap Kunde::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"name"_s, name},
        {u"adresse"_s, adresse},
        {u"telefon"_s, telefon},
        {u"email"_s, email},
        {u"notizen"_s, notizen},
        {u"anrede"_s, anrede},
        {u"titel"_s, titel},
        {u"vorname"_s, vorname},
        {u"nachname"_s, nachname},
        {u"firma"_s, firma},
        {u"zusatz"_s, zusatz},
        {u"strasse"_s, strasse},
        {u"plz"_s, plz},
        {u"ort"_s, ort},
        {u"land"_s, land},
        {u"mobil"_s, mobil},
        {u"website"_s, website},
        {u"ustid"_s, ustid},
        {u"leitweg_id"_s, leitweg_id},
        {u"iban"_s, iban},
        {u"kundennummer"_s, kundennummer},
        {u"zahlungsziel_tage"_s, zahlungsziel_tage},
    };
}

bool Kunde::hatStrukturierteAdresse() const
{
    return !strasse.isEmpty() || !plz.isEmpty() || !ort.isEmpty();
}

QString Kunde::vollerName() const
{
    QStringList person;
    if (!anrede.isEmpty() && anrede != u"Firma"_s)
        person << anrede;
    for (const QString *teil : {&titel, &vorname, &nachname})
        if (!teil->isEmpty())
            person << *teil;
    const QString p = person.join(u' ');
    if (!firma.isEmpty())
        return p.isEmpty() ? firma : firma + u", "_s + p;
    return p.isEmpty() ? name : p;
}

namespace {
// Older addresses were typed on one line with commas or on several lines.
const QRegularExpression zeilenumbruch(u"\\r\\n|\\n|\\r"_s);
const QRegularExpression trenner(u"\\r\\n|[\\n\\r,]"_s);
} // namespace

QStringList Kunde::anschriftZeilen() const
{
    QStringList zeilen;
    if (hatStrukturierteAdresse()) {
        if (!zusatz.isEmpty())
            zeilen << zusatz;
        if (!strasse.isEmpty())
            zeilen << strasse;
        const QString ortZeile = (plz + u' ' + ort).trimmed();
        if (!ortZeile.isEmpty())
            zeilen << ortZeile;
        return zeilen;
    }
    for (const QString &teil : adresse.split(trenner)) {
        const QString t = teil.trimmed();
        if (!t.isEmpty())
            zeilen << t;
    }
    return zeilen;
}

QString Kunde::adresseKomplett() const
{
    if (hatStrukturierteAdresse())
        return anschriftZeilen().join(u", "_s);
    QString zeile = adresse;
    return zeile.replace(zeilenumbruch, u", "_s);
}
