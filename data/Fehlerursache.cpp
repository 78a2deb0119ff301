#include "Fehlerursache.h"

#include "Plattform.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <utility>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// The C library's numbers (errno) for each cause. Windows' C library has them too, made from the system's own
// numbers, and says them in words of its own, not in those of the system.
const std::pair<int, Ursache> cFehler[] = {
    {ENOSPC, Ursache::Voll},
    {EROFS, Ursache::Schreibgeschuetzt},
    {EACCES, Ursache::Schreibgeschuetzt},
    {EPERM, Ursache::Schreibgeschuetzt},
    {EIO, Ursache::Datentraeger},
#ifndef Q_OS_WIN
    // Windows' C library names them but has no words for them ("Unknown error").
    {EDQUOT, Ursache::Voll},
    {ETXTBSY, Ursache::Gesperrt},
#endif
};

// Path errors, which no store operation knows as a cause of its own.
const std::pair<int, const char16_t *> cPfadFehler[] = {
    {ENOENT, u"Die Datei oder der Ordner existiert nicht"},
    {ENOTDIR, u"Ein Teil des Pfads ist kein Ordner"},
    {EISDIR, u"An dieser Stelle liegt ein Ordner"},
    {ENAMETOOLONG, u"Der Dateiname ist zu lang"},
    {EMFILE, u"Es sind zu viele Dateien geöffnet"},
    {ENFILE, u"Es sind zu viele Dateien geöffnet"},
};

// The words of the C library for its number: Qt's own where Qt reports it (Linux), else the library's.
QString cText(int nummer)
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(std::strerror(nummer));
#else
    return qt_error_string(nummer);
#endif
}

#ifdef Q_OS_WIN
// The system's own numbers (GetLastError), in which Qt's files report on Windows.
const std::pair<DWORD, Ursache> windowsFehler[] = {
    {ERROR_DISK_FULL, Ursache::Voll},
    {ERROR_HANDLE_DISK_FULL, Ursache::Voll},
    {ERROR_ACCESS_DENIED, Ursache::Schreibgeschuetzt},
    {ERROR_WRITE_PROTECT, Ursache::Schreibgeschuetzt},
    {ERROR_SHARING_VIOLATION, Ursache::Gesperrt},
    {ERROR_LOCK_VIOLATION, Ursache::Gesperrt},
    {ERROR_CRC, Ursache::Datentraeger},
    {ERROR_READ_FAULT, Ursache::Datentraeger},
    {ERROR_WRITE_FAULT, Ursache::Datentraeger},
    {ERROR_SECTOR_NOT_FOUND, Ursache::Datentraeger},
    {ERROR_IO_DEVICE, Ursache::Datentraeger},
};

const std::pair<DWORD, const char16_t *> windowsPfadFehler[] = {
    {ERROR_FILE_NOT_FOUND, u"Die Datei oder der Ordner existiert nicht"},
    {ERROR_PATH_NOT_FOUND, u"Die Datei oder der Ordner existiert nicht"},
    {ERROR_DIRECTORY, u"Ein Teil des Pfads ist kein Ordner"},
    {ERROR_FILENAME_EXCED_RANGE, u"Der Dateiname ist zu lang"},
    {ERROR_INVALID_NAME, u"Der Dateiname ist ungültig"},
    {ERROR_TOO_MANY_OPEN_FILES, u"Es sind zu viele Dateien geöffnet"},
};
#endif

// The entry of the table whose number the system's text words, if any.
template <typename Tabelle, typename Worte>
auto gefunden(const Tabelle &tabelle, const QString &roh, Worte worte) -> decltype(&tabelle[0].second)
{
    for (const auto &eintrag : tabelle)
        if (roh == worte(eintrag.first))
            return &eintrag.second;
    return nullptr;
}

#ifdef Q_OS_WIN
QString windowsText(DWORD nummer) { return qt_error_string(int(nummer)); }
#endif

// The cause whose words the system's text is, in either kind of number.
Ursache ursacheDesTexts(const QString &roh)
{
    if (const Ursache *u = gefunden(cFehler, roh, cText))
        return *u;
#ifdef Q_OS_WIN
    if (const Ursache *u = gefunden(windowsFehler, roh, windowsText))
        return *u;
#endif
    return Ursache::Unbekannt;
}

const char16_t *pfadSatzDesTexts(const QString &roh)
{
    if (const auto *satz = gefunden(cPfadFehler, roh, cText))
        return *satz;
#ifdef Q_OS_WIN
    if (const auto *satz = gefunden(windowsPfadFehler, roh, windowsText))
        return *satz;
#endif
    return nullptr;
}

