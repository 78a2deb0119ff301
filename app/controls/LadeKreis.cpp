/*
 * Draws a spinning arc whose phase runs from 0 to 1 every 1400 ms in an endless loop; each
 * animation step stores the phase and repaints. The animation runs only between a show and a hide
 * event.
 */
#include "LadeKreis.h"

#include "Thema.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

LadeKreis::LadeKreis(int durchmesser, QWidget *parent)
    : QWidget(parent), m_durchmesser(durchmesser), m_animation(new QVariantAnimation(this))
{
    setAccessibleName(u"Wird geladen"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(1400);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &w) {
        m_phase = w.toDouble();
        update();
    });
}

QSize LadeKreis::sizeHint() const { return {m_durchmesser, m_durchmesser}; }
QSize LadeKreis::minimumSizeHint() const { return {12, 12}; }

void LadeKreis::showEvent(QShowEvent *) { m_animation->start(); }
void LadeKreis::hideEvent(QHideEvent *) { m_animation->stop(); }

void LadeKreis::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is a tenth of the diameter but at least 3 (40 gives 4); the side loses one pen width
    // so the stroke stays inside the widget.
    const qreal linie = qMax(3.0, m_durchmesser / 10.0);
    const qreal seite = qMin<qreal>(m_durchmesser, qMin(width(), height())) - linie;
    const QRectF kreis((width() - seite) / 2, (height() - seite) / 2, seite, seite);
    // The arc grows and shrinks while the whole turns, as Material's indicator does.
    const qreal laenge = 20 + 250 * (0.5 - 0.5 * std::cos(m_phase * 2 * M_PI));
    // Two full turns per cycle; the negative angle turns clockwise.
    const qreal start = -m_phase * 720;
    p.setPen(QPen(Thema::i().rollen().primary, linie, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes sixteenths of a degree; the negative span runs clockwise from the start.
    p.drawArc(kreis, qRound(start * 16), qRound(-laenge * 16));
}
