#pragma once

#include "Akzent.h"
#include "PdfDatei.h"

#include <QImage>
#include <optional>

// The look a document is made in: accent, logo and fonts, loaded before it is laid out.
struct Dokumentbild
{
    Akzent akzent = Akzent::aus(Akzent::standard);
    std::optional<QImage> logo;
    std::optional<PdfSchriften> schriften;
};

// The firm's logo from the image folder, else the application's own; none when neither loads.
std::optional<QImage> _logo();

// Accent from the settings (its failures propagate), logo and fonts.
Dokumentbild ladeDokumentbild();
