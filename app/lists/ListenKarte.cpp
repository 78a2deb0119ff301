#include "ListenKarte.h"

#include "Thema.h"

#include <QCoreApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>

void maleListenKarte(QPainter &p, const QRect &karte, QStyle::State zustand)
{
    const FarbRollen &r = Thema::i().rollen();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(karte).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(form, r.surfaceContainerLow);
    if (zustand & QStyle::State_Sunken)
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.12));
    else if (zustand & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.08));
    p.setPen(QPen(mitDeckkraft(r.outlineVariant, r.dunkel ? 0.5 : 0.7), 1));
    p.drawPath(form);
    p.restore();
    maleFokusRing(p, karte, 16, zustand);
}

void maleFokusRing(QPainter &p, const QRectF &karte, qreal radius, QStyle::State zustand)
{
    // After a click the row is current too; the ring is for those who move by keyboard.
    if (!(zustand & QStyle::State_HasFocus) || !(zustand & QStyle::State_KeyboardFocusChange))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Thema::i().rollen().primary, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(karte.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    p.restore();
}

namespace {

// A list view makes the second press of a double click a double click and keeps its release from the
// row: buttons painted in a row would miss every other quick press. Here every press is a press.
class JederDruck : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto *d = static_cast<QMouseEvent *>(ereignis);
        QMouseEvent druck(QEvent::MouseButtonPress, d->position(), d->scenePosition(), d->globalPosition(), d->button(),
                          d->buttons(), d->modifiers(), d->pointingDevice());
        druck.setTimestamp(d->timestamp());
        QCoreApplication::sendEvent(objekt, &druck);
        return true;
    }
};

} // namespace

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
    liste->viewport()->installEventFilter(new JederDruck(liste));
}
