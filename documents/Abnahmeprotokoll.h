#pragma once

#include "Doku.h"
#include "Dokumentauftrag.h"
#include "PdfDokument.h"

// The protocol of a stored acceptance with the client's signature image, written to the temporary
// folder. Stores nothing. Throws Fehler ("Baustelle nicht gefunden." …).
PdfDokument erstelleAbnahmeprotokoll(const Abnahme &abnahme);
// The same in halves: the store is read here, the protocol written by the job.
Dokumentauftrag abnahmeauftrag(const Abnahme &abnahme);
