#pragma once

#include "Dokumentbild.h"
#include "PdfDatei.h"
#include "Zwischenberichtsdaten.h"

#include <memory>

// The interim report laid out as PDF; throws Fehler when the layout fails.
std::unique_ptr<PdfDatei> setzeZwischenbericht(const Zwischenberichtsdaten &d, const Dokumentbild &bild);
