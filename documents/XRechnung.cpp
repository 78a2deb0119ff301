/*
 * Writes an invoice as UBL XML for the e-invoice. The header and the closing tag are written as
 * raw bytes, and every element in between goes through a stream writer on the same device, one
 * element per line. Party, payment, tax and total blocks are filled from Rechnungsdaten, followed
 * by one block per invoice line. erstelleXRechnung writes into memory first and only then stores
 * the file, so a failure never leaves a partial file at the target path.
 */
#include "XRechnung.h"

#include "Fehler.h"
#include "Formate.h"
#include "Geld.h"
#include "PdfDokument.h"
#include "Plattform.h"
#include "Zahlungshinweis.h"

#include <QBuffer>

#include <QIODevice>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace XRechnung {

// Matching ignores case. Any unit not listed, such as "Stk" or an empty one, gets the generic code
// C62.
QString _einheitCode(const QString &einheit)
{
    const QString e = einheit.toLower();
    if (e == u"m²"_s)
        return u"MTK"_s;
    if (e == u"m"_s)
        return u"MTR"_s;
    if (e == u"l"_s)
        return u"LTR"_s;
    if (e == u"kg"_s)
        return u"KGM"_s;
    if (e == u"h"_s || e == u"std."_s)
        return u"HUR"_s;
    if (e == u"min"_s)
        return u"MIN"_s;
    return u"C62"_s;
}

QString xmlZeichen(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            s += text[i];
            s += text[++i];
            continue;
        }
        const bool erlaubt = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD);
        if (erlaubt)
            s += text[i];
    }
    return s;
}

bool istLaendercode(const QString &code)
{
    static const QString codes = u"AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN "
                                 "BO BQ BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ "
                                 "DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL "
                                 "GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM "
                                 "JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME "
                                 "MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP "
                                 "NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD "
                                 "SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO "
                                 "TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW"_s;
    // Because both characters must be upper-case letters, a match can never span the blank between
    // two codes in the list. Lower-case "de" is rejected.
    return code.size() == 2 && code[0].isUpper() && code[1].isUpper() && codes.contains(code);
}

namespace {

const QString customizationId = u"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"_s;
const QString profileId = u"urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"_s;

// One element a line, indented by blanks; texts from the user's data are escaped by the stream writer
// after the characters XML forbids are dropped.
class Zeilen
{
public:
    // The writer is never given a start document or a root element, so its end calls close only
    // what auf opened.
    explicit Zeilen(QIODevice &d) : m_d(d), m_w(&d) {}

    void roh(const QString &text)
    {
        // A short write is not detected here; only a negative result counts as a failure.
        if (m_d.write(text.toUtf8()) < 0)
            throw Fehler(u"E-Rechnung konnte nicht geschrieben werden: "_s + m_d.errorString());
    }
    void text(int einzug, const QString &name, const QString &wert, const QString &attribut = {},
              const QString &attributWert = {})
    {
        einruecken(einzug);
        element(name, wert, attribut, attributWert);
        m_w.writeCharacters(u"\n"_s);
    }
    // Each amount is formatted by Geld::xml and tagged as euros.
    void geld(int einzug, const QString &name, qint64 cent) { text(einzug, name, Geld::xml(cent), u"currencyID"_s, u"EUR"_s); }
    // An element with its single child on one line.
    void einzeilig(int einzug, const QString &name, const QString &kind, const QString &wert)
    {
        einruecken(einzug);
        m_w.writeStartElement(name);
        element(kind, wert);
        m_w.writeEndElement();
        m_w.writeCharacters(u"\n"_s);
    }
    void auf(int einzug, const QString &name)
    {
        einruecken(einzug);
        m_w.writeStartElement(name);
        m_w.writeCharacters(u"\n"_s);
    }
    void zu(int einzug)
    {
        einruecken(einzug);
        m_w.writeEndElement();
        m_w.writeCharacters(u"\n"_s);
    }
    void pruefe()
    {
        // Writer errors are only checked here, so they surface once, after all the elements have
        // been written.
        if (m_w.hasError())
            throw Fehler(u"E-Rechnung konnte nicht geschrieben werden: "_s + m_d.errorString());
    }

private:
    void einruecken(int n)
    {
        // Zero or negative indentation writes nothing.
        if (n > 0)
            m_w.writeCharacters(QString(n, u' '));
    }
    void element(const QString &name, const QString &wert, const QString &attribut = {},
                 const QString &attributWert = {})
    {
        m_w.writeStartElement(name);
        // The attribute is written only when it has a name; an attribute with an empty value still
        // appears.
        if (!attribut.isEmpty())
            m_w.writeAttribute(attribut, attributWert);
        m_w.writeCharacters(xmlZeichen(wert));
        m_w.writeEndElement();
    }

