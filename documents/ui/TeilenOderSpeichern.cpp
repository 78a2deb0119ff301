/*
 * Tries the system's sharing first. Only when sharing throws OrdnerNichtOffen does it offer each
 * file in turn in a save dialog, stopping at the first cancel, and then say which files were
 * saved. Other exceptions from sharing or saving pass to the caller.
 */
#include "TeilenOderSpeichern.h"

#include "Dialoge.h"
#include "PdfOptionen.h"
#include "Teilen.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

QStringList teileOderSpeichere(QWidget *kontext, const QStringList &dateien, const QString &text)
{
    try {
        Teilen::aktuell().teile(dateien, text);
        // Shared: nothing was saved through a dialog, so the list is empty.
        return {};
    } catch (const OrdnerNichtOffen &) {
        // The files were written; only the way to them is missing.
    }
    QStringList gespeichert;
    // The modal dialogs can outlive the context, so the message is shown only while it exists.
    QPointer<QWidget> bleibt(kontext);
    for (const QString &datei : dateien) {
        const std::optional<QString> ziel = _speichereDatei(kontext, datei, {QFileInfo(datei).suffix().toLower()});
        // A cancel skips the remaining files. Files already saved stay saved and are listed.
        if (!ziel)
            break;
        gespeichert << *ziel;
    }
    // Why a save dialog came instead, and where the file went.
    if (bleibt) {
        QStringList namen;
        for (const QString &ziel : gespeichert)
            namen << QFileInfo(ziel).fileName();
        zeigeSnack(bleibt, gespeichert.isEmpty()
                               ? u"Kein Programm zum Teilen gefunden. Nichts gespeichert."_s
                               : u"Kein Programm zum Teilen gefunden. Gespeichert: "_s + namen.join(u", "_s));
    }
    return gespeichert;
}
