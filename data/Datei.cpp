#include "Datei.h"

#include "Fehlerursache.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Datei {

bool aufPlatte(QFileDevice &datei)
{
    if (!datei.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(datei.handle()) == 0;
#else
    return ::fsync(datei.handle()) == 0;
#endif
}

bool eintraegeAufPlatte(const QString &ordner)
{
#ifdef Q_OS_WIN
    // NTFS journals its names itself, in the order they change.
    Q_UNUSED(ordner);
    return true;
#else
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

bool inhaltAufPlatte(const QString &ordner)
{
#ifdef Q_OS_LINUX
    // One call for the whole disk: a file at a time would cost a journal commit each, minutes for a store
    // of many thousand photos.
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
#else
    const QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : namen) {
        QFile datei(QDir(ordner).filePath(name));
        if (!datei.open(QIODevice::ReadWrite) || !aufPlatte(datei))
            return false;
    }
    return eintraegeAufPlatte(ordner);
#endif
}

QString fehlerText(const QIODevice &datei)
{
    const auto *f = qobject_cast<const QFileDevice *>(&datei);
    return Fehlerursache::text(f ? Fehlerursache::ausDatei(*f) : Ursache::Unbekannt, datei.errorString());
}

} // namespace Datei
