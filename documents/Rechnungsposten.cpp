/*
 * Turns a site's summed hours, its consumables and a customer record into the invoice lines and
 * recipient that the PDF and the e-invoice are both built from. Hours are billed as minutes
 * against an hourly price, while the printed form shows hours.
 */
#include "Rechnungen.h"

#include "Kosten.h"
#include "Laendernamen.h"
#include "Kunde.h"

using namespace Qt::Literals::StringLiterals;

ERechnungPosten _stundenPosten(const StundenSumme &s)
{
    // Minutes at the hourly rate: hours cut to decimals would bill a cent off on one line in five.
    const Geld::Dezimal minuten = s.minuten();
    // Minutes are kept to four decimals, and basis 60 makes the hourly rate the price of 60 of
    // them. For 515 minutes the e-invoice states 515 MIN, while the PDF prints "8:35" h.
    return {.bezeichnung = u"Arbeitslohn "_s + s.mitarbeiter.name,
            .menge = double(minuten.zehntausendstel()) / 10000,
            .einheit = u"min"_s,
            .einzelpreis = s.mitarbeiter.satzBaustelle(),
            .basis = 60,
            .anzeigeMenge = Geld::stundenText(minuten),
            .anzeigeEinheit = u"h"_s};
}

ERechnungPosten _materialPosten(const MaterialPosten &m)
{
    // The quantity and unit come straight from the part. Only the printed description uses the " ·
    // " separator.
    return {.bezeichnung = m.teil.kuerzel + u' ' + m.teil.name,
            .menge = double(m.m),
            .einheit = m.teil.einheit,
            .einzelpreis = m.teil.preisBaustelle(),
            .anzeige = m.teil.kuerzel + u" · "_s + m.teil.name};
}

RechnungsKunde rechnungsKunde(const Kunde &k)
{
    // Structured fields are used when the customer has them; otherwise the free-text address is
    // split into street, postcode and town.
    const AdressTeile a = k.hatStrukturierteAdresse() ? AdressTeile{k.strasse, k.plz, k.ort} : zerlegeAdresse(k.adresse);
    // A customer with the salutation "Firma", or with any non-blank company name, is not treated
    // as private.
    return {.name = k.name,
            .anschriftZeilen = Dokument::anschrift(k),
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
