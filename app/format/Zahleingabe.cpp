#include "Zahleingabe.h"

#include "Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Zahleingabe {

namespace {

QString nachkommastellen(int stellen)
{
    static const QStringList woerter{u"keine"_s, u"eine"_s, u"zwei"_s, u"drei"_s, u"vier"_s};
    const QString zahl = stellen < woerter.size() ? woerter[stellen] : QString::number(stellen);
    return u"Höchstens "_s + zahl + (stellen == 1 ? u" Nachkommastelle"_s : u" Nachkommastellen"_s);
}

QString tausender(qint64 zahl) { return QLocale(QLocale::German, QLocale::Germany).toString(zahl); }

QString mitEinheit(const QString &text, const QString &einheit)
{
    return einheit.isEmpty() ? text : text + u' ' + einheit;
}

struct Gelesen
{
    std::optional<double> wert;
    QString fehler;
    QString nachkomma; // the digits after the comma
    bool keineZahl = false;
};

// The text without a unit sign typed before or after the number; the unit a field shows is the one meant.
QString ohneEinheit(const QString &text)
{
    static const QRegularExpression davor(uR"(^(?:€|eur)\s*(.*\d.*)$)"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression danach(
        uR"(^(.*\d[.,]?)\s*(?:%|€/h|€/std\.?|€/km|€|eur|km|h|std\.?|tage?|stk\.?)$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = davor.match(text); m.hasMatch())
        return m.captured(1).trimmed();
    if (const QRegularExpressionMatch m = danach.match(text); m.hasMatch())
        return m.captured(1).trimmed();
    return text;
}

Gelesen lies(const QString &text)
{
    // Sign, whole digits with points between groups of three, decimals after a comma.
    static const QRegularExpression deutsch(uR"(^([+-]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?$)"_s);
    static const QRegularExpression mitExponent(uR"(^[+-]?[0-9.,]*[0-9][0-9.,]*[eE][+-]?[0-9]+$)"_s);
    static const QRegularExpression zahlzeichen(uR"(^[+-]?[0-9.,]*[0-9][0-9.,]*$)"_s);
    if (text.trimmed().isEmpty())
        return {};
    const QString t = ohneEinheit(text.trimmed());
    const Gelesen keine{std::nullopt, keineZahlMeldung(), {}, true};
    if (const QRegularExpressionMatch m = deutsch.match(t); m.hasMatch()) {
        QString ganz = m.captured(2);
        const QString nachkomma = m.captured(3);
        if (ganz.isEmpty() && nachkomma.isEmpty())
            return keine;
        ganz.remove(u'.');
        bool ok = false;
        const double wert = QLocale::c().toDouble(m.captured(1) + (ganz.isEmpty() ? u"0"_s : ganz) + u'.' +
                                                      (nachkomma.isEmpty() ? u"0"_s : nachkomma),
                                                  &ok);
        if (!ok || !std::isfinite(wert))
            return keine;
        return {wert, {}, nachkomma};
    }
    // 1e15 reads as a number but is no way to type money: nobody means the 117,50 € it gets beside.
    if (mitExponent.match(t).hasMatch())
        return {parseBetrag(t), u"Zahl ohne Exponent angeben"_s, {}};
    // "1.5" is one and a half to some and fifteen hundred to others; neither is taken for granted.
    if (zahlzeichen.match(t).hasMatch())
        return {std::nullopt, u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s, {}};
    return keine;
}

} // namespace

QString keineZahlMeldung() { return u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s; }

Zahl zahl(const QString &text, int stellen)
{
    const Gelesen g = lies(text);
    Zahl z{g.wert, g.fehler, g.keineZahl};
    if (!z.fehler.isEmpty() || !z.wert)
        return z;
    // More decimals than the field shows again would be rounded away unseen on the next save.
    qsizetype ende = g.nachkomma.size();
    while (ende > 0 && g.nachkomma[ende - 1] == u'0')
        --ende;
    if (ende > stellen)
        z.fehler = nachkommastellen(stellen);
    return z;
}

std::optional<double> wert(const QString &text)
{
    const Gelesen g = lies(text);
    return g.fehler.isEmpty() ? g.wert : std::nullopt;
}

Zahl betrag(const QString &text, int stellen)
{
    Zahl z = zahl(text, stellen);
    if (!z.fehler.isEmpty() || !z.wert)
        return z;
    if (*z.wert > hoechstBetrag)
        z.fehler = u"Höchstens "_s + formatEuro(hoechstBetrag);
    else if (*z.wert < -hoechstBetrag)
        z.fehler = u"Mindestens "_s + formatEuro(-hoechstBetrag);
    return z;
}

Zahl betragAbNull(const QString &text, const QString &negativ, int stellen)
{
    // Below 0 the field's own words say more than the lower bound would.
    if (const Zahl z = zahl(text, stellen); z.fehler.isEmpty() && z.wert && *z.wert < 0)
        return {z.wert, negativ, false};
    return betrag(text, stellen);
}

Ganz ganz(const QString &text, qint64 hoechstens, const QString &einheit)
{
    static const QRegularExpression ganzeZahl(uR"(^[+-]?(\d{1,3}(?:\.\d{3})+|\d+)$)"_s);
    if (text.trimmed().isEmpty())
        return {};
    QString t = ohneEinheit(text.trimmed());
    if (!ganzeZahl.match(t).hasMatch()) {
        // "2,5" or "1.5" is a number, only none this field keeps: taken for no number, it became the
        // field's default without a word. Words are refused alike.
        const Gelesen g = lies(t);
        return {std::nullopt, u"Ganze Zahl angeben"_s, g.keineZahl};
    }
    t.remove(u'.');
    const bool negativ = t.startsWith(u'-');
    bool ok = false;
    qint64 wert = t.toLongLong(&ok, 10);
    // Beyond 64 bits the sign still tells which way it is too large.
    if (!ok)
        wert = negativ ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    Ganz g{wert, {}};
    if (wert > hoechstens)
        g.fehler = mitEinheit(u"Höchstens "_s + tausender(hoechstens), einheit);
    else if (wert < -hoechstens)
        g.fehler = mitEinheit(u"Mindestens "_s + tausender(-hoechstens), einheit);
    return g;
}

} // namespace Zahleingabe
