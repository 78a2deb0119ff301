#pragma once

#include <QString>

// Money on documents, exact in decimal. A stored double is read as the decimal the user typed (its
// shortest round-trip text: 32.3, 0.25, 1.005, never the binary 1.00499…) and kept to four places;
// a priced line is that quantity × that unit price, exact, rounded half away from zero to whole
// cents; totals are sums of cents, and VAT is a net amount × rate / 100 rounded the same way.
// The quantity and price texts show what was computed with, so a reader can recompute every line.
namespace Geld {

// A decimal number with four places, held as ten-thousandths (1.005 is 10050).
class Dezimal
{
public:
    constexpr Dezimal() = default;
    static constexpr Dezimal roh(qint64 zehntausendstel) { return Dezimal(zehntausendstel); }
    // The shortest round-trip text of x, rounded half away from zero to four places. Throws Fehler
    // for a value that is not a number or out of range.
    static Dezimal aus(double x);
    static constexpr Dezimal ausCent(qint64 cent) { return Dezimal(cent * 100); }

    constexpr qint64 zehntausendstel() const { return m_wert; }
    constexpr bool istNull() const { return m_wert == 0; }
    constexpr bool negativ() const { return m_wert < 0; }
    bool operator==(const Dezimal &) const = default;

private:
    constexpr explicit Dezimal(qint64 wert) : m_wert(wert) {}
    qint64 m_wert = 0;
};

// The exact cents of an amount, half away from zero: 1.005 gives 101, 2.675 gives 268.
qint64 cent(double euro);
inline double euro(qint64 cent) { return double(cent) / 100.0; }

// Many priced lines summed exact and rounded to cents once, at the end: the stock's value is every part's units
// × its price, and a thousand lines each a fraction of a cent off would move the total.
class Summe
{
public:
    void addiere(qint64 menge, Dezimal preis) { m_wert += __int128(menge) * preis.zehntausendstel(); }
    // Half away from zero. Throws Fehler for a sum beyond any amount this program handles.
    qint64 cent() const;

private:
    __int128 m_wert = 0;  // ten-thousandths
};

// A priced line: quantity × unit price in cents (0.25 × 32.30 gives 808, 7 × 1.005 gives 704).
qint64 zeile(Dezimal menge, Dezimal preis);
inline qint64 zeile(double menge, double preis) { return zeile(Dezimal::aus(menge), Dezimal::aus(preis)); }
// A line whose unit price is for `basis` units: quantity × price ÷ basis, rounded once (515 minutes at
// 48.30 per 60 minutes give 414.575, so 41458 cents).
qint64 zeile(Dezimal menge, Dezimal preis, qint64 basis);
// The share of an amount at a rate in percent, VAT for instance: 1347.50 at 19 gives 256.03.
qint64 anteil(qint64 cent, Dezimal prozent);
// The net of a gross amount at a VAT rate: 1234.56 at 19 gives 1037.45. A rate not above 0 gives
// the gross.
qint64 netto(qint64 brutto, Dezimal prozent);
// A net amount with VAT added: netto + anteil(netto, prozent).
inline qint64 brutto(qint64 netto, Dezimal prozent) { return netto + anteil(netto, prozent); }

// 1190.00, -0.50: cents with two decimals and a point, for the e-invoice.
QString xml(qint64 cent);

// A quantity as printed: up to four decimals with a comma, trailing zeros dropped, no thousands
// separators (38,25; 1188; 8,3333). mengeXml writes the same with a point.
QString mengeText(Dezimal menge);
QString mengeXml(Dezimal menge);
// Minutes as hours and minutes, with the seconds where there are any: 8:35, 0:05, 7:19:48.
QString stundenText(Dezimal minuten);

// A unit price as printed: at least two and up to four decimals, thousands separated by points,
// then " €" (1.234,50 €; 2,114 €). preisXml writes the digits with a point and no separators (1.445).
QString preisText(Dezimal preis);
QString preisXml(Dezimal preis);

} // namespace Geld
