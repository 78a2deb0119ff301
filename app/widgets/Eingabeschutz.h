#pragma once

#include <QObject>

class QWidget;
class QWheelEvent;

// Keeps pointer input from changing data by accident, for every screen at once: drop-downs, spin
// boxes and sliders take the wheel only while the user gave them the focus (by a click or the
// keyboard); otherwise the wheel scrolls the page they lie on.
class Eingabeschutz : public QObject
{
    Q_OBJECT

public:
    static void installieren();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    using QObject::QObject;

    bool _rad(QWidget *ziel, QWheelEvent *rad);
};
