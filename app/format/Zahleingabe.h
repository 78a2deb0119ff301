#pragma once

#include <QString>
#include <limits>
#include <optional>

// The rules every form applies where numbers are typed, so that a field refuses what it cannot keep
// with the same words everywhere. Numbers are read as Germans write them: a decimal comma, and a point
// only between groups of three digits ("1.500" is fifteen hundred, "12.345,67"). A point that cannot be
// such a separator ("1.5", "1.50", "1,500.00") is refused rather than guessed at. A unit typed with the
// number, before or after it, is read as the field's own ("7 %", "18,50 €", "18,50 €/h", "120 km", "8 h",
// "14 Tage"). Each check gives the value read and, when the text breaks a rule, the short message for under
// the field. Text that is no number at all is refused too, never taken for the field's default; only an
// empty field is left to each form's own prompt or default. Stored values are read with parseBetrag, never
// with these.
namespace Zahleingabe {

// The most a money field takes, either way: 99.999.999,99 €.
inline constexpr double hoechstBetrag = 99999999.99;
// The most units of a part the store keeps (a stock, a minimum, a correction).
inline constexpr qint64 hoechstStueck = std::numeric_limits<int>::max();
// The longest payment term, in days: its due date stays within what documents and the store can write.
inline constexpr qint64 hoechstTage = 999;

// The message under a field whose text is no number at all.
QString keineZahlMeldung();

struct Zahl
{
    std::optional<double> wert; // as parseBetrag reads the text; none when it is no number
    QString fehler;             // empty when the text breaks no rule
    bool keineZahl = false;     // text typed that is no number at all (fehler says so); a form may say it its way
};

struct Ganz
{
    std::optional<qint64> wert; // the whole number typed, beyond 64 bits the nearest end; none for other text
    QString fehler;
    bool keineZahl = false;
};

// A decimal number as above, without an exponent ("1e3") and with at most `stellen` decimals;
// trailing zeros do not count.
Zahl zahl(const QString &text, int stellen);
// The number the text means, none when it is no number or breaks a rule of reading (a point that is
// no thousands separator, an exponent). Forms check the text first and read it with this.
std::optional<double> wert(const QString &text);
// An amount of money: a number as above, no more than 99.999.999,99 € either way.
Zahl betrag(const QString &text, int stellen = 2);
// An amount that is never below 0 (a price, a wage, a rate): as above, and a negative one is refused
// with `negativ`, the field's own words.
Zahl betragAbNull(const QString &text, const QString &negativ, int stellen = 2);
// Digits with an optional sign, points between groups of three allowed ("1.500"); a number beyond `hoechstens` either way is refused with a message
// naming the limit, followed by `einheit` when one is given ("Höchstens 999 Tage", "Mindestens -999 Tage").
// Any other number ("2,5", "1.5", "1e3") is refused as no whole number. Whether a form takes negative
// numbers at all is its own rule.
Ganz ganz(const QString &text, qint64 hoechstens, const QString &einheit = {});

} // namespace Zahleingabe
