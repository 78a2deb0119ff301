#pragma once

#include "PdfDokument.h"

#include <QFuture>

// The interim report of a site: its data are read at once, here, where the store lives; the photos (with
// `mitFotos`) are shrunk side by side in background workers and the report is laid out in the document
// worker; then it is stored here as the base of the next report's change, and the PDF is written in the
// worker. The future fails with Fehler ("Baustelle nicht gefunden." …);
// a failure after the report was stored leaves it stored.
QFuture<PdfDokument> erstelleZwischenbericht(qint64 baustelleId, bool mitFotos);
