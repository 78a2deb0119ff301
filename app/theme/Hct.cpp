/*
 * Converts between opaque sRGB and hue, chroma and tone: ausArgb runs the forward CAM16 model, and
 * zuArgb goes the other way. Both read one set of viewing constants from standard(), which is
 * built once on first use. The solver also uses a lazily filled table of the linear values between
 * 8-bit sRGB steps. zuArgb sends greys and the extreme tones straight to a grey and otherwise
 * tries findeUeberJ. Only when that returns 0 does it fall back to halbiereZuGrenze, which first
 * narrows the hue to one segment of the luminance plane's cut through the RGB cube, then bisects
 * that segment plane by plane.
 */
#include "Hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// CAM16 under the standard viewing conditions and the HCT solver that finds an sRGB colour for a
// hue, chroma and tone: first by Newton iteration on J, and where that leaves the gamut by bisecting
// along the gamut's boundary at the wanted luminance.

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

constexpr double pi = std::numbers::pi;

// Matrix times column vector. Together with the matrix product below, it chains the fixed
// conversions in standard().
Vec mal(const Mat &m, const Vec &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat mal(const Mat &a, const Mat &b)
{
    Mat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Inverse by cofactors over the determinant. It is used once, to turn skaliertAusLinRgb into
// linRgbAusSkaliert.
Mat invers(const Mat &m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                       - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                       + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// Rows map linear sRGB (0–100) to XYZ. The middle row equals yAusLinRgb, so both give the same
// luminance.
constexpr Mat srgbZuXyz{{{0.41233895, 0.35762064, 0.18051042},
                         {0.2126, 0.7152, 0.0722},
                         {0.01932141, 0.11916382, 0.95034478}}};
constexpr Mat xyzZuCam16Rgb{{{0.401288, 0.650173, -0.051461},
                             {-0.250268, 1.204414, 0.045854},
                             {-0.002079, 0.048952, 0.953127}}};
constexpr Vec yAusLinRgb{0.2126, 0.7152, 0.0722};
// White point scaled so that Y is 100, matching the 0–100 range of the linear components.
constexpr Vec weissD65{95.047, 100.0, 108.883};

double signum(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

double gradNormiert(double grad)
{
    // Wraps degrees into [0, 360): −30 gives 330 and 370 gives 10.
    double g = std::fmod(grad, 360.0);
    return g < 0 ? g + 360.0 : g;
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    // Lab's f: a cube root above the small threshold and a straight line below it, so very small
    // luminances stay on the linear segment.
    return t > e ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double labInvF(double ft)
{
    constexpr double e = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116 * ft - 16) / kappa;
}

// L* from 0 to 100 becomes relative luminance from 0 to 100: L* 100 gives 100, and L* 50 gives
// about 18.4.
double yAusLstar(double lstar) { return 100.0 * labInvF((lstar + 16.0) / 116.0); }

// sRGB component 0–255 to linear 0–100.
double linear(int komponente)
{
    const double n = komponente / 255.0;
    // The sRGB curve: a linear segment below the threshold and a 2.4 power above it. Component 255
    // maps to 100 and 0 maps to 0.
    return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

// Linear 0–100 to the unrounded sRGB component 0–255.
double delinearGenau(double linear)
{
    const double n = linear / 100.0;
    return (n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055) * 255.0;
}

// Rounds, then clamps, so values slightly outside 0–100 still give a component from 0 to 255; a
// linear 100.01 still yields 255.
int delinear(double linear) { return std::clamp(static_cast<int>(std::lround(delinearGenau(linear))), 0, 255); }

quint32 argbAusLinRgb(const Vec &l)
{
    return 0xFF000000u | (quint32(delinear(l[0])) << 16) | (quint32(delinear(l[1])) << 8) | quint32(delinear(l[2]));
}

quint32 argbAusLstar(double lstar)
{
    // A grey: the same component in all three channels.
    const auto k = quint32(delinear(yAusLstar(lstar)));
    return 0xFF000000u | (k << 16) | (k << 8) | k;
}

// CAM16 viewing-condition constants, computed once by standard() and read by both directions of
// the conversion.
struct Betrachtung
{
    double n, aw, nbb, ncb, c, nc, fl, z;
    Vec rgbD;
    Mat skaliertAusLinRgb;  // linear RGB to the cone responses with discounting, scaled by FL / 100
    // Inverse of skaliertAusLinRgb. findeUeberJ uses it to map un-adapted responses back to linear
    // sRGB.
    Mat linRgbAusSkaliert;
};

const Betrachtung &standard()
{
    // A static local: computed on the first call, then shared by every later conversion.
    static const Betrachtung b = [] {
        Betrachtung v{};
        // Adapting luminance taken from a mid-grey background of L* 50.
        const double adaptierteLeuchtdichte = (200.0 / pi) * yAusLstar(50.0) / 100.0;
        const Vec w = mal(xyzZuCam16Rgb, weissD65);
        const double f = 1.0;  // average surround
        v.c = 0.69;
        v.nc = f;
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptierteLeuchtdichte - 42.0) / 92.0));
        // Keeps the degree of adaptation within 0–1.
        d = std::clamp(d, 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
            v.rgbD[i] = d * (100.0 / w[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptierteLeuchtdichte + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        v.fl = k4 * adaptierteLeuchtdichte + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptierteLeuchtdichte);
        v.n = yAusLstar(50.0) / weissD65[1];
        v.z = 1.48 + std::sqrt(v.n);
        v.nbb = 0.725 / std::pow(v.n, 0.2);
        v.ncb = v.nbb;
        Vec rgbA{};
        for (int i = 0; i < 3; ++i) {
            const double faktor = std::pow(v.fl * v.rgbD[i] * w[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * faktor / (faktor + 27.13);
        }
        // Achromatic response of the white point. Both ausArgb and findeUeberJ measure J against
        // this value.
        v.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * v.nbb;
        Mat skalierung{};
        for (int i = 0; i < 3; ++i)
            skalierung[i][i] = v.fl * v.rgbD[i] / 100.0;
        // Folds sRGB → XYZ → cone responses, plus the discounting and FL scaling, into one matrix,
        // so farbtonVon needs only one product per colour.
        v.skaliertAusLinRgb = mal(skalierung, mal(xyzZuCam16Rgb, srgbZuXyz));
        v.linRgbAusSkaliert = invers(v.skaliertAusLinRgb);
        return v;
    }();
    return b;
}

double anpassung(double komponente)
{
    // Compressive response that keeps the input's sign. Its magnitude always stays below 400,
    // because af / (af + 27.13) is below 1.
    const double af = std::pow(std::abs(komponente), 0.42);
    return signum(komponente) * 400.0 * af / (af + 27.13);
}

double inverseAnpassung(double angepasst)
{
    const double betrag = std::abs(angepasst);
    // Undoes anpassung. A magnitude above 400, which anpassung never produces, would give a
    // negative quotient; it is clamped to 0 so pow never gets a negative base.
    const double basis = std::max(0.0, 27.13 * betrag / (400.0 - betrag));
    return signum(angepasst) * std::pow(basis, 1.0 / 0.42);
}

// ---- Solver -------------------------------------------------------------------------------------

double radNormiert(double winkel) { return std::fmod(winkel + pi * 8, pi * 2); }

double farbtonVon(const Vec &linRgb)
{
    // CAM16 hue angle of a linear colour in radians, within (−π, π]. ausArgb computes the same a
    // and b but reports the hue in degrees.
    const Vec s = mal(standard().skaliertAusLinRgb, linRgb);
    const double rA = anpassung(s[0]), gA = anpassung(s[1]), bA = anpassung(s[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// True when b lies on the counterclockwise arc from a to c: a = 0.1, b = 0.5, c = 1.0 gives 0.4 <
// 0.9. The 8π added in radNormiert keeps fmod's argument positive for any difference of two atan2
// results.
bool zyklisch(double a, double b, double c) { return radNormiert(b - a) < radNormiert(c - a); }

Vec zwischen(const Vec &von, double t, const Vec &bis)
{
    return {von[0] + (bis[0] - von[0]) * t, von[1] + (bis[1] - von[1]) * t, von[2] + (bis[2] - von[2]) * t};
}

Vec setzeKoordinate(const Vec &von, double koordinate, const Vec &bis, int achse)
{
    // The two ends must differ on this axis; halbiereZuGrenze skips axes where they are equal
    // before calling.
    const double t = (koordinate - von[achse]) / (bis[achse] - von[achse]);
    return zwischen(von, t, bis);
}

bool begrenzt(double x) { return 0.0 <= x && x <= 100.0; }

// The n-th of the twelve edges of the RGB cube, cut by the plane of luminance y.
Vec ecke(double y, int n)
{
    const double kR = yAusLinRgb[0], kG = yAusLinRgb[1], kB = yAusLinRgb[2];
    // n / 4 picks the free axis (red, green or blue), and n % 4 sets the other two to 0 or 100: n
    // = 5 gives (100, g, 0), and n = 9 gives (0, 100, b). An edge that the plane misses returns
    // (−1, −1, −1), which callers detect by its first component.
    const double a = n % 4 <= 1 ? 0.0 : 100.0;
    const double b = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double r = (y - a * kG - b * kB) / kR;
        return begrenzt(r) ? Vec{r, a, b} : Vec{-1, -1, -1};
    }
    if (n < 8) {
        const double g = (y - b * kR - a * kB) / kG;
        return begrenzt(g) ? Vec{b, g, a} : Vec{-1, -1, -1};
    }
    const double bl = (y - a * kR - b * kG) / kB;
    return begrenzt(bl) ? Vec{a, b, bl} : Vec{-1, -1, -1};
}

std::array<Vec, 2> halbiereZuStrecke(double y, double zielFarbton)
{
    // Walks the plane's cut points and keeps two whose hues bracket the target. The first point
    // found fills both ends, and the second always replaces one of them. Later points replace an
    // end only when their hue lies between the current ends, so the bracket only ever narrows.
    Vec links{-1, -1, -1}, rechts = links;
    double linksTon = 0, rechtsTon = 0;
    bool begonnen = false, ungeschnitten = true;
    for (int n = 0; n < 12; ++n) {
        const Vec mitte = ecke(y, n);
        if (mitte[0] < 0)
            continue;
        const double mitteTon = farbtonVon(mitte);
        if (!begonnen) {
            links = rechts = mitte;
            linksTon = rechtsTon = mitteTon;
            begonnen = true;
            continue;
        }
        if (ungeschnitten || zyklisch(linksTon, mitteTon, rechtsTon)) {
            ungeschnitten = false;
            if (zyklisch(linksTon, zielFarbton, mitteTon)) {
                rechts = mitte;
                rechtsTon = mitteTon;
            } else {
                links = mitte;
                linksTon = mitteTon;
            }
        }
    }
    return {links, rechts};
}

// Linear values at which an 8-bit sRGB component changes: the planes between representable colours.
const std::array<double, 255> &kritischeEbenen()
{
    // Entry i is the linear value at component i + 0.5, the boundary between components i and i +
    // 1. The table is filled once.
    static const std::array<double, 255> ebenen = [] {
        std::array<double, 255> e{};
        for (int i = 0; i < 255; ++i) {
            const double n = (i + 0.5) / 255.0;
            e[i] = (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
        }
        return e;
    }();
    return ebenen;
}

// Index of the plane just below or just above an unrounded component: 128.3 gives 127 and 128, the
// planes at 127.5 and 128.5.
int ebeneUnter(double x) { return static_cast<int>(std::floor(x - 0.5)); }
int ebeneUeber(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

Vec halbiereZuGrenze(double y, double zielFarbton)
{
    auto [links, rechts] = halbiereZuStrecke(y, zielFarbton);
    double linksTon = farbtonVon(links);
    // On each axis where the ends differ, bisects between their nearest planes. Eight halvings
    // cover all 255 planes, and the loop stops earlier once the two planes are adjacent.
    for (int achse = 0; achse < 3; ++achse) {
        if (links[achse] == rechts[achse])
            continue;
        int lEbene, rEbene;
        // Rounds outward, so the range of planes contains both ends.
        if (links[achse] < rechts[achse]) {
            lEbene = ebeneUnter(delinearGenau(links[achse]));
            rEbene = ebeneUeber(delinearGenau(rechts[achse]));
        } else {
            lEbene = ebeneUeber(delinearGenau(links[achse]));
            rEbene = ebeneUnter(delinearGenau(rechts[achse]));
        }
        for (int i = 0; i < 8 && std::abs(rEbene - lEbene) > 1; ++i) {
            const int mEbene = static_cast<int>(std::floor((lEbene + rEbene) / 2.0));
            const Vec mitte = setzeKoordinate(links, kritischeEbenen()[std::clamp(mEbene, 0, 254)], rechts, achse);
            const double mitteTon = farbtonVon(mitte);
            // Keeps the half whose hue range still contains the target, as halbiereZuStrecke does.
            if (zyklisch(linksTon, zielFarbton, mitteTon)) {
                rechts = mitte;
                rEbene = mEbene;
            } else {
                links = mitte;
                linksTon = mitteTon;
                lEbene = mEbene;
            }
        }
    }
    return zwischen(links, 0.5, rechts);
}

// Newton iteration on J for the exact hue, chroma and luminance; 0 when that colour is out of gamut.
quint32 findeUeberJ(double farbtonRad, double chroma, double y)
{
    const Betrachtung &v = standard();
    // Starting guess: tone 50 gives y ≈ 18.4 and j ≈ 47.
    double j = std::sqrt(y) * 11.0;
    // Parts of the chroma formula that depend only on the hue and the viewing conditions, computed
    // once outside the loop.
    const double tInnen = 1 / std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    const double eHue = 0.25 * (std::cos(farbtonRad + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
    const double hSin = std::sin(farbtonRad), hCos = std::cos(farbtonRad);
    for (int runde = 0; runde < 5; ++runde) {
        const double jN = j / 100.0;
        // Chroma 0 or j 0 gives alpha 0, which avoids a division by zero.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jN);
        const double t = std::pow(alpha * tInnen, 1.0 / 0.9);
        const double ac = v.aw * std::pow(jN, 1.0 / v.c / v.z);
        const double p2 = ac / v.nbb;
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos, b = gamma * hSin;
        // From a, b and the achromatic response back to the adapted channel responses, then
        // through inverseAnpassung and the inverse matrix to linear sRGB.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec lin = mal(v.linRgbAusSkaliert, Vec{inverseAnpassung(rA), inverseAnpassung(gA), inverseAnpassung(bA)});
        // A negative channel means this hue and chroma do not exist within sRGB at this j.
        // Returning 0 sends zuArgb to the bisection.
        if (lin[0] < 0 || lin[1] < 0 || lin[2] < 0)
            return 0;
        const double fnj = yAusLinRgb[0] * lin[0] + yAusLinRgb[1] * lin[1] + yAusLinRgb[2] * lin[2];
        if (fnj <= 0)
            return 0;
        // Accepts the result when luminance is within 0.002 of the target, or after the fifth
        // round. Channels may exceed 100 by up to 0.01; delinear clamps them.
        if (runde == 4 || std::abs(fnj - y) < 0.002) {
            if (lin[0] > 100.01 || lin[1] > 100.01 || lin[2] > 100.01)
                return 0;
            return argbAusLinRgb(lin);
        }
        // fn(j) grows roughly with j squared, so 2·fn(j)/j stands in for its derivative.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

} // namespace

Hct Hct::ausArgb(quint32 argb)
{
    const Betrachtung &v = standard();
    // The alpha byte is ignored.
    const Vec lin{linear(int((argb >> 16) & 0xFF)), linear(int((argb >> 8) & 0xFF)), linear(int(argb & 0xFF))};
    const Vec xyz = mal(srgbZuXyz, lin);
    const Vec rgbC = mal(xyzZuCam16Rgb, xyz);
    Vec rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double rD = v.rgbD[i] * rgbC[i];
        const double af = std::pow(v.fl * std::abs(rD) / 100.0, 0.42);
        rgbA[i] = signum(rD) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * rgbA[0] + -12.0 * rgbA[1] + rgbA[2]) / 11.0;
    const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
    const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
    const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;
    // Hue in degrees, wrapped into [0, 360).
    const double hue = gradNormiert(std::atan2(b, a) * 180.0 / pi);
    const double ac = p2 * v.nbb;
    const double j = 100.0 * std::pow(ac / v.aw, v.c * v.z);
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * v.nc * v.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, v.n), 0.73) * std::pow(t, 0.9);

    Hct h;
    h.hue = hue;
    h.chroma = alpha * std::sqrt(j / 100.0);
    // Tone is L* of Y: white gives Y = 100 and a tone of 116 · 1 − 16 = 100.
    h.tone = 116.0 * labF(xyz[1] / 100.0) - 16.0;
    return h;
}

quint32 Hct::zuArgb(double hue, double chroma, double tone)
{
    // Chroma near 0 and tones at either end become grey whatever the hue: tone 0 gives opaque
    // black and tone 100 gives white.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return argbAusLstar(tone);
    const double farbtonRad = gradNormiert(hue) / 180.0 * pi;
    const double y = yAusLstar(tone);
    // Every real colour carries alpha 0xFF, so 0 can only mean failure.
    if (const quint32 genau = findeUeberJ(farbtonRad, chroma, y))
        return genau;
    // Out of gamut: returns the colour on the gamut boundary with this hue and luminance, so the
    // tone is kept and the chroma drops.
    return argbAusLinRgb(halbiereZuGrenze(y, farbtonRad));
}
