#pragma once

#include <QString>
#include <zip.h>

// What the Zip classes share of libzip; not for use outside them.
namespace ZipQuelle {

// libzip's file source for a path as Qt writes it: UTF-16 on Windows, the local 8-bit encoding elsewhere.
// Readable and, for an archive being written, writable (a temporary file renamed over the target).
zip_source_t *datei(const QString &pfad, zip_error_t *fehler);

// A German text for a libzip error; libzip's own text where no better one is known.
QString fehlerText(zip_error_t *fehler);

} // namespace ZipQuelle
