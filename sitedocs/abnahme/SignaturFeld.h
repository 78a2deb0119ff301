#pragma once

#include <QWidget>

class SignaturController;

// The box the client signs in with finger, pen or mouse. It takes every press inside it, so a
// signature never scrolls the page around it, and shows the strokes of its controller as drawn.
class SignaturFeld : public QWidget
{
    Q_OBJECT

public:
    SignaturFeld(SignaturController *controller, qreal hoehe, QWidget *parent = nullptr);

    SignaturController *controller() const { return m_controller; }
    // The drawing area inside the border, in the box's coordinates.
    QRectF flaeche() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    QPointF _begrenzt(const QPointF &imFeld) const;
    void _haltePlatzFest();

    SignaturController *m_controller;
};
