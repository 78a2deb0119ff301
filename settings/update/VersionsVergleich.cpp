/*
 * Decides whether a dotted version text is newer than the installed one. Both texts are split into
 * whole-number pieces, and the first of the three leading pieces that differs decides.
 */
#include "VersionsVergleich.h"

#include <QStringList>

namespace Update {

// For example, "1.2.x" gives [1, 2, 0]. An empty text gives [0].
QList<qint64> _teile(const QString &version)
{
    QList<qint64> teile;
    for (const QString &stueck : version.split(u'.')) {
        bool zahl = false;
        const qint64 wert = stueck.trimmed().toLongLong(&zahl);
        teile << (zahl ? wert : 0);
    }
    return teile;
}

} // namespace Update

bool istNeuer(const QString &version)
{
    const QList<qint64> neu = Update::_teile(version);
    const QList<qint64> alt = Update::_teile(installierteVersion());
    // Missing pieces read as 0, so "2.1" equals "2.1.0". Pieces compare as numbers, so "2.10" is
    // newer than "2.9".
    for (qsizetype i = 0; i < 3; ++i) {
        const qint64 a = neu.value(i, 0);
        const qint64 b = alt.value(i, 0);
        if (a != b)
            return a > b;
    }
    return false;
}
