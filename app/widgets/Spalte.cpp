/*
 * Offers two helpers for building pages. One puts a width-capped column between two stretches in a
 * page's horizontal layout. The other makes the frameless, vertically scrolling area that a page
 * sits in.
 */
#include "Spalte.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout *zentrierteSpalte(QWidget *seite, int maxBreite)
{
    auto *mitte = new QHBoxLayout(seite);
    mitte->setContentsMargins(16, 8, 16, 24);
    mitte->setSpacing(0);
    auto *begrenzung = new QWidget;
    begrenzung->setMaximumWidth(maxBreite);
    auto *spalte = new QVBoxLayout(begrenzung);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    // The column grows first; only past its width do the sides take the rest.
    mitte->addStretch(1);
    // A weight of 1000 against 1 on each side gives nearly all spare width to the column, until
    // its maximum width stops it.
    mitte->addWidget(begrenzung, 1000);
    mitte->addStretch(1);
    return spalte;
}

QScrollArea *seitenFlaeche(QWidget *parent)
{
    auto *flaeche = new QScrollArea(parent);
    // The resizable content follows the viewport's width, and with no horizontal bar the page
    // stays as wide as the area.
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->verticalScrollBar()->setSingleStep(24);
    return flaeche;
}
