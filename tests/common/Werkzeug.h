#pragma once

// A check that runs a tool of the Linux build (python3, pdftotext and its kin, curl, zip, unzip, xmllint, the
// XRechnung validator) is left out in the Windows build, which has none of them, and says why. The Linux
// build runs it as ever: there a missing tool still fails the test.
#include <QTest>

#ifdef Q_OS_WIN
#define KORVI_LINUX_WERKZEUG(werkzeug)                                                                   \
    QSKIP("needs " werkzeug ", a tool of the Linux build that Windows does not have")
#else
#define KORVI_LINUX_WERKZEUG(werkzeug) static_cast<void>(0)
#endif
