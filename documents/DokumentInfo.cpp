#include "PdfDatei.h"

#include "Fehler.h"

// Use qpdf's current smart-pointer API only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <set>
#include <vector>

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
// The image objects the writer made, one per image drawn, in the order it made them: its object
// numbers grow as it adds them. Soft masks are images of their own and are left out.
std::vector<QPDFObjectHandle> bildObjekte(QPDF &q)
{
    std::vector<QPDFObjectHandle> bilder;
    std::set<QPDFObjGen> masken;
    for (QPDFObjectHandle o : q.getAllObjects()) {
        if (!o.isStream() || !o.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            continue;
        if (QPDFObjectHandle m = o.getDict().getKey("/SMask"); m.isStream())
            masken.insert(m.getObjGen());
        bilder.push_back(o);
    }
    std::erase_if(bilder, [&](QPDFObjectHandle o) { return masken.contains(o.getObjGen()); });
    std::sort(bilder.begin(), bilder.end(),
              [](QPDFObjectHandle a, QPDFObjectHandle b) { return a.getObjectID() < b.getObjectID(); });
    return bilder;
}

// The writer encodes every image as JPEG of its own quality, a photo made small at 78 swelling to about
// 94; the bytes as made go in instead. Only an object that is plainly the same image (size, a JPEG
// without mask) is replaced; otherwise the writer's stays.
void setzeJpegEin(QPDF &q, const QList<Satz::GezeichnetesBild> &gezeichnet)
{
    const std::vector<QPDFObjectHandle> objekte = bildObjekte(q);
    if (objekte.size() != size_t(gezeichnet.size()))
        return;
    for (qsizetype i = 0; i < gezeichnet.size(); ++i) {
        const Satz::GezeichnetesBild &g = gezeichnet[i];
        if (g.jpeg.isEmpty())
            continue;
        QPDFObjectHandle o = objekte[size_t(i)];
        QPDFObjectHandle d = o.getDict();
        const bool gleich = d.getKey("/Width").isInteger() && d.getKey("/Width").getIntValue() == g.groesse.width() &&
                            d.getKey("/Height").isInteger() && d.getKey("/Height").getIntValue() == g.groesse.height() &&
                            d.getKey("/Filter").isNameAndEquals("/DCTDecode") && !d.hasKey("/SMask");
        if (gleich)
            o.replaceStreamData(std::string(g.jpeg.constData(), size_t(g.jpeg.size())),
                                QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
    }
}

} // namespace

QByteArray setzeDokumentInfo(const QByteArray &pdf, const QString &autor, const QDateTime &erstellt,
                             const QList<Satz::GezeichnetesBild> &bilder)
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
        setzeJpegEin(q, bilder);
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
