#include "KuerzelChip.h"

#include "Thema.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

KuerzelChip::KuerzelChip(const QString &kuerzel, bool gross, QWidget *parent)
    : QWidget(parent), m_kuerzel(kuerzel), m_gross(gross)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(kuerzel);
}

void KuerzelChip::setzeKuerzel(const QString &kuerzel)
{
    m_kuerzel = kuerzel;
    setAccessibleName(kuerzel);
    updateGeometry();
    update();
}

QFont KuerzelChip::_schrift() const
{
    QFont f(u"monospace"_s);
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(m_gross ? 18 : 13);
    f.setWeight(QFont::ExtraBold);
    return f;
}

QSize KuerzelChip::sizeHint() const
{
    const QFontMetrics fm(_schrift());
    const int h = m_gross ? 10 : 7, v = m_gross ? 4 : 2;
    return {fm.horizontalAdvance(m_kuerzel) + 2 * h, fm.height() + 2 * v};
}

void KuerzelChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(form, r.primaryContainer);
    p.setFont(_schrift());
    p.setPen(r.onPrimaryContainer);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_kuerzel);
}
