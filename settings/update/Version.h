#pragma once

#include <QList>
#include <QString>

// The version this program is.
inline const QString installierteVersion = QStringLiteral("2.34.0");

// Whether a dotted version text is newer than the installed one. Only the first three pieces count.
bool istNeuer(const QString &version);

namespace Update {
// The dotted pieces as whole numbers; a piece that is no whole number counts as 0.
QList<qint64> _teile(const QString &version);
} // namespace Update
