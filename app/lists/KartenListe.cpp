#include "KartenListe.h"
#include "ListenKarte.h"
#include "Spalte.h"

#include <QResizeEvent>
#include <utility>

KartenListe::KartenListe(QWidget *parent) : QListView(parent)
{
    richteKartenListeEin(this);
    setResizeMode(QListView::Adjust);
}

void KartenListe::setzeUntenFrei(int pixel)
{
    m_untenFrei = pixel;
    scheduleDelayedItemsLayout();
}

QString KartenListe::trefferBei(const QPoint &) const { return {}; }

void KartenListe::doItemsLayout()
{
    m_raumFehlt = true;
    QListView::doItemsLayout();
    m_raumFehlt = false;
}

void KartenListe::updateGeometries()
{
    // Right after a layout the content ends at the last card. The room joins it before the view takes
    // its scroll range from it, so range and scroll bar follow the whole height at once: a range widened
    // after the view had set it made the view hide and show its scroll bar in turn, without end.
    if (std::exchange(m_raumFehlt, false)) {
        const QSize inhalt = contentsSize();
        if (inhalt.height() > 0)
            resizeContents(inhalt.width(), inhalt.height() + m_untenFrei);
    }
    QListView::updateGeometries();
}

void KartenListe::resizeEvent(QResizeEvent *ereignis)
{
    QListView::resizeEvent(ereignis);
    // Cards wrap their lines to the page column: a new column lays them out anew (QListView itself does
    // so only for a new height). The scroll bar takes its room from the page margin, not the column.
    const int spalte = SeitenSpalte::in(viewport()).breite;
    if (ereignis->oldSize().width() != ereignis->size().width() && spalte != m_spalte) {
        m_spalte = spalte;
        scheduleDelayedItemsLayout();
    }
}
