/*
 * Paints each BaustellenModell row as a rounded card and gives the list its height. sizeHint and
 * paint both go through _masse, which lays a card out once per site id and measure width. It keeps
 * the result under a key built from the width, the parts count, the subtitle and the chip texts.
 * _schriften keeps the derived fonts and metrics for one base font and drops all measures when
 * that font changes. Heights follow the page column width rather than the viewport width. paint
 * repeats the line and chip breaks that _masse counted, so a drawn card fills exactly its measured
 * height.
 */
#include "BaustelleKarteDelegate.h"

#include "BaustellenModell.h"
#include "Format.h"
#include "Icon.h"
#include "InfoChip.h"
#include "ListenKarte.h"
#include "Spalte.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// aussenY is the gap above and below each card, innen the horizontal padding and the gap between
// avatar, text and badge, innenY the vertical padding, and mindestHoehe the least card height
// without the outer gaps.
constexpr int aussenY = 4;
constexpr int innen = 16;
constexpr int innenY = 12;
constexpr int avatar = 40;
constexpr int chipAbstand = 6;
constexpr int chipZeilenAbstand = 4;
constexpr int mindestHoehe = 72;

QFont mitGroesse(QFont f, int pixel, QFont::Weight gewicht = QFont::Normal)
{
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    return f;
}

// Address and customer are joined with " · ", and either one is used alone when the other is
// missing. Both missing gives an empty text, which leaves unterZeilen at 0.
QString untertitel(const BaustelleInfo &b)
{
    if (b.baustelle.adresse.isEmpty())
        return b.kunde_name.value_or(QString());
    if (!b.kunde_name)
        return b.baustelle.adresse;
    return b.baustelle.adresse + u" · "_s + *b.kunde_name;
}

} // namespace

BaustelleKarteDelegate::BaustelleKarteDelegate(QAbstractItemView *liste) : QStyledItemDelegate(liste), m_liste(liste) {}

const BaustelleKarteDelegate::Schriften &BaustelleKarteDelegate::_schriften(const QFont &basis) const
{
    // Rebuilt on first use or for another base font. The cached card measures were taken in the
    // old fonts, so all of them are dropped too.
    if (!m_schriftenGueltig || m_schriften.basis != basis) {
        Schriften &s = m_schriften;
        s.basis = basis;
        s.titel = mitGroesse(basis, 16, QFont::DemiBold);
        s.unter = mitGroesse(basis, 14);
        s.chip = InfoChip::schrift(basis);
        // The badge as MengenBadge draws it: the number in a pill, the label below, at the end edge.
        s.zahl = mitGroesse(basis, 15, QFont::Black);
        s.label = mitGroesse(basis, 11);
        s.titelMass = QFontMetricsF(s.titel);
        s.unterMass = QFontMetricsF(s.unter);
        s.chipMass = QFontMetricsF(s.chip);
        s.zahlMass = QFontMetricsF(s.zahl);
        s.labelMass = QFontMetricsF(s.label);
        s.unterRoh = QRawFont::fromFont(s.unter);
        s.chipRoh = QRawFont::fromFont(s.chip);
        s.teileBreite = s.labelMass.horizontalAdvance(u"Teile"_s);
        m_schriftenGueltig = true;
        m_masse.clear();
    }
    return m_schriften;
}

