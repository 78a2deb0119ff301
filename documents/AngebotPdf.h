#pragma once

#include "Dokumentauftrag.h"
#include "PdfDokument.h"

// The offer with its list of services, VAT added to the net sum and a validity of 30 days from the
// day of printing. Stores nothing. Throws Fehler("Angebot nicht gefunden.") for an unknown offer.
PdfDokument erstelleAngebotPdf(qint64 angebotId);
// The same in halves: the store is read here, the document written by the job.
Dokumentauftrag angebotsauftrag(qint64 angebotId);
