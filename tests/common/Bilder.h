#pragma once

// Shared by the picture programs that save screens for looking at.

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QThread>

namespace Bilder {

// The folder the pictures go to: the first argument, else the current folder.
inline QString ziel(int argc, char *argv[])
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
}

// Lets loaders, animations and deferred layouts finish before a screen is grabbed.
inline void warte(int runden = 25)
{
    for (int i = 0; i < runden; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(15);
    }
}

} // namespace Bilder
