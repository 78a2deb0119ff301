/*
 * Prefixes a name with the resource root of the embedded assets.
 */
#include "Assets.h"

QString assetPfad(const QString &name)
{
    return QStringLiteral(":/assets/") + name;
}
