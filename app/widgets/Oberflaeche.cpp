#include "Oberflaeche.h"

#include "Eingabeschutz.h"
#include "MausScrollVerhalten.h"
#include "Schriften.h"
#include "Sprache.h"
#include "Thema.h"
#include "Zugang.h"

void richteOberflaecheEin()
{
    richteDeutschEin();
    Schriften::laden();
    Thema::i().installieren();
    _MausScrollVerhalten::installieren();
    Zugang::installieren();
    // Last, so it sees pointer events before the drag scrolling does.
    Eingabeschutz::installieren();
}
