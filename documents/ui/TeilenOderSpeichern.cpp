#include "TeilenOderSpeichern.h"

#include "PdfOptionen.h"
#include "Teilen.h"

#include <QFileInfo>

QStringList teileOderSpeichere(QWidget *kontext, const QStringList &dateien, const QString &text)
{
    try {
        Teilen::aktuell().teile(dateien, text);
        return {};
    } catch (const OrdnerNichtOffen &) {
        // The files were written; only the way to them is missing.
    }
    QStringList gespeichert;
    for (const QString &datei : dateien) {
        const std::optional<QString> ziel = _speichereDatei(kontext, datei, {QFileInfo(datei).suffix().toLower()});
        if (!ziel)
            break;
        gespeichert << *ziel;
    }
    return gespeichert;
}
