/*
 * Formats values for the documents: euro amounts with dots between thousands and a decimal comma,
 * decimal rounding taken from the exact binary value, quantities, percentages, dd.MM.yyyy dates,
 * and file names cut down to a set of allowed characters.
 */
#include "Formate.h"

#include "Fehler.h"
#include "Geld.h"
#include "Plattform.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace Dokument {

QString _euroCent(qint64 cent)
{
    const bool negativ = cent < 0;
    const qint64 betrag = negativ ? -cent : cent;
    // Dots go in every three digits from the right: 123456789 cents gives euro "1234567", then
    // "1234.567", then "1.234.567", so the result is "-1.234.567,89 €" for a negative amount.
    QString euro = QString::number(betrag / 100);
    for (qsizetype i = euro.size() - 3; i > 0; i -= 3)
        euro.insert(i, u'.');
    const QString rest = QString::number(betrag % 100).rightJustified(2, u'0');
    return (negativ ? u"-"_s : QString()) + euro + u',' + rest + u" €"_s;
}

QString _euro(double euro)
{
    // llround rounds the magnitude half away from zero; the sign is put back afterwards, so -12.5
    // gives 1250 cents and "-12,50 €".
    const qint64 cent = std::llround(std::abs(euro) * 100);
    QString text = _euroCent(cent);
    if (euro < 0)
        text.prepend(u'-');
    return text;
}

QString exaktGerundet(double x, int stellen)
{
    // glibc prints the exact binary value; 80 places cover every amount a document holds.
    char puffer[512];
    // Requires 0 ≤ stellen < 80 so that the digit after the kept ones exists; that digit, 5 or
    // more, rounds up.
    std::snprintf(puffer, sizeof puffer, "%.80f", std::abs(x));
    QString s = QString::fromLatin1(puffer);
    const qsizetype punkt = s.indexOf(u'.');
    QString ganz = s.left(punkt);
    QString bruch = s.mid(punkt + 1, stellen);
    const bool aufrunden = s.at(punkt + 1 + stellen) >= u'5';
    QString ziffern = ganz + bruch;
    if (aufrunden) {
        qsizetype i = ziffern.size() - 1;
        // The carry runs through trailing nines: 9.96 with one place gives the digits "99" and
        // next digit 6, so they become "00", a 1 is prepended, and the result is "10.0".
        while (i >= 0 && ziffern[i] == u'9') {
            ziffern[i] = u'0';
            --i;
        }
        if (i < 0)
            ziffern.prepend(u'1');
        else
            ziffern[i] = QChar(ziffern[i].unicode() + 1);
    }
    ganz = ziffern.left(ziffern.size() - stellen);
    bruch = ziffern.right(stellen);
    QString ergebnis = stellen > 0 ? ganz + u'.' + bruch : ganz;
    // A negative value that rounds to all zeros gets no minus: -0.04 with one place gives "0.0".
    const bool null = ziffern.count(u'0') == ziffern.size();
    if (x < 0 && !null)
        ergebnis.prepend(u'-');
    return ergebnis;
}

QString _zahl(double x)
{
    // Whole numbers print without decimals; others get one place with a comma, so 2 gives "2" and
    // 2.25 gives "2,3".
    if (std::isfinite(x) && x == std::trunc(x))
        return QString::number(qint64(x));
    return exaktGerundet(x, 1).replace(u'.', u',');
}

QString _prozent(double satz)
{
    try {
        return Geld::mengeText(Geld::Dezimal::aus(satz));
    } catch (const Fehler &) {
        // Falls back to the shortest round-trip form, with a comma, when the money module cannot
        // take the rate.
        return QString::number(satz, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
    }
}

QString _datumHeute() { return Plattform::jetzt().date().toString(u"dd.MM.yyyy"_s); }

QString _datumSchoen(const QString &text)
{
    // Accepts exactly "yyyy-MM-dd", or that followed by 'T' or a space; any other text, or an
    // invalid date, is returned unchanged.
    if (text.size() < 10 || (text.size() > 10 && text[10] != u'T' && text[10] != u' '))
        return text;
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        return text;
    return d.toString(u"dd.MM.yyyy"_s);
}

QString _dateiname(const QString &text)
{
    // Spaces become underscores; anything other than ASCII letters and digits, umlauts, ß, '_' and
    // '-' is dropped, so "Angebot 12/3" gives "Angebot_123".
    static const QString erlaubt = u"äöüÄÖÜß _-"_s;
    QString ergebnis;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (ascii || erlaubt.contains(c))
            ergebnis += c == u' ' ? u'_' : c;
    }
    return ergebnis;
}

} // namespace Dokument
