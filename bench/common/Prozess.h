#pragma once

// What the benchmarks read of their own process and the machine from /proc (Linux): memory and load.

#include <QFile>

namespace Prozess {

// A memory line of the process's status ("VmRSS:", "VmHWM:" for the peak) in MB; -1 where it cannot be read.
inline double speicherMb(const char *feld)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &z : status.readAll().split('\n'))
        if (z.startsWith(feld))
            return z.mid(qstrlen(feld)).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Lets the next peak reading start from the current resident size; false where the kernel refuses.
inline bool spitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The machine's load over the last minute; -1 where it cannot be read.
inline double last()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').first().toDouble() : -1;
}

} // namespace Prozess
