#pragma once

#include <QtGlobal>

// Hue, chroma and tone: CAM16 hue and chroma with L* as tone, the colour space in which
// Material 3 builds its tonal palettes. Standard viewing conditions (sRGB, mid-grey background).
struct Hct
{
    double hue = 0;
    double chroma = 0;
    double tone = 0;

    static Hct ausArgb(quint32 argb);
    // The sRGB colour of this hue and tone with the given chroma, or the most chroma the gamut allows.
    static quint32 zuArgb(double hue, double chroma, double tone);
    quint32 argb() const { return zuArgb(hue, chroma, tone); }
};
