#pragma once

#include <QStyledItemDelegate>

// Paints a customer of the list as a card: the initial in a round badge, the name, the address and,
// when there is a telephone number, a call button at the end. A click on the button calls; a click
// elsewhere on the card asks for the customer's page.
class KundeZeileDelegate : public QStyledItemDelegate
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
    bool helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The card within a row's rectangle of the list, and the call button within it.
    static QRect karte(const QWidget *liste, const QRect &zeile, const QModelIndex &index);
    static QRect anrufKnopf(const QWidget *liste, const QRect &zeile, const QModelIndex &index);

signals:
    void geoeffnet(qint64 kundeId);
};
