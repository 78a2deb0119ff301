#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QNativeGestureEvent;
class QTimer;
class QTouchEvent;
class SkizzeEditorModell;

// The editor's canvas: paints the sketch with the grid and what is being drawn, and turns pointer
// input into the model's gestures. A tap comes on release; a right click on release or a press held
// for langDruckMs opens the context menu; a drag, two fingers or the touchpad pan and zoom; the
// wheel zooms about the pointer.
class SkizzenZeichenflaeche : public QWidget
{
    Q_OBJECT

public:
    static constexpr int langDruckMs = 500;

    explicit SkizzenZeichenflaeche(SkizzeEditorModell *modell, QWidget *parent = nullptr);

    // The canvas alone (no badge, no buttons) at the given pixel ratio.
    QImage bild(double pixelRatio) const;

signals:
    void getippt(QPointF pos);
    void kontextGewuenscht(QPoint global, QPointF lokal);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void wheelEvent(QWheelEvent *ereignis) override;
    bool event(QEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void _male(QPainter &p) const;
    // One pointer: pressed, maybe long-pressed, maybe dragging.
    void _druecke(const QPointF &pos, const QPoint &global);
    void _bewege(const QPointF &pos);
    void _loslassen(const QPointF &pos);
    void _abbrechen();
    void _beruehrung(QTouchEvent *ereignis);
    void _geste(QNativeGestureEvent *ereignis);
    void _sicher(const std::function<void()> &aktion);

    SkizzeEditorModell *m_modell;
    QTimer *m_langDruck;

    enum class Zustand { frei, gedrueckt, langGedrueckt, zieht, mehrere };
    Zustand m_zustand = Zustand::frei;
    QPointF m_druckPos;
    QPoint m_druckGlobal;

    // Two fingers or the touchpad: the gesture's start span and the offset of a touchpad pan.
    double m_startSpanne = 0;
    int m_finger = 0;
    bool m_touchpad = false;
    double m_touchpadSkala = 1;
    QPointF m_touchpadVersatz;
};
