/*
 * Draws a quantity pill with an optional label under it, anchored at its top right corner. The
 * widget and delegates share groesse and male. The widget anchors at its own right edge, so any
 * extra width stays empty on the left.
 */
#include "MengenBadge.h"

#include "Thema.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

MengenBadge::MengenBadge(qint64 menge, const QString &label, bool warnen, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setze(menge, label, warnen);
}

void MengenBadge::setze(qint64 menge, const QString &label, bool warnen)
{
    m_menge = menge;
    m_label = label;
    m_warnen = warnen;
    setAccessibleName(u"%1 %2"_s.arg(menge).arg(label));
    updateGeometry();
    update();
}

QFont MengenBadge::_zahlSchrift()
{
    QFont f;
    f.setPixelSize(15);
    f.setWeight(QFont::Black);
    return f;
}

QFont MengenBadge::_labelSchrift()
{
    QFont f;
    f.setPixelSize(11);
    return f;
}

QSize MengenBadge::groesse(qint64 menge, const QString &label)
{
    const QFontMetrics zahl(_zahlSchrift()), schrift(_labelSchrift());
    // The pill is the digits plus 10 px on each side; with a label the badge is as wide as the
    // wider of pill and label, and 2 px plus one label line taller.
    const int pille = zahl.horizontalAdvance(QString::number(menge)) + 20;
    const int breite = qMax(pille, label.isEmpty() ? 0 : schrift.horizontalAdvance(label));
    return {breite, zahl.height() + 6 + (label.isEmpty() ? 0 : 2 + schrift.height())};
}

QSize MengenBadge::sizeHint() const { return groesse(m_menge, m_label); }

void MengenBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    male(p, QPointF(width(), 0), m_menge, m_label, m_warnen);
}

void MengenBadge::male(QPainter &p, const QPointF &ecke, qint64 menge, const QString &label, bool warnen)
{
    const FarbRollen &r = Thema::i().rollen();
    // Warning colours only when warnen is set and the quantity is 0 or less: -2 warns, 1 does not.
    const bool warnt = warnen && menge < 1;
    const QSize g = groesse(menge, label);
    const QFontMetrics zahl(_zahlSchrift());
    const QString text = QString::number(menge);
    const int pilleBreite = zahl.horizontalAdvance(text) + 20;
    const int pilleHoehe = zahl.height() + 6;
    const QRectF pille(ecke.x() - pilleBreite, ecke.y(), pilleBreite, pilleHoehe);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(warnt ? r.errorContainer : r.tertiaryContainer);
    // A radius of half the height rounds the ends fully.
    p.drawRoundedRect(pille, pilleHoehe / 2.0, pilleHoehe / 2.0);
    p.setFont(_zahlSchrift());
    p.setPen(warnt ? r.onErrorContainer : r.onTertiaryContainer);
    p.drawText(pille, Qt::AlignCenter, text);
    if (!label.isEmpty()) {
        p.setFont(_labelSchrift());
        p.setPen(r.onSurfaceVariant);
        // The label box spans the whole badge width left of the anchor, right-aligned, so the
        // label ends flush with the pill.
        p.drawText(QRectF(ecke.x() - g.width(), ecke.y() + pilleHoehe + 2, g.width(), g.height() - pilleHoehe - 2),
                   Qt::AlignRight | Qt::AlignTop, label);
    }
    p.restore();
}
