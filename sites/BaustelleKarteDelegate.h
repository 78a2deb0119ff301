#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStyledItemDelegate>

class QAbstractItemView;
struct BaustelleInfo;

// Paints a site of the site list as a card: the status avatar, the name, address and customer, the
// chips for hours and open invoices, and the badge with the units of parts on the site.
// The list lays out every card whenever its rows change, so fonts and each card's measures are kept
// until the card's texts or the width change.
class BaustelleKarteDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BaustelleKarteDelegate(QAbstractItemView *liste);

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Schriften
    {
        QFont basis, titel, unter, chip, zahl, label;
        QFontMetricsF titelMass{QFont()}, unterMass{QFont()}, chipMass{QFont()}, zahlMass{QFont()}, labelMass{QFont()};
        QRawFont unterRoh, chipRoh;
        qreal teileBreite = 0;
    };
    struct Chip
    {
        char32_t icon;
        QString text;
        bool warnen;
        qreal breite;
    };
    struct Masse
    {
        QString schluessel; // what the measures were taken of
        QString untertitel;
        QList<Chip> chips;
        QString badgeZahl;
        qreal badgeBreite = 0, pilleBreite = 0, pilleHoehe = 0, badgeHoehe = 0;
        int textBreite = 0;
        int unterZeilen = 0;
        int chipZeilen = 0;
        int textHoehe = 0;
        int hoehe = 0;
    };

    int _messBreite() const;
    // A text's width from the font's own advances, without shaping: a card measures many texts.
    static qreal _breite(const QRawFont &roh, const QFontMetricsF &mass, const QString &text);
    const Schriften &_schriften(const QFont &basis) const;
    const Masse &_masse(const QFont &basis, int breite, const BaustelleInfo &b) const;

    QAbstractItemView *m_liste;
    mutable Schriften m_schriften;
    mutable bool m_schriftenGueltig = false;
    mutable QHash<qint64, Masse> m_masse;
};
