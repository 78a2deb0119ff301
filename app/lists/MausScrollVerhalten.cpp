/*
 * An application-wide event filter that turns a left press and drag over a scroll area's viewport
 * into scrolling. Each Polish event gives a scroll area a touch QScroller, which _bereichFuer
 * later requires. A press records the widget, area, start point and scroll values. A move past the
 * drag distance sends the pressed widget a release far outside itself and then sets the scroll
 * bars from the distance moved. The release that ends a drag is swallowed.
 */
#include "MausScrollVerhalten.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScroller>
#include <QTextEdit>

void _MausScrollVerhalten::installieren()
{
    // One filter for the whole application; every call after the first does nothing.
    static _MausScrollVerhalten *filter = nullptr;
    if (filter)
        return;
    filter = new _MausScrollVerhalten(qApp);
    qApp->installEventFilter(filter);
}

void _MausScrollVerhalten::einrichten(QWidget *w)
{
    auto *bereich = qobject_cast<QAbstractScrollArea *>(w);
    if (!bereich || w->property("mausScroll") == false || qobject_cast<QGraphicsView *>(w))
        return;
    QWidget *ziel = bereich->viewport();
    // A viewport that already has a scroller keeps its settings, so repeated Polish events change
    // nothing.
    if (QScroller::hasScroller(ziel))
        return;
    QScroller::grabGesture(ziel, QScroller::TouchGesture);
    QScrollerProperties eigenschaften = QScroller::scroller(ziel)->scrollerProperties();
    // A list stops at its ends, as on the desktop.
    eigenschaften.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                  QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    eigenschaften.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                  QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(ziel)->setScrollerProperties(eigenschaften);
    // Item views scroll by pixels so that a drag, which sets scroll-bar values in pixels, moves
    // the content one to one with the pointer.
    if (auto *liste = qobject_cast<QAbstractItemView *>(w)) {
        liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        liste->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
}

QAbstractScrollArea *_MausScrollVerhalten::_bereichFuer(QWidget *w)
{
    // Walks from the pressed widget up towards its window. The first widget that is a
    // scroller-equipped viewport of a scroll area wins, so inside nested areas the innermost one
    // drags. A control with drags of its own, or mausScroll set to false, on the way stops the
    // search.
    for (QWidget *x = w; x; x = x->parentWidget()) {
        if (x->property("mausScroll") == false)
            return nullptr;
        if (qobject_cast<QLineEdit *>(x) || qobject_cast<QAbstractSpinBox *>(x) || qobject_cast<QAbstractSlider *>(x)
            || qobject_cast<QComboBox *>(x) || qobject_cast<QTextEdit *>(x) || qobject_cast<QPlainTextEdit *>(x)
            || qobject_cast<QGraphicsView *>(x))
            return nullptr;
        // The walk ends at a window, so a press in a popup or dialog never drags an area behind
        // it.
        if (x->isWindow())
            return nullptr;
        if (auto *bereich = qobject_cast<QAbstractScrollArea *>(x->parentWidget()))
            if (bereich->viewport() == x && QScroller::hasScroller(x))
                return bereich;
    }
    return nullptr;
}

bool _MausScrollVerhalten::eventFilter(QObject *objekt, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::Polish:
        if (objekt->isWidgetType())
            einrichten(static_cast<QWidget *>(objekt));
        break;
    case QEvent::MouseButtonPress: {
        auto *maus = static_cast<QMouseEvent *>(ereignis);
        // Only one press is tracked at a time; a further press while one is held passes through
        // untouched.
        if (!objekt->isWidgetType() || maus->button() != Qt::LeftButton || m_gedrueckt)
            break;
        QWidget *w = static_cast<QWidget *>(objekt);
        m_bereich = _bereichFuer(w);
        if (!m_bereich)
            break;
        m_gedrueckt = w;
        m_start = maus->globalPosition().toPoint();
        // The values at the press are the base. Each move sets absolute values from them, so no
        // error builds up over many moves.
        m_werte = {m_bereich->horizontalScrollBar()->value(), m_bereich->verticalScrollBar()->value()};
        m_zieht = false;
        break;
    }
    case QEvent::MouseMove: {
        auto *maus = static_cast<QMouseEvent *>(ereignis);
        // Moves over other widgets, or after the tracked press has ended, pass through.
        if (objekt != m_gedrueckt || !m_bereich)
            break;
        // The button is up without a release this filter saw, so the press is dropped.
        if (!(maus->buttons() & Qt::LeftButton)) {
            m_gedrueckt = nullptr;
            break;
        }
        const QPoint weg = maus->globalPosition().toPoint() - m_start;
        if (!m_zieht) {
            // Example: with a drag distance of 10, a move of (6,3) (length 9) is still a press,
            // and one of (6,5) (length 11) starts the drag.
            if (weg.manhattanLength() < QApplication::startDragDistance())
                break;
            m_zieht = true;
            // The press becomes a drag: the control lets go without a click.
            const QPointF draussen(-100000, -100000);
            // The release lies far outside the widget, so it sees the button go up without a
            // click.
            QMouseEvent loslassen(QEvent::MouseButtonRelease, draussen, draussen, Qt::LeftButton, Qt::NoButton,
                                  maus->modifiers());
            // The flag marks this release as the filter's own, so the release case lets it through
            // instead of ending the drag.
            m_laesstLos = true;
            QApplication::sendEvent(m_gedrueckt, &loslassen);
            m_laesstLos = false;
        }
        // Moving the pointer down lowers the value, so the content follows the pointer.
        m_bereich->horizontalScrollBar()->setValue(m_werte.x() - weg.x());
        m_bereich->verticalScrollBar()->setValue(m_werte.y() - weg.y());
        // Consumed, so the pressed widget sees no moves once the drag has begun.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *maus = static_cast<QMouseEvent *>(ereignis);
        if (objekt != m_gedrueckt || maus->button() != Qt::LeftButton || m_laesstLos)
            break;
        // A drag's release is swallowed; a plain click's release reaches the widget.
        const bool zog = m_zieht;
        m_gedrueckt = nullptr;
        m_zieht = false;
        if (zog)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}
