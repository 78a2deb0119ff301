/*
 * Paints the sketch through _AufmassPainter using the model's view state. It also turns mouse,
 * wheel, touch and native touchpad gestures into the model's _scaleStart, _scaleUpdate and
 * _scaleEnd calls, or into the getippt and kontextGewuenscht signals. A single pointer moves
 * through the Zustand states: frei, then gedrueckt on press, then zieht once it moves past a
 * threshold, or langGedrueckt if the long-press timer fires first. mehrere marks a gesture with
 * several fingers. _loslassen and _abbrechen return to frei and end a running drag or multi-finger
 * gesture, and every model call goes through _sicher.
 */
#include "SkizzenZeichenflaeche.h"

#include "AufmassPainter.h"
#include "Dialoge.h"
#include "SkizzeEditorModell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A finger moves further than a mouse before a press counts as a drag.
constexpr double fingerSpielraum = 18;

// Euclidean distance, used for the drag threshold and for the finger span.
double abstand(const QPointF &a, const QPointF &b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

} // namespace

SkizzenZeichenflaeche::SkizzenZeichenflaeche(SkizzeEditorModell *modell, QWidget *parent)
    : QWidget(parent), m_modell(modell), m_langDruck(new QTimer(this))
{
    setObjectName(u"Zeichenflaeche"_s);
    setAccessibleName(u"Zeichenfläche"_s);
    // Without this attribute the widget receives no touch events. WA_OpaquePaintEvent lets Qt skip
    // erasing the background before paintEvent.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_langDruck->setSingleShot(true);
    m_langDruck->setInterval(langDruckMs);
    connect(m_langDruck, &QTimer::timeout, this, [this] {
        // A release or a drag before the timeout has already stopped the timer or changed the
        // state. This check keeps a late timeout from opening the menu anyway.
        if (m_zustand != Zustand::gedrueckt)
            return;
        m_zustand = Zustand::langGedrueckt;
        emit kontextGewuenscht(m_druckGlobal, m_druckPos);
        // The menu takes the pointer: the release, and what closes the menu, go to it. Once it is gone
        // the press is over, however it closed.
        if (QWidget *menue = QApplication::activePopupWidget())
            menue->installEventFilter(this);
    });
    // Any model change repaints; qOverload selects the parameterless update().
    connect(m_modell, &SkizzeEditorModell::veraendert, this, qOverload<>(&QWidget::update));
}

void SkizzenZeichenflaeche::_male(QPainter &p) const
{
    // All view state is copied from the model on each paint, so the painter keeps nothing between
    // frames. punktModus is on only with the point tool.
    _AufmassPainter painter(m_modell->elemente, true);
    painter.offeneWand = m_modell->offeneWand;
    painter.freiAktuell = m_modell->freiAktuell;
    painter.zoom = m_modell->zoom;
    painter.pan = m_modell->pan;
    painter.punktModus = m_modell->werkzeug == _Werkzeug::punkt;
    painter.paint(p, size());
}

void SkizzenZeichenflaeche::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    _male(p);
}

