#include "Format.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exact decimal digits of a finite double: every binary fraction ends in decimal, so nothing is
// lost, also far beyond what fits into 64 bits.
struct Dezimal
{
    QString ganz;   // digits before the point, at least "0"
    QString bruch;  // digits after the point, without trailing zeros
};

// Little-endian limbs in base 10^9.
using Gross = std::vector<std::uint32_t>;
constexpr std::uint32_t basis = 1000000000u;

void malKlein(Gross &z, std::uint32_t faktor)
{
    std::uint64_t uebertrag = 0;
    for (std::uint32_t &glied : z) {
        const std::uint64_t p = std::uint64_t(glied) * faktor + uebertrag;
        glied = static_cast<std::uint32_t>(p % basis);
        uebertrag = p / basis;
    }
    while (uebertrag) {
        z.push_back(static_cast<std::uint32_t>(uebertrag % basis));
        uebertrag /= basis;
    }
}

Gross ausU64(std::uint64_t v)
{
    Gross z;
    do {
        z.push_back(static_cast<std::uint32_t>(v % basis));
        v /= basis;
    } while (v);
    return z;
}

QString text(const Gross &z)
{
    QString s = QString::number(z.back());
    for (auto it = z.rbegin() + 1; it != z.rend(); ++it)
        s += QString::number(*it).rightJustified(9, u'0');
    return s;
}

Dezimal exakt(double betrag)
{
    int exp = 0;
    const double m = std::frexp(std::fabs(betrag), &exp);
    // |betrag| = mantisse · 2^(exp − 53) with a 53-bit integer mantissa.
    auto mantisse = static_cast<std::uint64_t>(std::ldexp(m, 53));
    int e = exp - 53;
    if (mantisse == 0)
        return {u"0"_s, {}};
    while ((mantisse & 1u) == 0 && e < 0) {
        mantisse >>= 1;
        ++e;
    }
    if (e >= 0) {
        Gross z = ausU64(mantisse);
        for (; e >= 29; e -= 29)
            malKlein(z, 1u << 29);
        if (e > 0)
            malKlein(z, 1u << e);
        return {text(z), {}};
    }
    const int k = -e;
    const std::uint64_t ganz = k >= 64 ? 0 : mantisse >> k;
    const std::uint64_t rest = k >= 64 ? mantisse : mantisse & ((std::uint64_t(1) << k) - 1);
    // rest / 2^k = rest · 5^k / 10^k: the fraction's digits are rest · 5^k, padded to k places.
    Gross z = ausU64(rest);
    int n = k;
    for (; n >= 13; n -= 13)
        malKlein(z, 1220703125u);  // 5^13
    std::uint32_t fuenf = 1;
    for (; n > 0; --n)
        fuenf *= 5;
    malKlein(z, fuenf);
    QString bruch = text(z).rightJustified(k, u'0');
    while (bruch.endsWith(u'0'))
        bruch.chop(1);
    return {QString::number(ganz), bruch};
}

// Adds one to a string of decimal digits.
QString plusEins(QString ziffern)
{
    int i = ziffern.size() - 1;
    for (; i >= 0 && ziffern[i] == u'9'; --i)
        ziffern[i] = u'0';
    if (i < 0)
        ziffern.prepend(u'1');
    else
        ziffern[i] = QChar(ziffern[i].unicode() + 1);
    return ziffern;
}

// |wert| with exactly `stellen` decimals, an exact tie rounded away from zero; "ganz.bruch" digits.
std::pair<QString, QString> gerundet(double wert, int stellen)
{
    const Dezimal d = exakt(wert);
    QString alle = d.ganz + d.bruch.left(stellen).leftJustified(stellen, u'0');
    if (d.bruch.size() > stellen && d.bruch[stellen] >= u'5')
        alle = plusEins(alle);
    return {alle.left(alle.size() - stellen), alle.right(stellen)};
}

QString gruppiert(const QString &ziffern)
{
    QString s;
    const int n = ziffern.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            s += u'.';
        s += ziffern[i];
    }
    return s;
}

QString ganzzahl(double wert)
{
    const QString ziffern = exakt(wert).ganz;
    return wert < 0 && ziffern != u"0"_s ? u"-"_s + ziffern : ziffern;
}

} // namespace

QString formatEuro(double betrag)
{
    if (!std::isfinite(betrag))
        return QString::number(betrag) + u" €"_s;
    const QString vorzeichen = betrag < 0 ? u"-"_s : QString();
    QString euro, cent;
    const double produkt = std::fabs(betrag) * 100.0;
    if (produkt < 9007199254740992.0) {
        // Below 2^53 the product still carries its fraction, and its rounding is the rule.
        const auto cents = static_cast<qint64>(std::round(produkt));
        euro = QString::number(cents / 100);
        cent = QString::number(cents % 100).rightJustified(2, u'0');
    } else {
        // Here the product has lost the cents (or overflowed): round the exact amount instead.
        std::tie(euro, cent) = gerundet(betrag, 2);
    }
    return vorzeichen + gruppiert(euro) + u',' + cent + u" €"_s;
}

QString formatEuro(qint64 euro)
{
    const QString ziffern = euro < 0 ? QString::number(-static_cast<quint64>(euro)) : QString::number(euro);
    return (euro < 0 ? u"-"_s : QString()) + gruppiert(ziffern) + u",00 €"_s;
}

QString formatMenge(double menge)
{
    if (!std::isfinite(menge))
        return QString::number(menge);
    if (menge == std::round(menge))
        return ganzzahl(menge);
    auto [ganz, bruch] = gerundet(menge, 2);
    while (bruch.endsWith(u'0'))
        bruch.chop(1);
    const QString vorzeichen = menge < 0 ? u"-"_s : QString();
    return vorzeichen + ganz + (bruch.isEmpty() ? QString() : u","_s + bruch);
}

QString formatStunden(double stunden)
{
    if (!std::isfinite(stunden))
        return QString::number(stunden) + u" h"_s;
    if (stunden == std::round(stunden))
        return ganzzahl(stunden) + u" h"_s;
    const auto [ganz, bruch] = gerundet(stunden, 1);
    return (stunden < 0 ? u"-"_s : QString()) + ganz + u',' + bruch + u" h"_s;
}

QString formatDatum(const QString &text)
{
    // Date alone, or with time, optional seconds and fraction, and an optional zone that is not applied.
    static const QRegularExpression iso(
        uR"(^\s*([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,]\d+)?)?)?)"
        uR"((?: ?[zZ]| ?[+-]\d\d(?::?\d\d)?)?)?\s*$)"_s);
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return text;
    const QDate datum(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime zeit(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!datum.isValid() || !zeit.isValid())
        return text;
    auto zwei = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return zwei(datum.day()) + u'.' + zwei(datum.month()) + u'.' + QString::number(datum.year()).rightJustified(4, u'0')
           + u", "_s + zwei(zeit.hour()) + u':' + zwei(zeit.minute()) + u" Uhr"_s;
}

std::optional<double> parseBetrag(const QString &text)
{
    static const QRegularExpression zahl(uR"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$)"_s);
    QString t = text.trimmed();
    t.replace(u',', u'.');
    if (!zahl.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}
