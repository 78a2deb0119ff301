#pragma once

#include "Fehler.h"

#include <QString>

// The refusal of an archive that is no backup this program could restore; nothing has changed then.
[[noreturn]] inline void keineGueltigeSicherung(const QString &grund)
{
    throw Fehler(QStringLiteral("Keine gültige Sicherung: ") + grund);
}

// An archive's name in a message: a name of thousands of characters would bury the message.
inline QString kurzerName(const QString &name)
{
    constexpr qsizetype hoechstens = 60;
    return name.size() <= hoechstens ? name : name.left(hoechstens) + QChar(u'…');
}
