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

// Says "PDF wird erstellt …", makes the document once that message is on screen and hands it to the
// options sheet while `kontext` is still shown; a failure of either ends there as "Fehler: …".
void erstellePdfUndZeige(QWidget *kontext, std::function<PdfDokument()> erstelle);
// The same for a document that is made in steps, with the window answering meanwhile.
void erstellePdfUndZeige(QWidget *kontext, std::function<QFuture<PdfDokument>()> erstelle);

// Hands the PDF and, when there is one, the XML (in this order) to the system's sharing, or to the save
// dialog where the sharing cannot open their folder.
void teilePdf(QWidget *kontext, const PdfDokument &dokument);
std::optional<QString> speicherePdf(QWidget *eltern, const PdfDokument &dokument);
// Copies the file where the user chooses; none when the user cancels. Throws Fehler on failure.
std::optional<QString> _speichereDatei(QWidget *eltern, const QString &datei, const QStringList &endungen);