// The beginnings of the engine's own texts.
const std::pair<QLatin1StringView, const char16_t *> motorSaetze[] = {
    {QLatin1StringView("FOREIGN KEY constraint failed"),
     u"Der Eintrag verweist auf einen Datensatz, den es nicht gibt"},
    {QLatin1StringView("CHECK constraint failed"), u"Ein Wert ist in der Datenbank nicht zulässig"},
    {QLatin1StringView("UNIQUE constraint failed"), u"Diesen Wert gibt es in der Datenbank schon"},
    {QLatin1StringView("NOT NULL constraint failed"), u"Ein Wert, den die Datenbank verlangt, fehlt"},
    {QLatin1StringView("no such column"), u"Der Datenbank fehlt eine Spalte, die dieses Programm braucht"},
    {QLatin1StringView("duplicate column name"),
     u"Die Datenbank hat schon eine Spalte, die dieses Programm erst anlegen will"},
    {QLatin1StringView("unable to open database file"), u"Das Programm kann die Datei weder öffnen noch anlegen"},
};

// Below this much room a write that failed without naming a cause failed for want of room: the system
// reports a write cut short (a disk that filled up amid a file) as done in part, which Qt words as nothing.
constexpr qint64 fastVoll = 64 * 1024;

// Qt's text for an error that names nothing; it says nothing to the user.
bool sagtNichts(const QString &roh)
{
    return roh.isEmpty() || roh == u"Unknown error"_s || roh == QCoreApplication::translate("QIODevice", "Unknown error");
}

} // namespace

namespace Fehlerursache {

Ursache ausMotor(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return Ursache::Voll;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Ursache::Schreibgeschuetzt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Ursache::Gesperrt;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Ursache::Beschaedigt;
    case SQLITE_IOERR:
        return Ursache::Datentraeger;
    default:
        return Ursache::Unbekannt;
    }
}

Ursache ausSystem(int code)
{
    for (const auto &[nummer, ursache] : cFehler)
        if (nummer == code)
            return ursache;
    return Ursache::Unbekannt;
}

#ifdef Q_OS_WIN
Ursache ausWindows(unsigned long code)
{
    for (const auto &[nummer, ursache] : windowsFehler)
        if (nummer == code)
            return ursache;
    return Ursache::Unbekannt;
}
#endif

Ursache ausDatei(const QFileDevice &datei)
{
    const QString roh = datei.errorString();
    if (const Ursache u = ursacheDesTexts(roh); u != Ursache::Unbekannt)
        return u;
    if (datei.error() != QFileDevice::OpenError && (datei.openMode() & QIODevice::WriteOnly) && sagtNichts(roh)
        && !datei.fileName().isEmpty()
        && Plattform::freierPlatz(QFileInfo(datei.fileName()).absolutePath()) < fastVoll)
        return Ursache::Voll;
    return Ursache::Unbekannt;
}

QString text(Ursache ursache, const QString &roh)
{
    QString satz;
    switch (ursache) {
    case Ursache::Voll:
        satz = u"Der Speicherplatz ist voll"_s;
        break;
    case Ursache::Schreibgeschuetzt:
        satz = u"Der Ordner oder die Datei ist schreibgeschützt"_s;
        break;
    case Ursache::Gesperrt:
        satz = u"Die Datei wird gerade von einem anderen Programm benutzt"_s;
        break;
    case Ursache::Beschaedigt:
        satz = u"Die Datenbankdatei ist beschädigt"_s;
        break;
    case Ursache::Datentraeger:
        satz = u"Der Datenträger meldet einen Lese- oder Schreibfehler"_s;
        break;
    case Ursache::Unbekannt:
        return roh;
    }
    return roh.isEmpty() ? satz + u'.' : satz + u" ("_s + roh + u")."_s;
}

QString motorText(Ursache ursache, const QString &roh)
{
    if (ursache != Ursache::Unbekannt)
        return text(ursache, roh);
    for (const auto &[anfang, satz] : motorSaetze)
        if (roh.startsWith(anfang))
            return QString::fromUtf16(satz) + u" ("_s + roh + u")."_s;
    return roh;
}

QString dateiText(const QFileDevice &datei)
{
    const QString roh = datei.errorString();
    if (const Ursache u = ausDatei(datei); u != Ursache::Unbekannt)
        return text(u, sagtNichts(roh) ? QString() : roh);
    return systemText(roh);
}

QString systemText(const QString &roh)
{
    if (const Ursache u = ursacheDesTexts(roh); u != Ursache::Unbekannt)
        return text(u, roh);
    if (const char16_t *satz = pfadSatzDesTexts(roh))
        return QString::fromUtf16(satz) + u" ("_s + roh + u")."_s;
    return sagtNichts(roh) ? u"Das System meldet einen Fehler, ohne einen Grund zu nennen."_s
                           : u"Das System meldet: "_s + roh;
}

} // namespace Fehlerursache
