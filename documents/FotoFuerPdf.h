#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>
#include <QStringList>

// Photos go into documents at most 900 pixels wide as JPEG of quality 78, however large their files
// are; bytes that do not decode come back unchanged. Decoding reads large JPEGs at a reduced scale.
QByteArray _verkleinern(const QByteArray &bytes);

// A photo for a document: the JPEG bytes as made and the image they decode to, which the document
// embeds as those bytes.
struct PdfFoto
{
    QImage bild;
    QByteArray jpeg;
};

// The full path of the stored image of that name, on the store's thread; empty when the name gives no
// file.
QString _fotoPfad(const QString &datei);

// The photo at that path as a document image, read and shrunk; a null image when the path is empty, the
// file is larger than a photo can be, or anything on the way fails. Runs on any thread.
PdfFoto _fotoFuerPdf(const QString &pfad);

// The photos at those paths as document images in their order, shrunk side by side in background
// workers.
QFuture<PdfFoto> _fotosFuerPdf(const QStringList &pfade);
