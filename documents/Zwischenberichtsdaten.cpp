#include "Zwischenberichtsdaten.h"

#include "Geld.h"

namespace {
qint64 summe(const QList<ERechnungPosten> &posten)
{
    qint64 s = 0;
    for (const ERechnungPosten &p : posten)
        s += p.cent();
    return s;
}
} // namespace

qint64 Zwischenberichtsdaten::materialCent() const { return summe(material); }
qint64 Zwischenberichtsdaten::arbeitCent() const { return summe(arbeit); }

std::optional<qint64> Zwischenberichtsdaten::seitLetztemCent() const
{
    if (!letzter)
        return std::nullopt;
    return materialCent() + arbeitCent() - Geld::cent(letzter->material_kosten) - Geld::cent(letzter->stunden_kosten);
}
