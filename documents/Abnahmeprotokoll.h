#pragma once

#include "PdfDokument.h"

struct Abnahme;

// The protocol of a stored acceptance with the client's signature image, written to the temporary
// folder. Stores nothing. Throws Fehler ("Baustelle nicht gefunden." …).
PdfDokument erstelleAbnahmeprotokoll(const Abnahme &abnahme);
