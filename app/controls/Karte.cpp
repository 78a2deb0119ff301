/*
 * Paints a rounded card and, when it is clickable, turns a left press released inside it, or
 * Return, Enter or Space, into geklickt. The press flag and the hover state only choose the
 * overlay drawn at the next paint. Hover events arrive because WA_Hover is set, and event()
 * repaints on enter and leave.
 */
#include "Karte.h"

#include "Thema.h"
#include "Zustand.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

Karte::Karte(QWidget *parent) : QFrame(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_Hover);
}

void Karte::setzeKlickbar(bool klickbar)
{
    m_klickbar = klickbar;
    setCursor(klickbar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(klickbar ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void Karte::setzeFuellung(Icon::Farbwahl fuellung)
{
    m_fuellung = std::move(fuellung);
    update();
}

void Karte::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    QPainterPath form;
    // Inset by half a pixel so the one-pixel outline falls on whole pixels inside the widget
    // rather than being cut at its edge.
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(form, m_fuellung ? m_fuellung(r) : r.surfaceContainerLow);
    // The press layer (12 %) takes precedence over the hover layer (8 %); neither is drawn on a
    // card that is not clickable.
    if (m_klickbar && m_gedrueckt)
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.12));
    else if (m_klickbar && underMouse())
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.08));
    if (m_klickbar && tastaturFokus(this))
        maleFokusRing(p, QRectF(rect()), 16, r.primary, 1);
    // A filled card stops here, without the outline.
    if (m_fuellung)
        return;
    p.setPen(QPen(mitDeckkraft(r.outlineVariant, r.dunkel ? 0.5 : 0.7), 1));
    p.drawPath(form);
}

void Karte::mousePressEvent(QMouseEvent *ereignis)
{
    if (m_klickbar && ereignis->button() == Qt::LeftButton) {
        m_gedrueckt = true;
        update();
        return;
    }
    QFrame::mousePressEvent(ereignis);
}

void Karte::mouseReleaseEvent(QMouseEvent *ereignis)
{
    if (m_klickbar && m_gedrueckt && ereignis->button() == Qt::LeftButton) {
        m_gedrueckt = false;
        update();
        // A release outside the card drops the press without a click, so dragging off the card
        // cancels it.
        if (rect().contains(ereignis->position().toPoint()))
            emit geklickt();
        return;
    }
    QFrame::mouseReleaseEvent(ereignis);
}

void Karte::keyPressEvent(QKeyEvent *ereignis)
{
    // A key emits at once, with no press layer and no release needed.
    if (m_klickbar && (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter
                       || ereignis->key() == Qt::Key_Space)) {
        emit geklickt();
        return;
    }
    QFrame::keyPressEvent(ereignis);
}

bool Karte::event(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::HoverEnter || ereignis->type() == QEvent::HoverLeave)
        update();
    return QFrame::event(ereignis);
}

QFrame *trenner(bool senkrecht, QWidget *parent)
{
    auto *linie = new QFrame(parent);
    // The style sheet draws the line from the stil property; the fixed direction keeps it thin
    // while the other stretches.
    linie->setProperty("stil", senkrecht ? u"trennerSenkrecht"_s : u"trenner"_s);
    linie->setSizePolicy(senkrecht ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                         senkrecht ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    return linie;
}
