#include "Rechnungsdaten.h"

#include "Geld.h"

using namespace Qt::Literals::StringLiterals;

qint64 ERechnungPosten::cent() const { return Geld::cent(menge * einzelpreis); }

namespace {
qint64 summe(const QList<ERechnungPosten> &posten)
{
    qint64 s = 0;
    for (const ERechnungPosten &p : posten)
        s += p.cent();
    return s;
}
} // namespace

qint64 Rechnungsdaten::arbeitCent() const { return summe(arbeit); }
qint64 Rechnungsdaten::materialCent() const { return summe(material); }

void Rechnungsdaten::rechneSchluss(double bereitsAbgerechnet)
{
    abschlag = false;
    netto = arbeitCent() + materialCent();
    ust = steuerfrei() ? 0 : Geld::cent(Geld::euro(netto) * satz / 100.0);
    brutto = netto + ust;
    abschlaege = Geld::cent(bereitsAbgerechnet);
    zahlbar = brutto - abschlaege;
}

void Rechnungsdaten::rechneAbschlag(double bruttoEuro)
{
    abschlag = true;
    brutto = Geld::cent(bruttoEuro);
    netto = steuerfrei() ? brutto : Geld::cent(Geld::euro(brutto) / (satz / 100.0 + 1));
    ust = brutto - netto;
    abschlaege = 0;
    zahlbar = brutto;
    arbeit.clear();
    material = {ERechnungPosten{.bezeichnung = u"Abschlagszahlung"_s,
                                .menge = 1,
                                .einheit = u"Psch."_s,
                                .einzelpreis = Geld::euro(netto),
                                .mengeAnzeige = u"1"_s}};
}
