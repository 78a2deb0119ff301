#pragma once

#include <QString>

// The installed version, the one figure the settings tab, the update check and the feedback name.
inline QString installierteVersion() { return QStringLiteral("2.34.0"); }
