#pragma once

#include "PdfDokument.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class BottomSheet;

// What happened once the options sheet closed: the error text when sharing or saving failed,
// empty otherwise (also when nothing was chosen or the user cancelled).
using PdfOptionenFertig = std::function<void(const QString &fehler)>;

// The sheet of a finished document: share it, save the PDF or, for an invoice with e-invoice, save
// the XML; it warns when the e-invoice misses data. After a save it says "PDF gespeichert." or
// "E-Rechnung gespeichert." while `kontext` is still shown; `fertig` comes once, only then too.
BottomSheet *zeigePdfOptionen(QWidget *kontext, const PdfDokument &dokument, PdfOptionenFertig fertig = {});

struct PdfErstellung
{
    // The control that asked: it takes no press until the document is there or has failed, so a bouncing
    // button or a hard double tap makes one document.
    QWidget *ausloeser = nullptr;
    // Hears the end once while `kontext` exists: the error text, or empty (also when no sheet came).
    PdfOptionenFertig fertig;
    // An error as its text is, without a leading "Exception: " taken off.
    bool fehlerGanz = false;
};

// Says "PDF wird erstellt …", painted before anything else is done, and keeps saying it, with the
// progress of a long document, until the document is there. `erstelle` runs at once: it reads the store
// here and leaves the layout and the files to a worker, so the window answers meanwhile. The document
// goes to the options sheet while `kontext` is still shown; a failure of either ends as "Fehler: …".
void erstellePdfUndZeige(QWidget *kontext, std::function<QFuture<PdfDokument>()> erstelle, PdfErstellung wie = {});

// Hands the PDF and, when there is one, the XML (in this order) to the system's sharing, or to the save
// dialog where the sharing cannot open their folder.
void teilePdf(QWidget *kontext, const PdfDokument &dokument);
std::optional<QString> speicherePdf(QWidget *eltern, const PdfDokument &dokument);
// Copies the file where the user chooses; none when the user cancels. Throws Fehler on failure.
std::optional<QString> _speichereDatei(QWidget *eltern, const QString &datei, const QStringList &endungen);
