#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QPointer>

class QWidget;
class QWheelEvent;
class QMouseEvent;

// Keeps pointer input from changing data by accident, for every screen at once:
// - a page or dialog that has just appeared ignores mouse presses for the double-click interval
//   after the click that opened it, so the second click of a double click presses nothing there;
// - the second press of a double click is ignored when what lies under the pointer is no longer what
//   the first press hit: another widget, another row of a list whose rows moved or went after the
//   first click (a ticked appointment, an invoice marked paid), or, in a row that stayed, another of its
//   actions ("offen" where "Bezahlt" was), so it never acts on what slid in;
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
    // The press being handed on to a parent that the recorded press went to first.
    bool _weitergereicht(const QMouseEvent *maus) const;
    bool _andererTreffer(QWidget *ziel, const QMouseEvent *maus) const;
    void _merkeDruck(QWidget *ziel, const QMouseEvent *maus);

    struct Sperre
    {
        QPointer<QWidget> bereich;
        qint64 ab;    // time stamp of the pointer event the area appeared after
        qint64 seit;  // wall time it appeared at
    };
    QList<Sperre> m_sperren;
    // What the last press hit: the widget and, in a list, the row.
    struct Druck
    {
        qint64 zeit = -1;
        QPointF ort;
        QPointer<QWidget> ziel;
        QPersistentModelIndex zeile;
        QString treffer;  // what in the row it hit, as the list names it
    };
    Druck m_druck;
    qint64 m_letzterKlick = -1;  // time stamp of the last press or release, in the events' own clock
    QElapsedTimer m_seitKlick;   // wall time since that event
    bool m_loslassenVerschlucken = false;
};
