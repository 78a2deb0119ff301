#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// What the program needs of the machine: the documents folder, the temporary folder, the clock, the
// free room on a disk and the provider's server built in. Tests replace them so they run in a temporary
// folder at a fixed time and never reach beyond this machine.
namespace Plattform {

// The user's documents folder; throws Fehler when the platform names none.
QString dokumentePfad();
QString tempPfad();

// Local time now, and the same in microseconds since the epoch (for the store's time stamps).
QDateTime jetzt();
qint64 jetztMikrosekunden();

// The provider's server that the build names (update manifest, update archive, feedback); the
// documents folder can name another one.
QString standardServer();

// Joins path pieces with the platform's separator.
QString pfad(const QString &ordner, const QString &name);

// The bytes a user may still write on the disk that holds the path; the largest number when it cannot
// be told, so that nothing is refused for want of an answer.
qint64 freierPlatz(const QString &pfad);

// Lets freed memory stay with the program instead of going back to the system at once. A list read
// again and again (a reload after every change) would otherwise take its memory anew each time, page by
// page, which on some machines costs more than reading its rows.
void behalteFreienSpeicher();

// Runs a program's main part and returns its result, for main to return. On Windows the process ends
// there once every object of the program is gone, without unloading its libraries: Qt keeps a thread's
// timers in thread_local storage, which this toolchain destroys for the main thread only while libstdc++ is
// unloaded, after Qt itself, and the timer's destructor then waits for ever for a thread that the ending
// process cannot start (after an https request, also in libstdc++'s own detach): the program stayed, still
// holding the documents folder's name and its files against the update's copy.
int hauptprogramm(const std::function<int()> &lauf);

// Test hooks: an empty text or an empty function returns to the machine's own value.
void setzeDokumentePfad(const QString &pfad);
void setzeTempPfad(const QString &pfad);
void setzeUhr(std::function<qint64()> mikrosekundenSeitEpoche);
void setzeStandardServer(const QString &adresse);
void setzeFreierPlatz(std::function<qint64(const QString &pfad)> frei);

} // namespace Plattform
