/*
 * Draws the signature box and feeds its controller. A mouse press or drag, or the first touch
 * point, is clamped to the drawing area inside the border and becomes a stroke start or
 * continuation. Each geaendert from the controller repaints the box. Resizing and showing report
 * the area's size to the controller, so the PNG later has the same proportions. On show the box
 * also filters the viewport of every scroll area above it and refuses touch-scroll starts that
 * fall inside the box.
 */
#include "SignaturFeld.h"

#include "SignaturController.h"
#include "Thema.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollPrepareEvent>
#include <QTouchEvent>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr qreal randBreite = 1;
constexpr qreal radius = 12;
const QColor linie(0x88, 0x88, 0x88, 0x33);
const QColor hinweis(0, 0, 0, 0x66);
const QString hinweisText = u"Hier unterschreiben"_s;
} // namespace

SignaturFeld::SignaturFeld(SignaturController *controller, qreal hoehe, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    // The height is fixed at the rounded value, and the width follows the layout.
    setFixedHeight(qRound(hoehe));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::CrossCursor);
    // The page's mouse-drag scrolling leaves the box alone.
    setProperty("mausScroll", false);
    setAccessibleName(u"Unterschriftsfeld"_s);
    setAccessibleDescription(hinweisText);
    connect(m_controller, &SignaturController::geaendert, this, qOverload<>(&QWidget::update));
}

// The area is the widget minus the 1 px border on each side. A 300 × 160 box gives a 298 × 158
// area at (1,1).
QRectF SignaturFeld::flaeche() const { return QRectF(rect()).adjusted(randBreite, randBreite, -randBreite, -randBreite); }

QPointF SignaturFeld::_begrenzt(const QPointF &imFeld) const
{
    const QRectF f = flaeche();
    const QPointF p = imFeld - f.topLeft();
    // Points are moved into area coordinates and clamped to it. A press at (0,50) on a 300 × 160
    // box becomes (0,49), and one at (305,50) becomes (298,49).
    return {qBound(0.0, p.x(), f.width()), qBound(0.0, p.y(), f.height())};
}

void SignaturFeld::resizeEvent(QResizeEvent *)
{
    m_controller->setzeGroesse(flaeche().size());
}

void SignaturFeld::showEvent(QShowEvent *)
{
    // Setting the size here as well as in resizeEvent covers a box shown without a later resize.
    m_controller->setzeGroesse(flaeche().size());
    // The filters are installed at show time, when the box sits in its final parent chain.
    _haltePlatzFest();
}

// Touch scrolling starts in the viewport of the page with a prepare event; refusing the ones that
// begin inside the box keeps the page still while the client signs.
void SignaturFeld::_haltePlatzFest()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *bereich = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        // The property marks a viewport once it is filtered. A second box or a repeated show then
        // adds no second filter on that viewport.
        if (bereich && bereich->viewport() == w && !w->property("signaturFeldFilter").toBool()) {
            w->installEventFilter(this);
            w->setProperty("signaturFeldFilter", true);
        }
    }
}

bool SignaturFeld::eventFilter(QObject *objekt, QEvent *e)
{
    // The check for visibility means a hidden box never holds a page still.
    if (e->type() == QEvent::ScrollPrepare && objekt->isWidgetType() && isVisible()) {
        auto *vorbereitung = static_cast<QScrollPrepareEvent *>(e);
        // The start position arrives in the viewport's coordinates and is mapped into the box's.
        const QPointF hier = mapFrom(static_cast<QWidget *>(objekt), vorbereitung->startPos().toPoint());
        if (rect().contains(hier.toPoint())) {
            // Ignoring the prepare event refuses the scroll, and returning true keeps other
            // handlers from seeing it.
            vorbereitung->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

void SignaturFeld::mousePressEvent(QMouseEvent *e)
{
    // Other buttons are passed on untouched.
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_controller->strichBeginnen(_begrenzt(e->position()));
    e->accept();
}

void SignaturFeld::mouseMoveEvent(QMouseEvent *e)
{
    // A move only counts while pressed; a hovering mouse draws nothing.
    if (!(e->buttons() & Qt::LeftButton)) {
        e->ignore();
        return;
    }
    m_controller->strichFortsetzen(_begrenzt(e->position()));
    e->accept();
}

bool SignaturFeld::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *t = static_cast<QTouchEvent *>(e);
        // Only the first touch point draws, so a second finger adds nothing. A released point
        // neither begins nor continues a stroke.
        if (!t->points().isEmpty()) {
            const QEventPoint &p = t->points().first();
            if (p.state() == QEventPoint::Pressed)
                m_controller->strichBeginnen(_begrenzt(p.position()));
            else if (p.state() == QEventPoint::Updated)
                m_controller->strichFortsetzen(_begrenzt(p.position()));
        }
        // Accepting TouchBegin is what makes Qt send the rest of the sequence to this box.
        e->accept();
        return true;
    }
    // A cancelled touch keeps the strokes drawn so far.
    case QEvent::TouchCancel:
        e->accept();
        return true;
    default:
        return QWidget::event(e);
    }
}

void SignaturFeld::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres.
    const QRectF aussen = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(aussen, radius, radius);
    p.fillPath(form, Qt::white);

    p.save();
    QPainterPath innen;
    // The inner clip uses a radius reduced by the border width, so strokes stay inside the rounded
    // outline.
    innen.addRoundedRect(flaeche(), radius - randBreite, radius - randBreite);
    p.setClipPath(innen);
    const QRectF f = flaeche();
    p.translate(f.topLeft());
    const qreal w = f.width();
    const qreal h = f.height();
    // The hint appears only while there are no strokes, and disappears at the first press.
    if (m_controller->istLeer()) {
        p.setPen(hinweis);
        QFont schrift = font();
        schrift.setPixelSize(15);
        p.setFont(schrift);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, hinweisText);
    }
    p.setPen(QPen(linie, 1));
    // The signing line lies 34 px above the area's bottom, 16 px in from each side. In a 298 × 158
    // area it runs from (16,124) to (282,124).
    p.drawLine(QPointF(16, h - 34), QPointF(w - 16, h - 34));
    _zeichneStriche(p, m_controller->striche());
    p.restore();

    // The outline is drawn last, over any stroke that reaches the edge.
    p.setPen(QPen(Thema::i().rollen().outline, randBreite));
    p.setBrush(Qt::NoBrush);
    p.drawPath(form);
}
