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

void klein(sqlite3_context *kontext, int, sqlite3_value **werte)
{
    if (sqlite3_value_type(werte[0]) == SQLITE_NULL) {
        sqlite3_result_null(kontext);
        return;
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(werte[0]));
    const QString k = QStringView(text, sqlite3_value_bytes16(werte[0]) / 2).toString().toLower();
    sqlite3_result_text16(kontext, k.utf16(), int(k.size() * 2), SQLITE_TRANSIENT);
}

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
    if (sqlite3_create_function_v2(db, "deutsch_klein", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &klein,
                                   nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw Fehler(u"Die Suche nach Namen lässt sich nicht einrichten."_s);
}

} // namespace Namensfolge
