#pragma once

#include "Bericht.h"
#include "Dokumentauftrag.h"
#include "Dokumentbild.h"
#include "Firma.h"
#include "GfStatistik.h"
#include "PdfDatei.h"
#include "PdfDokument.h"
#include "Teil.h"

#include <QDateTime>
#include <QList>
#include <memory>

// What the business overview prints, read fresh from the store for each document.
struct GfBerichtDaten
{
    Firma firma;
    GfStatistik zahlen;
    QList<BerichtInfo> forderungen;
    QList<TeilMitBestand> nachbestellen;
    QDateTime stand;
};

GfBerichtDaten ladeGfBerichtDaten();

// The internal one-document summary for the owner, laid out as PDF. Throws Fehler when the layout fails.
std::unique_ptr<PdfDatei> setzeGfBericht(const GfBerichtDaten &d, const Dokumentbild &bild,
                                         const PdfDatei::Fortschritt &fortschritt = {});

// Reads figures, open receivables and the re-order list, and writes
// "Geschaeftsuebersicht_<yyyy-MM-dd>.pdf" to the temporary folder; it stores nothing.
PdfDokument erstelleGfBericht();

// The overview of figures read before (the statistics screen's): the look is read here, the document
// written by the job.
Dokumentauftrag gfBerichtsauftrag(GfBerichtDaten daten);
