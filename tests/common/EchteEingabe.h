#pragma once

// Pointer input as a user gives it: to the widget under the pointer, with the events' own time stamps,
// so that Qt turns a quick second press into a double click exactly as for a real mouse.

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace EchteEingabe {

// The widget of w's window that lies under the point of w.
inline QWidget *unter(QWidget *w, QPoint punkt)
{
    QWidget *fenster = w->window();
    QWidget *ziel = fenster->childAt(fenster->mapFromGlobal(w->mapToGlobal(punkt)));
    return ziel ? ziel : fenster;
}

// Turns the wheel over w by whole notches (negative: towards the user, which scrolls down). Each notch
// goes to the widget under the pointer and on to its parents while none takes it, as Qt passes on a wheel.
inline void rad(QWidget *w, int rasten, QPoint punkt = {})
{
    if (punkt.isNull())
        punkt = w->rect().center();
    const QPointF global = w->mapToGlobal(QPointF(punkt));
    for (int i = 0; i < qAbs(rasten); ++i) {
        for (QWidget *x = unter(w, punkt); x; x = x->parentWidget()) {
            QWheelEvent e(x->mapFromGlobal(global), global, QPoint(), QPoint(0, rasten > 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            if ((QApplication::sendEvent(x, &e) && e.isAccepted()) || x->isWindow())
                break;
        }
    }
}

} // namespace EchteEingabe
