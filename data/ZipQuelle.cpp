/*
 * Holds the libzip glue shared by the ZIP reader and writer: a file source for a Qt path, and the
 * conversion of a libzip error into German text plus a cause. meldung combines the two. It asks
 * ursache whether a system error lies behind the failure and picks the sentence form by that
 * answer.
 */
#include "ZipQuelle.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace ZipQuelle {

zip_source_t *datei(const QString &pfad, zip_error_t *fehler)
{
#ifdef Q_OS_WIN
    // Start 0 and length -1 take the whole file.
    return zip_source_win32w_create(reinterpret_cast<const wchar_t *>(pfad.utf16()), 0, -1, fehler);
#else
    return zip_source_file_create(QFile::encodeName(pfad).constData(), 0, -1, fehler);
#endif
}

#ifdef Q_OS_WIN
// libzip hands on a number of Windows that it knows no errno for as this plus the number.
constexpr int windowsNummer = 10000;
#endif

QString fehlerText(zip_error_t *fehler)
{
#ifdef Q_OS_WIN
    // libzip would say "Unknown error" for it, the system itself names it.
    if (zip_error_system_type(fehler) == ZIP_ET_SYS && zip_error_code_system(fehler) >= windowsNummer)
        return QString::fromUtf8(zip_error_strerror(fehler)).section(u": "_s, 0, 0) + u": "_s
               + qt_error_string(zip_error_code_system(fehler) - windowsNummer);
#endif
    switch (zip_error_code_zip(fehler)) {
    case ZIP_ER_NOZIP:
        return u"keine ZIP-Datei"_s;
    case ZIP_ER_CRC:
        return u"Prüfsumme falsch"_s;
    case ZIP_ER_INCONS:
        return u"ZIP-Datei ist in sich widersprüchlich"_s;
    case ZIP_ER_EOF:
        return u"ZIP-Datei endet vorzeitig"_s;
    case ZIP_ER_EXISTS:
        return u"ein Eintragsname kommt doppelt vor"_s;
    case ZIP_ER_NOENT:
        return u"Datei nicht gefunden"_s;
    case ZIP_ER_COMPNOTSUPP:
        return u"Kompressionsverfahren nicht unterstützt"_s;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return u"verschlüsselte Einträge werden nicht unterstützt"_s;
    default:
        return QString::fromUtf8(zip_error_strerror(fehler));
    }
}

Ursache ursache(zip_error_t *fehler)
{
    // Only errors of the system type carry an errno; libzip's own errors stay Unbekannt.
    if (zip_error_system_type(fehler) != ZIP_ET_SYS)
        return Ursache::Unbekannt;
    const int nummer = zip_error_code_system(fehler);
#ifdef Q_OS_WIN
    if (nummer >= windowsNummer)
        return Fehlerursache::ausWindows(nummer - windowsNummer);
#endif
    return Fehlerursache::ausSystem(nummer);
}

QString meldung(const QString &was, zip_error_t *fehler)
{
    const Ursache u = ursache(fehler);
    const QString roh = fehlerText(fehler);
    // Unbekannt keeps the raw text in brackets; a known cause gets Fehlerursache's sentence
    // instead.
    return u == Ursache::Unbekannt ? was + u" ("_s + roh + u")."_s : was + u": "_s + Fehlerursache::text(u, roh);
}

} // namespace ZipQuelle
