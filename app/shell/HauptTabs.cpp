/*
 * Holds the five main tabs in a function-local static list, built on the first call and shared by
 * every later caller. Each entry's lambda makes a new screen whenever it is called.
 */
#include "HauptTabs.h"

#include "BaustellenScreen.h"
#include "BueroScreen.h"
#include "EinstellungenScreen.h"
#include "Icon.h"
#include "KundenScreen.h"
#include "LagerScreen.h"

using namespace Qt::Literals::StringLiterals;

const QList<HauptTab> &hauptTabs()
{
    static const QList<HauptTab> tabs = {
        {u"Lager"_s, Icon::warehouse, [] { return new LagerScreen; }},
        {u"Baustellen"_s, Icon::engineering, [] { return new BaustellenScreen; }},
        {u"Büro"_s, Icon::requestQuote, [] { return new BueroScreen; }},
        {u"Kunden"_s, Icon::people, [] { return new KundenScreen; }},
        {u"Mehr"_s, Icon::settings, [] { return new EinstellungenScreen; }},
    };
    return tabs;
}
