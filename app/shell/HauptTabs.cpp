#include "HauptTabs.h"

#include "TabPlatzhalter.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Glyphs of the icon font: warehouse, engineering, request_quote, people, settings.
constexpr char16_t lagerSymbol = 0xebb8;
constexpr char16_t baustellenSymbol = 0xea3d;
constexpr char16_t bueroSymbol = 0xf1b6;
constexpr char16_t kundenSymbol = 0xe7fb;
constexpr char16_t mehrSymbol = 0xe8b8;
} // namespace

const QList<HauptTab> &hauptTabs()
{
    static const QList<HauptTab> tabs = {
        {u"Lager"_s, lagerSymbol, [] { return new TabPlatzhalter(u"Lager"_s); }},
        {u"Baustellen"_s, baustellenSymbol, [] { return new TabPlatzhalter(u"Baustellen"_s); }},
        {u"Büro"_s, bueroSymbol, [] { return new TabPlatzhalter(u"Büro"_s); }},
        {u"Kunden"_s, kundenSymbol, [] { return new TabPlatzhalter(u"Kunden"_s); }},
        {u"Mehr"_s, mehrSymbol, [] { return new TabPlatzhalter(u"Mehr"_s); }},
    };
    return tabs;
}
