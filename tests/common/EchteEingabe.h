#pragma once

// Pointer input as a user gives it: to the widget under the pointer, with the events' own time stamps,
// so that Qt turns a quick second press into a double click exactly as for a real mouse; keys to the
// window, which hands them to the focus.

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

// A point on the screen as the window system sees it: a window and a place in it.
struct Punkt
{
    QWindow *fenster;
    QPointF lokal;
    QPointF global;
};

inline Punkt auf(QWidget *w, QPoint punkt = {})
{
    if (punkt.isNull())
        punkt = w->rect().center();
    QWindow *fenster = w->window()->windowHandle();
    const QPointF global = w->mapToGlobal(QPointF(punkt));
    return {fenster, fenster->mapFromGlobal(global), global};
}

// A time stamp after every event QTest has sent; later QTest events come after it in turn.
inline int spaeter(int ms = 1000)
{
    QTest::lastMouseTimestamp += ms;
    return QTest::lastMouseTimestamp;
}

// Presses and releases the left button at the point, the press at `zeit` (ms in the events' clock),
// the release a little later. A press shortly after the one before becomes a double click.
inline void klick(const Punkt &p, int zeit)
{
    qt_handleMouseEvent(p.fenster, p.lokal, p.global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, zeit);
    qt_handleMouseEvent(p.fenster, p.lokal, p.global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, zeit + 60);
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, zeit + 60);
    QCoreApplication::processEvents();
}

// Presses the left button at the point, moves it by `weg` in `schritte` steps 16 ms apart and lets go
// there: a drag or a swipe as a hand makes it.
inline void ziehe(const Punkt &p, QPointF weg, int schritte = 8)
{
    int zeit = spaeter();
    qt_handleMouseEvent(p.fenster, p.lokal, p.global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, zeit);
    QPointF lokal = p.lokal, global = p.global;
    for (int i = 1; i <= schritte; ++i) {
        const QPointF schritt = weg * (qreal(i) / schritte) - (lokal - p.lokal);
        lokal += schritt;
        global += schritt;
        zeit += 16;
        qt_handleMouseEvent(p.fenster, lokal, global, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
                            zeit);
        QCoreApplication::processEvents();
    }
    qt_handleMouseEvent(p.fenster, lokal, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, zeit + 16);
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, zeit + 16);
    QCoreApplication::processEvents();
}

// One button pressed, or released, at the point at `zeit`, as the window system delivers it: while a popup
// is open it goes to the popup, whichever window it was meant for.
inline void druecke(const Punkt &p, Qt::MouseButton knopf, int zeit)
{
    qt_handleMouseEvent(p.fenster, p.lokal, p.global, knopf, knopf, QEvent::MouseButtonPress, Qt::NoModifier, zeit);
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, zeit);
    QCoreApplication::processEvents();
}

inline void lasseLos(const Punkt &p, Qt::MouseButton knopf, int zeit)
{
    qt_handleMouseEvent(p.fenster, p.lokal, p.global, Qt::NoButton, knopf, QEvent::MouseButtonRelease,
                        Qt::NoModifier, zeit);
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, zeit);
    QCoreApplication::processEvents();
}

// `anzahl` clicks `abstand` ms apart at the same place, each released halfway to the next press, with
// the event loop running meanwhile: a bouncing mouse button or a hard double tap.
inline void klicks(const Punkt &p, int anzahl, int abstand)
{
    int zeit = spaeter();
    for (int i = 0; i < anzahl; ++i, zeit += abstand) {
        qt_handleMouseEvent(p.fenster, p.lokal, p.global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, zeit);
        QTest::qWait(abstand / 2);
        qt_handleMouseEvent(p.fenster, p.lokal, p.global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, zeit + abstand / 2);
        QTest::qWait(abstand - abstand / 2);
    }
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, zeit);
}

// Two clicks `abstand` ms apart at the same place.
inline void doppelklick(const Punkt &p, int abstand = 150)
{
    const int zeit = spaeter();
    klick(p, zeit);
    klick(p, zeit + abstand);
}

// A key pressed and released as the keyboard gives it: to the window of w, which hands it to the widget
// with the focus, as Tab, Enter and Escape reach a screen.
inline void taste(QWidget *w, Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier)
{
    QTest::keyClick(w->window()->windowHandle(), taste, zusatz);
    QCoreApplication::processEvents();
}

// Text typed key by key into the window of w, which hands each key to the focus; umlauts and other
// letters come with their text as a keyboard layout gives them, a line break as Enter.
inline void schreibe(QWidget *w, const QString &text)
{
    QWindow *fenster = w->window()->windowHandle();
    for (const QChar c : text) {
        if (c == u'\n') {
            taste(w, Qt::Key_Return);
            continue;
        }
        const char16_t u = c.unicode();
        const int code = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ? int(u)
                         : u >= u'a' && u <= u'z'                               ? int(u - u'a' + u'A')
                         : u == u' '                                            ? int(Qt::Key_Space)
                                                                                : int(Qt::Key_unknown);
        qt_handleKeyEvent(fenster, QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        qt_handleKeyEvent(fenster, QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QCoreApplication::processEvents();
    }
}

} // namespace EchteEingabe
