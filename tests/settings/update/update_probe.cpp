// Stands in for korvi.exe in the update test on Windows: started from a program folder, it writes the
// version in the file version.txt beside it and that folder, as "<version>|<folder>", to the file that
// KORVI_PROBE_MELDUNG names. Plain Windows calls and linked statically: it runs from any folder.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

int main()
{
    wchar_t pfad[4 * MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, pfad, DWORD(std::size(pfad)));
    // The long form: the batch file may have started it by its 8.3 name.
    wchar_t lang[4 * MAX_PATH];
    const DWORD l = GetLongPathNameW(pfad, lang, DWORD(std::size(lang)));
    std::wstring ordner = l > 0 && l < std::size(lang) ? std::wstring(lang, l) : std::wstring(pfad, n);
    ordner.erase(ordner.find_last_of(L'\\'));
    std::string version;
    if (FILE *f = _wfopen((ordner + L"\\version.txt").c_str(), L"rb")) {
        char puffer[64];
        version.assign(puffer, std::fread(puffer, 1, sizeof puffer, f));
        std::fclose(f);
    }
    const wchar_t *ziel = _wgetenv(L"KORVI_PROBE_MELDUNG");
    if (!ziel)
        return 1;
    std::string utf8(size_t(WideCharToMultiByte(CP_UTF8, 0, ordner.c_str(), int(ordner.size()), nullptr, 0,
                                                nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, ordner.c_str(), int(ordner.size()), utf8.data(), int(utf8.size()), nullptr,
                        nullptr);
    // Written beside and renamed, so the test never reads half of it.
    const std::wstring halb = std::wstring(ziel) + L".neu";
    FILE *f = _wfopen(halb.c_str(), L"wb");
    if (!f)
        return 1;
    std::fprintf(f, "%s|%s", version.c_str(), utf8.c_str());
    std::fclose(f);
    return MoveFileExW(halb.c_str(), ziel, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
