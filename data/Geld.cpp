#include "Geld.h"

#include "Fehler.h"

#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Geld {

namespace {

using Gross = __int128;

// Beyond this many euros (or units) a ten-thousandth no longer fits the integer; no document gets near.
constexpr double grenze = 9e14;

// The shortest round-trip text of x rounded half away from zero to `stellen` places, as an integer
// scaled by 10^stellen. Rounding the text, not the binary value, keeps 1.005 a half.
qint64 gerundet(double x, int stellen)
{
    if (!std::isfinite(x) || std::abs(x) >= grenze)
        throw Fehler(u"Ungültiger Betrag: "_s + QString::number(x));
    char puffer[400];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, std::abs(x), std::chars_format::fixed);
    if (fehler != std::errc())
        throw Fehler(u"Ungültiger Betrag: "_s + QString::number(x));
    qint64 wert = 0;
    int nachKomma = -1;
    bool aufrunden = false;
    for (const char *c = puffer; c != ende; ++c) {
        if (*c == '.') {
            nachKomma = 0;
            continue;
        }
        if (nachKomma == stellen) {
            aufrunden = *c >= '5';
            break;
        }
        wert = wert * 10 + (*c - '0');
        if (nachKomma >= 0)
            ++nachKomma;
    }
    for (int i = std::max(nachKomma, 0); i < stellen; ++i)
        wert *= 10;
    if (aufrunden)
        ++wert;
    return x < 0 ? -wert : wert;
}

// a ÷ b rounded half away from zero; b above 0.
qint64 geteilt(Gross a, Gross b)
{
    const Gross betrag = a < 0 ? -a : a;
    Gross q = betrag / b;
    if ((betrag % b) * 2 >= b)
        ++q;
    return qint64(a < 0 ? -q : q);
}

constexpr qint64 zehntausend = 10000;

// Integer part and the four decimals of d, without sign.
struct Teile
{
    QString ganz;
    QString bruch;
};

Teile teile(Dezimal d, int mindestens)
{
    const qint64 z = d.zehntausendstel() < 0 ? -d.zehntausendstel() : d.zehntausendstel();
    QString bruch = QString::number(z % zehntausend).rightJustified(4, u'0');
    while (bruch.size() > mindestens && bruch.endsWith(u'0'))
        bruch.chop(1);
    return {QString::number(z / zehntausend), bruch};
}

QString zahl(Dezimal d, int mindestens, QChar komma, bool gruppen)
{
    Teile t = teile(d, mindestens);
    if (gruppen)
        for (qsizetype i = t.ganz.size() - 3; i > 0; i -= 3)
            t.ganz.insert(i, u'.');
    QString s = d.negativ() ? u"-"_s : QString();
    s += t.ganz;
    if (!t.bruch.isEmpty())
        s += komma + t.bruch;
    return s;
}

} // namespace

Dezimal Dezimal::aus(double x)
{
    // Most amounts have at most four places, and then x × 10^4 rounded is their decimal: it is when it comes
    // back to x, for below 2^31 no other number of four places lies as near to x. Writing the text costs
    // more than the rest of a priced line.
    if (std::abs(x) < 2147483648.0) {
        const double skaliert = std::round(x * 10000.0);
        if (skaliert / 10000.0 == x)
            return Dezimal(qint64(skaliert));
    }
    return Dezimal(gerundet(x, 4));
}

qint64 cent(double euro) { return gerundet(euro, 2); }

qint64 Summe::cent() const
{
    // The same bound as for a single amount.
    const Gross hoechstens = Gross(qint64(grenze)) * zehntausend;
    if (m_wert >= hoechstens || m_wert <= -hoechstens)
        throw Fehler(u"Ungültiger Betrag: "_s + QString::number(double(m_wert) / zehntausend));
    return geteilt(m_wert, Gross(100));
}

qint64 zeile(Dezimal menge, Dezimal preis)
{
    // Ten-thousandths times ten-thousandths are 10^-8 euros; cents are 10^-2.
    return geteilt(Gross(menge.zehntausendstel()) * preis.zehntausendstel(), Gross(1000000));
}

qint64 zeile(Dezimal menge, Dezimal preis, qint64 basis)
{
    return geteilt(Gross(menge.zehntausendstel()) * preis.zehntausendstel(), Gross(1000000) * basis);
}

qint64 anteil(qint64 cent, Dezimal prozent)
{
    return geteilt(Gross(cent) * prozent.zehntausendstel(), Gross(100) * zehntausend);
}

qint64 netto(qint64 brutto, Dezimal prozent)
{
    if (prozent.zehntausendstel() <= 0)
        return brutto;
    const Gross hundert = Gross(100) * zehntausend;
    return geteilt(Gross(brutto) * hundert, hundert + prozent.zehntausendstel());
}

QString xml(qint64 cent)
{
    const qint64 b = cent < 0 ? -cent : cent;
    return (cent < 0 ? u"-"_s : QString()) + QString::number(b / 100) + u'.' +
           QString::number(b % 100).rightJustified(2, u'0');
}

QString mengeText(Dezimal menge) { return zahl(menge, 0, u',', false); }
QString mengeXml(Dezimal menge) { return zahl(menge, 0, u'.', false); }
QString stundenText(Dezimal minuten)
{
    const qint64 z = minuten.zehntausendstel() < 0 ? -minuten.zehntausendstel() : minuten.zehntausendstel();
    // Ten-thousandths of a minute to whole seconds; a part of a second is rounded.
    const qint64 sekunden = geteilt(Gross(z) * 60, Gross(zehntausend));
    QString s = minuten.negativ() ? u"-"_s : QString();
    s += QString::number(sekunden / 3600) + u':' + QString::number(sekunden / 60 % 60).rightJustified(2, u'0');
    if (sekunden % 60)
        s += u':' + QString::number(sekunden % 60).rightJustified(2, u'0');
    return s;
}

QString preisText(Dezimal preis) { return zahl(preis, 2, u',', true) + u" €"_s; }
QString preisXml(Dezimal preis) { return zahl(preis, 2, u'.', false); }

} // namespace Geld
