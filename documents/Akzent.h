#pragma once

#include <QColor>

// The document colour and its three lighter tints, fixed for one document.
struct Akzent
{
    QColor akzent;
    QColor hell;  // table header rows
    QColor hauch; // payment box fill
    QColor rand;  // payment box border

    static constexpr quint32 standard = 0xFFE8630A;
    static Akzent aus(quint32 argb);
};

// Each channel moved towards white by the factor (0 to 1); always opaque.
QColor _aufgehellt(quint32 argb, double faktor);

// The document colour from the settings: pdf_farbe, else the application colour, else the default.
// Reads the store; its failures propagate.
Akzent _ladeAkzent();
