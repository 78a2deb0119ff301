#include "FotoFuerPdf.h"

#include "Repo.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtConcurrent>

namespace {
constexpr int hoechstensBreit = 900;
constexpr int qualitaet = 78;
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

QFuture<QImage> _fotoFuerPdf(const QString &datei)
{
    std::optional<QString> pfad;
    try {
        pfad = Repo::i().bildVollpfad(datei);
    } catch (const std::exception &) {
    }
    if (!pfad || !QFile::exists(*pfad))
        return QtFuture::makeReadyFuture(QImage());
    return QtConcurrent::run([pfad = *pfad]() -> QImage {
        try {
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly))
                return {};
            return QImage::fromData(_verkleinern(f.readAll()));
        } catch (...) {
            return {};
        }
    });
}
