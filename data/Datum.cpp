#include "Datum.h"

#include <QDateTime>

namespace Datum {

std::optional<QDate> tag(const QString &iso)
{
    const QDateTime zeit = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (zeit.timeSpec() == Qt::LocalTime) {
        // A local text names its day as written, also at an hour that a change to summer time skips.
        if (zeit.date().isValid() && zeit.time().isValid())
            return zeit.date();
        return std::nullopt;
    }
    if (!zeit.isValid())
        return std::nullopt;
    return zeit.toLocalTime().date();
}

} // namespace Datum
