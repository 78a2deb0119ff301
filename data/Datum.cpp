#include "Datum.h"

#include <QDateTime>

namespace Datum {

std::optional<QDate> tag(const QString &iso)
{
    const auto u = uhrzeit(iso);
    return u ? std::optional(u->first) : std::nullopt;
}

std::optional<std::pair<QDate, QTime>> uhrzeit(const QString &iso)
{
    const QString text = iso.trimmed();
    // The store's own texts are local and name their day and time as written; reading them without a time-zone
    // lookup keeps long lists fast, and an hour that a change to summer time skips still has its day.
    if (text.size() >= 10) {
        const QDate datum = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
        if (datum.isValid()) {
            if (text.size() == 10)
                return std::pair(datum, QTime(0, 0));
            const QStringView zeitText = QStringView(text).mid(11);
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
