#include "Datei.h"

#include "Fehlerursache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

#include <atomic>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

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

void schreibeBald(QFileDevice &datei)
{
#ifdef Q_OS_LINUX
    if (datei.flush())
        ::sync_file_range(datei.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(datei);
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
    const QDir dir(ordner);
    // The bare names, unsorted: a sorted listing holds a file's whole description for each, hundreds of bytes,
    // and a restore may bring hundreds of thousands of files.
#ifdef Q_OS_LINUX
    constexpr qsizetype einzeln = 2000;
#endif
    QStringList namen;
    for (QDirIterator it(ordner, QDir::Files | QDir::Hidden); it.hasNext();) {
        it.next();
        namen << it.fileName();
#ifdef Q_OS_LINUX
        if (namen.size() > einzeln)
            break;
#endif
    }
#ifdef Q_OS_LINUX
    // Past some thousand files one call for the whole disk is quicker than a journal commit for each, even
    // though it also waits for what other programs wrote.
    if (namen.size() > einzeln) {
        const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::syncfs(fd) == 0;
        ::close(fd);
        return ok;
    }
#endif
    // Several at once: the file system then commits its journal once for many files.
    std::atomic<qsizetype> naechste = 0;
    std::atomic<bool> ok = true;
    const auto arbeite = [&] {
        for (qsizetype i; ok && (i = naechste++) < namen.size();) {
            QFile datei(dir.filePath(namen[i]));
            if (!datei.open(QIODevice::ReadWrite) || !aufPlatte(datei))
                ok = false;
        }
    };
    {
        std::vector<std::jthread> helfer;
        for (int k = 1; k < qMin<qsizetype>(8, namen.size()); ++k)
            helfer.emplace_back([&arbeite] {
                try {
                    arbeite();
                } catch (...) {
                }
            });
        arbeite();
    }
    return ok && eintraegeAufPlatte(ordner);
}

bool schreibeGanz(QIODevice &datei, const QByteArray &bytes)
{
    for (qint64 geschrieben = 0; geschrieben < bytes.size();) {
        const qint64 n = datei.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

bool fertig(QSaveFile &datei)
{
    // Without a commit the file is dropped when it closes.
    return datei.flush() && datei.commit();
}

QString fehlerText(const QIODevice &datei)
{
    if (const auto *f = qobject_cast<const QFileDevice *>(&datei))
        return Fehlerursache::dateiText(*f);
    const QString roh = datei.errorString();
    return roh.isEmpty() ? u"Das System meldet einen Fehler."_s : u"Das System meldet: "_s + roh;
}

} // namespace Datei
