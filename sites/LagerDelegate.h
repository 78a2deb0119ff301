#pragma once

#include "TeilKachel.h"

#include <QStyledItemDelegate>

class LagerModell;
class QListView;

// Paints the rows of the stock list in one centred column: the figures card, the low-stock card,
// the category headers and the part tiles. The last row keeps free room for the floating button.
class LagerDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LagerDelegate(const LagerModell *modell, QListView *liste);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The card of a row within the row's rectangle.
    QRect karte(const QRect &zeile, const QModelIndex &index) const;

    static constexpr int endRaum = 88;

private:
    int _spaltenBreite() const;
    int _hoehe(const QModelIndex &index) const;
    void _maleStatistik(QPainter &p, const QRect &karte) const;
    void _maleKnapp(QPainter &p, const QRect &karte, bool hervor, bool fokus) const;
    void _maleKopf(QPainter &p, const QRect &feld, const QString &kategorie) const;

    const LagerModell *m_modell;
    QListView *m_liste;
    TeilKachel m_kachel;
};
