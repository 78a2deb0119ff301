#include "Klartext.h"

#include "ElidierterText.h"

#include <QLabel>

QLabel *klartextLabel(const QString &inhalt, const QString &stil, bool umbrechen)
{
    QLabel *l = nullptr;
    if (umbrechen) {
        // No accessible name of its own: the label's text stays its name when it is set again.
        auto *umbrochen = new ElidierterText;
        umbrochen->setzeZeilen(0);
        umbrochen->setText(inhalt);
        l = umbrochen;
    } else {
        l = new QLabel(inhalt);
        l->setTextFormat(Qt::PlainText);
    }
    if (!stil.isEmpty())
        l->setProperty("stil", stil);
    return l;
}
