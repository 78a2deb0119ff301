#pragma once

#include "Rechnungsdaten.h"

#include <QString>
#include <QStringList>

class QIODevice;

// The XRechnung 3.0 invoice (UBL 2.1) of an invoice to a customer. Amounts are the invoice's own
// cents, so the file states exactly what the PDF prints. Missing data never stops the writer; the
// completeness check names what a recipient would reject.
namespace XRechnung {

// Writes the whole file; throws Fehler when the invoice has no customer or the device fails.
void schreibe(const Rechnungsdaten &r, QIODevice &ziel);

// UN/ECE Recommendation 20 code of a unit as users write it ("m²" → MTK, anything unknown → C62).
QString _einheitCode(const QString &einheit);
// The text with every character removed that XML 1.0 does not allow.
QString xmlZeichen(const QString &text);
// Whether the text is an ISO 3166-1 alpha-2 country code.
bool istLaendercode(const QString &code);

} // namespace XRechnung

// The file "E-Rechnung_<number>.xml" in the temporary folder, replaced when it exists; returns its path.
QString erstelleXRechnung(const Rechnungsdaten &r);

// What an XRechnung recipient would miss, in a fixed order; empty when nothing is missing.
QStringList fehlendeERechnungAngaben(const Firma &firma, const RechnungsKunde &kunde);
// The same for a whole invoice to a customer, with what its lines lack.
QStringList fehlendeERechnungAngaben(const Rechnungsdaten &r);
