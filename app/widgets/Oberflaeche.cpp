#include "Oberflaeche.h"

#include "Eingabeschutz.h"
#include "Auswahlliste.h"
#include "Eingabetaste.h"
#include "Fokusnachfolge.h"
#include "Fokusrueckgabe.h"
#include "MausScrollVerhalten.h"
#include "Schriften.h"
#include "Sprache.h"
#include "Thema.h"
#include "Zugang.h"

#include <QtGlobal>

// Qt's switch for the Alt shortcuts it makes from the letter after a "&" in a button's text.
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool an);

void richteOberflaecheEin()
{
    richteDeutschEin();
    // The screens have no shortcut letters: a "&" in a text ("Backup erstellen & teilen", a category, a
    // name) is a character and must not make Alt and the next key (here often Alt+Space, the window
    // menu) a shortcut of that button.
    qt_set_sequence_auto_mnemonic(false);
    Schriften::laden();
    Thema::i().installieren();
    _MausScrollVerhalten::installieren();
    Zugang::installieren();
    Fokusnachfolge::installieren();
    Fokusrueckgabe::installieren();
    Eingabetaste::installieren();
    Auswahlliste::installieren();
    // Last, so it sees pointer events before the drag scrolling does.
    Eingabeschutz::installieren();
}
