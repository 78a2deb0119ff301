#pragma once

#include "Bericht.h"
#include "Dokumentauftrag.h"
#include "PdfDokument.h"

// A polite payment reminder about one open invoice or progress invoice, with a new payment date seven
// days ahead on the letter only. Stores nothing, so it can be made again at any time. An invoice with
// nothing to pay (a credit, 0,00 €) gets none: throws Fehler.
PdfDokument erstelleMahnung(const Bericht &rechnung);
// The same in halves: the store is read here, the letter written by the job.
Dokumentauftrag mahnungsauftrag(const Bericht &rechnung);

// Whole days of 24 hours from the due moment to `jetzt`, cut towards zero; 0 without a due moment, and
// a due moment that does not read counts as now.
qint64 tageUeberfaellig(const QString &faellig, const QDateTime &jetzt);
