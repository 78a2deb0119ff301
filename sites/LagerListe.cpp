#include "LagerListe.h"

#include <QResizeEvent>

LagerListe::LagerListe(QWidget *parent) : QListView(parent)
{
    setResizeMode(QListView::Fixed);
}

void LagerListe::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // QListView lays every row out again here; the heights are known to be unchanged.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void LagerListe::resizeEvent(QResizeEvent *ereignis)
{
    QListView::resizeEvent(ereignis);
    if (ereignis->oldSize().width() != ereignis->size().width())
        scheduleDelayedItemsLayout();
}
