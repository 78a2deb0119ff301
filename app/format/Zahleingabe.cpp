#include "Zahleingabe.h"

#include "Format.h"

#include <QLocale>
#include <QRegularExpression>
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

} // namespace

Zahl zahl(const QString &text, int stellen)
{
    Zahl z{parseBetrag(text), {}};
    if (!z.wert)
        return z;
    QString t = text.trimmed();
    t.replace(u',', u'.');
    // 1e15 reads as a number but is no way to type money: nobody means the 117,50 € it gets beside.
    if (t.contains(u'e', Qt::CaseInsensitive)) {
        z.fehler = u"Zahl ohne Exponent angeben"_s;
        return z;
    }
    // More decimals than the field shows again would be rounded away unseen on the next save.
    if (const qsizetype punkt = t.indexOf(u'.'); punkt >= 0) {
        qsizetype ende = t.size();
        while (ende > punkt + 1 && t[ende - 1] == u'0')
            --ende;
        if (ende - punkt - 1 > stellen)
            z.fehler = nachkommastellen(stellen);
    }
    return z;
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
        return {z.wert, negativ};
    return betrag(text, stellen);
}

Ganz ganz(const QString &text, qint64 hoechstens, const QString &einheit)
{
    static const QRegularExpression ganzeZahl(u"^[+-]?[0-9]+$"_s);
    const QString t = text.trimmed();
    if (!ganzeZahl.match(t).hasMatch())
        return {};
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
