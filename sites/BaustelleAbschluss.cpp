/*
 * Builds the confirmation text for closing a site and, once confirmed, closes it through the
 * repository. Parts count as consumables or tools by their verbrauch flag.
 */
#include "BaustelleAbschluss.h"

#include "Dialoge.h"
#include "Repo.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

QString abschlussText(const QList<BaustellenTeil> &teile)
{
    if (teile.isEmpty())
        return u"Die Baustelle wird als abgeschlossen markiert."_s;
    qint64 werkzeuge = 0;
    qint64 verbrauch = 0;
    for (const BaustellenTeil &t : teile)
        (t.teil.verbrauch ? verbrauch : werkzeuge) += t.menge;
    QStringList zeilen;
    if (werkzeuge > 0)
        zeilen << u"%1 Gerüstteile/Werkzeuge werden zurück ins Lager gebucht."_s.arg(werkzeuge);
    if (verbrauch > 0)
        zeilen << u"%1 Einheiten Verbrauchsmaterial werden als verbraucht abgebucht (mindern den Bestand)."_s.arg(verbrauch);
    zeilen << u"Die Baustelle wird abgeschlossen."_s;
    return zeilen.join(u'\n');
}

QDialog *abschliessen(QWidget *kontext, qint64 baustelleId, const QList<BaustellenTeil> &teile)
{
    // Fixed when the question is asked: the answer acts on the parts as they were when the dialog
    // opened.
    const bool mitTeilen = !teile.isEmpty();
    return bestaetigen(kontext, u"Baustelle abschließen?"_s, abschlussText(teile), u"Abschließen"_s,
                       [baustelleId, mitTeilen](bool ja) {
                           if (!ja)
                               return;
                           try {
                               if (mitTeilen)
                                   Repo::i().baustelleAbschliessen(baustelleId);
                               else
                                   Repo::i().setzeBaustellenStatus(baustelleId, u"abgeschlossen"_s);
                           } catch (const std::exception &) {
                               // The site stays as the store left it; the page shows that.
                           }
                       });
}
