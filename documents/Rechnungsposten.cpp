#include "Rechnungen.h"

#include "Kosten.h"
#include "Kunde.h"

using namespace Qt::Literals::StringLiterals;

ERechnungPosten _stundenPosten(const StundenSumme &s)
{
    return {.bezeichnung = u"Arbeitslohn "_s + s.mitarbeiter.name,
            .menge = s.summe,
            .einheit = u"h"_s,
            .einzelpreis = s.mitarbeiter.satzBaustelle()};
}

ERechnungPosten _materialPosten(const MaterialPosten &m)
{
    return {.bezeichnung = m.teil.kuerzel + u' ' + m.teil.name,
            .menge = double(m.m),
            .einheit = m.teil.einheit,
            .einzelpreis = m.teil.preisBaustelle(),
            .anzeige = m.teil.kuerzel + u" · "_s + m.teil.name};
}

RechnungsKunde rechnungsKunde(const Kunde &k)
{
    const AdressTeile a = k.hatStrukturierteAdresse() ? AdressTeile{k.strasse, k.plz, k.ort} : zerlegeAdresse(k.adresse);
    return {.name = k.name,
            .anschriftZeilen = k.anschriftZeilen(),
            .strasse = a.strasse,
            .plz = a.plz,
            .ort = a.ort,
            .land = k.land,
            .email = k.email,
            .ustid = k.ustid,
            .leitwegId = k.leitweg_id,
            .kundennummer = k.kundennummer,
            .privat = k.anrede != u"Firma"_s && k.firma.trimmed().isEmpty()};
}
