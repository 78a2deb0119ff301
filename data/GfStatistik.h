#pragma once

#include "Bericht.h"
#include "Teil.h"

#include <QList>

// The twelve key figures of the business overview. Money in euros as stored (invoices gross); month and
// year are those of the local date.
struct GfStatistik
{
    // Paid invoices and progress invoices, ever and this year.
    double umsatzGesamt = 0;
    double umsatzJahr = 0;
    double offeneForderungen = 0;
    // Open ones whose due moment has passed.
    double ueberfaellig = 0;
    // The whole stock owned, units on sites included, at purchase price: summed exact, rounded once to cents.
    double lagerwert = 0;
    double stundenMonat = 0;
    // This month's hours at the wage paid, not the rate billed.
    double lohnkostenMonat = 0;
    double ausgabenMonat = 0;
    double ausgabenJahr = 0;
    int aktiveBaustellen = 0;
    int offeneAngebote = 0;
    int kundenAnzahl = 0;

    bool operator==(const GfStatistik &) const = default;
};

// What the business overview shows: the figures, the newest open receivables and the parts to re-order.
struct GfUebersicht
{
    GfStatistik zahlen;
    QList<BerichtInfo> forderungen;
    QList<TeilMitBestand> nachbestellen;
};
