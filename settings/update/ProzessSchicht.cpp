#include "ProzessSchicht.h"

#include <QCoreApplication>
#include <QProcess>

#ifdef Q_OS_WIN
#include "Repo.h"

#include <cstdio>
#include <qt_windows.h>
#endif

namespace {
std::unique_ptr<ProzessSchicht> &schicht()
{
    static std::unique_ptr<ProzessSchicht> s;
    return s;
}
} // namespace

ProzessSchicht &ProzessSchicht::i()
{
    if (!schicht())
        schicht() = std::make_unique<SystemProzesse>();
    return *schicht();
}

void ProzessSchicht::setze(std::unique_ptr<ProzessSchicht> neu) { schicht() = std::move(neu); }

QString SystemProzesse::programmDatei() const { return QCoreApplication::applicationFilePath(); }

bool SystemProzesse::starteLosgeloest(const QString &programm, const QStringList &argumente)
{
    return QProcess::startDetached(programm, argumente);
}

#ifdef Q_OS_WIN
namespace {
int &endCode()
{
    static int code = 0;
    return code;
}

// Under Wine a program that made an https request hangs for good in libstdc++'s DLL detach after main
// returned, and a program still running keeps its files locked against the batch file's copy. So once the
// windows are gone the store closes and gives the documents folder up for the restarted program, and the
// process ends there.
void endeOhneDetach()
{
    Repo::i().schliesse();
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(endCode()));
}
} // namespace
#endif

// Every event loop ends and the program returns the code from main, as after closing its window.
void SystemProzesse::beende(int code)
{
#ifdef Q_OS_WIN
    endCode() = code;
    qAddPostRoutine(endeOhneDetach);
#endif
    QCoreApplication::exit(code);
}
