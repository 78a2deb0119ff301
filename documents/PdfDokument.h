#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>

class PdfDatei;

// A finished document in the temporary folder, ready to be shared or saved.
struct PdfDokument
{
    QString datei;
    QString betreff;
    std::optional<QString> eRechnung;
    QStringList eRechnungLuecken;

    QString dateiname() const { return QFileInfo(datei).fileName(); }
};

// Writes the document's bytes to the temporary folder under the file name, replacing a file of that
// name, and returns the record. Throws Fehler when the name is no bare file name or writing fails.
PdfDokument _speichereTemp(PdfDatei &dokument, const QString &dateiname, const QString &betreff,
                           const std::optional<QString> &eRechnung = std::nullopt,
                           const QStringList &eRechnungLuecken = {});

// Writes bytes to a path as a whole: the file appears only complete, replacing any file there.
void schreibeDateiAtomar(const QString &pfad, const QByteArray &bytes);

// A stored value made fit to be part of a file name: path separators removed.
QString ohnePfadtrenner(const QString &text);
