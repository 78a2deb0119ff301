#pragma once

#include "Dokumentauftrag.h"
#include "PdfDokument.h"
#include "Rechnungsdaten.h"

#include <functional>

struct Kunde;
struct MaterialPosten;
struct StundenSumme;

// The final invoice of a site: every hour and every consumable used, less the progress invoices
// already asked for. Stores the invoice (taking its number in the same step), then writes the
// e-invoice for a customer and the PDF. Should any of that fail, the stored invoice is taken back,
// so no receivable exists without its document; should the program die meanwhile, the next start
// takes it back. Throws Fehler ("Baustelle nicht gefunden." …).
PdfDokument erstelleRechnung(qint64 baustelleId);

// A progress invoice over a gross amount (above 0) in the same number series.
PdfDokument erstelleAbschlag(qint64 baustelleId, double brutto);

// The same in halves: reads and stores the invoice at once, here; its files are written by the job, and
// its failure takes the stored invoice back.
Dokumentauftrag rechnungsauftrag(qint64 baustelleId);
Dokumentauftrag abschlagsauftrag(qint64 baustelleId, double brutto);

// Test hook: called as an invoice is made, after its row is stored (1), its e-invoice written (2, only
// for a customer) and its PDF written (3).
void setzeRechnungsHaken(std::function<void(int schritt)> haken);

// The invoice lines of a site's hours and consumables, as the e-invoice and the PDF state them.
ERechnungPosten _stundenPosten(const StundenSumme &s);
ERechnungPosten _materialPosten(const MaterialPosten &m);
RechnungsKunde rechnungsKunde(const Kunde &k);
