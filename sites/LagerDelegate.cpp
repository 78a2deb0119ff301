/*
 * Paints each row of the stock list as a card inside the page column and tells the view how tall
 * each row is. _hoehe and karte use the same per-kind sizes and spacing, so the card placed in a
 * row fits the height reported for it. Part tiles take their size from TeilKachel, which decides
 * from the column width whether a name needs two lines. paint picks the painter by the row's kind
 * from the model and passes hover and keyboard focus to the low-stock card and the tiles.
 */
#include "LagerDelegate.h"

#include "Icon.h"
#include "KategorieIcon.h"
#include "LagerModell.h"
#include "Schriften.h"
#include "Spalte.h"
#include "Thema.h"
#include "ZahlText.h"
#include "Zustand.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kartenAbstand = 4;  // above and below each card
// Card heights in pixels; _hoehe adds the spacing around each card to get the row height.
constexpr int statistikHoehe = 84;
constexpr int knappHoehe = 64;
constexpr int kopfHoehe = 38;

} // namespace

LagerDelegate::LagerDelegate(const LagerModell *modell, QListView *liste)
    : QStyledItemDelegate(liste), m_modell(modell), m_liste(liste)
{
}

// The column width, not the viewport's, decides whether a tile's name wraps.
int LagerDelegate::_spaltenBreite() const { return SeitenSpalte::in(m_liste->viewport()).breite; }

int LagerDelegate::_hoehe(const QModelIndex &index) const
{
    const LagerModell::Zeile &z = m_modell->zeile(index.row());
    int h = 0;
    switch (z.art) {
    case LagerModell::Art::Statistik:
        // Example: 84 + 2 × 4 + 4 = 96; the extra 4 matches the extra offset at the top in karte,
        // leaving 8 above the card and 4 below.
        h = statistikHoehe + 2 * kartenAbstand + 4;
        break;
    case LagerModell::Art::Knapp:
        h = knappHoehe + 2 * kartenAbstand;
        break;
    case LagerModell::Art::Kopf:
        // Headers have no spacing: the card fills the whole 38-pixel row.
        h = kopfHoehe;
        break;
    case LagerModell::Art::Teil:
        // Measured with the same column width that karte uses, so the line count here and there
        // agrees.
        h = m_kachel.hoehe(m_kachel.zweiZeilen(m_modell->teil(index.row()), _spaltenBreite())) + 2 * kartenAbstand;
        break;
    }
    // Only the last row gets endRaum below its card; a last tile of height 70 makes a row of 70 +
    // 8 + 88 = 166, and karte still puts the card at the top.
    if (index.row() == m_modell->alleZeilen() - 1)
        h += endRaum;
    return h;
}

QSize LagerDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Narrow, so the list never scrolls sideways; the row takes the viewport's width anyway.
    return {1, _hoehe(index)};
}

QRect LagerDelegate::karte(const QRect &zeile, const QModelIndex &index) const
{
    // Offsetting by the column's left edge lines the cards up with the page column whatever the
    // viewport width.
    const SeitenSpalte::Lage spalte = SeitenSpalte::in(m_liste->viewport());
    const int breite = spalte.breite;
    const int links = zeile.left() + spalte.links;
    const LagerModell::Zeile &z = m_modell->zeile(index.row());
    switch (z.art) {
    case LagerModell::Art::Statistik:
        return {links, zeile.top() + kartenAbstand + 4, breite, statistikHoehe};
    case LagerModell::Art::Knapp:
        return {links, zeile.top() + kartenAbstand, breite, knappHoehe};
    case LagerModell::Art::Kopf:
        return {links, zeile.top(), breite, kopfHoehe};
    case LagerModell::Art::Teil:
        break;
    }
    // Part tiles repeat the measurement from _hoehe with the same width, so the card height equals
    // the row height minus the spacing.
    const bool zwei = m_kachel.zweiZeilen(m_modell->teil(index.row()), breite);
    return {links, zeile.top() + kartenAbstand, breite, m_kachel.hoehe(zwei)};
}

void LagerDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect feld = karte(option.rect, index);
    const bool hervor = option.state & QStyle::State_MouseOver;
    const bool fokus = (option.state & QStyle::State_HasFocus) && tastaturFokus(m_liste);
    const LagerModell::Zeile &z = m_modell->zeile(index.row());
    switch (z.art) {
    case LagerModell::Art::Statistik:
        _maleStatistik(*p, feld);
        break;
    case LagerModell::Art::Knapp:
        _maleKnapp(*p, feld, hervor, fokus);
        break;
    case LagerModell::Art::Kopf:
        _maleKopf(*p, feld, m_modell->kopfKategorie(index.row()));
        break;
    case LagerModell::Art::Teil:
        m_kachel.male(*p, feld, m_modell->teil(index.row()), hervor, fokus);
        break;
    }
}

