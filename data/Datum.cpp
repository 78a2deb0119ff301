#include "Datum.h"

#include <QDateTime>

namespace Datum {

std::optional<QDate> tag(const QString &iso)
{
    const QString text = iso.trimmed();
    // The store's own texts are local and name their day as written; reading them without a time-zone lookup
    // keeps long lists fast, and an hour that a change to summer time skips still has its day.
    if (text.size() >= 10) {
        const QDate datum = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
        if (datum.isValid()) {
            if (text.size() == 10)
                return datum;
            const QStringView zeit = QStringView(text).mid(11);
            if ((text[10] == u'T' || text[10] == u' ') && !zeit.startsWith(u"24")
                && QTime::fromString(zeit.toString(), Qt::ISODateWithMs).isValid())
                return datum;
        }
    }
    // Texts with a zone, and whatever else the ISO reader takes.
    const QDateTime zeit = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!zeit.isValid())
        return std::nullopt;
    return zeit.toLocalTime().date();
}

} // namespace Datum
