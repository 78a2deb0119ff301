#pragma once

#include "Fehler.h"

// A fault of a ZIP archive itself (unreadable, damaged, wrong checksum), as opposed to a failed write of
// what is taken out of it; a restore reports the first kind as an invalid backup.
class ZipFehler : public Fehler
{
public:
    using Fehler::Fehler;
};
