#include "ProzessSchicht.h"

#include <QCoreApplication>
#include <QProcess>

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

// Every event loop ends and the program returns the code from main, as after closing its window.
void SystemProzesse::beende(int code) { QCoreApplication::exit(code); }
