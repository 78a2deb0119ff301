#include "KartenListe.h"
#include "ListenKarte.h"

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
    QListView::doItemsLayout();
    // The room belongs to the content the view lays out, so the view's own scroll range and scroll bar
    // agree with it; a range widened after the view set it made the two undo each other without end.
    const QSize inhalt = contentsSize();
    if (inhalt.height() > 0) {
        resizeContents(inhalt.width(), inhalt.height() + m_untenFrei);
        updateGeometries();
    }
}
