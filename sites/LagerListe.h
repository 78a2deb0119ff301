#pragma once

#include <QListView>

// The view of the stock list. Its model reports new content only when every row keeps its height, so
// a reload repaints instead of laying out twenty thousand rows again; the rows' heights depend on the
// list's width, not on whether the scroll bar shows.
class LagerListe : public QListView
{
    Q_OBJECT

public:
    explicit LagerListe(QWidget *parent = nullptr);

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void resizeEvent(QResizeEvent *ereignis) override;
};
