#include "Plattform.h"

#include "Fehler.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {
#ifdef Q_OS_WIN
// Qt frees each thread's stack for compiled regular expressions in a thread_local destructor, which this
// toolchain runs after that thread's storage is gone: a worker thread that had matched a pattern crashed as
// it ended, a restore's checks among them. Set before the first pattern is compiled, since Qt reads it once;
// the interpreter never takes such a stack.
[[maybe_unused]] const bool regexOhneJit = [] {
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    return true;
}();
#endif
QString g_dokumente;
QString g_temp;
std::function<qint64()> g_uhr;
QString g_server;
std::function<qint64(const QString &)> g_frei;
} // namespace

namespace Plattform {

QString dokumentePfad()
{
    if (!g_dokumente.isEmpty())
        return g_dokumente;
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pfad.isEmpty())
        throw Fehler(u"Kein Dokumente-Ordner gefunden."_s);
    return QDir::toNativeSeparators(pfad);
}

QString tempPfad()
{
    if (!g_temp.isEmpty())
        return g_temp;
    return QDir::toNativeSeparators(QDir::tempPath());
}

qint64 jetztMikrosekunden()
{
    if (g_uhr)
        return g_uhr();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

QDateTime jetzt()
{
    return QDateTime::fromMSecsSinceEpoch(jetztMikrosekunden() / 1000);
}

QString standardServer()
{
    if (!g_server.isEmpty())
        return g_server;
    return QStringLiteral(KORVI_STANDARD_SERVER);
}

QString pfad(const QString &ordner, const QString &name)
{
    return ordner + QDir::separator() + name;
}

qint64 freierPlatz(const QString &pfad)
{
    if (g_frei)
        return g_frei(pfad);
    const QStorageInfo laufwerk(pfad);
    return laufwerk.isValid() && laufwerk.bytesAvailable() >= 0 ? laufwerk.bytesAvailable()
                                                                 : std::numeric_limits<qint64>::max();
}

void behalteFreienSpeicher()
{
#ifdef __GLIBC__
    // No block gets a mapping of its own. glibc maps every block above its threshold (at most 32 MB) apart
    // and unmaps it when it is freed, so each read of a list that large (a stock of 300,000 parts) took all
    // its pages from the system anew, page fault by page fault; from the heap the next read finds them.
    mallopt(M_MMAP_MAX, 0);
    // The heap's free end goes back to the system only beyond what a reload of the largest lists takes
    // while the lists before it are still held.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // A dropped list frees tens of thousands of small texts; in fast bins they wait for the next large block
    // to sweep them together, a pause longer than merging each one as it is freed.
    mallopt(M_MXFAST, 0);
#endif
}

#ifdef Q_OS_WIN
namespace {
int g_ergebnis = 0;

void endeOhneEntladen()
{
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(g_ergebnis));
}
} // namespace
#endif

int hauptprogramm(const std::function<int()> &lauf)
{
#ifdef Q_OS_WIN
    // Registered before the program makes any object, so it runs after the last of them is destroyed.
    std::atexit(endeOhneEntladen);
    g_ergebnis = lauf();
    return g_ergebnis;
#else
    return lauf();
#endif
}

void setzeDokumentePfad(const QString &pfad) { g_dokumente = pfad; }
void setzeTempPfad(const QString &pfad) { g_temp = pfad; }
void setzeUhr(std::function<qint64()> uhr) { g_uhr = std::move(uhr); }
void setzeStandardServer(const QString &adresse) { g_server = adresse; }
void setzeFreierPlatz(std::function<qint64(const QString &)> frei) { g_frei = std::move(frei); }

} // namespace Plattform
