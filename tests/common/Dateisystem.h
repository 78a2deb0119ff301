#pragma once

// Disks that fail as real ones do, for the tests of full and read-only folders: the faults come from the
// system itself, not from a stand-in.

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef _WIN32

// Windows has neither a small disk of a process's own nor file modes that bind the owner: the tests that
// need them say so and leave that check out.
class RechteGelten
{
public:
    RechteGelten() {}
    ~RechteGelten() {}
};

class KleinesLaufwerk
{
public:
    KleinesLaufwerk(const QString &, qint64) {}
    bool ok() const { return false; }
    QString fehler() const { return QStringLiteral("Windows mounts no tmpfs for one process"); }
    bool schuetze() { return false; }
    bool gibFrei() { return false; }
    static void fuelle(const QString &) {}
};

#else

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// File permissions bind the calling thread for as long as this lives, also when the tests run as root
// (who passes any mode by CAP_DAC_OVERRIDE): the capabilities that ignore them leave the thread's effective
// set and come back from its permitted one. The store works on the thread that makes it.
class RechteGelten
{
public:
    RechteGelten()
    {
        if (::syscall(SYS_capget, &m_kopf, m_daten) != 0)
            return;
        m_vorher = m_daten[0].effective;
        m_daten[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_ok = ::syscall(SYS_capset, &m_kopf, m_daten) == 0;
    }
    ~RechteGelten()
    {
        if (!m_ok)
            return;
        m_daten[0].effective = m_vorher;
        ::syscall(SYS_capset, &m_kopf, m_daten);
    }
    RechteGelten(const RechteGelten &) = delete;
    RechteGelten &operator=(const RechteGelten &) = delete;

private:
    __user_cap_header_struct m_kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_daten[2]{};
    __u32 m_vorher = 0;
    bool m_ok = false;
};

// A small disk of its own over a folder: a tmpfs of the given size, mounted in a mount namespace of the
// calling thread alone, so no other process ever sees it and it goes with the test. Needs the right to
// mount (the tests run as root); fehler() says why it could not be had.
class KleinesLaufwerk
{
public:
    KleinesLaufwerk(const QString &ordner, qint64 bytes) : m_ordner(QFile::encodeName(ordner))
    {
        static bool eigenerRaum = false;
        if (!eigenerRaum) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                m_fehler = QString::fromLocal8Bit(std::strerror(errno));
                return;
            }
            eigenerRaum = true;
        }
        const QByteArray optionen = "size=" + QByteArray::number(bytes);
        if (::mount("korvi_test", m_ordner.constData(), "tmpfs", 0, optionen.constData()) != 0) {
            m_fehler = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_ok = true;
    }
    ~KleinesLaufwerk()
    {
        if (m_ok)
            ::umount2(m_ordner.constData(), MNT_DETACH);
    }
    KleinesLaufwerk(const KleinesLaufwerk &) = delete;
    KleinesLaufwerk &operator=(const KleinesLaufwerk &) = delete;

    bool ok() const { return m_ok; }
    QString fehler() const { return m_fehler; }

    // Read-only for what is opened from now on (the folder bound over itself, then remounted read-only);
    // what is open keeps its file as it was. gibFrei() takes the read-only binding off again.
    bool schuetze()
    {
        return ::mount(m_ordner.constData(), m_ordner.constData(), nullptr, MS_BIND, nullptr) == 0
               && ::mount(nullptr, m_ordner.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    bool gibFrei() { return ::umount2(m_ordner.constData(), MNT_DETACH) == 0; }

    // Writes a file until the disk takes no more.
    static void fuelle(const QString &pfad)
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'v');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }

private:
    QByteArray m_ordner;
    bool m_ok = false;
    QString m_fehler;
};

#endif
