// Wine 8's robocopy is a stub that copies nothing and answers 16 (it has no file calls at all). When the
// machine's robocopy copies nothing, the update test puts this one first on the PATH of cmd.exe:
// "robocopy <source> <target> /e ..." copies the whole tree, sub-folders included, over what is there, and
// answers as robocopy does (0 nothing copied, 1 files copied, 8 failed); the further switches of the batch
// file (/is /it /r: /w:) need nothing more here.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <system_error>

int main()
{
    int n = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!argv || n < 3)
        return 16;
    namespace fs = std::filesystem;
    const fs::path quelle(argv[1]), ziel(argv[2]);
    std::error_code f;
    bool kopiert = false;
    fs::create_directories(ziel, f);
    for (auto it = fs::recursive_directory_iterator(quelle, f); !f && it != fs::recursive_directory_iterator();
         it.increment(f)) {
        const fs::path hier = ziel / fs::relative(it->path(), quelle, f);
        if (it->is_directory())
            fs::create_directories(hier, f);
        else if (CopyFileW(it->path().c_str(), hier.c_str(), FALSE))
            kopiert = true;
        else
            return 8;
        if (f)
            return 8;
    }
    return f ? 8 : (kopiert ? 1 : 0);
}
