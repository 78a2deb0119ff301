#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QString>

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

// The stored image of that name as a document image, read and shrunk in a background worker; a null
// image when the name gives no file or anything on the way fails.
QFuture<PdfFoto> _fotoFuerPdf(const QString &datei);
