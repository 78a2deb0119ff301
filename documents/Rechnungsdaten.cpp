/*
 * Computes an invoice's cent totals. Every sum is built from the rounded line amounts. A final
 * invoice adds VAT on top of its net and deducts the progress invoices that were paid, while a
 * progress invoice splits a given gross into net and VAT.
 */
#include "Rechnungsdaten.h"

using namespace Qt::Literals::StringLiterals;

qint64 summeCent(const QList<ERechnungPosten> &posten)
{
    qint64 s = 0;
    for (const ERechnungPosten &p : posten)
        s += p.cent();
    return s;
}

qint64 Rechnungsdaten::arbeitCent() const { return summeCent(arbeit); }
qint64 Rechnungsdaten::materialCent() const { return summeCent(material); }

void Rechnungsdaten::rechneSchluss(const QList<Abschlag> &abschlaegeListe)
{
    abschlag = false;
    netto = arbeitCent() + materialCent();
    ust = Geld::anteil(netto, satzDezimal());
    brutto = netto + ust;
    // All totals are reset first, so calling this again on the same data gives the same figures
    // instead of adding to the old ones.
    abschlaege = 0;
    abschlaegeUst = 0;
    verrechnet.clear();
    verrechnetCent = 0;
    // Each progress invoice split its gross as it printed it, at its own rate.
    for (const Abschlag &a : abschlaegeListe) {
        const qint64 c = Geld::cent(a.brutto);
        // An open progress invoice is only listed as settled; it does not lower zahlbar.
        if (!a.bezahlt) {
            verrechnet << a.nummer;
            verrechnetCent += c;
            continue;
        }
        abschlaege += c;
        // A single unknown rate leaves the VAT share empty for good, because the later branch only
        // adds while it holds a value. Paid 11900 cents at 19 % adds 11900 − 10000 = 1900.
        if (!a.satz)
            abschlaegeUst.reset();
        else if (abschlaegeUst)
            *abschlaegeUst += c - Geld::netto(c, Geld::Dezimal::aus(*a.satz));
    }
    zahlbar = brutto - abschlaege;
}

void Rechnungsdaten::rechneAbschlag(double bruttoEuro)
{
    abschlag = true;
    brutto = Geld::cent(bruttoEuro);
    netto = Geld::netto(brutto, satzDezimal());
    ust = brutto - netto;
    abschlaege = 0;
    abschlaegeUst.reset();
    verrechnet.clear();
    verrechnetCent = 0;
    zahlbar = brutto;
    // Work lines are dropped; the one flat-rate line carries the whole net.
    arbeit.clear();
    material = {ERechnungPosten{.bezeichnung = u"Abschlagszahlung"_s,
                                .menge = 1,
                                .einheit = u"Psch."_s,
                                .einzelpreis = Geld::euro(netto)}};
}
