#pragma once

#include "Fehlerursache.h"

#include <QString>
#include <zip.h>

// What the Zip classes share of libzip; not for use outside them.
namespace ZipQuelle {

// libzip's file source for a path as Qt writes it: UTF-16 on Windows, the local 8-bit encoding elsewhere.
// Readable and, for an archive being written, writable (a temporary file renamed over the target).
zip_source_t *datei(const QString &pfad, zip_error_t *fehler);

// A German text for a libzip error; libzip's own text where no better one is known.
QString fehlerText(zip_error_t *fehler);
// The cause behind an error of the system (a full or read-only disk), if any.
Ursache ursache(zip_error_t *fehler);
// "<was> (<text>).", or for a full or read-only disk "<was>: " and the German sentence with libzip's text.
QString meldung(const QString &was, zip_error_t *fehler);

} // namespace ZipQuelle
