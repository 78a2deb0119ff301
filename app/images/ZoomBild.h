#pragma once

#include <QImage>
#include <QWidget>

// A photo fitted into the widget that can be zoomed (pinch, mouse wheel, double click) up to six
// times and moved by dragging; it never leaves a gap it could cover.
class ZoomBild : public QWidget
{
    Q_OBJECT

public:
    explicit ZoomBild(const QString &pfad, QWidget *parent = nullptr);

    qreal zoom() const { return m_zoom; }
    bool hatBild() const { return !m_bild.isNull(); }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    qreal _passend() const;
    QRectF _ziel() const;
    // Zooms keeping the image point under `um` in its place.
    void _zoome(qreal neu, const QPointF &um);
    void _begrenze();

    QImage m_bild;
    qreal m_zoom = 1;
    QPointF m_versatz;
    QPointF m_ziehen;
};
