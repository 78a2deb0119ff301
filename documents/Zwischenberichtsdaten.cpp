/*
 * Sums the report's labour and material in cents and compares the total with the costs stored with
 * the last report.
 */
#include "Zwischenberichtsdaten.h"

#include "Geld.h"

qint64 Zwischenberichtsdaten::materialCent() const { return summeCent(material); }
qint64 Zwischenberichtsdaten::arbeitCent() const { return summeCent(arbeit); }

std::optional<qint64> Zwischenberichtsdaten::seitLetztemCent() const
{
    if (!letzter)
        return std::nullopt;
    // The stored costs are in euros and are turned back into cents before subtracting.
    return materialCent() + arbeitCent() - Geld::cent(letzter->material_kosten) - Geld::cent(letzter->stunden_kosten);
}
