#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

// Lets every list and scroll area be dragged with the mouse as well as by touch. Touch goes through
// QScroller; a mouse press passes on as usual and becomes a drag once the mouse has moved past the
// drag distance, after which the pressed control gets a release outside itself (no click).
// Controls that drag on their own (text fields and editors, sliders, scroll bars, graphics views)
// keep their drags; a widget with the property "mausScroll" set to false is left alone.
class _MausScrollVerhalten : public QObject
{
    Q_OBJECT

public:
    static void installieren();
    static void einrichten(QWidget *bereich);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    using QObject::QObject;
    static QAbstractScrollArea *_bereichFuer(QWidget *w);

    QPointer<QAbstractScrollArea> m_bereich;
    QPointer<QWidget> m_gedrueckt;
    QPoint m_start;
    QPoint m_werte;
    bool m_zieht = false;
    bool m_laesstLos = false;
};
