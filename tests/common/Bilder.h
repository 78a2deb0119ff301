#pragma once

// Shared by the picture programs that save screens for looking at.

#include <QCoreApplication>
#include <QThread>

namespace Bilder {

// Lets loaders, animations and deferred layouts finish before a screen is grabbed.
inline void warte(int runden = 25)
{
    for (int i = 0; i < runden; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(15);
    }
}

} // namespace Bilder
