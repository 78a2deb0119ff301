#include "TestLauf.h"

#include "Plattform.h"

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, TestLauf::Lauf> &laeufe()
{
    static std::map<std::string, TestLauf::Lauf> alle;
    return alle;
}

}

int TestLauf::registriere(const char *datei, Lauf lauf)
{
    std::string name(datei);
    const auto schnitt = name.find_last_of('/');
    if (schnitt != std::string::npos)
        name.erase(0, schnitt + 1);
    const auto punkt = name.rfind('.');
    if (punkt != std::string::npos)
        name.erase(punkt);
    laeufe()[name] = lauf;
    return 0;
}

namespace {

// "<program> tst_name [QTest arguments]" runs one class; without a name every class runs, each in a
// process of its own as under CTest.
int laufe(int argc, char *argv[])
{
#ifdef _WIN32
    // A Windows program without a console window logs to the debugger; the results belong in the pipe.
    _putenv_s("QT_FORCE_STDERR_LOGGING", "1");
    // Under Wine the Linux side's QT_QPA_PLATFORM does not reach the program: the platform comes as
    // "-platform <name>" and goes into the environment here, which the classes without a window take too.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) {
            _putenv_s("QT_QPA_PLATFORM", argv[i + 1]);
            for (int k = i; k + 2 <= argc; ++k)
                argv[k] = argv[k + 2];
            argc -= 2;
            break;
        }
#endif
    if (argc >= 2 && argv[1][0] != '-') {
        const auto gefunden = laeufe().find(argv[1]);
        if (gefunden == laeufe().end()) {
            std::fprintf(stderr, "Kein Test %s in diesem Programm\n", argv[1]);
            return 2;
        }
        argv[1] = argv[0];
        return gefunden->second(argc - 1, argv + 1);
    }
    int fehlgeschlagen = 0;
    for (const auto &eintrag : laeufe()) {
        std::fflush(nullptr);
#ifdef _WIN32
        // No fork: the program starts itself again for each class.
        std::vector<const char *> args{argv[0], eintrag.first.c_str()};
        args.insert(args.end(), argv + 1, argv + argc);
        args.push_back(nullptr);
        if (_spawnv(_P_WAIT, argv[0], args.data()) != 0)
            ++fehlgeschlagen;
#else
        const pid_t kind = fork();
        if (kind == 0) {
            argv[0] = const_cast<char *>(eintrag.first.c_str());
            std::exit(eintrag.second(argc, argv));
        }
        int status = 0;
        if (kind < 0 || waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++fehlgeschlagen;
#endif
    }
    return fehlgeschlagen;
}

} // namespace

int main(int argc, char *argv[])
{
    return Plattform::hauptprogramm([&] { return laufe(argc, argv); });
}
