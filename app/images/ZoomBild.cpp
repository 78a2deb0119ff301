/*
 * Shows one picture fitted into the widget, with zoom and pan. The whole image is decoded upright
 * once, in the constructor. All views derive from three values: the fit factor, m_zoom between 1
 * and 6, and m_versatz, the offset of the image centre from the widget centre. Pinch, wheel and
 * double click go through _zoome, and dragging changes m_versatz directly. Both end in _begrenze,
 * which keeps the image from being moved further than it overhangs.
 */
#include "ZoomBild.h"

#include <QGestureEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr qreal groessterZoom = 6;
}

ZoomBild::ZoomBild(const QString &pfad, QWidget *parent) : QWidget(parent)
{
    // Reads at full size with no scaled size, so zooming in has real pixels. A failed read leaves
    // a null image, which paints nothing.
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    leser.setDecideFormatFromContent(true);
    m_bild = leser.read();
    setProperty("mausScroll", false);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    setCursor(Qt::OpenHandCursor);
}

bool ZoomBild::event(QEvent *e)
{
    if (e->type() == QEvent::Gesture) {
        auto *g = static_cast<QGestureEvent *>(e);
        if (auto *pinch = static_cast<QPinchGesture *>(g->gesture(Qt::PinchGesture))) {
            // The scale factor is relative to the previous gesture step, so it multiplies the
            // current zoom.
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                _zoome(m_zoom * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
            g->accept(pinch);
            return true;
        }
    }
    return QWidget::event(e);
}

void ZoomBild::paintEvent(QPaintEvent *)
{
    if (m_bild.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(_ziel(), m_bild);
}

void ZoomBild::wheelEvent(QWheelEvent *e)
{
    // One notch is 120 units: each notch up zooms by 1.25, each notch down divides by 1.25.
    const qreal stufen = e->angleDelta().y() / 120.0;
    _zoome(m_zoom * std::pow(1.25, stufen), e->position());
    e->accept();
}

// Toggles between fitted and 2.5×. The 1.01 threshold absorbs rounding left by the wheel or a
// pinch.
void ZoomBild::mouseDoubleClickEvent(QMouseEvent *e) { _zoome(m_zoom > 1.01 ? 1.0 : 2.5, e->position()); }

void ZoomBild::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_ziehen = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ZoomBild::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    // Moves by the change since the last position; m_ziehen was set on press. Moves are ignored
    // unless the left button is held.
    m_versatz += e->position() - m_ziehen;
    m_ziehen = e->position();
    _begrenze();
    update();
}

void ZoomBild::mouseReleaseEvent(QMouseEvent *) { setCursor(Qt::OpenHandCursor); }

void ZoomBild::resizeEvent(QResizeEvent *) { _begrenze(); }

qreal ZoomBild::_passend() const
{
    if (m_bild.isNull())
        return 1;
    // The scale that fits the whole image inside the widget. For example, 2000×1000 in 400×400
    // gives min(0.2, 0.4) = 0.2.
    return qMin(width() / qreal(m_bild.width()), height() / qreal(m_bild.height()));
}

QRectF ZoomBild::_ziel() const
{
    const QSizeF groesse = QSizeF(m_bild.size()) * _passend() * m_zoom;
    const QPointF mitte = QPointF(width() / 2.0, height() / 2.0) + m_versatz;
    return QRectF(mitte.x() - groesse.width() / 2, mitte.y() - groesse.height() / 2, groesse.width(),
                  groesse.height());
}

void ZoomBild::_zoome(qreal neu, const QPointF &um)
{
    neu = qBound(1.0, neu, groessterZoom);
    const QPointF mitte = QPointF(width() / 2.0, height() / 2.0) + m_versatz;
    // Keeps the point under um in place. Zooming from 1 to 2 at 100 px right of centre moves the
    // offset by −100, so the point, now twice as far from the image centre, lands at −100 + 200 =
    // +100 again.
    m_versatz += (um - mitte) * (1 - neu / m_zoom);
    m_zoom = neu;
    _begrenze();
    update();
}

void ZoomBild::_begrenze()
{
    const QSizeF groesse = QSizeF(m_bild.size()) * _passend() * m_zoom;
    // The offset may reach at most half the overhang. An image drawn 1000 px wide in a 400 px
    // widget may move ±300, and one narrower than the widget stays centred.
    const qreal x = qMax(0.0, (groesse.width() - width()) / 2);
    const qreal y = qMax(0.0, (groesse.height() - height()) / 2);
    m_versatz.setX(qBound(-x, m_versatz.x(), x));
    m_versatz.setY(qBound(-y, m_versatz.y(), y));
}
