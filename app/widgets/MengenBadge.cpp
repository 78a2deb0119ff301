#include "MengenBadge.h"

#include "Thema.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

MengenBadge::MengenBadge(int menge, const QString &label, bool warnen, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setze(menge, label, warnen);
}

void MengenBadge::setze(int menge, const QString &label, bool warnen)
{
    m_menge = menge;
    m_label = label;
    m_warnen = warnen;
    setAccessibleName(u"%1 %2"_s.arg(menge).arg(label));
    updateGeometry();
    update();
}

QFont MengenBadge::_zahlSchrift() const
{
    QFont f = font();
    f.setPixelSize(15);
    f.setWeight(QFont::ExtraBold);
    return f;
}

QFont MengenBadge::_labelSchrift() const
{
    QFont f = font();
    f.setPixelSize(11);
    return f;
}

QSize MengenBadge::sizeHint() const
{
    const QFontMetrics zahl(_zahlSchrift()), label(_labelSchrift());
    const int pille = zahl.horizontalAdvance(QString::number(m_menge)) + 20;
    const int breite = qMax(pille, m_label.isEmpty() ? 0 : label.horizontalAdvance(m_label));
    return {breite, zahl.height() + 6 + (m_label.isEmpty() ? 0 : 2 + label.height())};
}

void MengenBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const QFontMetrics zahl(_zahlSchrift());
    const QString text = QString::number(m_menge);
    const int pilleBreite = zahl.horizontalAdvance(text) + 20;
    const int pilleHoehe = zahl.height() + 6;
    const QRectF pille(width() - pilleBreite, 0, pilleBreite, pilleHoehe);
    p.setPen(Qt::NoPen);
    p.setBrush(warnt() ? r.errorContainer : r.tertiaryContainer);
    p.drawRoundedRect(pille, pilleHoehe / 2.0, pilleHoehe / 2.0);
    p.setFont(_zahlSchrift());
    p.setPen(warnt() ? r.onErrorContainer : r.onTertiaryContainer);
    p.drawText(pille, Qt::AlignCenter, text);
    if (!m_label.isEmpty()) {
        p.setFont(_labelSchrift());
        p.setPen(r.onSurfaceVariant);
        p.drawText(QRectF(0, pilleHoehe + 2, width(), height() - pilleHoehe - 2), Qt::AlignRight | Qt::AlignTop,
                   m_label);
    }
}
