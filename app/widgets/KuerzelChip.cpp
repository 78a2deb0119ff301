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

QFont KuerzelChip::_schrift(bool gross)
{
    QFont f(u"monospace"_s);
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(gross ? 18 : 13);
    f.setWeight(QFont::Black);
    return f;
}

QSize KuerzelChip::groesse(const QString &kuerzel, bool gross)
{
    const QFontMetrics fm(_schrift(gross));
    const int h = gross ? 10 : 7, v = gross ? 4 : 2;
    return {fm.horizontalAdvance(kuerzel) + 2 * h, fm.height() + 2 * v};
}

QSize KuerzelChip::sizeHint() const { return groesse(m_kuerzel, m_gross); }

void KuerzelChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    male(p, QPointF(0, 0), m_kuerzel, m_gross);
}

void KuerzelChip::male(QPainter &p, const QPointF &ecke, const QString &kuerzel, bool gross)
{
    const FarbRollen &r = Thema::i().rollen();
    const QRectF feld(ecke, groesse(kuerzel, gross));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(feld, 8, 8);
    p.fillPath(form, r.primaryContainer);
    p.setFont(_schrift(gross));
    p.setPen(r.onPrimaryContainer);
    p.drawText(feld, Qt::AlignCenter | Qt::TextSingleLine, kuerzel);
    p.restore();
}