    QIODevice &m_d;
    QXmlStreamWriter m_w;
};

QString iso(const QDate &d) { return d.toString(u"yyyy-MM-dd"_s); }

AdressTeile anschriftFirma(const Firma &f)
{
    if (f.hatStrukturierteAdresse())
        return {f.firma_strasse, f.firma_plz, f.firma_ort};
    return zerlegeAdresse(f.firma_adresse);
}

AdressTeile anschriftKunde(const RechnungsKunde &k) { return {k.strasse, k.plz, k.ort}; }

void adresse(Zeilen &z, const AdressTeile &a, const QString &land)
{
    z.auf(6, u"cac:PostalAddress"_s);
    // Street, city and postcode are each left out when empty. The country is always written.
    if (!a.strasse.isEmpty())
        z.text(8, u"cbc:StreetName"_s, a.strasse);
    if (!a.ort.isEmpty())
        z.text(8, u"cbc:CityName"_s, a.ort);
    if (!a.plz.isEmpty())
        z.text(8, u"cbc:PostalZone"_s, a.plz);
    z.einzeilig(8, u"cac:Country"_s, u"cbc:IdentificationCode"_s, land);
    z.zu(6);
}

void steuerSchema(Zeilen &z, const QString &nummer, const QString &schema)
{
    z.auf(6, u"cac:PartyTaxScheme"_s);
    z.text(8, u"cbc:CompanyID"_s, nummer);
    z.einzeilig(8, u"cac:TaxScheme"_s, u"cbc:ID"_s, schema);
    z.zu(6);
}

} // namespace

