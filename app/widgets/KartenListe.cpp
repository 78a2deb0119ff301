#include "KartenListe.h"
#include "ListenKarte.h"

#include <QScrollBar>

KartenListe::KartenListe(QWidget *parent) : QListView(parent)
{
    richteKartenListeEin(this);
    setResizeMode(QListView::Adjust);
}

void KartenListe::setzeUntenFrei(int pixel)
{
    m_untenFrei = pixel;
    updateGeometries();
}

QString KartenListe::trefferBei(const QPoint &) const { return {}; }

void KartenListe::updateGeometries()
{
    QListView::updateGeometries();
    // The room below the last card is scrolled into like content.
    const int hoehe = contentsSize().height();
    if (hoehe > 0)
        verticalScrollBar()->setMaximum(qMax(0, hoehe + m_untenFrei - viewport()->height()));
}
