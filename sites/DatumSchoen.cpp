/*
 * Turns an ISO date or date-time into day.month.year, keeping only the date and dropping any time,
 * fraction and zone; for example "2025-03-05T14:30:00Z" becomes 05.03.2025.
 */
#include "DatumSchoen.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

using namespace Qt::Literals::StringLiterals;

QString datumSchoen(const QString &text)
{
    // The forms formatDatum reads: the date alone, or with time, seconds, fraction and a zone.
    static const QRegularExpression iso(
        uR"(^\s*([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,]\d+)?)?)?)"
        uR"((?: ?[zZ]| ?[+-]\d\d(?::?\d\d)?)?)?\s*$)"_s);
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return text;
    const QDate datum(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Both parts must be real: "2025-02-30" comes back as typed. Missing time groups read as 0,
    // which passes.
    if (!datum.isValid() || !QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid())
        return text;
    auto zwei = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return zwei(datum.day()) + u'.' + zwei(datum.month()) + u'.' + QString::number(datum.year());
}
