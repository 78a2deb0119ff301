/*
 * Builds the two payment notes an invoice shows beside its totals: one for when nothing is due,
 * chosen by the sign of the amount payable, and one naming the progress invoices this final
 * invoice settles.
 */
#include "Zahlungshinweis.h"

#include "Formate.h"

using namespace Qt::Literals::StringLiterals;

namespace Zahlungshinweis {

QString ohneZahlung(const Rechnungsdaten &r)
{
    if (r.zahlbar > 0)
        return {};
    // A negative amount payable is a credit, printed as a positive sum: zahlbar -1250 is passed on
    // as 1250 cents.
    if (r.zahlbar < 0)
        return u"Das Guthaben von "_s + Dokument::_euroCent(-r.zahlbar) +
               u" wird Ihnen erstattet; Sie müssen nichts zahlen."_s;
    if (r.abschlaege > 0)
        return u"Der Rechnungsbetrag ist mit Ihren Abschlagszahlungen beglichen; Sie müssen nichts mehr zahlen."_s;
    return u"Sie müssen nichts zahlen."_s;
}

QString verrechnet(const Rechnungsdaten &r)
{
    const qsizetype n = r.verrechnet.size();
    if (n == 0 || r.abschlag)
        return {};
    QString nummern = r.verrechnet.first();
    // Numbers are joined with commas and the last with "und": A, B, C gives "A, B und C".
    for (qsizetype i = 1; i < n; ++i)
        nummern += (i == n - 1 ? u" und "_s : u", "_s) + r.verrechnet[i];
    const QString betrag = Dokument::_euroCent(r.verrechnetCent);
    if (n == 1)
        return u"Die noch offene Abschlagsrechnung "_s + nummern + u" über "_s + betrag +
               u" ist mit dieser Schlussrechnung verrechnet und nicht mehr gesondert zu zahlen."_s;
    return u"Die noch offenen Abschlagsrechnungen "_s + nummern + u" über zusammen "_s + betrag +
           u" sind mit dieser Schlussrechnung verrechnet und nicht mehr gesondert zu zahlen."_s;
}

} // namespace Zahlungshinweis
