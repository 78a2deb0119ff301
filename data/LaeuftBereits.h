#pragma once

#include "Fehler.h"

// The documents folder is held by another running instance of the program.
class LaeuftBereits : public Fehler
{
public:
    LaeuftBereits() : Fehler(QStringLiteral("Varlonde läuft bereits.")) {}
};
