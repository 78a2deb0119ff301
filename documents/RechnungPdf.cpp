/*
 * Lays out invoices as PDF. setzeRechnung picks the progress-invoice layout or the final-invoice
 * layout from r.abschlag. Both share the item table's header and rows, and both end in
 * summenUndZahlung, which keeps totals and payment together. The final invoice adds sections for
 * labour and material, deducted progress payments, a labour-cost note and a closing line that
 * never stands alone.
 */
#include "RechnungPdf.h"

#include "Baukasten.h"
#include "Formate.h"
#include "Geld.h"
#include "Zahlungshinweis.h"

using namespace Qt::Literals::StringLiterals;
using namespace Dokument;

const QStringList &positionsKopf()
{
    static const QStringList kopf{u"Bezeichnung"_s, u"Menge"_s, u"Einheit"_s, u"Einzelpreis"_s, u"Gesamt"_s};
    return kopf;
}

QList<QStringList> positionsZeilen(const QList<ERechnungPosten> &posten)
{
    QList<QStringList> z;
    z.reserve(posten.size());
    for (const ERechnungPosten &p : posten)
        z << QStringList{p.anzeige.isEmpty() ? p.bezeichnung : p.anzeige,
                         p.anzeigeMenge.isEmpty() ? Geld::mengeText(p.mengeDezimal()) : p.anzeigeMenge,
                         p.anzeigeEinheit.isEmpty() ? p.einheit : p.anzeigeEinheit, Geld::preisText(p.preisDezimal()),
                         _euroCent(p.cent())};
    return z;
}

