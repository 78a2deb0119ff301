/*
 * Lays out a dialog's action items against the right edge. When all non-empty items side by side,
 * with the spacing between them, fit the given width, they form one row placed from the right edge
 * leftwards in reverse order, so the last added ends at the edge. Otherwise each item gets its own
 * line, right-aligned and narrowed to the width if needed. heightForWidth and setGeometry both go
 * through _ordne, one only measuring and one placing, so the height reported matches the
 * placement.
 */
#include "AktionsLeiste.h"

#include <QWidget>

AktionsLeiste::AktionsLeiste(int abstand) : m_abstand(abstand) {}

AktionsLeiste::~AktionsLeiste()
{
    // The layout owns its items, so each one taken out is deleted here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AktionsLeiste::addItem(QLayoutItem *item) { m_items << item; }
QLayoutItem *AktionsLeiste::itemAt(int index) const { return m_items.value(index); }
QLayoutItem *AktionsLeiste::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}
int AktionsLeiste::count() const { return int(m_items.size()); }

int AktionsLeiste::_zeilenBreite() const
{
    int breite = 0, sichtbar = 0;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty()) {
            breite += item->sizeHint().width();
            ++sichtbar;
        }
    // Spacing counts only between visible items: widths 80, 100 and 60 with spacing 8 give 240 +
    // 16 = 256.
    return breite + qMax(0, sichtbar - 1) * m_abstand;
}

QSize AktionsLeiste::sizeHint() const
{
    int hoehe = 0;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            hoehe = qMax(hoehe, item->sizeHint().height());
    return {_zeilenBreite(), hoehe};
}

QSize AktionsLeiste::minimumSize() const
{
    int breite = 0;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            breite = qMax(breite, item->sizeHint().width());
    // The narrowest useful width is that of the widest item, where the items are stacked.
    return {breite, heightForWidth(breite)};
}

int AktionsLeiste::heightForWidth(int breite) const { return _ordne(QRect(0, 0, breite, 0), false); }

void AktionsLeiste::setGeometry(const QRect &feld)
{
    QLayout::setGeometry(feld);
    _ordne(feld, true);
}

int AktionsLeiste::_ordne(const QRect &feld, bool setzen) const
{
    // With the 256 wide row above, a field 200 wide stacks the items and one 300 wide keeps them
    // in a row.
    const bool reihe = _zeilenBreite() <= feld.width();
    int x = feld.right() + 1, y = feld.top(), zeile = 0;
    bool erste = true;
    for (QLayoutItem *item : reihe ? QList<QLayoutItem *>(m_items.rbegin(), m_items.rend()) : m_items) {
        if (item->isEmpty())
            continue;
        const QSize g = item->sizeHint();
        if (reihe) {
            x -= g.width();
            if (setzen)
                item->setGeometry(QRect(QPoint(x, y), g));
            x -= m_abstand;
            zeile = qMax(zeile, g.height());
        } else {
            if (!erste)
                y += m_abstand;
            // An item wider than the field is narrowed rather than left to run past its left edge.
            const int w = qMin(g.width(), feld.width());
            if (setzen)
                item->setGeometry(QRect(feld.right() + 1 - w, y, w, g.height()));
            y += g.height();
        }
        erste = false;
    }
    return reihe ? zeile : y - feld.top();
}
