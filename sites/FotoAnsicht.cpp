#include "FotoAnsicht.h"

#include "Icon.h"
#include "Navigation.h"

#include <QGestureEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPinchGesture>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal groessterZoom = 6;

// The image fitted into the widget and then scaled by `m_zoom` about a movable centre.
class ZoomBild : public QWidget
{
public:
    explicit ZoomBild(const QString &pfad)
    {
        QImageReader leser(pfad);
        leser.setAutoTransform(true);
        leser.setDecideFormatFromContent(true);
        m_bild = leser.read();
        setProperty("mausScroll", false);
        setAttribute(Qt::WA_AcceptTouchEvents);
        grabGesture(Qt::PinchGesture);
        setCursor(Qt::OpenHandCursor);
    }

    qreal zoom() const { return m_zoom; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Gesture) {
            auto *g = static_cast<QGestureEvent *>(e);
            if (auto *pinch = static_cast<QPinchGesture *>(g->gesture(Qt::PinchGesture))) {
                if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                    _zoome(m_zoom * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
                g->accept(pinch);
                return true;
            }
        }
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (m_bild.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(_ziel(), m_bild);
    }

    void wheelEvent(QWheelEvent *e) override
    {
        const qreal stufen = e->angleDelta().y() / 120.0;
        _zoome(m_zoom * std::pow(1.25, stufen), e->position());
        e->accept();
    }

    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        _zoome(m_zoom > 1.01 ? 1.0 : 2.5, e->position());
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton) {
            m_ziehen = e->position();
            setCursor(Qt::ClosedHandCursor);
        }
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        m_versatz += e->position() - m_ziehen;
        m_ziehen = e->position();
        _begrenze();
        update();
    }

    void mouseReleaseEvent(QMouseEvent *) override { setCursor(Qt::OpenHandCursor); }

    void resizeEvent(QResizeEvent *) override { _begrenze(); }

private:
    qreal _passend() const
    {
        if (m_bild.isNull())
            return 1;
        return qMin(width() / qreal(m_bild.width()), height() / qreal(m_bild.height()));
    }

    QRectF _ziel() const
    {
        const QSizeF groesse = QSizeF(m_bild.size()) * _passend() * m_zoom;
        const QPointF mitte = QPointF(width() / 2.0, height() / 2.0) + m_versatz;
        return QRectF(mitte.x() - groesse.width() / 2, mitte.y() - groesse.height() / 2, groesse.width(),
                      groesse.height());
    }

    // Zooms keeping the image point under `um` in its place.
    void _zoome(qreal neu, const QPointF &um)
    {
        neu = qBound(1.0, neu, groessterZoom);
        const QPointF mitte = QPointF(width() / 2.0, height() / 2.0) + m_versatz;
        m_versatz += (um - mitte) * (1 - neu / m_zoom);
        m_zoom = neu;
        _begrenze();
        update();
    }

    // The image never leaves a gap it could cover.
    void _begrenze()
    {
        const QSizeF groesse = QSizeF(m_bild.size()) * _passend() * m_zoom;
        const qreal x = qMax(0.0, (groesse.width() - width()) / 2);
        const qreal y = qMax(0.0, (groesse.height() - height()) / 2);
        m_versatz.setX(qBound(-x, m_versatz.x(), x));
        m_versatz.setY(qBound(-y, m_versatz.y(), y));
    }

    QImage m_bild;
    qreal m_zoom = 1;
    QPointF m_versatz;
    QPointF m_ziehen;
};

} // namespace

FotoAnsicht::FotoAnsicht(const QString &pfad, const QString &titel, QWidget *parent) : QWidget(parent)
{
    setAccessibleName(titel);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto *leiste = new QHBoxLayout;
    leiste->setContentsMargins(4, 8, 16, 8);
    leiste->setSpacing(12);
    auto *zurueck = new QToolButton;
    zurueck->setObjectName(u"Zurueck"_s);
    zurueck->setIcon(Icon::icon(Icon::arrowBack, QColor(Qt::white)));
    zurueck->setIconSize(QSize(24, 24));
    zurueck->setFixedSize(48, 48);
    zurueck->setToolTip(u"Zurück"_s);
    zurueck->setAccessibleName(u"Zurück"_s);
    connect(zurueck, &QToolButton::clicked, this, [this] { schliesseSeite(this); });
    leiste->addWidget(zurueck);
    m_titel = new QLabel(titel);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setStyleSheet(u"color: white; font-size: 21px; font-weight: 800;"_s);
    leiste->addWidget(m_titel, 1);
    spalte->addLayout(leiste);

    m_bild = new ZoomBild(pfad);
    m_bild->setAccessibleName(u"Foto von "_s + titel);
    spalte->addWidget(m_bild, 1);
}

QString FotoAnsicht::titel() const { return m_titel->text(); }
qreal FotoAnsicht::zoom() const { return static_cast<ZoomBild *>(m_bild)->zoom(); }

void FotoAnsicht::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void FotoAnsicht::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Escape) {
        schliesseSeite(this);
        return;
    }
    QWidget::keyPressEvent(ereignis);
}