namespace {

const QString paragraf19 = u"Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."_s;

// A rate of 7,75 gives "zzgl. 7,75 % USt.".
QString ustLabel(double satz) { return u"zzgl. "_s + _prozent(satz) + u" % USt."_s; }

// Totals and payment stay on one page when they fit on one; a private customer is told to keep the
// invoice, as the law asks of invoices for construction work.
void summenUndZahlung(QList<BlockPtr> &inhalt, const Rechnungsdaten &r, const Baukasten &b,
                      const QList<Summenzeile> &summen)
{
    // Nothing to pay (progress payments received came to the total, or above it: the firm pays that back):
    // no payment box asks for it.
    const QString ohneZahlung = Zahlungshinweis::ohneZahlung(r);
    // When ohneZahlung has a sentence, it replaces the payment box in bold.
    const BlockPtr zahlung = !ohneZahlung.isEmpty()
                                 ? Baukasten::text(ohneZahlung, 10, QColor(0, 0, 0), true)
                                 : b._zahlungsBox(r.firma, r.faellig.toString(Qt::ISODate), r.nummer);
    QList<BlockPtr> block{b._summenBox(summen), Abstand::von(14), zahlung};
    if (const QString verrechnet = Zahlungshinweis::verrechnet(r); !verrechnet.isEmpty())
        block << Abstand::von(8) << Baukasten::text(verrechnet, 10);
    // zusammen keeps the totals, payment and settlement note as one block.
    inhalt << b.zusammen(block) << Abstand::von(10);
    // The keeping note is added only for a customer marked private.
    if (r.kunde && r.kunde->privat)
        inhalt << Baukasten::text(
            u"Sie sind gesetzlich verpflichtet, diese Rechnung zwei Jahre aufzubewahren (§ 14b UStG)."_s, 9,
            Baukasten::grau);
}

QList<BlockPtr> schlussrechnung(const Rechnungsdaten &r, const Baukasten &b, const std::optional<QImage> &logo)
{
    const QString heute = r.datum.date().toString(u"dd.MM.yyyy"_s);
    QStringList meta{u"Rechnungs-Nr.: "_s + r.nummer, u"Datum: "_s + heute};
    if (r.kunde && !r.kunde->kundennummer.isEmpty())
        meta << u"Kunden-Nr.: "_s + r.kunde->kundennummer;
    // Without a valid period end, the period runs to the invoice date.
    const QString bis = r.periodeBis.isValid() ? r.periodeBis.toString(u"dd.MM.yyyy"_s) : heute;
    meta << u"Leistungszeitraum: "_s + _datumSchoen(r.leistungsbeginn) + u" – "_s + bis;

    QList<BlockPtr> inhalt = b.dokumentKopf(r.firma, logo, u"RECHNUNG"_s, meta);
    inhalt << Abstand::von(16)
           << b._empfaengerUndBaustelle(r.kunde ? std::optional(r.kunde->empfaenger()) : std::nullopt, r.baustelle,
                                        r.baustellenAdresse)
           << Abstand::von(16);
    // Labour and material line up in the same columns.
    const auto spalten = Tabelle::neueGruppe();
    if (!r.arbeit.isEmpty())
        inhalt << b._abschnitt(u"Arbeitsleistung"_s)
               << b._tabelle(positionsKopf(), positionsZeilen(r.arbeit), Baukasten::_posAusrichtung(), spalten);
    if (!r.material.isEmpty())
        inhalt << b._abschnitt(u"Material"_s)
               << b._tabelle(positionsKopf(), positionsZeilen(r.material), Baukasten::_posAusrichtung(), spalten);
    // With neither labour nor material, a grey note stands in for the tables.
    if (r.arbeit.isEmpty() && r.material.isEmpty())
        inhalt << Abstand::von(12)
               << Baukasten::text(u"Keine abrechenbaren Positionen erfasst (Stunden oder Material)."_s, 10,
                                  Baukasten::grau)
               << Abstand::von(12);

    QList<Summenzeile> summen{{u"Nettobetrag"_s, _euroCent(r.netto)}};
    // The VAT line is left out when the invoice is tax-free.
    if (!r.steuerfrei())
        summen << Summenzeile{ustLabel(r.satz), _euroCent(r.ust)};
    // With progress payments, the gross amount is no longer the bold last line; what remains to
    // pay, or the credit, is.
    if (r.abschlaege > 0) {
        // Only payments received are deducted; where an open progress invoice is settled instead, the line
        // says so.
        summen << Summenzeile{u"Rechnungsbetrag"_s, _euroCent(r.brutto)}
               << Summenzeile{r.verrechnet.isEmpty() ? u"abzgl. bereits gestellter Abschläge"_s
                                                     : u"abzgl. bezahlter Abschläge"_s,
                              u"- "_s + _euroCent(r.abschlaege)};
        // A final invoice names the VAT of the payments it deducts, as they charged it; a figure not
        // known is left out rather than guessed.
        if (r.abschlaegeUst && (!r.steuerfrei() || *r.abschlaegeUst != 0))
            summen << Summenzeile{u"darin enthaltene USt."_s, _euroCent(*r.abschlaegeUst)};
        // A negative balance is shown as a positive credit: zahlbar -5000 prints "Guthaben 50,00
        // €".
        summen << (r.zahlbar < 0 ? Summenzeile{u"Guthaben"_s, _euroCent(-r.zahlbar), true}
                                 : Summenzeile{u"Noch zu zahlen"_s, _euroCent(r.zahlbar), true});
    } else {
        summen << Summenzeile{u"Rechnungsbetrag"_s, _euroCent(r.brutto), true};
    }
    inhalt << Abstand::von(14);
    summenUndZahlung(inhalt, r, b, summen);
    if (r.satz == 0)
        inhalt << Baukasten::text(paragraf19, 9, Baukasten::grau);
    // Labour cents are turned into a gross figure at the invoice's rate for the tax note; there is
    // no note without labour.
    const qint64 lohn = r.arbeitCent();
    if (lohn > 0) {
        const qint64 enthalten = Geld::brutto(lohn, r.satzDezimal());
        inhalt << Baukasten::text(u"Im Rechnungsbetrag enthaltene Lohnkosten (§ 35a EStG, steuerlich absetzbar): "_s +
                                      _euroCent(enthalten) + u"."_s,
                                  8.5, Baukasten::grau);
    }
    // The closing line never stands alone on the last page: the block before it goes along.
    QList<BlockPtr> schluss{Abstand::von(16), Baukasten::text(u"Vielen Dank für Ihren Auftrag!"_s, 10)};
    // Blocks are moved from the end of inhalt into schluss until one that is not a spacer has
    // moved. A tail [text A, Abstand] moves both, then stops.
    while (!inhalt.isEmpty()) {
        schluss.prepend(inhalt.takeLast());
        if (!dynamic_cast<const Abstand *>(schluss.first().get()))
            break;
    }
    inhalt << Baukasten::zusammen(schluss);
    return inhalt;
}

QList<BlockPtr> abschlagsrechnung(const Rechnungsdaten &r, const Baukasten &b, const std::optional<QImage> &logo)
{
    const QStringList meta{u"Rechnungs-Nr.: "_s + r.nummer, u"Datum: "_s + r.datum.date().toString(u"dd.MM.yyyy"_s)};
    // A progress invoice carries only its number and date in the header, with no customer number
    // or service period.
    QList<BlockPtr> inhalt = b.dokumentKopf(r.firma, logo, u"ABSCHLAGS-\nRECHNUNG"_s, meta);
    inhalt << Abstand::von(16)
           << b._empfaengerUndBaustelle(r.kunde ? std::optional(r.kunde->empfaenger()) : std::nullopt, r.baustelle,
                                        r.baustellenAdresse)
           << Abstand::von(16)
           << Baukasten::text(u"Für das laufende Bauvorhaben erlauben wir uns, folgende Abschlagszahlung nach "
                              "bisherigem Leistungsstand in Rechnung zu stellen:"_s,
                              10)
           << Abstand::von(10) << b._tabelle(positionsKopf(), positionsZeilen(r.material), Baukasten::_posAusrichtung())
           << Abstand::von(14);
    QList<Summenzeile> summen{{u"Nettobetrag"_s, _euroCent(r.netto)}};
    if (!r.steuerfrei())
        summen << Summenzeile{ustLabel(r.satz), _euroCent(r.ust)};
    summen << Summenzeile{u"Abschlagsbetrag"_s, _euroCent(r.brutto), true};
    summenUndZahlung(inhalt, r, b, summen);
    // A small business says so on every invoice, its progress invoices too.
    if (r.satz == 0)
        inhalt << Baukasten::text(paragraf19, 9, Baukasten::grau);
    inhalt << Baukasten::text(u"Diese Abschlagszahlung wird mit der Schlussrechnung verrechnet."_s, 9, Baukasten::grau);
    return inhalt;
}

} // namespace

QString rechnungsTitel(const Rechnungsdaten &r)
{
    // The title serves as the PDF's document title.
    return (r.abschlag ? u"Abschlagsrechnung "_s : u"Rechnung "_s) + r.nummer;
}

std::unique_ptr<PdfDatei> setzeRechnung(const Rechnungsdaten &r, const Dokumentbild &bild)
{
    // The document info takes the invoice date, not the moment of printing, as its creation time.
    auto pdf = std::make_unique<PdfDatei>(PdfInfo{rechnungsTitel(r), r.firma.firma_name, r.datum}, bild.schriften);
    const Baukasten b(bild.akzent);
    const QList<BlockPtr> inhalt = r.abschlag ? abschlagsrechnung(r, b, bild.logo) : schlussrechnung(r, b, bild.logo);
    const Firma firma = r.firma;
    // The footer lambda holds copies of the kit and the firm, because pages are drawn after this
    // returns.
    pdf->setze(inhalt, [b, firma](int seite, int seiten) { return b._fusszeile(firma, seite, seiten); });
    return pdf;
}
