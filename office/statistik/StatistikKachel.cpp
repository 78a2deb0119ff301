/*
 * Shows one figure as a card: a symbol, the value in bold and a label under it, each text line cut
 * with an ellipsis to the inner width. zeige stores the value and warning flag, and paintEvent
 * reads them to pick its colours. sizeHint adds up the same steps that paintEvent draws, so the
 * hinted height and the painted layout match.
 */
#include "StatistikKachel.h"

#include "Thema.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Inner margin on every side. Together with the symbol size and the gap under it, it sets both the
// painted layout and the height hint.
constexpr int innen = 14;
constexpr int symbolGroesse = 20;
constexpr int luecke = 4;
} // namespace

StatistikKachel::StatistikKachel(const QString &label, char32_t symbol, QWidget *parent)
    : Karte(parent), m_label(label), m_symbol(symbol)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts with an empty value, so the accessible name and the fill are set before any figure
    // arrives.
    zeige(QString());
}

void StatistikKachel::zeige(const QString &wert, bool warnung)
{
    m_wert = wert;
    m_warnung = warnung;
    // For example, label "Kunden", value "42" and no warning give the accessible name "Kunden:
    // 42".
    setAccessibleName(m_label + u": "_s + wert + (warnung ? u", Warnung"_s : QString()));
    // Only a warning gets the error container fill; any other value hands the card an empty colour
    // choice in place of it.
    if (warnung)
        setzeFuellung([](const FarbRollen &r) { return r.errorContainer; });
    else
        setzeFuellung({});
}

QFont StatistikKachel::_wertSchrift() const
{
    QFont f = font();
    f.setPixelSize(17);
    f.setWeight(QFont::Bold);
    return f;
}

QFont StatistikKachel::_labelSchrift() const
{
    QFont f = font();
    f.setPixelSize(11);
    return f;
}

QSize StatistikKachel::sizeHint() const
{
    // Follows paintEvent from top to bottom: for a value line of 21 px and a label line of 14 px
    // the height is 14 + 20 + 4 + 21 + 2 + 14 + 14 = 89.
    const int hoehe = innen + symbolGroesse + luecke + QFontMetrics(_wertSchrift()).height() + 2 +
                      QFontMetrics(_labelSchrift()).height() + innen;
    return {160, hoehe};
}

// At least 68 px wide, which is both margins plus 40 px for the cut text, and as tall as the full
// hint.
QSize StatistikKachel::minimumSizeHint() const { return {2 * innen + 40, sizeHint().height()}; }

void StatistikKachel::paintEvent(QPaintEvent *ereignis)
{
    Karte::paintEvent(ereignis);
    const FarbRollen &r = Thema::i().rollen();
    const QColor symbol = m_warnung ? r.onErrorContainer : r.primary;
    const QColor wert = m_warnung ? r.onErrorContainer : r.onSurface;
    const QColor label = m_warnung ? mitDeckkraft(r.onErrorContainer, 0.8) : r.onSurfaceVariant;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int breite = width() - 2 * innen;
    int y = innen;
    Icon::male(p, QRectF(innen, y, symbolGroesse, symbolGroesse), m_symbol, symbol);
    y += symbolGroesse + luecke;

    const QFontMetrics wm(_wertSchrift());
    p.setFont(_wertSchrift());
    p.setPen(wert);
    p.drawText(QRect(innen, y, breite, wm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               wm.elidedText(m_wert, Qt::ElideRight, breite));
    y += wm.height() + 2;

    const QFontMetrics lm(_labelSchrift());
    p.setFont(_labelSchrift());
    p.setPen(label);
    p.drawText(QRect(innen, y, breite, lm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               lm.elidedText(m_label, Qt::ElideRight, breite));
}
