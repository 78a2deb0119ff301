#include "FotoFuerPdf.h"

#include "Fotogrenze.h"
#include "Repo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QThread>
#include <QtConcurrent>
#include <algorithm>

namespace {
constexpr int hoechstensBreit = 900;
constexpr int qualitaet = 78;

// Photos are shrunk side by side on a few threads that stay. A fresh thread first has to map the memory
// that decoding a camera photo needs, which made the first report of a process, whose photos went to a
// new thread each, twice as slow as the later ones; and more photos at once than cores would only hold
// more of that memory.
QThreadPool *fotoArbeiter()
{
    static QPointer<QThreadPool> arbeiter;
    if (!arbeiter) {
        arbeiter = new QThreadPool(QCoreApplication::instance());
        arbeiter->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
        arbeiter->setExpiryTimeout(-1);
    }
    return arbeiter;
}
} // namespace

QByteArray _verkleinern(const QByteArray &bytes)
{
    QBuffer quelle;
    quelle.setData(bytes);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle);
    leser.setAutoTransform(true);
    const QSize roh = leser.size();
    if (roh.isValid()) {
        // The size is read before the photo is turned upright; the width that counts is upright.
        const bool gedreht = leser.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize aufrecht = gedreht ? roh.transposed() : roh;
        if (aufrecht.width() > hoechstensBreit) {
            const QSize ziel(hoechstensBreit, qMax(1, qRound(aufrecht.height() * double(hoechstensBreit) / aufrecht.width())));
            leser.setScaledSize(gedreht ? ziel.transposed() : ziel);
        }
    }
    const QImage bild = leser.read();
    if (bild.isNull())
        return bytes;
    QByteArray jpeg;
    QBuffer ziel(&jpeg);
    ziel.open(QIODevice::WriteOnly);
    if (!bild.save(&ziel, "JPEG", qualitaet))
        return bytes;
    return jpeg;
}

QString _fotoPfad(const QString &datei)
{
    try {
        if (const auto pfad = Repo::i().bildVollpfad(datei); pfad && QFile::exists(*pfad))
            return *pfad;
    } catch (const std::exception &) {
    }
    return {};
}

PdfFoto _fotoFuerPdf(const QString &pfad)
{
    if (pfad.isEmpty())
        return {};
    try {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly) || f.size() > Fotogrenze::bytes)
            return {};
        // A file that grows while it is read is never taken in beyond the bound either.
        const QByteArray bytes = f.read(Fotogrenze::bytes + 1);
        if (bytes.size() > Fotogrenze::bytes)
            return {};
        QByteArray jpeg = _verkleinern(bytes);
        QImage bild = QImage::fromData(jpeg);
        // Bytes that did not decode as a photo come back as they were: nothing to embed as such.
        if (!jpeg.startsWith("\xFF\xD8"))
            jpeg.clear();
        return {std::move(bild), std::move(jpeg)};
    } catch (...) {
        return {};
    }
}

QFuture<PdfFoto> _fotosFuerPdf(const QStringList &pfade)
{
    return QtConcurrent::mapped(fotoArbeiter(), pfade, &_fotoFuerPdf);
}
