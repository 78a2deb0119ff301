/*
 * Paints a part's list tile by hand: picture, in-store badge, name on one or two lines, code chip
 * with description, figures with a re-order pill, and a bar for the share in store. The
 * constructor works out the tile height for a one-line and a two-line name. zweiZeilen measures
 * the name against the text column, so a list asks zweiZeilen, takes hoehe for that answer and
 * calls male with the same card width. Character and badge widths are measured once and cached in
 * members that these const methods fill.
 */
#include "TeilKachel.h"

#include "Icon.h"
#include "KuerzelChip.h"
#include "LagerModell.h"
#include "ListenKarte.h"
#include "MengenBadge.h"
#include "Schriften.h"
#include "TeilBild.h"
#include "Thema.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// One text for measuring the badge in the constructor and for drawing it.
const QString imLagerText = u"im Lager"_s;

const QFont &namenSchrift()
{
    static const QFont f = Schriften::inPixeln(15, QFont::DemiBold);
    return f;
}
const QFont &klein()
{
    static const QFont f = Schriften::inPixeln(12);
    return f;
}
const QFont &zahlen()
{
    static const QFont f = Schriften::inPixeln(13);
    return f;
}
const QFont &pillenSchrift()
{
    static const QFont f = Schriften::inPixeln(11, QFont::Bold);
    return f;
}

int namenZeile() { return QFontMetrics(namenSchrift()).height(); }
int chipHoehe() { return KuerzelChip::groesse(u"X"_s, false).height(); }
// Two pixels of padding above and below the pill's text.
int pillenHoehe() { return QFontMetrics(pillenSchrift()).height() + 4; }
// The figures row is as high as the taller of pill and text, so a pill never changes the tile
// height.
int zahlenHoehe() { return qMax(pillenHoehe(), QFontMetrics(zahlen()).height()); }

constexpr int abstandChip = 4;
constexpr int abstandZahlen = 6;
constexpr int abstandBalken = 8;
constexpr int balkenHoehe = 4;

