#pragma once

#include "PdfDokument.h"

#include <functional>

class QWidget;

// The road of every document button: "PDF wird erstellt …", the document made, then the options
// sheet, or "Fehler: …" with a leading "Exception: " removed. Nothing is shown once `kontext` is
// no longer shown.
void machePdf(QWidget *kontext, std::function<PdfDokument()> erstelle);
