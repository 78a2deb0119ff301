/*
 * Sizes and draws one settings row as a custom button. The constructor stores the symbol and
 * subtitle, each setter changes one field and requests a repaint, and paintEvent draws everything
 * from those fields and the current theme roles. Sizing is height-for-width: _textBreite takes
 * away the leading circle column and any trailing switch or chevron, and _hoehen wraps both texts
 * at that width. heightForWidth and paintEvent use the same pair, so the drawn text fits the
 * height the layout reserved. Through _benenne, the accessible name and description follow the
 * title and subtitle.
 */
#include "EinstellungsZeile.h"

#include "Thema.h"
#include "Umschalter.h"
#include "Zustand.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {
// Pixel sizes shared by layout and painting: side inset, symbol box, circle column and switch
// width.
constexpr int seitenRand = 16;
constexpr int symbolGroesse = 24;
constexpr int kreisDurchmesser = 28;
constexpr int schalterBreite = 52;
} // namespace

// Height-for-width is set in the size policy so layouts ask heightForWidth again as the width
// changes.
EinstellungsZeile::EinstellungsZeile(char32_t symbol, const QString &titel, const QString &untertitel,
                                     QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol), m_untertitel(untertitel)
{
    setText(titel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    _benenne();
}

void EinstellungsZeile::_benenne()
{
    setAccessibleName(text());
    setAccessibleDescription(m_untertitel);
}

// updateGeometry because a longer subtitle can wrap onto more lines and change the row height.
void EinstellungsZeile::setzeUntertitel(const QString &untertitel)
{
    m_untertitel = untertitel;
    _benenne();
    updateGeometry();
    update();
}

void EinstellungsZeile::setzeKreis(const std::optional<QColor> &farbe)
{
    m_kreis = farbe;
    update();
}

void EinstellungsZeile::setzeGefahr(bool gefahr)
{
    m_gefahr = gefahr;
    update();
}

// Checkable makes clicks toggle isChecked. The switch also narrows the text column, hence
// updateGeometry.
void EinstellungsZeile::setzeSchalter(bool schalter)
{
    setCheckable(schalter);
    m_schalter = schalter;
    updateGeometry();
    update();
}

void EinstellungsZeile::setzeChevron(bool chevron)
{
    m_chevron = chevron;
    update();
}

void EinstellungsZeile::setzeFarben(Icon::Farbwahl symbol, Icon::Farbwahl text)
{
    m_symbolFarbe = std::move(symbol);
    m_textFarbe = std::move(text);
    update();
}

QFont EinstellungsZeile::_schrift(int pixel) const
{
    QFont f = font();
    f.setPixelSize(pixel);
    return f;
}

// Width left for the text. For 360 with no switch or chevron: 360-16-28-16-16 = 284. With a
// switch: 360-16-28-16-84 = 216. It never goes below 40.
int EinstellungsZeile::_textBreite(int breite) const
{
    int ende = seitenRand;
    if (m_schalter)
        ende += schalterBreite + 16;
    else if (m_chevron)
        ende += symbolGroesse + 8;
    return std::max(40, breite - seitenRand - kreisDurchmesser - 16 - ende);
}

std::pair<int, int> EinstellungsZeile::_hoehen(int textBreite) const
{
    // Empty text takes no height, and 10000 is only a height bound, so word wrap alone decides the
    // lines.
    const auto hoehe = [textBreite](const QFont &f, const QString &t) {
        return t.isEmpty() ? 0 : QFontMetrics(f).boundingRect(0, 0, textBreite, 10000, Qt::TextWordWrap, t).height();
    };
    return {hoehe(_schrift(16), text()), hoehe(_schrift(14), m_untertitel)};
}

int EinstellungsZeile::heightForWidth(int breite) const
{
    const auto [titel, unter] = _hoehen(_textBreite(breite));
    // At least 56 pixels, or 64 with a subtitle; beyond that, 12 above, 12 below and 2 between. A
    // title of 20 and a subtitle of 40 give 12+20+2+40+12 = 86.
    return std::max(m_untertitel.isEmpty() ? 56 : 64, 12 + titel + (unter ? 2 + unter : 0) + 12);
}

// The hints ask for the height at 360 and 160 pixels of width.
QSize EinstellungsZeile::sizeHint() const { return {360, heightForWidth(360)}; }
QSize EinstellungsZeile::minimumSizeHint() const { return {160, heightForWidth(160)}; }

void EinstellungsZeile::paintEvent(QPaintEvent *)
{
    const FarbRollen &r = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool an = isEnabled();
    // A disabled row draws its colours at 38 percent opacity.
    const auto gedimmt = [an](const QColor &c) { return an ? c : mitDeckkraft(c, 0.38); };

    // The hover tint is 8 percent of onSurface, rising to 12 percent while pressed.
    if (an && (underMouse() || isDown())) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 12, 12);
    }
    if (an && tastaturFokus(this))
        maleFokusRing(p, QRectF(rect()).adjusted(4, 2, -4, -2), 12, r.primary);

    const QColor textFarbe = m_textFarbe ? m_textFarbe(r) : r.onSurface;
    // The symbol colour is the row's own colour first, then the error colour for a dangerous row,
    // else onSurfaceVariant.
    const QColor symbolFarbe = m_symbolFarbe ? m_symbolFarbe(r) : m_gefahr ? r.error : r.onSurfaceVariant;
    const qreal mitte = height() / 2.0;
    // A set circle replaces the symbol in the same leading column.
    if (m_kreis) {
        p.setPen(QPen(mitDeckkraft(r.outline, 0.4), 1));
        p.setBrush(gedimmt(*m_kreis));
        p.drawEllipse(QPointF(seitenRand + kreisDurchmesser / 2.0, mitte), kreisDurchmesser / 2.0 - 0.5,
                      kreisDurchmesser / 2.0 - 0.5);
    } else {
        Icon::male(p, QRectF(seitenRand + (kreisDurchmesser - symbolGroesse) / 2.0, mitte - symbolGroesse / 2.0,
                             symbolGroesse, symbolGroesse),
                   m_symbol, gedimmt(symbolFarbe));
    }

    const int links = seitenRand + kreisDurchmesser + 16;
    const int w = _textBreite(width());
    const auto [titelHoehe, unterHoehe] = _hoehen(w);
    // Centres the title and subtitle block vertically, with 2 pixels between them when there is a
    // subtitle.
    const int oben = (height() - titelHoehe - (unterHoehe ? 2 + unterHoehe : 0)) / 2;
    p.setFont(_schrift(16));
    // The danger flag overrides even a row's own text colour for the title.
    p.setPen(gedimmt(m_gefahr ? r.error : textFarbe));
    p.drawText(QRect(links, oben, w, titelHoehe), Qt::TextWordWrap, text());
    if (!m_untertitel.isEmpty()) {
        p.setFont(_schrift(14));
        p.setPen(gedimmt(m_textFarbe ? mitDeckkraft(textFarbe, 0.8) : r.onSurfaceVariant));
        p.drawText(QRect(links, oben + titelHoehe + 2, w, unterHoehe), Qt::TextWordWrap, m_untertitel);
    }

    // Drawn from the entry's state at every paint, so a state set while signals were blocked shows too.
    if (m_schalter)
        Umschalter::male(p, QRectF(width() - seitenRand - schalterBreite, mitte - 16, schalterBreite, 32), isChecked(), an);
    if (m_chevron)
        Icon::male(p, QRectF(width() - seitenRand - symbolGroesse, mitte - symbolGroesse / 2.0, symbolGroesse, symbolGroesse),
                   Icon::chevronRight, gedimmt(m_textFarbe ? textFarbe : r.onSurfaceVariant));
}
