#pragma once

// Contrast as the accessibility guidelines reckon it, between colours and between two pictures of one
// control: what a focus changes must stand out 3:1 against what was there, a text 4.5:1 against its ground.

#include <QImage>
#include <QList>
#include <algorithm>
#include <cmath>

namespace Kontrast {

inline double leuchtdichte(QRgb p)
{
    const auto kanal = [](int wert) {
        const double c = wert / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(qRed(p)) + 0.7152 * kanal(qGreen(p)) + 0.0722 * kanal(qBlue(p));
}

inline double zwischen(QRgb a, QRgb b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Aenderung
{
    double groesste = 1;
    double median = 1;
};

// The largest change of any pixel, and the median over the pixels that change visibly (above 1.5:1,
// leaving out the fringes of anti-aliasing; 1 when none does).
inline Aenderung aenderung(const QImage &vorher, const QImage &nachher)
{
    QList<double> werte;
    double groesste = 1;
    for (int y = 0; y < vorher.height(); ++y)
        for (int x = 0; x < vorher.width(); ++x) {
            const double k = zwischen(vorher.pixel(x, y), nachher.pixel(x, y));
            groesste = std::max(groesste, k);
            if (k > 1.5)
                werte << k;
        }
    if (werte.isEmpty())
        return {groesste, 1};
    std::sort(werte.begin(), werte.end());
    return {groesste, werte[werte.size() / 2]};
}

// The text of a field against its ground: the darkest (light theme) or lightest (dark theme) pixel of the
// area against a pixel of the ground.
inline double textGegenGrund(const QImage &bild, const QRect &textFeld, QPoint grundPunkt, bool dunkel)
{
    const QRgb grund = bild.pixel(grundPunkt);
    QRgb text = grund;
    for (int y = textFeld.top(); y <= textFeld.bottom(); ++y)
        for (int x = textFeld.left(); x <= textFeld.right(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (dunkel ? leuchtdichte(p) > leuchtdichte(text) : leuchtdichte(p) < leuchtdichte(text))
                text = p;
        }
    return zwischen(grund, text);
}

} // namespace Kontrast
