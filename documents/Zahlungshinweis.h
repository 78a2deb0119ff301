#pragma once

#include "Rechnungsdaten.h"

#include <QString>

// What an invoice tells the customer beside its totals, in the same words in the PDF and the e-invoice.
namespace Zahlungshinweis {

// Where nothing is to be paid: the credit paid back (only ever of payments received), or that nothing is
// left to pay. Empty while an amount is due.
QString ohneZahlung(const Rechnungsdaten &r);

// That the progress invoices still open are settled by this final invoice and not to be paid on their own;
// empty when there is none.
QString verrechnet(const Rechnungsdaten &r);

} // namespace Zahlungshinweis
