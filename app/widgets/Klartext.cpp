/*
 * Makes a label that shows its text as written, optionally wrapped, with a style role only when
 * one is given.
 */
#include "Klartext.h"

#include <QLabel>

QLabel *klartextLabel(const QString &inhalt, const QString &stil, bool umbrechen)
{
    auto *l = new QLabel(inhalt);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(umbrechen);
    if (!stil.isEmpty())
        l->setProperty("stil", stil);
    return l;
}
