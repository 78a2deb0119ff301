/*
 * Paints one sketch card: the card background, then the sketch elements as a preview clipped to
 * the card's rounded shape, and below it the name elided to a single line. The elements are
 * decoded once in the constructor and reused on every paint.
 */
#include "SkizzenKachel.h"

#include "AufmassPainter.h"
#include "Thema.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int seitenRand = 10;
constexpr int oben = 6;
} // namespace

SkizzenKachel::SkizzenKachel(const Skizze &skizze, QWidget *parent)
    : Karte(parent), m_skizze(skizze), m_elemente(_SkizzeDoc::dekodieren(skizze.daten).elemente)
{
    setzeKlickbar(true);
    setAccessibleName(anzeigeName());
    setToolTip(QString());
}

QString SkizzenKachel::anzeigeName() const { return m_skizze.name.isEmpty() ? u"Skizze"_s : m_skizze.name; }

void SkizzenKachel::paintEvent(QPaintEvent *ereignis)
{
    Karte::paintEvent(ereignis);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    const QFontMetrics fm(f);
    // The name strip is the font height plus 6 pixels above and below it. The preview takes the
    // rest of the card, inset 1 pixel from its border.
    const int namenHoehe = oben + fm.height() + oben;
    const QRectF vorschau(1, 1, width() - 2, height() - 1 - namenHoehe);

    // The thumbnail is clipped to the card's rounded shape.
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    p.save();
    p.setClipPath(form);
    p.translate(vorschau.topLeft());
    // The clip is intersected with the preview rectangle in translated coordinates, so drawing
    // never spills into the name strip.
    p.setClipRect(QRectF(QPointF(), vorschau.size()), Qt::IntersectClip);
    _AufmassPainter painter(m_elemente, false);
    painter.vorschau = true;
    painter.paint(p, vorschau.size());
    p.restore();

    p.setFont(f);
    p.setPen(Thema::i().rollen().onSurface);
    const QRect zeile(seitenRand, height() - namenHoehe + oben, width() - 2 * seitenRand, fm.height());
    p.drawText(zeile, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(anzeigeName(), Qt::ElideRight, zeile.width()));
}