// The re-order pill: a cart and "min. <n>"; returns its width.
qreal malePille(QPainter &p, const QPointF &ecke, int mindest, const FarbRollen &r)
{
    const QString text = u"min. %1"_s.arg(mindest);
    const QFontMetricsF fm(pillenSchrift());
    const qreal h = pillenHoehe();
    const qreal icon = 12;
    // Padding 6, icon 12, gap 3, text, padding 7: a text 40 wide gives a pill 68 wide.
    const qreal breite = 6 + icon + 3 + fm.horizontalAdvance(text) + 7;
    const QRectF feld(ecke, QSizeF(breite, h));
    p.setPen(Qt::NoPen);
    p.setBrush(r.errorContainer);
    // A radius of half the height gives fully rounded ends.
    p.drawRoundedRect(feld, h / 2, h / 2);
    Icon::male(p, QRectF(feld.left() + 6, feld.center().y() - icon / 2, icon, icon), u"shopping_cart"_s,
               r.onErrorContainer);
    p.setFont(pillenSchrift());
    p.setPen(r.onErrorContainer);
    p.drawText(QRectF(feld.left() + 6 + icon + 3, feld.top(), breite, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    return breite;
}

} // namespace

TeilKachel::TeilKachel()
    : m_namen(namenSchrift()), m_badgeZahl(Schriften::inPixeln(15, QFont::Black)),
      m_badgeLabel(QFontMetrics(Schriften::inPixeln(11)).horizontalAdvance(imLagerText))
{
    // -1 marks a character not yet measured; _namenBreite fills entries as names use them.
    m_lateinBreite.fill(-1);
    for (int zeilen = 1; zeilen <= 2; ++zeilen) {
        const int inhalt = zeilen * namenZeile() + abstandChip + chipHoehe() + abstandZahlen + zahlenHoehe()
                           + abstandBalken + balkenHoehe;
        // Index 0 holds the height for a one-line name, 1 for two lines: the content stack, but at
        // least the picture's side, plus padding above and below.
        m_hoehe[zeilen - 1] = qMax(bildSeite, inhalt) + 2 * innen;
    }
}

int TeilKachel::_textBreite(int kartenBreite, qint64 imLager) const
{
    // As wide as MengenBadge draws itself: the pill or the label, whichever is wider.
    auto it = m_badgeBreite.constFind(imLager);
    // Cached per count: the number's width plus 20, but at least the width of the "im Lager"
    // label.
    if (it == m_badgeBreite.cend())
        it = m_badgeBreite.insert(imLager, qMax(qCeil(m_badgeZahl.horizontalAdvance(QString::number(imLager))) + 20,
                                                m_badgeLabel));
    const int badge = *it;
    // The text column: the card less both paddings, the picture, the 14 gap after it, the 12 gap
    // before the badge and the badge; x in male starts after the same picture and gap.
    return kartenBreite - innen - bildSeite - 14 - 12 - badge - innen;
}

qreal TeilKachel::_namenBreite(const QString &name) const
{
    qreal breite = 0;
    for (const QChar c : name) {
        // Characters below the table's size use the array; all others go through the hash. The
        // name width is the sum of single-character advances, without kerning between them.
        if (c.unicode() < m_lateinBreite.size()) {
            qreal &b = m_lateinBreite[c.unicode()];
            if (b < 0)
                b = m_namen.horizontalAdvance(c);
            breite += b;
            continue;
        }
        auto it = m_zeichenBreite.constFind(c.unicode());
        if (it == m_zeichenBreite.cend())
            it = m_zeichenBreite.insert(c.unicode(), m_namen.horizontalAdvance(c));
        breite += *it;
    }
    return breite;
}

bool TeilKachel::zweiZeilen(const TeilMitBestand &t, int kartenBreite) const
{
    // The same test decides the height a list reserves and the layout male draws, so both agree
    // for a given card width.
    return _namenBreite(t.teil.name) > _textBreite(kartenBreite, t.verfuegbar());
}

int TeilKachel::hoehe(bool zweiZeilen) const { return m_hoehe[zweiZeilen ? 1 : 0]; }

void TeilKachel::male(QPainter &p, const QRect &karte, const TeilMitBestand &t, bool hervor, bool fokus) const
{
    const FarbRollen &r = Thema::i().rollen();
    const Teil &teil = t.teil;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QStyle::State zustand = QStyle::State_None;
    if (hervor)
        zustand |= QStyle::State_MouseOver;
    if (fokus)
        zustand |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    // Hover and keyboard focus reach the card painter as style states.
    maleListenKarte(p, karte, zustand);

    const QRectF bild(karte.left() + innen, karte.center().y() - bildSeite / 2.0 + 0.5, bildSeite, bildSeite);
    TeilBild::male(p, bild, 12, teil);

    const qint64 imLager = t.verfuegbar();
    const QSize badge = MengenBadge::groesse(imLager, imLagerText);
    MengenBadge::male(p, QPointF(karte.right() - innen + 1, karte.center().y() - badge.height() / 2.0), imLager,
                      imLagerText, true);

    const qreal x = karte.left() + innen + bildSeite + 14;
    const qreal breite = _textBreite(karte.width(), imLager);
    qreal y = karte.top() + innen;

    // The name on one line, or on two with the rest cut off.
    const int zeile = namenZeile();
    p.setFont(namenSchrift());
    p.setPen(r.onSurface);
    const QFontMetrics namenMass(namenSchrift());
    // QTextLayout finds where the first line breaks at the column width, at a word boundary or,
    // for one long word, anywhere; the rest goes on line two, cut off with an ellipsis if still
    // too long.
    if (zweiZeilen(t, karte.width())) {
        QTextLayout satz(teil.name, namenSchrift());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(option);
        satz.beginLayout();
        QTextLine erste = satz.createLine();
        erste.setLineWidth(breite);
        satz.endLayout();
        const QString oben = teil.name.mid(erste.textStart(), erste.textLength()).trimmed();
        const QString rest = teil.name.mid(erste.textStart() + erste.textLength()).trimmed();
        p.drawText(QRectF(x, y, breite, zeile), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, oben);
        y += zeile;
        p.drawText(QRectF(x, y, breite, zeile), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   namenMass.elidedText(rest, Qt::ElideRight, int(breite)));
    } else {
        p.drawText(QRectF(x, y, breite, zeile), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   namenMass.elidedText(teil.name, Qt::ElideRight, int(breite)));
    }
    y += zeile + abstandChip;

    // The code chip and, after it, the description.
    const QSize chip = KuerzelChip::groesse(teil.kuerzel, false, int(breite));
    KuerzelChip::male(p, QPointF(x, y), teil.kuerzel, false, int(breite));
    if (!teil.beschreibung.isEmpty()) {
        // The description starts 8 pixels after the chip and is drawn only when more than 16
        // pixels remain.
        const qreal links = x + chip.width() + 8;
        const qreal rest = x + breite - links;
        if (rest > 16) {
            p.setFont(klein());
            p.setPen(r.onSurfaceVariant);
            p.drawText(QRectF(links, y, rest, chip.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QFontMetrics(klein()).elidedText(teil.beschreibung, Qt::ElideRight, int(rest)));
        }
    }
    // Advances by the fixed chip height used in the constructor, not this chip's measured one, so
    // the drawing matches the reserved height.
    y += chipHoehe() + abstandZahlen;

    // The figures, after the re-order pill of a short part.
    const int hoch = zahlenHoehe();
    qreal links = x;
    // A short part gets the pill first; the figures then start 8 pixels after it.
    if (t.knapp())
        links += malePille(p, QPointF(x, y + (hoch - pillenHoehe()) / 2.0), teil.mindestbestand, r) + 8;
    p.setFont(zahlen());
    p.setPen(r.onSurfaceVariant);
    const qreal rest = x + breite - links;
    p.drawText(QRectF(links, y, rest, hoch), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(zahlen()).elidedText(LagerModell::zahlenText(t), Qt::ElideRight, int(rest)));
    y += hoch + abstandBalken;

    // The share in store; none for a part the firm owns none of.
    if (teil.bestand > 0) {
        const QRectF spur(x, y, breite, balkenHoehe);
        p.setPen(Qt::NoPen);
        p.setBrush(r.surfaceContainerHighest);
        p.drawRoundedRect(spur, 2, 2);
        // 30 in store of 120 gives 0.25, a bar a quarter of the track; more in store than the
        // total is held at 1.
        const qreal anteil = qBound(0.0, double(imLager) / teil.bestand, 1.0);
        if (anteil > 0) {
            // A short part's bar is drawn in the error colour, any other in the primary colour.
            p.setBrush(t.knapp() ? r.error : imLager > 0 ? r.primary : r.outline);
            // At least 4 pixels wide, so a tiny share stays visible with its rounded ends.
            p.drawRoundedRect(QRectF(spur.topLeft(), QSizeF(qMax(4.0, spur.width() * anteil), balkenHoehe)), 2, 2);
        }
    }
    p.restore();
}
