#include "Datei.h"

#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Datei {

bool aufPlatte(QFileDevice &datei)
{
    if (!datei.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(datei.handle()) == 0;
#else
    return ::fsync(datei.handle()) == 0;
#endif
}

} // namespace Datei
