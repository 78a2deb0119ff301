/*
 * Lays out the transfer page's cards: one Karte fills its section edge to edge, with its rows in a
 * gapless column inset 4 px at top and bottom; each block starts with a divider.
 */
#include "SyncKarte.h"

#include "Karte.h"

#include <QVBoxLayout>

namespace {

QVBoxLayout *dicht(QWidget *w)
{
    auto *spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    return spalte;
}

} // namespace

QVBoxLayout *sektionsKarte(QWidget *sektion)
{
    auto *karte = new Karte;
    dicht(sektion)->addWidget(karte);
    QVBoxLayout *zeilen = dicht(karte);
    zeilen->setContentsMargins(0, 4, 0, 4);
    return zeilen;
}

QVBoxLayout *abgeteilt(QWidget *block)
{
    QVBoxLayout *zeilen = dicht(block);
    zeilen->addWidget(trenner());
    return zeilen;
}
