#pragma once

#include "RepoBuilder.h"

#include <QCoreApplication>

// Runs the event loop until the screen's loader has applied one more result, then paints the window.
inline void bisAngewendet(RepoBuilderBasis *daten, QWidget *fenster)
{
    bool fertig = false;
    const QMetaObject::Connection c = QObject::connect(daten, &RepoBuilderBasis::angewendet, [&] { fertig = true; });
    while (!fertig)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(c);
    fenster->repaint();
}
