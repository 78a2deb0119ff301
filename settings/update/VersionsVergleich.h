#pragma once

#include "Version.h"

#include <QList>
#include <QString>

// Whether a dotted version text is newer than the installed one. Only the first three pieces count.
bool istNeuer(const QString &version);

namespace Update {
// The dotted pieces as whole numbers; a piece that is no whole number counts as 0.
QList<qint64> _teile(const QString &version);
} // namespace Update
