#pragma once

#include <QString>

// Resource path of an asset compiled into the program, e.g. "fonts/Roboto-Bold.ttf".
QString assetPfad(const QString &name);
