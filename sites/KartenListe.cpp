/*
 * A frameless list view with no selection that scrolls per pixel. Its scroll range is stretched by
 * m_untenFrei pixels, so the room below the last card can be scrolled into.
 */
#include "KartenListe.h"

#include <QScrollBar>

KartenListe::KartenListe(QWidget *parent) : QListView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    verticalScrollBar()->setSingleStep(24);
}

void KartenListe::setzeUntenFrei(int pixel)
{
    m_untenFrei = pixel;
    updateGeometries();
}

void KartenListe::updateGeometries()
{
    QListView::updateGeometries();
    // The room below the last card is scrolled into like content.
    const int hoehe = contentsSize().height();
    // With no content yet the base range stays; e.g. content 1000, room 80 and viewport 600 give a
    // maximum of 480.
    if (hoehe > 0)
        verticalScrollBar()->setMaximum(qMax(0, hoehe + m_untenFrei - viewport()->height()));
}
