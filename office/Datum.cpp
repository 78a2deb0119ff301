/*
 * Turns ISO dates into dd.MM.yyyy for display and back into yyyy-MM-dd. A text that is not a date
 * is returned unchanged.
 */
#include "Datum.h"

using namespace Qt::Literals::StringLiterals;

namespace Datum {

QString schoen(const QString &iso)
{
    const QDate tag = QDate::fromString(iso.left(10), Qt::ISODate);
    // Only the first ten characters are read as the date. A longer text counts only if the next
    // character is 'T' or a space.
    if (!tag.isValid() || (iso.size() > 10 && iso[10] != u'T' && iso[10] != u' '))
        return iso;
    return schoen(tag);
}

QString schoen(const QDate &tag) { return tag.toString(u"dd.MM.yyyy"_s); }

QString iso(const QDate &tag) { return tag.toString(u"yyyy-MM-dd"_s); }

} // namespace Datum
