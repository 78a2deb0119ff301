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

void Rechnungsdaten::rechneSchluss(const QList<double> &abschlagsBetraege)
{
    abschlag = false;
    netto = arbeitCent() + materialCent();
    ust = Geld::anteil(netto, satzDezimal());
    brutto = netto + ust;
    abschlaege = 0;
    abschlaegeUst = 0;
    // Each progress invoice split its gross as it printed it.
    for (const double b : abschlagsBetraege) {
        const qint64 c = Geld::cent(b);
        abschlaege += c;
        abschlaegeUst += c - Geld::netto(c, satzDezimal());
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
    abschlaegeUst = 0;
    zahlbar = brutto;
    arbeit.clear();
    material = {ERechnungPosten{.bezeichnung = u"Abschlagszahlung"_s,
                                .menge = 1,
                                .einheit = u"Psch."_s,
                                .einzelpreis = Geld::euro(netto)}};
}
