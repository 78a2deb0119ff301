/*
 * Shows the message first, then, after a short timer, builds the document on the GUI thread and
 * opens the options sheet. Any exception and any error from the sheet end as a snack, shown only
 * while the widget still exists and is visible.
 */
#include "PdfAktion.h"

#include "Dialoge.h"
#include "PdfOptionen.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

void machePdf(QWidget *kontext, std::function<PdfDokument()> erstelle)
{
    zeigeSnack(kontext, u"PDF wird erstellt …"_s);
    // The QPointer becomes null when the widget is destroyed, so the later checks never use a
    // freed widget.
    QPointer<QWidget> ziel(kontext);
    // The message is painted first; the document is then made on this thread, where the store lives.
    QTimer::singleShot(30, kontext, [ziel, erstelle = std::move(erstelle)] {
        try {
            const PdfDokument dokument = erstelle();
            // When the screen is gone or hidden, the finished document is dropped without a sheet.
            if (!ziel || !ziel->isVisible())
                return;
            zeigePdfOptionen(ziel, dokument, [ziel](const QString &fehler) {
                if (!fehler.isEmpty() && ziel && ziel->isVisible())
                    zeigeSnack(ziel, u"Fehler: "_s + fehler);
            });
        } catch (const std::exception &e) {
            if (ziel && ziel->isVisible())
                zeigeSnack(ziel, fehlerMeldung(e));
        }
    });
}
