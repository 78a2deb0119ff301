/*
 * Installs one application-wide filter that gives scroll areas a QScroller on their viewport when
 * the widget's Polish event arrives. It skips widgets that are not scroll areas, graphics views,
 * pop-ups, widgets whose mausScroll property is false, and viewports that already have a scroller.
 */
#include "MausScrollVerhalten.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QScroller>
#include <QScrollerProperties>
#include <QTextEdit>

void _MausScrollVerhalten::installieren()
{
    // A second call installs nothing; the filter lives as a child of the application.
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
    // Combo box pop-ups and similar helpers are no scrollable content of their own.
    if (w->window()->windowType() == Qt::Popup)
        return;
    QWidget *ziel = bereich->viewport();
    // Polish can come again for the same widget; an existing scroller means it is already set up.
    if (QScroller::hasScroller(ziel))
        return;
    const bool textEditor = qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
    // Text editors get only the touch gesture, keeping left-button drags for selecting; all other
    // areas get both gestures.
    QScroller::grabGesture(ziel, textEditor ? QScroller::TouchGesture : QScroller::LeftMouseButtonGesture);
    if (!textEditor)
        QScroller::grabGesture(ziel, QScroller::TouchGesture);
    QScrollerProperties eigenschaften = QScroller::scroller(ziel)->scrollerProperties();
    // A desktop list stops at its ends; a click must not wait for the gesture to decide.
    eigenschaften.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0);
    eigenschaften.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                  QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    eigenschaften.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                  QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    eigenschaften.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    QScroller::scroller(ziel)->setScrollerProperties(eigenschaften);
    if (auto *liste = qobject_cast<QAbstractItemView *>(w)) {
        // Item views move by pixels, so a drag does not jump from item to item.
        liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        liste->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
}

bool _MausScrollVerhalten::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::Polish && objekt->isWidgetType())
        einrichten(static_cast<QWidget *>(objekt));
    // The event is never consumed; polishing goes on as usual.
    return QObject::eventFilter(objekt, ereignis);
}
