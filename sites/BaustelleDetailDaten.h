#pragma once

#include "Baustelle.h"
#include "Bericht.h"
#include "Buchung.h"
#include "Kosten.h"
#include "Mitarbeiter.h"

#include <optional>

// Everything the site page shows, read in one pass: the site (none once it is deleted), the parts
// on it, the newest 30 bookings, the costs, the newest 10 hours entries, the documents and the
// internal expenses.
struct BaustelleDetailDaten
{
    std::optional<BaustelleInfo> info;
    QList<BaustellenTeil> teile;
    QList<Buchung> verlauf;
    BaustellenKosten kosten;
    QList<StundenEintrag> stunden;
    QList<Bericht> berichte;
    double ausgaben = 0;

    static BaustelleDetailDaten laden(qint64 baustelleId);
};
