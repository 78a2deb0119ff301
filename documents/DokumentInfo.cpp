#include "PdfDatei.h"

#include "Fehler.h"

// Use qpdf's current smart-pointer API only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

using namespace Qt::Literals::StringLiterals;

namespace {
// D:YYYYMMDDHHmmSS+hh'mm'
std::string pdfDatum(const QDateTime &t)
{
    const int versatz = t.offsetFromUtc() / 60;
    const QString zone = versatz == 0 ? u"Z"_s
                                      : QString::asprintf("%c%02d'%02d'", versatz < 0 ? '-' : '+',
                                                          std::abs(versatz) / 60, std::abs(versatz) % 60);
    return (u"D:"_s + t.toString(u"yyyyMMddHHmmss"_s) + zone).toStdString();
}
} // namespace

QByteArray setzeDokumentInfo(const QByteArray &pdf, const QString &autor, const QDateTime &erstellt)
{
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("dokument.pdf", pdf.constData(), size_t(pdf.size()));
        QPDFObjectHandle trailer = q.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(autor.toStdString()));
        if (erstellt.isValid())
            info.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDatum(erstellt)));
        QPDFWriter w(q);
        w.setOutputMemory();
        w.setDeterministicID(true);
        w.write();
        const auto puffer = w.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(puffer->getBuffer()), qsizetype(puffer->getSize()));
    } catch (const std::exception &e) {
        throw Fehler(u"PDF konnte nicht geschrieben werden: "_s + QString::fromUtf8(e.what()));
    }
}
