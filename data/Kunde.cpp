/*
 * Reads and writes customer records and turns them into a name and address lines for documents.
 * Both readers end in baue: fromMap looks the columns up by name in spalten(), lies takes them
 * from the current query row, and either way the enum's positions index that list. The address
 * helpers use the structured fields when any of street, postcode or town is set, and otherwise
 * split the free-text adresse of older records.
 */
#include "Kunde.h"

#include "Sql.h"
#include "Werte.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The order here must match spalten() place for place, because each enum value indexes that list;
// a column added to one goes into the other at the same position.
enum { Id, Name, Anrede, Titel, Vorname, Nachname, Firma, Zusatz, Strasse, Plz, Ort, Land, Adresse, Telefon, Mobil,
       Email, Website, Ustid, LeitwegId, Iban, Kundennummer, ZahlungszielTage, Notizen };

template <typename Q>
Kunde baue(const Q &q)
{
    Kunde k;
    k.id = q.id(Id);
    k.name = q.pflichtText(Name);
    k.anrede = q.text(Anrede);
    k.titel = q.text(Titel);
    k.vorname = q.text(Vorname);
    k.nachname = q.text(Nachname);
    k.firma = q.text(Firma);
    k.zusatz = q.text(Zusatz);
    k.strasse = q.text(Strasse);
    k.plz = q.text(Plz);
    k.ort = q.text(Ort);
    k.land = q.text(Land);
    // A record stored with an empty country reads as DE, the same as the field's default.
    if (k.land.isEmpty())
        k.land = u"DE"_s;
    k.adresse = q.text(Adresse);
    k.telefon = q.text(Telefon);
    k.mobil = q.text(Mobil);
    k.email = q.text(Email);
    k.website = q.text(Website);
    k.ustid = q.text(Ustid);
    k.leitweg_id = q.text(LeitwegId);
    k.iban = q.text(Iban);
    k.kundennummer = q.text(Kundennummer);
    k.zahlungsziel_tage = q.ganz(ZahlungszielTage);
    k.notizen = q.text(Notizen);
    return k;
}

} // namespace

const QStringList &Kunde::spalten()
{
    static const QStringList namen = {
        u"id"_s,      u"name"_s,    u"anrede"_s,  u"titel"_s,       u"vorname"_s, u"nachname"_s,
        u"firma"_s,   u"zusatz"_s,  u"strasse"_s, u"plz"_s,         u"ort"_s,     u"land"_s,
        u"adresse"_s, u"telefon"_s, u"mobil"_s,   u"email"_s,       u"website"_s, u"ustid"_s,
        u"leitweg_id"_s, u"iban"_s, u"kundennummer"_s, u"zahlungsziel_tage"_s, u"notizen"_s};
    return namen;
}

Kunde Kunde::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Kunde Kunde::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
}

QVariantMap Kunde::toMap() const
{
    // Writes a key for each of the 23 columns spalten() names, so every column fromMap reads has a
    // key here.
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
    // "Firma" marks a company rather than a person's salutation, so it is left out: anrede "Firma"
    // with firma "Falk Bau" and no person fields gives just "Falk Bau".
    if (!anrede.isEmpty() && anrede != u"Firma"_s)
        person << anrede;
    for (const QString *teil : {&titel, &vorname, &nachname})
        if (!teil->isEmpty())
            person << *teil;
    const QString p = person.join(u' ');
    if (!firma.isEmpty())
        return p.isEmpty() ? firma : firma + u", "_s + p;
    // Without a company or any person field, the display name is returned, so the result is empty
    // only when name is empty as well.
    return p.isEmpty() ? name : p;
}

namespace {
// Older addresses were typed on one line with commas or on several lines.
const QRegularExpression zeilenumbruch(u"\\r\\n|\\n|\\r"_s);
// Unlike zeilenumbruch this also splits on commas, so "Hauptstr. 1, 12345 Ort" gives two lines.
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
        // Trimmed so that only a postcode or only a town leaves no stray space, and both empty
        // adds no line.
        const QString ortZeile = (plz + u' ' + ort).trimmed();
        if (!ortZeile.isEmpty())
            zeilen << ortZeile;
        return zeilen;
    }
    // Blank pieces, such as those between ",\n", are dropped after trimming.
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
    // Copied because replace() changes the string in place: "Hauptstr. 1\n12345 Ort" becomes
    // "Hauptstr. 1, 12345 Ort", and commas already in the text stay as they are.
    QString zeile = adresse;
    return zeile.replace(zeilenumbruch, u", "_s);
}
