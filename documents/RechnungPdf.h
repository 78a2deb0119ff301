#pragma once

#include "Dokumentbild.h"
#include "PdfDatei.h"
#include "Rechnungsdaten.h"

#include <memory>
#include <optional>


// The final or progress invoice laid out as PDF; its bytes are written when asked for.
// Throws Fehler when the layout fails.
std::unique_ptr<PdfDatei> setzeRechnung(const Rechnungsdaten &r, const Dokumentbild &bild);

// "Rechnung RE-2026-001" or "Abschlagsrechnung RE-2026-001": the document title and kind.
QString rechnungsTitel(const Rechnungsdaten &r);