QImage SkizzenZeichenflaeche::bild(double pixelRatio) const
{
    // The image is the widget's size times the ratio: 400×300 at 2 gives 800×600. With the device
    // pixel ratio set, _male draws in the same logical coordinates as on screen. A null image, as
    // for an empty size, is returned unpainted.
    QImage bild(QSizeF(size() * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull())
        return bild;
    bild.setDevicePixelRatio(pixelRatio);
    QPainter p(&bild);
    _male(p);
    return bild;
}

bool SkizzenZeichenflaeche::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Reacts only to a top-level window being hidden, which here is the popup menu closing. The
    // filter removes itself and ends a long press so the next press is taken. It also zeroes the
    // finger count, since the lifting finger went to the menu.
    if (ereignis->type() == QEvent::Hide && objekt->isWidgetType() && static_cast<QWidget *>(objekt)->isWindow()) {
        objekt->removeEventFilter(this);
        if (m_zustand == Zustand::langGedrueckt)
            m_zustand = Zustand::frei;
        m_finger = 0;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void SkizzenZeichenflaeche::_sicher(const std::function<void()> &aktion) { mitFehlerSnack(this, aktion); }

void SkizzenZeichenflaeche::_druecke(const QPointF &pos, const QPoint &global)
{
    // A long press left over because the menu closed unseen does not block a new press. Any other
    // active state ignores the press.
    if (m_zustand == Zustand::langGedrueckt)
        m_zustand = Zustand::frei;
    if (m_zustand != Zustand::frei)
        return;
    m_zustand = Zustand::gedrueckt;
    m_druckPos = pos;
    m_druckGlobal = global;
    m_langDruck->start();
}

void SkizzenZeichenflaeche::_bewege(const QPointF &pos)
{
    if (m_zustand == Zustand::gedrueckt) {
        // Example: a finger pressed at (100, 100) and now at (110, 110) is about 14.1 away. That
        // is below 18, so nothing happens yet. A mouse uses the platform's drag distance instead.
        const double spielraum = m_finger > 0 ? fingerSpielraum : QGuiApplication::styleHints()->startDragDistance();
        if (abstand(pos, m_druckPos) < spielraum)
            return;
        // Crossing the threshold cancels the long press for good.
        m_langDruck->stop();
        m_zustand = Zustand::zieht;
        // The gesture starts where the finger went down, so a drag grabs what lies under the press.
        _sicher([&] {
            m_modell->_scaleStart(m_druckPos, 1);
            m_modell->_scaleUpdate(pos, 1, 1);
        });
    } else if (m_zustand == Zustand::zieht) {
        _sicher([&] { m_modell->_scaleUpdate(pos, 1, 1); });
    }
}

void SkizzenZeichenflaeche::_loslassen(const QPointF &pos)
{
    m_langDruck->stop();
    // After gedrueckt, a release is a tap at the release position. After zieht or mehrere, it ends
    // the model gesture. After langGedrueckt it does nothing, because the menu has already opened.
    const Zustand war = std::exchange(m_zustand, Zustand::frei);
    if (war == Zustand::gedrueckt)
        emit getippt(pos);
    else if (war == Zustand::zieht || war == Zustand::mehrere)
        _sicher([&] { m_modell->_scaleEnd(); });
}

// Like _loslassen but never a tap. It is used when another input takes over or when the touch
// sequence is cancelled.
void SkizzenZeichenflaeche::_abbrechen()
{
    m_langDruck->stop();
    const Zustand war = std::exchange(m_zustand, Zustand::frei);
    if (war == Zustand::zieht || war == Zustand::mehrere)
        _sicher([&] { m_modell->_scaleEnd(); });
}

void SkizzenZeichenflaeche::mousePressEvent(QMouseEvent *ereignis)
{
    // Touch input arrives as touch events; the system's mouse copy of it would count twice.
    if (ereignis->source() != Qt::MouseEventNotSynthesized) {
        ereignis->ignore();
        return;
    }
    // Only the left button starts a press; other buttons are accepted with no further effect.
    if (ereignis->button() == Qt::LeftButton)
        _druecke(ereignis->position(), ereignis->globalPosition().toPoint());
    ereignis->accept();
}

void SkizzenZeichenflaeche::mouseMoveEvent(QMouseEvent *ereignis)
{
    // Moves count only while the left button is held.
    if (ereignis->source() == Qt::MouseEventNotSynthesized && (ereignis->buttons() & Qt::LeftButton))
        _bewege(ereignis->position());
}

void SkizzenZeichenflaeche::mouseReleaseEvent(QMouseEvent *ereignis)
{
    if (ereignis->source() != Qt::MouseEventNotSynthesized)
        return;
    // A right click opens the menu on release, and only when no left-button press or drag is under
    // way.
    if (ereignis->button() == Qt::LeftButton)
        _loslassen(ereignis->position());
    else if (ereignis->button() == Qt::RightButton && m_zustand == Zustand::frei)
        emit kontextGewuenscht(ereignis->globalPosition().toPoint(), ereignis->position());
}

void SkizzenZeichenflaeche::wheelEvent(QWheelEvent *ereignis)
{
    ereignis->accept();
    const QPointF pos = ereignis->position();
    // A plain wheel turn zooms unless a touchpad gesture is running. In that case a NoScrollPhase
    // event falls through to the switch, which ends the gesture.
    if (ereignis->phase() == Qt::NoScrollPhase && !m_touchpad) {
        // Qt counts a turn away from the user as positive; the zoom rule wants that as a negative delta.
        // A horizontal wheel has a vertical delta of 0 and so zooms out.
        const double deltaY = -ereignis->angleDelta().y();
        // Example: one notch away from the user gives an angleDelta.y of 120, so the model
        // receives -120.
        _sicher([&] { m_modell->_mausrad(pos, deltaY); });
        return;
    }
    // A touchpad scrolls in phases: that pans the view like a two-finger drag.
    switch (ereignis->phase()) {
    case Qt::ScrollBegin:
    case Qt::ScrollUpdate:
    case Qt::ScrollMomentum:
        _sicher([&] {
            // The first phased event ends any mouse drag and starts a two-pointer model gesture at
            // the pointer. Later events only add to the accumulated offset.
            if (!m_touchpad) {
                _abbrechen();
                m_touchpad = true;
                m_touchpadVersatz = {};
                m_modell->_scaleStart(pos, 2);
            }
            // Without pixel deltas the angle delta is divided by 8, so a step of 120 moves 15
            // pixels. The model sees the pointer shifted by the whole offset, at scale 1.
            m_touchpadVersatz += ereignis->pixelDelta().isNull() ? QPointF(ereignis->angleDelta()) / 8
                                                                 : QPointF(ereignis->pixelDelta());
            m_modell->_scaleUpdate(pos + m_touchpadVersatz, 2, 1);
        });
        break;
    case Qt::ScrollEnd:
    case Qt::NoScrollPhase:
        // Ends the model gesture only if one was started, so a stray end does nothing.
        if (std::exchange(m_touchpad, false))
            _sicher([&] { m_modell->_scaleEnd(); });
        break;
    }
}

void SkizzenZeichenflaeche::_geste(QNativeGestureEvent *ereignis)
{
    const QPointF pos = ereignis->position();
    // Starts the touchpad gesture lazily, so zoom or pan events that arrive without a begin still
    // get a matching _scaleStart first.
    const auto beginne = [&] {
        if (m_touchpad)
            return;
        _abbrechen();
        m_touchpad = true;
        m_touchpadSkala = 1;
        m_touchpadVersatz = {};
        m_modell->_scaleStart(pos, 2);
    };
    _sicher([&] {
        switch (ereignis->gestureType()) {
        case Qt::BeginNativeGesture:
            beginne();
            break;
        case Qt::ZoomNativeGesture:
            beginne();
            // Zoom values compound: two steps of 0.1 give 1.1 × 1.1 = 1.21.
            m_touchpadSkala *= 1 + ereignis->value();
            m_modell->_scaleUpdate(pos + m_touchpadVersatz, 2, m_touchpadSkala);
            break;
        case Qt::PanNativeGesture:
            beginne();
            m_touchpadVersatz += ereignis->delta();
            m_modell->_scaleUpdate(pos + m_touchpadVersatz, 2, m_touchpadSkala);
            break;
        case Qt::EndNativeGesture:
            if (std::exchange(m_touchpad, false))
                m_modell->_scaleEnd();
            break;
        default:
            break;
        }
    });
}

void SkizzenZeichenflaeche::_beruehrung(QTouchEvent *ereignis)
{
    if (ereignis->type() == QEvent::TouchCancel) {
        _abbrechen();
        m_finger = 0;
        return;
    }
    // The focus is the centroid of the fingers still down. When all have lifted, it falls back to
    // the last point in the event, which then becomes the release position.
    QPointF summe;
    QPoint global;
    int finger = 0;
    QPointF zuletzt;
    for (const QEventPoint &p : ereignis->points()) {
        zuletzt = p.position();
        if (p.state() == QEventPoint::Released)
            continue;
        summe += p.position();
        global = p.globalPosition().toPoint();
        ++finger;
    }
    const QPointF fokus = finger ? summe / finger : zuletzt;
    // The span is the mean distance of the fingers still down from the focus. Two fingers 100
    // apart give 50; spread to 200 apart, they give 100, and the model's scale becomes 100 / 50 =
    // 2.
    double spanne = 0;
    for (const QEventPoint &p : ereignis->points())
        if (p.state() != QEventPoint::Released)
            spanne += abstand(p.position(), fokus);
    if (finger)
        spanne /= finger;

    // With an unchanged count, one finger drags like a mouse and several pinch. A start span of 0
    // would divide by zero, so the scale stays 1 in that case.
    if (finger == m_finger) {
        if (finger == 1)
            _bewege(fokus);
        else if (finger > 1)
            _sicher([&] { m_modell->_scaleUpdate(fokus, finger, m_startSpanne > 0 ? spanne / m_startSpanne : 1); });
        return;
    }
    // Another finger came or went: the gesture so far ends and one for the new count begins.
    const int vorher = std::exchange(m_finger, finger);
    // When the last finger lifts, the result is a tap, a drag end or nothing, exactly as for a
    // mouse release.
    if (finger == 0) {
        _loslassen(zuletzt);
        return;
    }
    // Only the very first finger starts a press that can become a tap or a long press.
    if (finger == 1 && vorher == 0) {
        _druecke(fokus, global);
        return;
    }
    // Any other change, such as two fingers down to one, restarts the model gesture with the new
    // count and start span. A single remaining finger goes straight to zieht, so it drags without
    // a threshold and can no longer tap.
    _abbrechen();
    m_zustand = finger == 1 ? Zustand::zieht : Zustand::mehrere;
    m_startSpanne = spanne;
    _sicher([&] { m_modell->_scaleStart(fokus, finger); });
}

bool SkizzenZeichenflaeche::event(QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Touch and native gesture events are consumed here and reported as handled. Everything
        // else goes to QWidget::event, which dispatches to the mouse and wheel handlers.
        _beruehrung(static_cast<QTouchEvent *>(ereignis));
        ereignis->accept();
        return true;
    case QEvent::NativeGesture:
        _geste(static_cast<QNativeGestureEvent *>(ereignis));
        ereignis->accept();
        return true;
    default:
        return QWidget::event(ereignis);
    }
}
