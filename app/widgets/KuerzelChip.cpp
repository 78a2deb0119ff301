/*
 * Draws a short code on a rounded primary-container box in a bold monospaced font. The widget and
 * delegates share groesse and male, so both measure and paint alike. The widget paints through
 * male with its own width as the limit and keeps the full code in its tooltip only while it is
 * narrower than its size hint.
 */
#include "KuerzelChip.h"

#include "Thema.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {
int innenWaagerecht(bool gross) { return gross ? 10 : 7; }
int innenSenkrecht(bool gross) { return gross ? 4 : 2; }
} // namespace

KuerzelChip::KuerzelChip(const QString &kuerzel, bool gross, QWidget *parent)
    : QWidget(parent), m_kuerzel(kuerzel), m_gross(gross)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(kuerzel);
}

void KuerzelChip::setzeKuerzel(const QString &kuerzel)
{
    m_kuerzel = kuerzel;
    setAccessibleName(kuerzel);
    _tooltip();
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

QSize KuerzelChip::groesse(const QString &kuerzel, bool gross, int hoechstens)
{
    const QFontMetricsF fm(_schrift(gross));
    const int h = innenWaagerecht(gross);
    // Rounded up: a chip a fraction narrower than its code would shorten it to "SB …".
    int breite = qCeil(fm.horizontalAdvance(kuerzel)) + 2 * h;
    // Clamped to the limit, but never below the padding plus "…"; for a small chip with a limit of
    // 30 that is max(30, 14 + the width of "…").
    if (hoechstens >= 0 && breite > hoechstens)
        breite = qMax(hoechstens, 2 * h + qCeil(fm.horizontalAdvance(u"…"_s)));
    // The height is the font height plus 2 px above and below, or 4 px each for gross.
    return {breite, QFontMetrics(_schrift(gross)).height() + 2 * innenSenkrecht(gross)};
}

QSize KuerzelChip::sizeHint() const { return groesse(m_kuerzel, m_gross); }

QSize KuerzelChip::minimumSizeHint() const
{
    // boundedTo keeps a one-character code from asking for a minimum wider than its full size.
    return groesse(m_kuerzel.left(1) + u"…"_s, m_gross).boundedTo(sizeHint());
}

void KuerzelChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    male(p, QPointF(0, 0), m_kuerzel, m_gross, width());
}

void KuerzelChip::resizeEvent(QResizeEvent *) { _tooltip(); }

void KuerzelChip::_tooltip() { setToolTip(width() < sizeHint().width() ? m_kuerzel : QString()); }

void KuerzelChip::male(QPainter &p, const QPointF &ecke, const QString &kuerzel, bool gross, int hoechstens)
{
    const FarbRollen &r = Thema::i().rollen();
    const QRectF feld(ecke, groesse(kuerzel, gross, hoechstens));
    const QFont schrift = _schrift(gross);
    const int innen = innenWaagerecht(gross);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(feld, 8, 8);
    p.fillPath(form, r.primaryContainer);
    p.setFont(schrift);
    p.setPen(r.onPrimaryContainer);
    const QRectF text = feld.adjusted(innen, 0, -innen, 0);
    // Elided to the box minus the side padding and rounded up as in groesse, so a code whose full
    // width fits is never shortened.
    const QString gezeigt = QFontMetrics(schrift).elidedText(kuerzel, Qt::ElideRight, qCeil(text.width()));
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, gezeigt);
    p.restore();
}
