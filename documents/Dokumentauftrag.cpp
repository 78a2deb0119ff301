#include "Dokumentauftrag.h"

#include "Repo.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

PdfDokument Dokumentauftrag::sofort() const
{
    try {
        PdfDokument d = schreibe({});
        if (abschliessen)
            abschliessen();
        return d;
    } catch (...) {
        if (zuruecknehmen) {
            try {
                zuruecknehmen();
            } catch (const std::exception &) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

QThreadPool *dokumentArbeiter()
{
    static QPointer<QThreadPool> arbeiter;
    if (!arbeiter) {
        arbeiter = new QThreadPool(QCoreApplication::instance());
        // One thread: a document is laid out and drawn with the fonts of the thread that made them, and the
        // interim report lays out and writes in two steps around storing its row.
        arbeiter->setMaxThreadCount(1);
        arbeiter->setExpiryTimeout(-1);
    }
    return arbeiter;
}

void gibSpeicherZurueck()
{
#ifdef __GLIBC__
    // The store keeps freed memory for its lists (Plattform::behalteFreienSpeicher); what a document of a
    // thousand pages took is not wanted again soon.
    malloc_trim(0);
#endif
}

QFuture<PdfDokument> imHintergrund(Dokumentauftrag auftrag)
{
    auto versprechen = std::make_shared<QPromise<PdfDokument>>();
    versprechen->start();
    versprechen->setProgressRange(0, 100);
    QFuture<PdfDokument> zukunft = versprechen->future();
    QObject *speicher = &Repo::i();
    dokumentArbeiter()->start([versprechen, auftrag = std::move(auftrag), speicher] {
        // Undoes what the job stored, then reports the failure; on the store's thread.
        const auto scheitere = [versprechen, zurueck = auftrag.zuruecknehmen](const std::exception_ptr &fehler) {
            if (zurueck) {
                try {
                    zurueck();
                } catch (const std::exception &) {
                    // The first failure is the one to report.
                }
            }
            versprechen->setException(fehler);
            versprechen->finish();
        };
        try {
            PdfDokument d = auftrag.schreibe([&versprechen](int prozent) { versprechen->setProgressValue(prozent); });
            gibSpeicherZurueck();
            if (!auftrag.abschliessen) {
                versprechen->addResult(std::move(d));
                versprechen->finish();
                return;
            }
            QMetaObject::invokeMethod(
                speicher,
                [versprechen, d = std::move(d), fertig = auftrag.abschliessen, scheitere] {
                    try {
                        fertig();
                    } catch (...) {
                        scheitere(std::current_exception());
                        return;
                    }
                    versprechen->addResult(d);
                    versprechen->finish();
                },
                Qt::QueuedConnection);
        } catch (...) {
            gibSpeicherZurueck();
            const std::exception_ptr fehler = std::current_exception();
            if (!auftrag.zuruecknehmen) {
                versprechen->setException(fehler);
                versprechen->finish();
                return;
            }
            // The undoing goes back to the store's thread, which owns its connection.
            QMetaObject::invokeMethod(speicher, [scheitere, fehler] { scheitere(fehler); }, Qt::QueuedConnection);
        }
    });
    return zukunft;
}
