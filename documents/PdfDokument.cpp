/*
 * Saves finished PDFs to the temporary folder. A file name is checked to be bare before anything
 * is written, and the bytes go to disk through QSaveFile, so a file appears only whole.
 */
#include "PdfDokument.h"

#include "Datei.h"
#include "Fehler.h"
#include "PdfDatei.h"
#include "Plattform.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

QString ohnePfadtrenner(const QString &text)
{
    QString s = text;
    // Removes every slash, backslash and colon, so "a/b:c" becomes "abc".
    s.remove(u'/').remove(u'\\').remove(u':');
    return s;
}

void schreibeDateiAtomar(const QString &pfad, const QByteArray &bytes)
{
    QSaveFile f(pfad);
    // Any failing step, whether open, write or commit, throws with the file's error text.
    if (!f.open(QIODevice::WriteOnly) || !Datei::schreibeGanz(f, bytes) || !Datei::fertig(f))
        throw Fehler(u"Datei konnte nicht geschrieben werden: "_s + Datei::fehlerText(f));
}

PdfDokument _speichereTemp(PdfDatei &dokument, const QString &dateiname, const QString &betreff,
                           const std::optional<QString> &eRechnung, const QStringList &eRechnungLuecken)
{
    // Names are built from stored values; none may lead out of the temporary folder.
    if (dateiname.isEmpty() || dateiname != ohnePfadtrenner(dateiname) || dateiname.startsWith(u'.'))
        throw Fehler(u"Ungültiger Dateiname: "_s + dateiname);
    const QString pfad = Plattform::pfad(Plattform::tempPfad(), dateiname);
    schreibeDateiAtomar(pfad, dokument.bytes());
    return PdfDokument{pfad, betreff, eRechnung, eRechnungLuecken};
}
