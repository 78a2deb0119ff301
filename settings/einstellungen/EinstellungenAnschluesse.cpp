/*
 * Hands out the one shared set of hooks, created on first call.
 */
#include "EinstellungenAnschluesse.h"

EinstellungenAnschluesse &einstellungenAnschluesse()
{
    static EinstellungenAnschluesse anschluesse;
    return anschluesse;
}
