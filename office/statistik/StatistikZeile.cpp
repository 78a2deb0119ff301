/*
 * Paints one row of fixed height: a symbol at the left in the chosen colour role, an optional bold
 * end text at the right, and the title over the subtitle in the space between. Each text is cut
 * with an ellipsis to fit. The accessible name carries the same texts, so the row can be read
 * without its painting.
 */
#include "StatistikZeile.h"

#include "Thema.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int seitenRand = 16;
constexpr int symbolSeite = 24;
constexpr int hoehe = 56;
} // namespace

StatistikZeile::StatistikZeile(char32_t symbol, Icon::Farbwahl farbe, const QString &titel,
                               const QString &untertitel, const QString &ende, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_farbe(std::move(farbe)), m_titel(titel), m_untertitel(untertitel),
      m_ende(ende)
{
    // For example, title "A", subtitle "B" and end "C" give the name "A, B, C"; without an end
    // text it is "A, B".
    QStringList name{titel, untertitel};
    if (!ende.isEmpty())
        name << ende;
    setAccessibleName(name.join(u", "_s));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont StatistikZeile::_schrift(int pixel, QFont::Weight gewicht) const
{
    QFont f = font();
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    return f;
}

QSize StatistikZeile::sizeHint() const { return {320, hoehe}; }
QSize StatistikZeile::minimumSizeHint() const { return {160, hoehe}; }

void StatistikZeile::paintEvent(QPaintEvent *)
{
    const FarbRollen &r = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Icon::male(p, QRectF(seitenRand, (height() - symbolSeite) / 2.0, symbolSeite, symbolSeite), m_symbol,
               m_farbe ? m_farbe(r) : r.onSurfaceVariant);

    // The end text is measured first and keeps its full width, plus a 12 px gap. The title and
    // subtitle get whatever width is left.
    int rechts = width() - seitenRand;
    if (!m_ende.isEmpty()) {
        const QFont f = _schrift(14, QFont::Bold);
        const int breite = QFontMetrics(f).horizontalAdvance(m_ende);
        p.setFont(f);
        p.setPen(r.onSurface);
        p.drawText(QRect(rechts - breite, 0, breite, height()), Qt::AlignRight | Qt::AlignVCenter, m_ende);
        rechts -= breite + 12;
    }

    // Text starts at 16 + 24 + 16 = 56 px. The width is held at zero or more, so a narrow row
    // never gives a negative rectangle.
    const int links = seitenRand + symbolSeite + 16;
    const int breite = std::max(0, rechts - links);
    const QFont titel = _schrift(14, QFont::Medium);
    const QFont unter = _schrift(12);
    const QFontMetrics tm(titel);
    const QFontMetrics um(unter);
    // Centres both lines as one block: for a 56 px row, a 17 px title and a 15 px subtitle, the
    // block starts at (56 − 17 − 15) / 2 = 12.
    const int oben = (height() - tm.height() - um.height()) / 2;
    p.setFont(titel);
    p.setPen(r.onSurface);
    p.drawText(QRect(links, oben, breite, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(m_titel, Qt::ElideRight, breite));
    p.setFont(unter);
    p.setPen(r.onSurfaceVariant);
    p.drawText(QRect(links, oben + tm.height(), breite, um.height()), Qt::AlignLeft | Qt::AlignVCenter,
               um.elidedText(m_untertitel, Qt::ElideRight, breite));
}
