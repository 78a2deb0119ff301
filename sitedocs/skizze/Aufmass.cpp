/*
 * Turns each coordinate from metres into whole nanometres through its shortest decimal text, then
 * builds areas with the shoelace formula and squared lengths in 128-bit integers, so rounding to
 * hundredths happens only once, at the end. Every area is also summed in doubles; when a
 * coordinate cannot be converted or a 128-bit sum overflows, m_genau drops and hundertstel uses
 * that double sum instead. Lengths take the same two routes through strecke, the exact one ending
 * in an integer square root.
 */
#include "Aufmass.h"

#include "SkizzeDoc.h"

#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

using Gross = __int128;
using GrossOhne = unsigned __int128;

// A hundredth of a metre in nanometres, and of a square metre in square nanometres.
constexpr qint64 zentimeterNano = 10'000'000;
// 0,01 m² is 10^-2 × 10^18 nm² = 10^16.
constexpr Gross hundertstelQuadrat = Gross(10'000'000'000'000'000LL);

// Exponents up to 38 fit in 128 bits; the rounding branch below never asks for more.
Gross zehnHoch(int n)
{
    Gross z = 1;
    for (int i = 0; i < n; ++i)
        z *= 10;
    return z;
}

// a / b for b > 0, a >= 0, half away from zero.
Gross gerundet(Gross a, Gross b) { return (a + b / 2) / b; }

GrossOhne wurzel(GrossOhne n)
{
    // The long double root is only a starting guess; the two loops correct it to the exact floor,
    // e.g. 99 gives 9.
    auto r = static_cast<GrossOhne>(std::sqrt(static_cast<long double>(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

struct Strecke
{
    GrossOhne quadrat; // the squared length in square nanometres
    // False when any of the four coordinates cannot be converted; meter is always filled as the
    // fallback.
    bool genau;
    double meter;
};

Strecke strecke(const QPointF &a, const QPointF &b)
{
    const double meter = std::hypot(b.x() - a.x(), b.y() - a.y());
    const auto ax = Aufmass::nanometer(a.x()), ay = Aufmass::nanometer(a.y());
    const auto bx = Aufmass::nanometer(b.x()), by = Aufmass::nanometer(b.y());
    if (!ax || !ay || !bx || !by)
        return {0, false, meter};
    // The differences are widened before subtracting and squaring, so two 64-bit values cannot
    // overflow.
    const Gross dx = Gross(*bx) - *ax, dy = Gross(*by) - *ay;
    return {GrossOhne(dx * dx) + GrossOhne(dy * dy), true, meter};
}

} // namespace

std::optional<qint64> Aufmass::nanometer(double meter)
{
    if (!std::isfinite(meter) || std::abs(meter) > skizzeMaxMeter)
        return std::nullopt;
    // The shortest text that reads back to the double: what was typed or stored, digit for digit.
    char text[64];
    // Without a precision to_chars writes the shortest text that reads back, e.g. 5.24 becomes
    // "5.24e+00".
    const auto [ende, fehler] = std::to_chars(text, text + sizeof text, meter, std::chars_format::scientific);
    if (fehler != std::errc())
        return std::nullopt;
    const char *c = text;
    const bool negativ = *c == '-';
    if (negativ)
        ++c;
    Gross ziffern = 0;
    int stellen = 0; // digits after the point
    bool nachPunkt = false;
    // For "5.24e+00": ziffern 524, stellen 2; with exponent 0 the shift is 7, giving 5 240 000 000
    // nm.
    for (; c != ende && *c != 'e'; ++c) {
        if (*c == '.') {
            nachPunkt = true;
            continue;
        }
        ziffern = ziffern * 10 + (*c - '0');
        stellen += nachPunkt;
    }
    int exponent = 0;
    if (c != ende)
        std::from_chars(c + 1 + (c[1] == '+'), ende, exponent);
    // meter = ziffern × 10^(exponent − stellen); nanometres add nine places.
    const int verschiebung = exponent - stellen + 9;
    // For 1.5e-10 m: ziffern 15, stellen 1, exponent −10, shift −2, (15 + 50) / 100 = 0 nm; shifts
    // beyond 38 places give 0 directly.
    Gross nano = verschiebung >= 0 ? ziffern * zehnHoch(verschiebung)
                 : -verschiebung > 38 ? 0
                                       : gerundet(ziffern, zehnHoch(-verschiebung));
    return static_cast<qint64>(negativ ? -nano : nano);
}

void Aufmass::addiere(const QList<QPointF> &umriss)
{
    const qsizetype n = umriss.size();
    if (n < 3)
        return;
    Gross summe = 0;
    double naeherung = 0;
    // Starting from m_genau keeps an earlier inexact outline inexact.
    bool genau = m_genau;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &a = umriss[i];
        const QPointF &b = umriss[(i + 1) % n];
        // The double term is added for every edge, whichever route the exact sum takes.
        naeherung += a.x() * b.y() - b.x() * a.y();
        const auto ax = nanometer(a.x()), ay = nanometer(a.y()), bx = nanometer(b.x()), by = nanometer(b.y());
        if (!ax || !ay || !bx || !by) {
            genau = false;
            continue;
        }
        // Within the range each product stays below 10^30; the sum of many could still overflow.
        const Gross glied = Gross(*ax) * *by - Gross(*bx) * *ay;
        if (__builtin_add_overflow(summe, glied, &summe))
            genau = false;
    }
    // Each outline counts by its absolute size, so clockwise and counter-clockwise ones both add.
    m_naeherung += std::abs(naeherung);
    m_genau = genau && !__builtin_add_overflow(m_doppelt, summe < 0 ? -summe : summe, &m_doppelt);
}

qint64 Aufmass::hundertstel() const
{
    if (!m_genau) {
        // Half the doubled area, in hundredths; an overflow or non-finite result gives 0 rather
        // than an undefined cast.
        const double h = std::round(m_naeherung / 2 * 100);
        return std::isfinite(h) && std::abs(h) < 9e18 ? static_cast<qint64>(h) : 0;
    }
    // A 5,24 × 3,875 m rectangle gives m_doppelt = 40,61 × 10^18; divided by 2 × 10^16 that is
    // 2030,5, rounded to 2031.
    return static_cast<qint64>(gerundet(m_doppelt, 2 * hundertstelQuadrat));
}

QString Aufmass::text() const { return zweiStellen(hundertstel()) + u" m²"_s; }

QString Aufmass::zweiStellen(qint64 hundertstel)
{
    const qint64 betrag = hundertstel < 0 ? -hundertstel : hundertstel;
    // −5 gives "-0,05"; the sign is written separately so the remainder stays positive.
    return (hundertstel < 0 ? u"-"_s : QString()) + QString::number(betrag / 100) + u','
           + QString::number(betrag % 100).rightJustified(2, u'0');
}

qint64 Aufmass::zentimeter(const QPointF &a, const QPointF &b)
{
    const Strecke s = strecke(a, b);
    if (!s.genau) {
        const double cm = std::round(s.meter * 100);
        // The fallback uses the double length; a result too large for qint64 gives 0.
        return std::isfinite(cm) && cm < 9e18 ? static_cast<qint64>(cm) : 0;
    }
    // round(√q / 10^7) = ⌊(⌊√q⌋ + 5·10^6) / 10^7⌋, exact for the integer q.
    return static_cast<qint64>((wurzel(s.quadrat) + zentimeterNano / 2) / zentimeterNano);
}

QString Aufmass::laengenText(const QPointF &a, const QPointF &b)
{
    const Strecke s = strecke(a, b);
    // 10^18 nm² is 1 m²; comparing the exact square needs no root, so 0,9996 m stays below and
    // shows "100 cm".
    const bool ganzeMeter = s.genau ? s.quadrat >= GrossOhne(Gross(1'000'000'000'000'000'000LL)) : s.meter >= 1;
    const qint64 cm = zentimeter(a, b);
    return ganzeMeter ? zweiStellen(cm) + u" m"_s : QString::number(cm) + u" cm"_s;
}
