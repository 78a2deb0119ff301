#pragma once

#include <QByteArray>
#include <QString>

// What picked bytes are, by their first bytes, and what this build's image decoders read.
namespace Bildformat {

// The photo formats the file dialog offers, as far as a decoder for them is installed:
// "Bilder (*.jpg *.jpeg *.png …)".
QString dateiFilter();

// The name of a picture format no installed decoder reads ("HEIC", "AVIF", …); empty for any other
// bytes, also for a known format that merely failed to decode.
QString unlesbaresFormat(const QByteArray &bytes);

// Why picked bytes are refused: the format named when there is no decoder for it.
QString ablehnung(const QByteArray &bytes);

// "3,0 GB", "850 KB": a file size as Explorer shows it.
QString groesse(qint64 bytes);

} // namespace Bildformat
