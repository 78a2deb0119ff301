#pragma once

#include "PdfDokument.h"

#include <QFuture>

// The interim report of a site: its data are read at once and the photos (with `mitFotos`) are shrunk
// one after the other in a background worker; then the report is stored as the base of the next
// report's change, and the PDF is written. The future fails with Fehler ("Baustelle nicht gefunden." …);
// a failure after the report was stored leaves it stored.
QFuture<PdfDokument> erstelleZwischenbericht(qint64 baustelleId, bool mitFotos);
