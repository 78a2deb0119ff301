/*
 * A list view that takes the height of all its rows and leaves scrolling to an enclosing
 * QScrollArea. Every model signal that changes the row count or layout calls updateGeometry, so
 * the height hint from _hoehe is computed anew. scrollTo brings a row into that scroll area's view
 * instead of scrolling the list itself.
 */
#include "SeitenListe.h"

#include "ListenKarte.h"

#include <QScrollArea>
#include <QWheelEvent>

SeitenListe::SeitenListe(QWidget *parent) : QListView(parent)
{
    richteKartenListeEin(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The page's surface shows through, as behind the cards of a page.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void SeitenListe::setModel(QAbstractItemModel *modell)
{
    // Connections to the previous model are dropped, so its signals no longer reach this view.
    if (QAbstractItemModel *alt = model())
        disconnect(alt, nullptr, this, nullptr);
    QListView::setModel(modell);
    if (!modell)
        return;
    connect(modell, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
    connect(modell, &QAbstractItemModel::layoutChanged, this, &QWidget::updateGeometry);
    connect(modell, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
    updateGeometry();
}

void SeitenListe::setzeLuecke(int pixel)
{
    m_luecke = pixel;
    updateGeometry();
}

int SeitenListe::_hoehe() const
{
    const QAbstractItemModel *m = model();
    const int zeilen = m ? m->rowCount(rootIndex()) : 0;
    // Each row's hint includes its gap, and the last gap is taken off. Example: 5 rows of 72 with
    // a gap of 8 give 5 × 72 − 8 = 352.
    return zeilen == 0 ? 0 : zeilen * sizeHintForRow(0) - m_luecke;
}

QSize SeitenListe::sizeHint() const
{
    return {QListView::sizeHint().width(), _hoehe()};
}

QSize SeitenListe::minimumSizeHint() const
{
    // Width 0 lets the page narrow the list freely, while the height always covers every row.
    return {0, _hoehe()};
}

void SeitenListe::scrollTo(const QModelIndex &index, ScrollHint)
{
    const QRect zeile = visualRect(index);
    // An invalid index or a row with an empty rectangle asks for nothing.
    if (!index.isValid() || zeile.isEmpty())
        return;
    // Finds the nearest QScrollArea whose content holds this list; areas whose content lies
    // elsewhere are passed over.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *bereich = qobject_cast<QScrollArea *>(w);
        if (!bereich || !bereich->widget() || !bereich->widget()->isAncestorOf(this))
            continue;
        const QPoint mitte = viewport()->mapTo(bereich->widget(), zeile.center());
        // The row's centre, with margins of 0 sideways and half its height plus 8 above and below,
        // so the whole row and a little room come into view.
        bereich->ensureVisible(mitte.x(), mitte.y(), 0, zeile.height() / 2 + 8);
        return;
    }
}

void SeitenListe::wheelEvent(QWheelEvent *ereignis)
{
    // The page scrolls; the list has nothing to scroll of its own.
    ereignis->ignore();
}
