#include "Datum.h"

#include <QDateTime>

namespace Datum {

namespace {

// n ASCII digits from position ab, or -1.
int ziffern(QStringView text, qsizetype ab, qsizetype n)
{
    int wert = 0;
    for (qsizetype i = ab; i < ab + n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        wert = wert * 10 + (c - u'0');
    }
    return wert;
}

// The forms the store writes itself ("2026-03-10", "2026-03-10T09:30:00", "2026-03-10T09:30:00.123"),
// read without the general reader; anything else is left to it. Long lists read thousands of these.
std::optional<std::pair<QDate, QTime>> eigeneForm(QStringView text)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 19 && n != 23)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int jahr = ziffern(text, 0, 4);
    const int monat = ziffern(text, 5, 2);
    const int tag = ziffern(text, 8, 2);
    if (jahr <= 0 || monat < 0 || tag < 0 || !QDate::isValid(jahr, monat, tag))
        return std::nullopt;
    const QDate datum(jahr, monat, tag);
    if (n == 10)
        return std::pair(datum, QTime(0, 0));
    if ((text[10] != u'T' && text[10] != u' ') || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int stunde = ziffern(text, 11, 2);
    const int minute = ziffern(text, 14, 2);
    const int sekunde = ziffern(text, 17, 2);
    int ms = 0;
    if (n == 23) {
        if (text[19] != u'.')
            return std::nullopt;
        ms = ziffern(text, 20, 3);
    }
    if (stunde < 0 || minute < 0 || sekunde < 0 || ms < 0 || !QTime::isValid(stunde, minute, sekunde, ms))
        return std::nullopt;
    return std::pair(datum, QTime(stunde, minute, sekunde, ms));
}

} // namespace

std::optional<QDate> tag(const QString &iso)
{
    const auto u = uhrzeit(iso);
    return u ? std::optional(u->first) : std::nullopt;
}

std::optional<std::pair<QDate, QTime>> uhrzeit(const QString &iso)
{
    const QStringView text = QStringView(iso).trimmed();
    if (const auto eigen = eigeneForm(text))
        return eigen;
    // The store's own texts are local and name their day and time as written; reading them without a time-zone
    // lookup keeps long lists fast, and an hour that a change to summer time skips still has its day.
    if (text.size() >= 10) {
        const QDate datum = QDate::fromString(text.left(10), Qt::ISODate);
        if (datum.isValid()) {
            if (text.size() == 10)
                return std::pair(datum, QTime(0, 0));
            const QStringView zeitText = text.mid(11);
            const QTime zeit = QTime::fromString(zeitText.toString(), Qt::ISODateWithMs);
            if ((text[10] == u'T' || text[10] == u' ') && !zeitText.startsWith(u"24") && zeit.isValid())
                return std::pair(datum, zeit);
        }
    }
    // Texts with a zone, and whatever else the ISO reader takes.
    const QDateTime zeit = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!zeit.isValid())
        return std::nullopt;
    const QDateTime lokal = zeit.toLocalTime();
    return std::pair(lokal.date(), lokal.time());
}

} // namespace Datum
