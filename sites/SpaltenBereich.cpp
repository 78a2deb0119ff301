/*
 * Sets up a vertically scrolling area whose content widget follows the viewport's width. It holds
 * one column widget capped at a maximum width. The column's vertical box layout is what callers
 * fill.
 */
#include "SpaltenBereich.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

SpaltenBereich::SpaltenBereich(int maxBreite, QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Content always fits the width, so there is never sideways scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One arrow or wheel step scrolls 24 px.
    verticalScrollBar()->setSingleStep(24);
    auto *flaeche = new QWidget;
    auto *mitte = new QHBoxLayout(flaeche);
    mitte->setContentsMargins(0, 0, 0, 0);
    auto *spalte = new QWidget;
    // The column grows with the window only up to this width; beyond it the extra space goes to
    // the sides.
    spalte->setMaximumWidth(maxBreite);
    m_spalte = new QVBoxLayout(spalte);
    m_spalte->setContentsMargins(16, 8, 16, 16);
    m_spalte->setSpacing(8);
    mitte->addWidget(spalte, 1);
    setWidget(flaeche);
}
