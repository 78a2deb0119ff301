#include "LagerListe.h"

#include "LagerModell.h"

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

QModelIndex LagerListe::moveCursor(CursorAction aktion, Qt::KeyboardModifiers modifikatoren)
{
    if (auto *m = qobject_cast<LagerModell *>(model())) {
        if (aktion == MoveEnd)
            m->zeigeBis(m->alleZeilen() - 1);
        else if ((aktion == MoveDown || aktion == MoveNext || aktion == MovePageDown)
                 && currentIndex().row() >= m->rowCount() - 2 - (aktion == MovePageDown ? 20 : 0))
            m->fetchMore({});
    }
    return QListView::moveCursor(aktion, modifikatoren);
}
