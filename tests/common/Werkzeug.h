#pragma once

// A check that runs a tool of the Linux build (python3, pdftotext and its kin, curl, zip, unzip, xmllint, the
// XRechnung validator). The Windows build under make test-windows reaches them through a bridge to the
// Linux side (LinuxWerkzeug.h); a Windows test program started without it leaves the check out and says
// why. The Linux build runs it as ever: there a missing tool still fails the test.
#include "LinuxWerkzeug.h"

#include <QTest>

#ifdef Q_OS_WIN
#define KORVI_LINUX_WERKZEUG(werkzeug)                                                                   \
    do {                                                                                                 \
        if (!LinuxWerkzeug::verfuegbar())                                                                \
            QSKIP("needs " werkzeug ", a tool of the Linux build, reached from Wine only through the bridge " \
                  "that make test-windows starts (KORVI_WERKZEUGBRUECKE)");                              \
    } while (false)
#else
#define KORVI_LINUX_WERKZEUG(werkzeug) static_cast<void>(0)
#endif
