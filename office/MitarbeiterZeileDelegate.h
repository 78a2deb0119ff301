#pragma once

#include <QStyledItemDelegate>

// Paints an employee of the staff list as a card: the initial in a round badge (muted for an inactive
// employee), the name and the wage line. A click on the card asks for the employee's page.
class MitarbeiterZeileDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Free room below the last card, so the floating button covers none.
    static constexpr int platzUnten = 88;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *ereignis, QAbstractItemModel *modell, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static QRect karte(const QWidget *liste, const QRect &zeile);

signals:
    void geoeffnet(qint64 mitarbeiterId);
};
