#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
struct BaustelleInfo;

// Paints a site of the site list as a card: the status avatar, the name, address and customer, the
// chips for hours and open invoices, and the badge with the units of parts on the site.
class BaustelleKarteDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BaustelleKarteDelegate(QAbstractItemView *liste);

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Masse;
    Masse _masse(const QFont &basis, int breite, const BaustelleInfo &b) const;

    QAbstractItemView *m_liste;
};
