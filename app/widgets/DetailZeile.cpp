/*
 * Lays out a detail row as a button with a child label for the wrapping text. The symbol column of
 * 16+24+16 pixels is painted, and the label sits between it and a right margin that widens to make
 * room for the trailing action symbol on a tappable row. The height follows the label's height for
 * the available width and is never less than 48. resizeEvent places the label with the same widths
 * that heightForWidth measures with. A row without an action is marked display-only and takes no
 * focus.
 */
#include "DetailZeile.h"

#include "Bedienzugang.h"
#include "Icon.h"
#include "Klartext.h"
#include "Thema.h"
#include "Zustand.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int textLinks = 16 + 24 + 16;
constexpr int minHoehe = 48;
constexpr int innenRand = 12;

// Right margin: 16+24+12 = 52 with an action symbol, else 16.
int rechtsFrei(bool tippbar) { return tippbar ? 16 + 24 + 12 : 16; }
} // namespace

DetailZeile::DetailZeile(const QString &icon, const QString &text, const QString &aktion, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_aktion(aktion), m_text(klartextLabel(text)),
      m_tippbar(!aktion.isEmpty())
{
    setText(text);
    setAccessibleName(text);
    m_text->setParent(this);
    // Clicks pass through the label to the row, so a tap anywhere on the text presses it.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = m_text->font();
    f.setPixelSize(15);
    m_text->setFont(f);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (m_tippbar) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    } else {
        Zugang::nurAnzeige(this);
    }
}

int DetailZeile::heightForWidth(int breite) const
{
    // Example: width 320 on a tappable row leaves 320-56-52 = 212 for the text; 40 is the floor at
    // very narrow widths.
    const int textBreite = qMax(40, breite - textLinks - rechtsFrei(m_tippbar));
    // Adds 12 above and below, so a single line of text still ends up at the minimum of 48.
    return qMax(minHoehe, m_text->heightForWidth(textBreite) + 2 * innenRand);
}

QSize DetailZeile::sizeHint() const { return {320, heightForWidth(320)}; }
QSize DetailZeile::minimumSizeHint() const { return {120, minHoehe}; }

void DetailZeile::resizeEvent(QResizeEvent *)
{
    const int textBreite = width() - textLinks - rechtsFrei(m_tippbar);
    const int h = m_text->heightForWidth(textBreite);
    // Centred vertically; unlike heightForWidth there is no floor of 40 here, so a very narrow row
    // gives the label only what is left.
    m_text->setGeometry(textLinks, (height() - h) / 2, textBreite, h);
}

void DetailZeile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    if (m_tippbar && (isDown() || underMouse()))
        p.fillRect(rect(), mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
    if (m_tippbar && tastaturFokus(this))
        maleFokusRing(p, QRectF(rect()).adjusted(4, 0, -4, 0), 12, r.primary);
    // A single-line row centres its symbol; a taller one keeps it beside the first line.
    const qreal iconOben = height() <= minHoehe ? (height() - 24) / 2.0 : innenRand;
    Icon::male(p, QRectF(16, iconOben, 24, 24), m_icon, r.onSurfaceVariant);
    if (m_tippbar)
        Icon::male(p, QRectF(width() - 16 - 24, (height() - 24) / 2.0, 24, 24), m_aktion, r.primary);
}
