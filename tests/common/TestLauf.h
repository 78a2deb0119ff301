#pragma once

#include <QTest>

// One program per test folder: each test file registers its class under the file's name, and the
// program runs the class its first argument names, so CTest still starts one process per class and a
// failure names its class. The application object is made as QTEST_MAIN, QTEST_GUILESS_MAIN and
// QTEST_APPLESS_MAIN make it.
namespace TestLauf {
using Lauf = int (*)(int argc, char **argv);
// Registers the class of the test file `datei` (its __FILE__); returns a value to keep.
int registriere(const char *datei, Lauf lauf);
}

#define KORVI_TEST_LAUF(TestObject, ...)                                                               \
    static int korviLauf_##TestObject(int argc, char **argv)                                           \
    {                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                             \
        __VA_ARGS__                                                                                    \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }                                                                                                  \
    [[maybe_unused]] static const int korviRegistriert_##TestObject =                                  \
        TestLauf::registriere(__FILE__, korviLauf_##TestObject);

#define KORVI_TEST(TestObject) KORVI_TEST_LAUF(TestObject, QTEST_MAIN_SETUP())
#define KORVI_TEST_OHNE_GUI(TestObject) KORVI_TEST_LAUF(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define KORVI_TEST_OHNE_APP(TestObject) KORVI_TEST_LAUF(TestObject)
