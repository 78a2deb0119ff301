#pragma once

// Whether the Windows build runs under Wine, whose emulation of the file system costs what Windows' own does not.
#ifdef _WIN32
#include <QLibrary>

inline bool unterWine()
{
    return QLibrary::resolve(QStringLiteral("ntdll"), "wine_get_version") != nullptr;
}
#else
inline bool unterWine() { return false; }
#endif
