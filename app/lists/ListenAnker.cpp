/*
 * Records where a list stands and puts it back after a model reset. It keeps the raw scroll value,
 * the key and pixel offset of the row at the view's top-left, and the key of the current row.
 * Restoring first lays the list out, then moves the scroll bar so that row's top lands at its old
 * offset, falling back to the raw value.
 */
#include "ListenAnker.h"

#include <QListView>
#include <QScrollBar>

ListenAnker ListenAnker::merke(const QListView *liste, const Schluessel &schluessel)
{
    ListenAnker a;
    a.m_wert = liste->verticalScrollBar()->value();
    // The row under the viewport's top-left corner; a negative top means it was partly scrolled
    // off, and that offset is kept too.
    const QModelIndex oben = liste->indexAt(QPoint(1, 1));
    if (oben.isValid()) {
        a.m_schluessel = schluessel(oben.row());
        a.m_versatz = liste->visualRect(oben).top();
    }
    const QModelIndex strom = liste->currentIndex();
    if (strom.isValid())
        a.m_stromSchluessel = schluessel(strom.row());
    return a;
}

void ListenAnker::stelleWiederHer(QListView *liste, const Suche &suche) const
{
    liste->doItemsLayout();
    QScrollBar *leiste = liste->verticalScrollBar();
    const int zeile = m_schluessel.isValid() ? suche(m_schluessel) : -1;
    if (zeile >= 0) {
        const QModelIndex index = liste->model()->index(zeile, 0);
        // The scroll value moves by how far the row is from its old offset. Example: the row's top
        // is now 130 and was -20, so the value grows by 150 and the row's top is back at -20.
        leiste->setValue(leiste->value() + liste->visualRect(index).top() - m_versatz);
    } else {
        leiste->setValue(m_wert);
    }
    // NoUpdate moves the current row back without touching any selection.
    if (m_stromSchluessel.isValid()) {
        const int strom = suche(m_stromSchluessel);
        if (strom >= 0)
            liste->selectionModel()->setCurrentIndex(liste->model()->index(strom, 0), QItemSelectionModel::NoUpdate);
    }
}
