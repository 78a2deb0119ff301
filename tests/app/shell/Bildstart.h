#pragma once

// The picture programs of the whole window start where a user who is past the first start is: terms
// accepted, set-up done, the stored theme loaded.

#include "Oberflaeche.h"
#include "TestUmgebung.h"
#include "Thema.h"

namespace Bildstart {

inline void nachErstemStart(const TestUmgebung &umgebung)
{
    using namespace Qt::Literals::StringLiterals;
    TestUmgebung::schreibeDatei(umgebung.dokumente() + u"/korvi_agb_ok"_s, {});
    TestUmgebung::schreibeDatei(umgebung.dokumente() + u"/korvi_einrichtung_ok"_s, {});
    Thema::_ladeThema();
    richteOberflaecheEin();
}

} // namespace Bildstart
