#pragma once

#include <QStyledItemDelegate>

class BuchenModell;
class QListView;

// Paints a row of the booking list (picture, code chip and name, what is available, the stepper) and
// turns presses on the stepper's minus and plus into new quantities.
class BuchenDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    BuchenDelegate(const BuchenModell *modell, QListView *liste);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the stepper's buttons lie in a row's rectangle.
    QRect minusFeld(const QRect &zeile) const;
    QRect plusFeld(const QRect &zeile) const;

    static constexpr int hoehe = 72;

signals:
    void mengeGewaehlt(qint64 teilId, int menge);

protected:
    bool editorEvent(QEvent *ereignis, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect _spalte(const QRect &zeile) const;

    const BuchenModell *m_modell;
    QListView *m_liste;
    QPersistentModelIndex m_gedrueckt;
    int m_gedruecktKnopf = 0;  // -1 minus, +1 plus
};
