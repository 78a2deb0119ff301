#pragma once

#include "PdfDokument.h"

#include <QFuture>
#include <functional>

class QThreadPool;

// A document in two halves. What it needs from the store is read (for an invoice: stored too) on the
// store's thread when the job is made, which is quick; `schreibe` lays it out and writes its files, which
// takes the time, on any thread, telling how far it is in per cent. Once they are written, `abschliessen`
// records on the store's thread that the document is whole. Should `schreibe` or `abschliessen` fail,
// `zuruecknehmen` undoes on the store's thread what making the job stored.
struct Dokumentauftrag
{
    using Fortschritt = std::function<void(int prozent)>;

    std::function<PdfDokument(const Fortschritt &fortschritt)> schreibe;
    std::function<void()> abschliessen;
    std::function<void()> zuruecknehmen;

    // Both halves at once on this thread.
    PdfDokument sofort() const;
};

// Writes the job's document in the document worker. The future tells the progress (0 to 100) and ends
// with the document, or with the error once `zuruecknehmen` has run; call it on the store's thread. The
// memory a document took goes back to the system once it is written.
QFuture<PdfDokument> imHintergrund(Dokumentauftrag auftrag);

// The thread documents are laid out and written on, one after the other. It stays once started, and with
// it what a thread sets up to lay out text.
QThreadPool *dokumentArbeiter();

// Gives the memory the allocator keeps after a large document back to the system.
void gibSpeicherZurueck();
