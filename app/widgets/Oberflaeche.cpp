#include "Oberflaeche.h"

#include "MausScrollVerhalten.h"
#include "Schriften.h"
#include "Sprache.h"
#include "Thema.h"

void richteOberflaecheEin()
{
    richteDeutschEin();
    Schriften::laden();
    Thema::i().installieren();
    _MausScrollVerhalten::installieren();
}
