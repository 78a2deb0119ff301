#pragma once

#include "Dokumentbild.h"
#include "PdfDatei.h"
#include "Rechnungsdaten.h"

#include <memory>
#include <optional>


// The final or progress invoice laid out as PDF; its bytes are written when asked for.
// Throws Fehler when the layout fails.
std::unique_ptr<PdfDatei> setzeRechnung(const Rechnungsdaten &r, const Dokumentbild &bild);

// Priced lines as every document prints them: description, quantity and unit price as computed with,
// and the line amount, so a reader can recompute each.
const QStringList &positionsKopf();
QList<QStringList> positionsZeilen(const QList<ERechnungPosten> &posten);

// "Rechnung RE-2026-001" or "Abschlagsrechnung RE-2026-001": the document title and kind.
QString rechnungsTitel(const Rechnungsdaten &r);