const BaustelleKarteDelegate::Masse &BaustelleKarteDelegate::_masse(const QFont &basis, int breite,
                                                                   const BaustelleInfo &b) const
{
    // Chips appear only for positive hours and positive open amounts; the open amount is the one
    // that warns.
    const Schriften &s = _schriften(basis);
    QList<Chip> chips;
    if (b.std > 0)
        chips.append({Icon::schedule, formatStunden(b.std), false, 0});
    if (b.offen > 0)
        chips.append({Icon::euro, formatEuro(b.offen) + u" offen"_s, true, 0});
    const QString unter = untertitel(b);
    // For example, width 600, 3 parts, subtitle "Weg 1" and one chip with text T give "600|3|Weg
    // 1|T". The site name is left out because the title is elided at paint time and never changes
    // the height.
    QString schluessel = QString::number(breite) + u'|' + QString::number(b.teile) + u'|' + unter;
    for (const Chip &c : chips)
        schluessel += u'|' + c.text;

    // One slot per site id. Sites without an id share slot 0, and their differing keys make each
    // call measure anew.
    Masse &m = m_masse[b.baustelle.id.value_or(0)];
    if (m.schluessel == schluessel)
        return m;
    m = Masse{};
    m.schluessel = schluessel;
    m.untertitel = unter;
    m.chips = chips;
    m.badgeZahl = QString::number(b.teile);
    // The pill is 20 pixels wider and 6 taller than the number. The badge takes the wider of the
    // pill and the label "Teile".
    m.pilleBreite = s.zahlMass.horizontalAdvance(m.badgeZahl) + 20;
    m.pilleHoehe = s.zahlMass.height() + 6;
    m.badgeBreite = qMax(m.pilleBreite, s.teileBreite);
    m.badgeHoehe = m.pilleHoehe + 2 + s.labelMass.height();
    // For example, a width of 600 and a badge 40 wide leave 600 - 32 - 40 - 16 - 40 - 16 = 456
    // pixels for text. The result never falls below 40.
    m.textBreite = qMax(40, breite - 2 * innen - avatar - innen - int(m.badgeBreite) - innen);
    if (!unter.isEmpty()) {
        qreal w = _breite(s.unterRoh, s.unterMass, unter);
        // Close to the edge, the shaped width decides, as the painted line breaks by it.
        if (qAbs(w - m.textBreite) < 3)
            w = s.unterMass.horizontalAdvance(unter);
        // The subtitle takes two lines at most; paint elides whatever does not fit in the second.
        m.unterZeilen = w > m.textBreite ? 2 : 1;
    }
    // The same wrap rule as in paint: a chip that would pass textBreite starts a new row, unless
    // it is the first on its row. With textBreite 200 and chips 120 and 100 wide, x reaches 126
    // and 126 + 100 > 200, so there are two rows.
    if (!m.chips.isEmpty()) {
        qreal x = 0;
        m.chipZeilen = 1;
        for (Chip &c : m.chips) {
            c.breite = InfoChip::groesse(s.chipMass, {}).width() + _breite(s.chipRoh, s.chipMass, c.text);
            if (x > 0 && x + c.breite > m.textBreite) {
                ++m.chipZeilen;
                x = 0;
            }
            x += c.breite + chipAbstand;
        }
    }
    qreal h = s.titelMass.height();
    if (m.unterZeilen)
        h += 2 + m.unterZeilen * s.unterMass.lineSpacing();
    if (m.chipZeilen)
        h += 6 + m.chipZeilen * InfoChip::groesse(s.chipMass, {}).height() + (m.chipZeilen - 1) * chipZeilenAbstand;
    m.textHoehe = qCeil(h);
    // The card is as tall as the text block or the badge, each with innenY above and below, and
    // never less than 72.
    m.hoehe = qMax(m.textHoehe + 2 * innenY, qMax(mindestHoehe, qCeil(m.badgeHoehe) + 2 * innenY));
    return m;
}

// Sums the kerned horizontal advances in design metrics. An invalid raw font also takes the
// QFontMetricsF path.
qreal BaustelleKarteDelegate::_breite(const QRawFont &roh, const QFontMetricsF &mass, const QString &text)
{
    const QList<quint32> glyphen = roh.glyphIndexesForString(text);
    if (!roh.isValid() || glyphen.contains(0u))
        return mass.horizontalAdvance(text); // a character from another font
    qreal breite = 0;
    for (const QPointF &vor : roh.advancesForGlyphIndexes(glyphen, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances))
        breite += vor.x();
    return breite;
}

// The page column does not change with the scroll bar, so its showing up measures no card anew.
int BaustelleKarteDelegate::_messBreite() const { return SeitenSpalte::in(m_liste->viewport()).breite; }

// Rows of any other model get the default size. A site card spans the viewport's width and adds
// aussenY above and below.
QSize BaustelleKarteDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *modell = qobject_cast<const BaustellenModell *>(index.model());
    if (!modell)
        return QStyledItemDelegate::sizeHint(option, index);
    return {m_liste->viewport()->width(), _masse(option.font, _messBreite(), modell->info(index.row())).hoehe + 2 * aussenY};
}

void BaustelleKarteDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *modell = qobject_cast<const BaustellenModell *>(index.model());
    if (!modell)
        return;
    const BaustelleInfo &b = modell->info(index.row());
    const FarbRollen &r = Thema::i().rollen();
    const Schriften &s = _schriften(option.font);
    const Masse &m = _masse(option.font, _messBreite(), b);

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The row is narrowed to the page column and inset by aussenY. The half-pixel inset puts the
    // 1-pixel outline on whole pixels.
    const QRectF karte = QRectF(SeitenSpalte::inZeile(m_liste, option.rect).adjusted(0, aussenY, 0, -aussenY))
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(karte, 16, 16);
    p->fillPath(form, r.surfaceContainerLow);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        p->fillPath(form, mitDeckkraft(r.onSurface, 0.08));
    p->setPen(QPen(mitDeckkraft(r.outlineVariant, r.dunkel ? 0.5 : 0.7), 1));
    p->drawPath(form);
    // The focus ring uses the rectangle without the half-pixel inset.
    maleFokusRing(*p, karte.adjusted(-0.5, -0.5, 0.5, 0.5), 16, option.state);

    // Avatar: a worker on an active site, a check mark on a closed one.
    const QRectF kreis(karte.left() + innen, karte.center().y() - avatar / 2.0, avatar, avatar);
    const bool aktiv = b.baustelle.aktiv();
    p->setPen(Qt::NoPen);
    p->setBrush(aktiv ? r.primaryContainer : r.surfaceContainerHighest);
    p->drawEllipse(kreis);
    Icon::male(*p, kreis.adjusted(9, 9, -9, -9), aktiv ? Icon::engineering : Icon::check,
               aktiv ? r.onPrimaryContainer : r.onSurfaceVariant);

    // Badge
    const QRectF badge(karte.right() - innen - m.badgeBreite, karte.center().y() - m.badgeHoehe / 2, m.badgeBreite,
                       m.badgeHoehe);
    const QRectF pille(badge.right() - m.pilleBreite, badge.top(), m.pilleBreite, m.pilleHoehe);
    p->setBrush(r.tertiaryContainer);
    p->drawRoundedRect(pille, m.pilleHoehe / 2, m.pilleHoehe / 2);
    p->setFont(s.zahl);
    p->setPen(r.onTertiaryContainer);
    p->drawText(pille, Qt::AlignCenter, m.badgeZahl);
    p->setFont(s.label);
    p->setPen(r.onSurfaceVariant);
    p->drawText(QRectF(badge.left(), pille.bottom() + 2, badge.width(), badge.height() - m.pilleHoehe - 2),
                Qt::AlignRight | Qt::AlignTop, u"Teile"_s);

    // The text block, centred in the card.
    const qreal x = kreis.right() + innen;
    // Uses textHoehe from _masse, so the block is centred even when the badge or mindestHoehe set
    // the card's height.
    qreal y = karte.top() + (karte.height() - m.textHoehe) / 2;
    p->setFont(s.titel);
    p->setPen(r.onSurface);
    p->drawText(QRectF(x, y, m.textBreite, s.titelMass.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                s.titelMass.elidedText(b.baustelle.name, Qt::ElideRight, m.textBreite));
    y += s.titelMass.height();

    if (m.unterZeilen) {
        y += 2;
        p->setFont(s.unter);
        p->setPen(r.onSurfaceVariant);
        QStringList zeilen{m.untertitel};
        if (m.unterZeilen == 2) {
            // The first line breaks where it would, the second ends in "…" if the rest does not fit.
            QTextLayout satz(m.untertitel, s.unter);
            QTextOption umbruch;
            umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            satz.setTextOption(umbruch);
            satz.beginLayout();
            QTextLine erste = satz.createLine();
            erste.setLineWidth(m.textBreite);
            satz.endLayout();
            // ende is the index just past the first line's text. The rest goes to the second line,
            // which the elidedText below shortens if needed.
            const int ende = erste.textStart() + erste.textLength();
            zeilen = {m.untertitel.left(ende).trimmed(), m.untertitel.mid(ende).trimmed()};
        }
        for (const QString &zeile : std::as_const(zeilen)) {
            p->drawText(QRectF(x, y, m.textBreite, s.unterMass.lineSpacing()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        s.unterMass.elidedText(zeile, Qt::ElideRight, m.textBreite));
            y += s.unterMass.lineSpacing();
        }
    }

    if (m.chipZeilen) {
        y += 6;
        qreal cx = x;
        for (const Chip &c : m.chips) {
            // Must keep the test in _masse, or the chip rows drawn would not match the height the
            // list reserved.
            if (cx > x && cx + c.breite > x + m.textBreite) {
                cx = x;
                y += InfoChip::groesse(s.chipMass, {}).height() + chipZeilenAbstand;
            }
            InfoChip::male(*p, QPointF(cx, y), r, c.icon, c.text, c.warnen);
            cx += c.breite + chipAbstand;
        }
    }
    p->restore();
}
