/*
 * Loads everything the site page shows through the repository in one call. When the site is not
 * found, only the empty info comes back and no further queries run.
 */
#include "BaustelleDetailDaten.h"

#include "Repo.h"

BaustelleDetailDaten BaustelleDetailDaten::laden(qint64 baustelleId)
{
    Repo &repo = Repo::i();
    BaustelleDetailDaten d;
    d.info = repo.baustelleInfo(baustelleId);
    if (!d.info)
        return d;
    d.teile = repo.teileAufBaustelle(baustelleId);
    d.verlauf = repo.buchungen(baustelleId);
    d.kosten = repo.baustellenKosten(baustelleId);
    d.stunden = repo.stundenListe(10, baustelleId);
    d.berichte = repo.berichte(baustelleId);
    d.ausgaben = repo.ausgabenBaustelle(baustelleId);
    return d;
}
