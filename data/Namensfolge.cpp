#include "Namensfolge.h"

#include "Fehler.h"

#include <QCollator>
#include <QLocale>
#include <QStringView>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int vergleiche(void *collator, int laengeA, const void *a, int laengeB, const void *b)
{
    // SQLite hands the texts over as aligned UTF-16 in the machine's byte order, lengths in bytes.
    const QStringView textA(static_cast<const char16_t *>(a), laengeA / 2);
    const QStringView textB(static_cast<const char16_t *>(b), laengeB / 2);
    return static_cast<const QCollator *>(collator)->compare(textA, textB);
}

void gibFrei(void *collator) { delete static_cast<QCollator *>(collator); }

} // namespace

namespace Namensfolge {

void richteEin(sqlite3 *db)
{
    auto *collator = new QCollator(QLocale(QLocale::German, QLocale::Germany));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    // Built now, not on the first comparison inside a query.
    collator->compare(u"a"_s, u"b"_s);
    // On failure SQLite does not call gibFrei.
    if (sqlite3_create_collation_v2(db, "deutsch", SQLITE_UTF16_ALIGNED, collator, &vergleiche, &gibFrei)
        != SQLITE_OK) {
        delete collator;
        throw Fehler(u"Die Sortierung der Namen lässt sich nicht einrichten."_s);
    }
}

} // namespace Namensfolge