void schreibe(const Rechnungsdaten &r, QIODevice &ziel)
{
    // Without a customer no XML is written at all.
    if (!r.kunde)
        throw Fehler(u"Eine E-Rechnung braucht einen Kunden."_s);
    const Firma &f = r.firma;
    const RechnungsKunde &k = *r.kunde;
    // Exempt invoices use category E at "0.00"; all others use category S with the rate rounded to
    // two places.
    const QString kategorie = r.steuerfrei() ? u"E"_s : u"S"_s;
    const QString prozent = r.steuerfrei() ? u"0.00"_s : Dokument::exaktGerundet(r.satz, 2);

    Zeilen z(ziel);
    // The namespace prefixes are declared here as text, and the writer uses names like "cac:Party"
    // as plain strings.
    z.roh(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"\n"
          " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\"\n"
          " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">\n"_s);
    z.text(2, u"cbc:CustomizationID"_s, customizationId);
    z.text(2, u"cbc:ProfileID"_s, profileId);
    z.text(2, u"cbc:ID"_s, r.nummer);
    z.text(2, u"cbc:IssueDate"_s, iso(r.datum.date()));
    z.text(2, u"cbc:DueDate"_s, iso(r.faellig.date()));
    // The type code differs between a progress invoice and a final invoice.
    z.text(2, u"cbc:InvoiceTypeCode"_s, r.abschlag ? u"386"_s : u"380"_s);
    if (r.steuerfrei())
        z.text(2, u"cbc:Note"_s, u"Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."_s);
    if (const QString verrechnet = Zahlungshinweis::verrechnet(r); !verrechnet.isEmpty())
        z.text(2, u"cbc:Note"_s, verrechnet);
    z.text(2, u"cbc:DocumentCurrencyCode"_s, u"EUR"_s);
    // The reference falls back from the Leitweg-ID to the site name, and then to the invoice
    // number.
    const QString referenz = !k.leitwegId.isEmpty() ? k.leitwegId : !r.baustelle.isEmpty() ? r.baustelle : r.nummer;
    z.text(2, u"cbc:BuyerReference"_s, referenz);

    // Missing period dates fall back to the issue date. A start after the end is moved to the end,
    // so the period never runs backwards.
    const QDate bis = r.periodeBis.isValid() ? r.periodeBis : r.datum.date();
    QDate von = r.periodeVon.isValid() ? r.periodeVon : r.datum.date();
    if (von > bis)
        von = bis;
    z.auf(2, u"cac:InvoicePeriod"_s);
    z.text(4, u"cbc:StartDate"_s, iso(von));
    z.text(4, u"cbc:EndDate"_s, iso(bis));
    z.zu(2);

    z.auf(2, u"cac:AccountingSupplierParty"_s);
    z.auf(4, u"cac:Party"_s);
    if (!f.firma_email.isEmpty())
        z.text(6, u"cbc:EndpointID"_s, f.firma_email, u"schemeID"_s, u"EM"_s);
    // The tax number serves as the party identification only when there is no VAT ID. Both tax
    // schemes may still follow.
    if (f.firma_ustid.isEmpty() && !f.firma_steuernummer.isEmpty()) {
        z.auf(6, u"cac:PartyIdentification"_s);
        z.text(8, u"cbc:ID"_s, f.firma_steuernummer);
        z.zu(6);
    }
    // The supplier's country is always DE, whatever its address says.
    adresse(z, anschriftFirma(f), u"DE"_s);
    if (!f.firma_ustid.isEmpty())
        steuerSchema(z, f.firma_ustid, u"VAT"_s);
    if (!f.firma_steuernummer.isEmpty())
        steuerSchema(z, f.firma_steuernummer, u"FC"_s);
    z.auf(6, u"cac:PartyLegalEntity"_s);
    z.text(8, u"cbc:RegistrationName"_s, f.firma_name);
    z.zu(6);
    z.auf(6, u"cac:Contact"_s);
    // The contact is the owner if one is stored, otherwise the firm's name.
    z.text(8, u"cbc:Name"_s, !f.firma_inhaber.isEmpty() ? f.firma_inhaber : f.firma_name);
    if (!f.firma_telefon.isEmpty())
        z.text(8, u"cbc:Telephone"_s, f.firma_telefon);
    if (!f.firma_email.isEmpty())
        z.text(8, u"cbc:ElectronicMail"_s, f.firma_email);
    z.zu(6);
    z.zu(4);
    z.zu(2);

    z.auf(2, u"cac:AccountingCustomerParty"_s);
    z.auf(4, u"cac:Party"_s);
    if (!k.email.isEmpty())
        z.text(6, u"cbc:EndpointID"_s, k.email, u"schemeID"_s, u"EM"_s);
    const QString land = k.land.trimmed();
    // An empty or blank country becomes DE. Any other text is written trimmed but not checked.
    adresse(z, anschriftKunde(k), land.isEmpty() ? u"DE"_s : land);
    if (!k.ustid.isEmpty())
        steuerSchema(z, k.ustid, u"VAT"_s);
    z.auf(6, u"cac:PartyLegalEntity"_s);
    z.text(8, u"cbc:RegistrationName"_s, k.name);
    z.zu(6);
    z.zu(4);
    z.zu(2);

    // Without an IBAN there is no payment-means block. Payment terms are still written.
    if (!f.firma_iban.isEmpty()) {
        z.auf(2, u"cac:PaymentMeans"_s);
        z.text(4, u"cbc:PaymentMeansCode"_s, u"58"_s);
        z.text(4, u"cbc:PaymentID"_s, r.nummer);
        z.auf(4, u"cac:PayeeFinancialAccount"_s);
        // Blanks are removed, so an IBAN typed in groups of four is written as one block.
        z.text(6, u"cbc:ID"_s, QString(f.firma_iban).remove(u' '));
        z.text(6, u"cbc:Name"_s, f.firma_name);
        if (!f.firma_bic.isEmpty())
            z.einzeilig(6, u"cac:FinancialInstitutionBranch"_s, u"cbc:ID"_s, f.firma_bic);
        z.zu(4);
        z.zu(2);
    }
    z.auf(2, u"cac:PaymentTerms"_s);
    const QString ohneZahlung = Zahlungshinweis::ohneZahlung(r);
    // Zahlungshinweis::ohneZahlung replaces the due-date sentence whenever it returns any text.
    z.text(4, u"cbc:Note"_s,
           ohneZahlung.isEmpty() ? u"Zahlbar bis "_s + iso(r.faellig.date()) + u" ohne Abzug."_s : ohneZahlung);
    z.zu(2);

    // A single tax subtotal covers the whole net, because every line carries the same category and
    // rate.
    z.auf(2, u"cac:TaxTotal"_s);
    z.geld(4, u"cbc:TaxAmount"_s, r.ust);
    z.auf(4, u"cac:TaxSubtotal"_s);
    z.geld(6, u"cbc:TaxableAmount"_s, r.netto);
    z.geld(6, u"cbc:TaxAmount"_s, r.ust);
    z.auf(6, u"cac:TaxCategory"_s);
    z.text(10, u"cbc:ID"_s, kategorie);
    z.text(10, u"cbc:Percent"_s, prozent);
    if (r.steuerfrei())
        z.text(10, u"cbc:TaxExemptionReason"_s, u"Kleinunternehmerregelung § 19 UStG — keine Umsatzsteuer"_s);
    z.einzeilig(10, u"cac:TaxScheme"_s, u"cbc:ID"_s, u"VAT"_s);
    z.zu(8);
    z.zu(4);
    z.zu(2);

    z.auf(2, u"cac:LegalMonetaryTotal"_s);
    z.geld(4, u"cbc:LineExtensionAmount"_s, r.netto);
    z.geld(4, u"cbc:TaxExclusiveAmount"_s, r.netto);
    z.geld(4, u"cbc:TaxInclusiveAmount"_s, r.brutto);
    // Only paid progress invoices appear as prepaid. Open ones are named in the note instead, and
    // PayableAmount is brutto less the prepaid part.
    if (r.abschlaege > 0)
        z.geld(4, u"cbc:PrepaidAmount"_s, r.abschlaege);
    z.geld(4, u"cbc:PayableAmount"_s, r.zahlbar);
    z.zu(2);

    const QList<ERechnungPosten> posten = r.posten();
    for (int i = 0; i < posten.size(); ++i) {
        const ERechnungPosten &p = posten[i];
        z.auf(2, u"cac:InvoiceLine"_s);
        // Line IDs start at 1 and follow the order of work lines, then material lines.
        z.text(4, u"cbc:ID"_s, QString::number(i + 1));
        z.text(4, u"cbc:InvoicedQuantity"_s, Geld::mengeXml(p.mengeDezimal()), u"unitCode"_s, _einheitCode(p.einheit));
        // This is the same rounded cent value that the totals were summed from, so the lines add
        // up to LineExtensionAmount.
        z.geld(4, u"cbc:LineExtensionAmount"_s, p.cent());
        z.auf(4, u"cac:Item"_s);
        z.text(6, u"cbc:Name"_s, p.bezeichnung);
        z.auf(6, u"cac:ClassifiedTaxCategory"_s);
        z.text(8, u"cbc:ID"_s, kategorie);
        z.text(8, u"cbc:Percent"_s, prozent);
        z.einzeilig(8, u"cac:TaxScheme"_s, u"cbc:ID"_s, u"VAT"_s);
        z.zu(6);
        z.zu(4);
        z.auf(4, u"cac:Price"_s);
        z.text(6, u"cbc:PriceAmount"_s, Geld::preisXml(p.preisDezimal()), u"currencyID"_s, u"EUR"_s);
        // BaseQuantity appears only for lines priced per several units. A labour line of 515
        // minutes at 60 € per 60 MIN comes to 515.00 €.
        if (p.basis != 1)
            z.text(6, u"cbc:BaseQuantity"_s, QString::number(p.basis), u"unitCode"_s, _einheitCode(p.einheit));
        z.zu(4);
        z.zu(2);
    }
    z.pruefe();
    // The root element is closed as raw text because the writer never opened it.
    z.roh(u"</Invoice>\n"_s);
}

} // namespace XRechnung

QString erstelleXRechnung(const Rechnungsdaten &r)
{
    // Path separators are removed from the number, so the file always stays inside the temp
    // directory.
    const QString pfad =
        Plattform::pfad(Plattform::tempPfad(), u"E-Rechnung_"_s + ohnePfadtrenner(r.nummer) + u".xml"_s);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    XRechnung::schreibe(r, puffer);
    // If schreibe throws, this line is never reached and nothing is written to disk.
    schreibeDateiAtomar(pfad, puffer.data());
    return pfad;
}
