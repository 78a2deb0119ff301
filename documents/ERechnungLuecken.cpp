/*
 * Lists, as German messages naming where to fill them in, the data an e-invoice still lacks; an
 * empty list means nothing was found missing. The firm-and-customer overload checks address,
 * contact, tax and rate fields. The invoice overload adds those messages only when the invoice has
 * a customer, then checks that there is at least one position and that no position has a negative
 * price.
 */
#include "XRechnung.h"

#include "Fehler.h"
#include "Geld.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// A VAT id begins with the country of issue; Greece uses EL.
bool hatLaenderkennung(const QString &ustid)
{
    // Only the first two characters after trimming are checked.
    const QString p = ustid.trimmed().left(2);
    return p == u"EL"_s || XRechnung::istLaendercode(p);
}

// The e-invoice states the rate with two decimals and reckons the VAT with all the invoice has, so
// a rate with more than two is a contradiction the rules reject.
bool satzMitZweiStellen(double satz)
{
    // Zero, negative and NaN rates pass, since the negated comparison is also true for NaN.
    if (!(satz > 0))
        return true;
    try {
        // The rate passes when zehntausendstel() is a multiple of 100, that is, when nothing lies
        // beyond the second decimal.
        return Geld::Dezimal::aus(satz).zehntausendstel() % 100 == 0;
    } catch (const Fehler &) {
        // A rate the money module cannot take counts as failing and is listed.
        return false;
    }
}

} // namespace

QStringList fehlendeERechnungAngaben(const Firma &firma, const RechnungsKunde &kunde)
{
    QStringList l;
    if (firma.firma_steuernummer.isEmpty() && firma.firma_ustid.isEmpty())
        l << u"Firmendaten: Steuernummer oder USt-IdNr."_s;
    if (firma.firma_email.isEmpty())
        l << u"Firmendaten: E-Mail-Adresse"_s;
    if (firma.firma_iban.isEmpty())
        l << u"Firmendaten: IBAN"_s;
    // The structured fields are used when present; otherwise PLZ and Ort are split out of the
    // free-text address.
    const AdressTeile f = firma.hatStrukturierteAdresse()
                              ? AdressTeile{firma.firma_strasse, firma.firma_plz, firma.firma_ort}
                              : zerlegeAdresse(firma.firma_adresse);
    if (f.plz.isEmpty() || f.ort.isEmpty())
        l << u"Firmendaten: Anschrift mit PLZ und Ort"_s;
    // Every customer message starts with the customer's name in German quotation marks.
    const QString kunde_ = u"Kunde „"_s + kunde.name + u"“: "_s;
    if (kunde.plz.isEmpty() || kunde.ort.isEmpty())
        l << kunde_ + u"PLZ und Ort in der Adresse"_s;

    // Further data without which the official rules reject the file.
    if (firma.firma_name.isEmpty())
        l << u"Firmendaten: Firmenname"_s;
    if (firma.firma_telefon.isEmpty())
        l << u"Firmendaten: Telefonnummer"_s;
    if (!firma.firma_ustid.isEmpty() && !hatLaenderkennung(firma.firma_ustid))
        l << u"Firmendaten: USt-IdNr. mit Länderkennung (z. B. DE123456789)"_s;
    if (!satzMitZweiStellen(firma.ust_satz))
        l << u"Firmendaten: Umsatzsteuersatz mit höchstens zwei Nachkommastellen"_s;
    if (kunde.email.isEmpty())
        l << kunde_ + u"E-Mail-Adresse"_s;
    if (!kunde.ustid.isEmpty() && !hatLaenderkennung(kunde.ustid))
        l << kunde_ + u"USt-IdNr. mit Länderkennung"_s;
    // A blank country is accepted; only a country that is given must be an ISO code.
    const QString land = kunde.land.trimmed();
    if (!land.isEmpty() && !XRechnung::istLaendercode(land))
        l << kunde_ + u"Land als ISO-Ländercode (z. B. DE, AT)"_s;
    return l;
}

QStringList fehlendeERechnungAngaben(const Rechnungsdaten &r)
{
    // Without a customer, neither firm nor customer data is checked; only the positions are.
    QStringList l = r.kunde ? fehlendeERechnungAngaben(r.firma, *r.kunde) : QStringList();
    const QList<ERechnungPosten> posten = r.posten();
    if (posten.isEmpty())
        l << u"Rechnung: mindestens eine Position (Stunden oder Material)"_s;
    // Each position with a negative price gets its own message.
    for (const ERechnungPosten &p : posten)
        if (p.preisDezimal().negativ())
            l << u"Position „"_s + p.bezeichnung + u"“: negativer Preis"_s;
    return l;
}
