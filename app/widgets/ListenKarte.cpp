/*
 * Holds the card painter that a delegate calls with a row's style state, and the setup for list
 * views that show such cards.
 */
#include "ListenKarte.h"

#include "Thema.h"

#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>

void maleListenKarte(QPainter &p, const QRect &karte, QStyle::State zustand)
{
    const FarbRollen &r = Thema::i().rollen();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    // Inset by half a pixel so the 1 px outline lies on pixel centres inside the row.
    form.addRoundedRect(QRectF(karte).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(form, r.surfaceContainerLow);
    // A press wins over hover and focus; each layer lies over the base fill.
    if (zustand & QStyle::State_Sunken)
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.12));
    else if (zustand & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.08));
    p.setPen(QPen(mitDeckkraft(r.outlineVariant, r.dunkel ? 0.5 : 0.7), 1));
    p.drawPath(form);
    p.restore();
}

void richteKartenListeEin(QListView *liste)
{
    liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setFrameShape(QFrame::NoFrame);
    liste->setMouseTracking(true);
    liste->viewport()->setAttribute(Qt::WA_Hover);
    liste->verticalScrollBar()->setSingleStep(24);
}
