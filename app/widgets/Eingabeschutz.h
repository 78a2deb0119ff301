#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class QWheelEvent;
class QMouseEvent;

// Keeps pointer input from changing data by accident, for every screen at once:
// - a page or dialog that has just appeared ignores mouse presses for the double-click interval
//   after the click that opened it, so the second click of a double click presses nothing there;
// - drop-downs, spin boxes and sliders take the wheel only while the user gave them the focus (by a
//   click or the keyboard); otherwise the wheel scrolls the page they lie on.
class Eingabeschutz : public QObject
{
    Q_OBJECT

public:
    static void installieren();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    using QObject::QObject;
    void _sperre(QWidget *bereich);
    bool _druckGesperrt(QWidget *ziel, const QMouseEvent *maus);
    bool _rad(QWidget *ziel, QWheelEvent *rad);

    struct Sperre
    {
        QPointer<QWidget> bereich;
        qint64 ab;    // time stamp of the pointer event the area appeared after
        qint64 seit;  // wall time it appeared at
    };
    QList<Sperre> m_sperren;
    qint64 m_letzterKlick = -1;  // time stamp of the last press or release, in the events' own clock
    QElapsedTimer m_seitKlick;   // wall time since that event
    bool m_loslassenVerschlucken = false;
};
