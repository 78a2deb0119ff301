#pragma once

#include <QObject>

// Lets every list and scroll area be dragged with the mouse as well as by touch (QScroller),
// set up as each one is polished. Text editors keep mouse drags for selecting; a widget with the
// property "mausScroll" set to false is left alone.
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
};
