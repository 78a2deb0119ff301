#pragma once

#include "TestLauf.h"

#include <cstdio>

#ifdef _WIN32
#include <qt_windows.h>
#endif

// Under Wine a test process that made an https request through QNetworkAccessManager hangs in
// libstdc++-6.dll's DLL_PROCESS_DETACH, after main returned, now and then or always (an aborted TLS
// handshake); plain http and QSslSocket alone end. Once the application object is gone the class's
// result is final: the process ends there with it, without the DLLs' detach.
namespace NetzTestLauf {
inline int ende(int ergebnis)
{
#ifdef _WIN32
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(ergebnis));
#endif
    return ergebnis;
}
} // namespace NetzTestLauf

#define KORVI_NETZTEST_LAUF(TestObject, ...)                                                           \
    static int korviNetzLauf_##TestObject(int argc, char **argv)                                       \
    {                                                                                                  \
        const int ergebnis = [&] {                                                                     \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
            __VA_ARGS__                                                                                \
            TestObject tc;                                                                             \
            QTEST_SET_MAIN_SOURCE_PATH                                                                 \
            return QTest::qExec(&tc, argc, argv);                                                      \
        }();                                                                                           \
        return NetzTestLauf::ende(ergebnis);                                                           \
    }                                                                                                  \
    [[maybe_unused]] static const int korviRegistriert_##TestObject =                                  \
        TestLauf::registriere(__FILE__, korviNetzLauf_##TestObject);

#define KORVI_NETZTEST(TestObject) KORVI_NETZTEST_LAUF(TestObject, QTEST_MAIN_SETUP())
#define KORVI_NETZTEST_OHNE_GUI(TestObject) KORVI_NETZTEST_LAUF(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
