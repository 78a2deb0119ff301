#include "Sperre.h"

#include "LaeuftBereits.h"
#include "Plattform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

std::chrono::milliseconds &takt()
{
    static std::chrono::milliseconds t{0};
    return t;
}

// The same folder under every spelling of its path gives the same name.
QByteArray ordnerName(const QString &dokumente)
{
    QString pfad = QFileInfo(dokumente).canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(QDir(dokumente).absolutePath());
#ifdef Q_OS_WIN
    pfad = QDir::toNativeSeparators(pfad).toLower();
#endif
    return "korvi_" + QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(40);
}

// The lock file's time of modification set to now; QLockFile holds the file open, so it is not rewritten.
void beruehre(const QString &pfad)
{
#ifdef Q_OS_WIN
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(pfad.utf16()), FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    FILETIME jetzt;
    GetSystemTimeAsFileTime(&jetzt);
    SetFileTime(h, nullptr, nullptr, &jetzt);
    CloseHandle(h);
#else
    ::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), nullptr, 0);
#endif
}

} // namespace

// Held by the system for as long as this process has it, and given up with the process however it ends.
struct Sperre::Name
{
#ifdef Q_OS_WIN
    HANDLE mutex = nullptr;
    explicit Name(const QByteArray &name)
    {
        const QString voll = u"Local\\"_s + QString::fromLatin1(name);
        mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(voll.utf16()));
        if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(mutex);
            throw LaeuftBereits();
        }
    }
    bool gehalten() const { return mutex != nullptr; }
    ~Name()
    {
        if (mutex)
            CloseHandle(mutex);
    }
#else
    int fd = -1;
    explicit Name(const QByteArray &name)
    {
#ifdef Q_OS_LINUX
        // A socket of the abstract namespace: no file, so it is had on a full or read-only disk too.
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const qsizetype laenge = qMin<qsizetype>(name.size(), sizeof(adresse.sun_path) - 1);
        std::memcpy(adresse.sun_path + 1, name.constData(), size_t(laenge));
        const auto groesse = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(laenge));
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&adresse), groesse) != 0) {
            const int fehler = errno;
            ::close(fd);
            fd = -1;
            if (fehler == EADDRINUSE)
                throw LaeuftBereits();
        }
#else
        Q_UNUSED(name);
#endif
    }
    bool gehalten() const { return fd >= 0; }
    ~Name()
    {
        if (fd >= 0)
            ::close(fd);
    }
#endif
    Name(const Name &) = delete;
    Name &operator=(const Name &) = delete;
};

// Touches the lock file once a minute on a thread of its own, so that a window busy for a while never lets
// the lock go stale.
struct Sperre::Auffrischer
{
    std::mutex m;
    std::condition_variable cv;
    bool ende = false;
    std::thread faden;

    explicit Auffrischer(QString pfad)
    {
        const std::chrono::milliseconds abstand = takt().count() > 0 ? takt() : std::chrono::milliseconds(auffrischen);
        faden = std::thread([this, pfad = std::move(pfad), abstand] {
            std::unique_lock<std::mutex> l(m);
            while (!cv.wait_for(l, abstand, [this] { return ende; }))
                beruehre(pfad);
        });
    }
    ~Auffrischer()
    {
        {
            const std::lock_guard<std::mutex> l(m);
            ende = true;
        }
        cv.notify_all();
        faden.join();
    }
};

void Sperre::setzeTakt(std::chrono::milliseconds t) { takt() = t; }

Sperre::Sperre(const QString &dokumente) : m_ordner(dokumente)
{
    m_name = std::make_unique<Name>(ordnerName(dokumente));

    // Two programs on one database replace each other's files under the open connection (a restore), and
    // the other one's writes then fail.
    const QString pfad = Plattform::pfad(dokumente, u"korvi_laeuft"_s);
    // A start killed while it took over a dead program's lock can leave the helper lock of that takeover
    // beside it, empty, which would hold every takeover back for half a minute. Every start on this machine
    // holds the system's name first, so an empty one now is such a leftover; a live holder's own lock on the
    // file refuses removing it.
    {
        QLockFile hilfe(pfad + u".rmlock"_s);
        qint64 pid = 0;
        QString rechner;
        QString programm;
        if (QFileInfo::exists(pfad + u".rmlock"_s) && !hilfe.getLockInfo(&pid, &rechner, &programm))
            hilfe.removeStaleLockFile();
    }
    // Only a lock file holds a start back: a folder of that name is nobody's lock. An empty one goes, so that
    // the lock file can be written; one with files in it stays, and the system's name alone keeps a second
    // start out, as on a read-only disk.
    if (QFileInfo(pfad).isDir() && !QFileInfo(pfad).isSymLink())
        QDir().rmdir(pfad);
    if (QFileInfo(pfad).isDir())
        return;
    auto datei = std::make_unique<QLockFile>(pfad);
    datei->setStaleLockTime(veraltet);
    bool frei = datei->tryLock(0);
    // A start cut off between making its lock file and writing itself into it leaves a file that names no
    // owner. It is removed only when no program holds it open any more: the owner's own lock on the file
    // refuses that.
    qint64 pid = 0;
    QString rechner;
    QString programm;
    if (!frei && datei->error() == QLockFile::LockFailedError && !datei->getLockInfo(&pid, &rechner, &programm)
        && datei->removeStaleLockFile())
        frei = datei->tryLock(0);
    // One that names this computer while no program here holds the system's name was left by a dead
    // program, even when its number now belongs to a running one of the same name (Wine gives the first
    // program of a session the same number every time; Windows too hands numbers out again).
    if (!frei && datei->error() == QLockFile::LockFailedError && m_name->gehalten()
        && datei->getLockInfo(&pid, &rechner, &programm) && rechner == QSysInfo::machineHostName()
        && datei->removeStaleLockFile())
        frei = datei->tryLock(0);
    if (frei) {
        m_datei = std::move(datei);
        m_auffrischer = std::make_unique<Auffrischer>(pfad);
        return;
    }
    if (datei->error() == QLockFile::LockFailedError)
        throw LaeuftBereits();
    // A read-only or full folder takes no lock file; the system's name still keeps a second start here out.
}

Sperre::~Sperre()
{
    m_auffrischer.reset();
    m_datei.reset();
    m_name.reset();
}