void LagerDelegate::_maleStatistik(QPainter &p, const QRect &karte) const
{
    const FarbRollen &r = Thema::i().rollen();
    // No check here: _baueZeilen adds a Statistik row only when stats is set.
    const Stats &s = *m_modell->daten().stats;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(karte), 16, 16);
    p.fillPath(form, r.primaryContainer);

    const QFont zahl = Schriften::inPixeln(22, QFont::Black);
    const QFont label = Schriften::inPixeln(12);
    const int zahlHoehe = QFontMetrics(zahl).height();
    const int labelHoehe = QFontMetrics(label).height();
    // Splits the room left after both line heights and the 2-pixel gap evenly above and below;
    // with a card of 84, a number 30 high and a label 16 high, oben = top + (84 − 30 − 2 − 16) / 2
    // = top + 18.
    const int oben = karte.top() + (karte.height() - zahlHoehe - 2 - labelHoehe) / 2;
    const QList<std::pair<qint64, QString>> spalten = {
        {s.imLager(), u"im Lager"_s},
        {s.aufBaustellen, u"auf Baustellen"_s},
        {s.aktiveBaustellen, s.aktiveBaustellen == 1 ? u"aktive Baustelle"_s : u"aktive Baustellen"_s},
    };
    // Three equal columns; the width stays fractional so the columns do not drift through
    // rounding.
    const qreal breite = karte.width() / 3.0;
    for (int i = 0; i < spalten.size(); ++i) {
        const QRectF spalte(karte.left() + i * breite, oben, breite, zahlHoehe);
        // A figure too wide for its third shrinks, then ends in "…", rather than being cut at both ends.
        const PassendeZahl z = passendeZahl(QString::number(spalten[i].first), zahl, int(breite) - 8, 14);
        // The font from passendeZahl may be smaller than zahl, so it is set anew for each column.
        p.setFont(z.schrift);
        p.setPen(r.onPrimaryContainer);
        p.drawText(spalte, Qt::AlignCenter | Qt::TextSingleLine, z.text);
        p.setFont(label);
        p.setPen(mitDeckkraft(r.onPrimaryContainer, 0.8));
        // The label sits 2 pixels below the number box, inset 4 on each side and elided to that
        // inner width.
        p.drawText(QRectF(spalte.left() + 4, oben + zahlHoehe + 2, breite - 8, labelHoehe),
                   Qt::AlignCenter | Qt::TextSingleLine,
                   QFontMetrics(label).elidedText(spalten[i].second, Qt::ElideRight, int(breite - 8)));
    }
    p.restore();
}

void LagerDelegate::_maleKnapp(QPainter &p, const QRect &karte, bool hervor, bool fokus) const
{
    const FarbRollen &r = Thema::i().rollen();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    // The same half-pixel-inset path serves for the fill, the hover tint and the focus outline.
    form.addRoundedRect(QRectF(karte).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(form, r.errorContainer);
    if (hervor)
        p.fillPath(form, mitDeckkraft(r.onErrorContainer, 0.08));
    if (fokus) {
        p.setPen(QPen(r.primary, 2));
        p.drawPath(form);
    }
    Icon::male(p, QRectF(karte.left() + 16, karte.center().y() - 12 + 0.5, 24, 24), u"shopping_cart"_s,
               r.onErrorContainer);
    const QFont titel = Schriften::inPixeln(15, QFont::Bold);
    const QFont unter = Schriften::inPixeln(12);
    // Text starts after 16 margin, 24 icon and 16 gap; the width also leaves the chevron's 24, its
    // 16 margin and an 8 gap. Example: with left 0 and right() 399, x = 56 and breite = 399 − 48 −
    // 56 = 295.
    const int x = karte.left() + 16 + 24 + 16;
    const int breite = karte.right() - 16 - 24 - 8 - x;
    const int h1 = QFontMetrics(titel).height();
    const int h2 = QFontMetrics(unter).height();
    const int oben = karte.top() + (karte.height() - h1 - 2 - h2) / 2;
    p.setPen(r.onErrorContainer);
    p.setFont(titel);
    p.drawText(QRect(x, oben, breite, h1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(titel).elidedText(LagerModell::knappTitel(m_modell->anzahlKnapp()), Qt::ElideRight, breite));
    p.setFont(unter);
    p.drawText(QRect(x, oben + h1 + 2, breite, h2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(unter).elidedText(u"Antippen zeigt die Nachbestell-Liste"_s, Qt::ElideRight, breite));
    // The chevron takes the last 24 pixels before the 16-pixel right margin, mirroring the cart
    // icon on the left.
    Icon::male(p, QRectF(karte.right() - 16 - 24, karte.center().y() - 12 + 0.5, 24, 24), Icon::chevronRight,
               r.onErrorContainer);
    p.restore();
}

void LagerDelegate::_maleKopf(QPainter &p, const QRect &feld, const QString &kategorie) const
{
    const FarbRollen &r = Thema::i().rollen();
    p.save();
    // The text line ends 6 pixels above the row's bottom, so it sits at the foot of the 38-pixel
    // header, next to the tiles that follow.
    const int unten = feld.bottom() - 6;
    const QFont f = Schriften::inPixeln(12, QFont::Bold, 1.2);
    const int h = QFontMetrics(f).height();
    // The 15-pixel icon is centred half a pixel above the middle of the text line, unten − h / 2.
    KategorieIcon::male(p, QRectF(feld.left() + 4, unten - h / 2.0 - 7.5 - 0.5, 15, 15), kategorie, r.primary);
    p.setFont(f);
    p.setPen(r.primary);
    // Text starts after a 4 inset, the 15 icon and an 8 gap, 27 in all, which is also taken off
    // the width.
    p.drawText(QRect(feld.left() + 4 + 15 + 8, unten - h, feld.width() - 27, h),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, LagerModell::kopfText(kategorie));
    p.restore();
}
