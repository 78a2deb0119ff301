/*
 * Builds a light or dark scheme from one seed colour. The seed's hue, read through Hct, is paired
 * with fixed chromas to form the palettes, plus an error palette with a fixed hue. Each role then
 * takes a fixed tone from its palette. The two helpers at the end scale a colour's alpha or
 * flatten a state layer onto its background.
 */
#include "FarbRollen.h"

#include "Hct.h"

#include <cmath>

namespace {

// A hue and chroma pair. ton asks Hct for one tone of it, which can come back with less chroma
// where sRGB cannot reach the requested one.
struct Palette
{
    double hue;
    double chroma;

    QColor ton(double t) const { return QColor::fromRgba(Hct::zuArgb(hue, chroma, t)); }
};

} // namespace

// Tonal spot: the seed's hue at fixed chromas, tertiary turned by 60°. Contrast between the roles
// depends on tone alone, and at standard contrast these tones meet every role's requirement, so
// they hold for any seed.
FarbRollen FarbRollen::ausSeed(qint64 seed, bool dunkel)
{
    // Only the low 32 bits count, and alpha is forced opaque: seed 0x336699 is read as 0xFF336699.
    const Hct quelle = Hct::ausArgb(static_cast<quint32>(seed) | 0xFF000000u);
    const Palette p{quelle.hue, 36.0};
    const Palette s{quelle.hue, 16.0};
    // Wrapped so the tertiary hue stays below 360: a seed hue of 330 gives 30.
    const Palette t{std::fmod(quelle.hue + 60.0, 360.0), 24.0};
    const Palette n{quelle.hue, 6.0};
    const Palette nv{quelle.hue, 8.0};
    // The error palette ignores the seed.
    const Palette e{25.0, 84.0};
    // Picks the tone for the mode: w(40, 80) is 40 in light and 80 in dark.
    auto w = [dunkel](double hell, double dunkelTon) { return dunkel ? dunkelTon : hell; };

    FarbRollen r;
    r.dunkel = dunkel;
    r.primary = p.ton(w(40, 80));
    r.onPrimary = p.ton(w(100, 20));
    r.primaryContainer = p.ton(w(90, 30));
    r.onPrimaryContainer = p.ton(w(10, 90));
    r.inversePrimary = p.ton(w(80, 40));
    r.secondary = s.ton(w(40, 80));
    r.onSecondary = s.ton(w(100, 20));
    r.secondaryContainer = s.ton(w(90, 30));
    r.onSecondaryContainer = s.ton(w(10, 90));
    r.tertiary = t.ton(w(40, 80));
    r.onTertiary = t.ton(w(100, 20));
    r.tertiaryContainer = t.ton(w(90, 30));
    r.onTertiaryContainer = t.ton(w(10, 90));
    r.error = e.ton(w(40, 80));
    r.onError = e.ton(w(100, 20));
    r.errorContainer = e.ton(w(90, 30));
    r.onErrorContainer = e.ton(w(10, 90));
    r.surface = n.ton(w(98, 6));
    r.onSurface = n.ton(w(10, 90));
    r.surfaceVariant = nv.ton(w(90, 30));
    r.onSurfaceVariant = nv.ton(w(30, 80));
    r.surfaceDim = n.ton(w(87, 6));
    r.surfaceBright = n.ton(w(98, 24));
    r.surfaceContainerLowest = n.ton(w(100, 4));
    r.surfaceContainerLow = n.ton(w(96, 10));
    r.surfaceContainer = n.ton(w(94, 12));
    r.surfaceContainerHigh = n.ton(w(92, 17));
    r.surfaceContainerHighest = n.ton(w(90, 22));
    r.inverseSurface = n.ton(w(20, 90));
    r.onInverseSurface = n.ton(w(95, 20));
    r.outline = nv.ton(w(50, 60));
    r.outlineVariant = nv.ton(w(80, 30));
    // Tone 0 takes the grey shortcut in Hct::zuArgb, so shadow and scrim are black for any seed.
    r.shadow = n.ton(0);
    r.scrim = n.ton(0);
    r.surfaceTint = r.primary;
    return r;
}

QColor mitDeckkraft(QColor farbe, double deckkraft)
{
    // Scales the existing alpha instead of replacing it: alpha 0.5 at opacity 0.2 gives 0.1.
    farbe.setAlphaF(static_cast<float>(farbe.alphaF() * deckkraft));
    return farbe;
}

QColor ueberlagert(const QColor &grund, const QColor &ueber, double deckkraft)
{
    // Mixes each 8-bit channel toward ueber by the opacity times ueber's own alpha, and keeps
    // grund's alpha. A channel of 255 under 0 at 0.08 gives 234.6, rounded to 235.
    const double a = deckkraft * ueber.alphaF();
    auto mische = [a](int g, int u) { return static_cast<int>(std::lround(g + (u - g) * a)); };
    return QColor(mische(grund.red(), ueber.red()), mische(grund.green(), ueber.green()),
                  mische(grund.blue(), ueber.blue()), grund.alpha());
}
