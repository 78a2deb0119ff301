#include "Start.h"

#ifdef _WIN32
#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace {
int g_ergebnis = 0;

// Qt keeps a thread's animation timers in thread_local storage, which MinGW's runtime destroys for the main
// thread only while libstdc++ is unloaded, after Qt itself: the timer's destructor then asks for a thread
// that the ending process cannot start and waits for it for ever, holding the documents folder's name.
// Registered first, this runs after every object of the program is gone (the store closed, the lock
// released), and ends the process without unloading its libraries.
void endeOhneEntladen()
{
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(g_ergebnis));
}
} // namespace
#endif

int main(int argc, char *argv[])
{
#ifdef _WIN32
    std::atexit(endeOhneEntladen);
    g_ergebnis = starteAnwendung(argc, argv);
    return g_ergebnis;
#else
    return starteAnwendung(argc, argv);
#endif
}
