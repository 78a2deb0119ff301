/*
 * Lays out, paints and hit-tests the card rows of a list: the model holds the loaded rows, shows
 * them in growing stages and asks a supplier for more, the delegate sizes and draws each row, and
 * the list sends every click, activation or offered action out as one signal with the row and an
 * action name. Heights come from ZeilenDelegate::hoehe. sizeHint measures how many title and
 * subtitle lines a card needs at the column width and caches that count. Painting and hit-testing
 * read the line counts back from the row's height through blockIn, so all of them use the same
 * geometry without storing it.
 */
#include "ZeilenListe.h"

#include "Icon.h"
#include "Knoepfe.h"
#include "ListenAnker.h"
#include "ListenKarte.h"
#include "Spalte.h"
#include "TextMass.h"
#include "Thema.h"
#include "Umbruch.h"
#include "ZeilenBedienung.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QtMath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gap above and below each card inside its row; karte subtracts it twice.
constexpr int zeilenAbstand = 4;
// Left and right padding of a card's content.
constexpr int innen = 16;
// Height of one title line.
constexpr int titelHoehe = 22;
// Height of one subtitle line.
constexpr int unterHoehe = 18;
// Height of one button.
constexpr int knopfHoehe = 36;
// Height of the button row; hoehe adds it less 8, so a card with buttons is 36 pixels taller.
constexpr int knopfReihe = 44;

// The lines of a card's title and subtitle.
struct Block
{
    // Defaults of one line each are what blockIn returns when no height matched.
    int titel = 1;
    int unter = 1;
};

// The block of title and subtitle: its top and height within the card.
int blockOben(const QRect &k) { return k.top() + 14; }
// A subtitle adds a 2-pixel gap and its lines. With one title line and two subtitle lines: 22 + 2
// + 2·18 = 60. Without a subtitle the height is 22, whatever `b.unter` says.
int blockHoehe(const Kartenzeile &z, const Block &b)
{
    return b.titel * titelHoehe + (z.unter.isEmpty() ? 0 : 2 + b.unter * unterHoehe);
}
// Middle of the block, where the leading circle, checkbox, bin and chevron are centred.
int blockMitte(const QRect &k, const Kartenzeile &z, const Block &b) { return blockOben(k) + blockHoehe(z, b) / 2; }
// Middle of the first title line, used in place of the block middle on cards with buttons.
int titelMitte(const QRect &k) { return blockOben(k) + titelHoehe / 2; }

// Where title and subtitle start, after what leads the card: padding plus a 24-pixel symbol or a
// 40-pixel badge, then 16 pixels. A checkbox takes 8 + 40 + 8, which matches the 40-pixel field
// that haken places 8 pixels in.
int textLinks(const QRect &k, const Kartenzeile &z)
{
    switch (z.vorne) {
    case Kartenzeile::Vorne::Symbol:
        return k.left() + innen + 24 + 16;
    case Kartenzeile::Vorne::Abzeichen:
        return k.left() + innen + 40 + 16;
    case Kartenzeile::Vorne::Haken:
        return k.left() + 8 + 40 + 8;
    case Kartenzeile::Vorne::Nichts:
        break;
    }
    return k.left() + innen;
}

QFont schrift(const QFont &basis, int pixel, int gewicht)
{
    QFont f = basis;
    f.setPixelSize(pixel);
    f.setWeight(QFont::Weight(gewicht));
    return f;
}

QFont knopfSchrift(const QFont &basis) { return schrift(basis, 14, QFont::Medium); }
QFont titelSchrift(const QFont &basis, const Kartenzeile &z)
{
    QFont f = schrift(basis, 16, z.titelGewicht);
    f.setStrikeOut(z.durchgestrichen);
    return f;
}
QFont unterSchrift(const QFont &basis, const Kartenzeile &z)
{
    return schrift(basis, z.unterPixel, z.unterFett ? QFont::DemiBold : QFont::Normal);
}
QFont rechtsSchrift(const QFont &basis, const Kartenzeile &z) { return schrift(basis, z.rechtsPixel, z.rechtsGewicht); }

// A text's width in one of the cards' fonts. A list lays out every row on each change, thousands of them:
// each font's measure is made once per base font (rows are laid out and painted on the UI thread only).
qreal breiteIn(const QFont &f, const QString &text)
{
    // Statics, so the cache lives across calls. A new family or style drops every stored measure.
    static QFont basis;
    static QHash<int, TextMass> masse;
    if (!(f.family() == basis.family() && f.style() == basis.style())) {
        basis = f;
        masse.clear();
    }
    // Pixel size, weight and strike-out packed into one key. A weight of at most 1000 shifted by
    // one stays below bit 16, so the parts do not overlap.
    const int schluessel = f.pixelSize() << 16 | f.weight() << 1 | int(f.strikeOut());
    auto mass = masse.constFind(schluessel);
    if (mass == masse.cend())
        mass = masse.insert(schluessel, TextMass(f));
    return mass->breite(text);
}

// Where the title ends at the right: before the bin, the chevron and the amount. The subtitle ends there
// too, except on a card with buttons, whose amount stands beside the title alone.
int textEnde(const QRect &k, const Kartenzeile &z, const QFont &basis, bool unter = false)
{
    // Consumes the right edge in the same order as paint: bin, then chevron, then amount. With a
    // bin the edge is its left side less 4, since the bin's 40-pixel field starts 8 + 40 from the
    // card's right.
    int rechts = k.right() - innen;
    if (z.loeschen)
        rechts = k.right() - 8 - 40 - 4;
    if (z.chevron)
        rechts -= 24 + 8;
    // The amount is measured with qCeil plus a 12-pixel gap, so the text stops short of it.
    if (!z.rechts.isEmpty() && !(unter && !z.knoepfe.isEmpty()))
        rechts -= qCeil(breiteIn(rechtsSchrift(basis, z), z.rechts)) + 12;
    return rechts;
}

// The subtitle's lines at `breite`. At a narrow width the line wraps instead of cutting off what a card
// ends in, its state. Its parts (joined by " · ") stay whole on a line where they fit; a part wider than
// a line is broken between words, over at most two lines, the second cut.
QStringList unterZeilen(const Kartenzeile &z, const QFont &basis, int breite)
{
    const QFont f = unterSchrift(basis, z);
    const auto passt = [&](const QString &text) { return breiteIn(f, text) <= breite; };
    // The whole subtitle fitting is the common case and skips the split.
    if (passt(z.unter))
        return {z.unter};
    QStringList zeilen;
    QString zeile;
    // Packs parts greedily. For "A · B · C", where "A · B" fits but "A · B · C" does not, "A · B"
    // becomes a line and "C" starts the next.
    for (const QString &teil : z.unter.split(u" · "_s)) {
        const QString mit = zeile.isEmpty() ? teil : zeile + u" · "_s + teil;
        if (passt(mit)) {
            zeile = mit;
            continue;
        }
        if (!zeile.isEmpty())
            zeilen << zeile;
        zeile = teil;
        if (passt(teil))
            continue;
        // A part too wide on its own is broken into at most two lines. The last of them stays
        // open, so the following parts may still join it.
        QStringList eigene = umbrecheText(teil, f, breite, 2);
        for (QString &e : eigene)
            e = e.trimmed();
        zeile = eigene.takeLast();
        zeilen << eigene;
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

// The title's lines at `breite`: one where it fits or the card keeps it to one. Otherwise the words that
// fit go on the first line and the rest with the last word on the second; when that is still too long,
// the last word (the number the title names) stands there alone and the words before it are cut.
QStringList titelZeilen(const Kartenzeile &z, const QFont &basis, int breite)
{
    const QFont f = titelSchrift(basis, z);
    // The last space divides the final word, which must stay readable, from the rest. A title
    // without a space is never wrapped.
    const qsizetype luecke = z.titel.lastIndexOf(u' ');
    if (!z.titelUmbrechen || luecke < 0 || breiteIn(f, z.titel) <= breite)
        return {z.titel};
    const QString vorne = z.titel.left(luecke);
    const QString ende = z.titel.mid(luecke + 1);
    QString erste;
    qsizetype rest = 0;
    // Adds words while the first line fits. `i` never passes the last space, so a space always
    // follows it and the final word always ends up on the second line.
    for (qsizetype i = 0; i <= luecke; i = rest) {
        const qsizetype naechste = z.titel.indexOf(u' ', i);
        const QString mit = z.titel.left(naechste);
        if (breiteIn(f, mit) > breite)
            break;
        erste = mit;
        rest = naechste + 1;
    }
    const QString zweite = z.titel.mid(rest);
    // An empty first line means even the first word was too wide. In that case, or when the rest
    // is still too wide, all but the last word become the first line and the last word stands
    // alone; paint cuts the first line.
    if (!erste.isEmpty() && breiteIn(f, zweite) <= breite)
        return {erste, zweite};
    return {vorne, ende};
}

// The title on one line: cut before its last word where it may wrap, at its end otherwise.
QString titelEinzeilig(const Kartenzeile &z, const QFontMetrics &fm, int breite)
{
    const qsizetype luecke = z.titel.lastIndexOf(u' ');
    if (!z.titelUmbrechen || luecke < 0 || fm.horizontalAdvance(z.titel) <= breite)
        return fm.elidedText(z.titel, Qt::ElideRight, breite);
    // `ende` keeps its leading space, so the cut front and the kept last word stay apart.
    const QString ende = z.titel.mid(luecke);
    const int platz = breite - fm.horizontalAdvance(ende);
    // When not even an ellipsis fits before the last word, only the last word is shown, cut itself
    // if needed.
    if (platz <= fm.horizontalAdvance(u"…"_s))
        return fm.elidedText(z.titel.mid(luecke + 1), Qt::ElideRight, breite);
    return fm.elidedText(z.titel.left(luecke), Qt::ElideRight, platz) + ende;
}

// How many lines title and subtitle of a row of this height have: the inverse of ZeilenDelegate::hoehe,
// the block of the lowest height that fills the row. The heights of one and of two title lines never
// meet (a title line is not a whole number of subtitle lines).
Block blockIn(const QRect &zeile, const Kartenzeile &z)
{
    // Searches each allowed title line count for the smallest subtitle count whose height reaches
    // the row's height, and keeps the lowest such height. A row from hoehe(z, 2, 1) with a
    // subtitle is 96 high. One title line reaches 96 at two subtitle lines. Two title lines reach
    // 100 at one subtitle line. So the result is {1, 2}.
    Block bester;
    int besteHoehe = -1;
    for (int t = 1; t <= (z.titelUmbrechen ? 2 : 1); ++t)
        for (int n = 1; n < 64; ++n) {
            // hoehe grows with `n`, so the first height that reaches the row is the lowest for
            // this `t`. Without a subtitle it does not depend on `n`, and `n` = 1 is taken at
            // once.
            const int h = ZeilenDelegate::hoehe(z, n, t);
            if (h >= zeile.height()) {
                if (besteHoehe < 0 || h < besteHoehe) {
                    bester = {t, n};
                    besteHoehe = h;
                }
                break;
            }
        }
    return bester;
}

// Left padding 12, 18-pixel icon, 8-pixel gap, text, right padding 14; paint draws the icon and
// text at these offsets.
int knopfBreite(const QFontMetrics &fm, const ZeilenKnopf &k) { return 12 + 18 + 8 + fm.horizontalAdvance(k.text) + 14; }

void maleHaken(QPainter &p, const QRectF &feld, bool an, const FarbRollen &r)
{
    // An 18-pixel box centred in the 40-pixel touch field.
    const QRectF kasten(feld.center().x() - 9, feld.center().y() - 9, 18, 18);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (an) {
        p.setPen(Qt::NoPen);
        p.setBrush(r.primary);
        p.drawRoundedRect(kasten, 2, 2);
        Icon::male(p, kasten.adjusted(1, 1, -1, -1), Icon::check, r.onPrimary);
    } else {
        p.setPen(QPen(r.onSurfaceVariant, 2));
        p.setBrush(Qt::NoBrush);
        // The outline is inset by one pixel, so the 2-pixel pen stays inside the box that the
        // filled state covers.
        p.drawRoundedRect(kasten.adjusted(1, 1, -1, -1), 2, 2);
    }
    p.restore();
}

} // namespace

// The accessible text: the checkbox state when there is one, then title, subtitle and amount,
// leaving out empty ones.
QString Kartenzeile::vorlesen() const
{
    QStringList teile;
    if (vorne == Vorne::Haken)
        teile << (abgehakt ? u"erledigt"_s : u"offen"_s);
    for (const QString &t : {titel, unter, rechts})
        if (!t.isEmpty())
            teile << t;
    return teile.join(u", "_s);
}

// The actions a row offers for keyboard and assistive use. Headings, hints and spacers offer none.
// Delete comes with the Delete key as its shortcut.
ZeilenAngebot Kartenzeile::angebot() const
{
    ZeilenAngebot a;
    if (art != Art::Karte)
        return a;
    if (!klick.isEmpty())
        a.aktionen << ZeilenAktion{ZeilenAktion::Art::Klick, klick, QString()};
    if (vorne == Vorne::Haken) {
        a.aktionen << ZeilenAktion{ZeilenAktion::Art::Haken, u"Erledigt"_s, u"haken"_s};
        a.abgehakt = abgehakt;
    }
    for (const ZeilenKnopf &k : knoepfe)
        a.aktionen << ZeilenAktion{ZeilenAktion::Art::Knopf, k.text, k.aktion};
    if (loeschen)
        a.aktionen << ZeilenAktion{ZeilenAktion::Art::Knopf, u"Löschen"_s, u"loeschen"_s, Qt::Key_Delete};
    return a;
}

// ---- Model ---------------------------------------------------------------------------------------

void ZeilenModell::setzeZeilen(QList<Kartenzeile> zeilen, bool mehr)
{
    m_mehr = mehr;
    // Rows count as the same when their kind, id, title and height (with hoehe's default line
    // counts) match, and the two lists have the same length. Then only the shown rows are
    // repainted, and no reset moves the view's scroll position or the number of rows shown.
    const bool gleich = std::equal(zeilen.cbegin(), zeilen.cend(), m_zeilen.cbegin(), m_zeilen.cend(),
                                   [](const Kartenzeile &a, const Kartenzeile &b) {
                                       return a.art == b.art && a.id == b.id && a.titel == b.titel
                                           && ZeilenDelegate::hoehe(a) == ZeilenDelegate::hoehe(b);
                                   });
    if (gleich) {
        m_zeilen = std::move(zeilen);
        if (m_gezeigt > 0)
            emit dataChanged(index(0), index(m_gezeigt - 1));
        return;
    }
    beginResetModel();
    m_zeilen = std::move(zeilen);
    // A list that has all its rows at once is short enough to give them all.
    m_gezeigt = m_nachschub ? qMin(int(m_zeilen.size()), ersteZeilen) : int(m_zeilen.size());
    endResetModel();
}

bool ZeilenModell::canFetchMore(const QModelIndex &eltern) const
{
    // Besides the base model's own stages, the top level can fetch while the supplier says more
    // rows exist.
    return StufenModell::canFetchMore(eltern) || (!eltern.isValid() && m_mehr && m_nachschub);
}

void ZeilenModell::fetchMore(const QModelIndex &eltern)
{
    if (!canFetchMore(eltern))
        return;
    // Each fetch doubles the shown rows, starting with at least `ersteZeilen`. With 40 shown and
    // 60 loaded, `bis` is at least 80 and the supplier is asked for 20. If it returns 12, fewer
    // than asked, no more rows are expected.
    const int bis = qMax(2 * m_gezeigt, ersteZeilen);
    if (bis > m_zeilen.size() && m_mehr && m_nachschub) {
        const int fehlen = bis - int(m_zeilen.size());
        QList<Kartenzeile> neu = m_nachschub(fehlen);
        m_mehr = neu.size() >= fehlen;
        m_zeilen.append(std::move(neu));
    }
    zeigeBis(bis - 1);
}

QVariant ZeilenModell::data(const QModelIndex &index, int rolle) const
{
    // Loaded rows past the shown count are not yet part of the view and return nothing.
    if (!index.isValid() || index.row() >= m_gezeigt)
        return {};
    const Kartenzeile &z = m_zeilen[index.row()];
    switch (rolle) {
    case Qt::DisplayRole:
        return z.titel;
    case Qt::AccessibleTextRole:
        return z.vorlesen();
    default:
        return {};
    }
}

Qt::ItemFlags ZeilenModell::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_gezeigt)
        return Qt::NoItemFlags;
    // Only cards can be selected; headings, hints and spacers are enabled but not selectable.
    return m_zeilen[index.row()].art == Kartenzeile::Art::Karte ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                               : Qt::ItemIsEnabled;
}

// ---- Painter -------------------------------------------------------------------------------------

int ZeilenDelegate::hoehe(const Kartenzeile &z, int unterZeilen, int titelZeilen)
{
    switch (z.art) {
    case Kartenzeile::Art::Ueberschrift:
        return 44;
    case Kartenzeile::Art::Hinweis:
        return 32;
    case Kartenzeile::Art::Abstand:
        return 12;
    case Kartenzeile::Art::Karte:
        break;
    }
    // A card is at least 56 high, or 72 with a subtitle, or its block plus 14 above and 14 below.
    // One title line and no subtitle gives max(56, 50) = 56. Adding the gaps gives 64, and 100
    // with buttons.
    const int basis = qMax(z.unter.isEmpty() ? 56 : 72, 14 + blockHoehe(z, {titelZeilen, unterZeilen}) + 14);
    return basis + (z.knoepfe.isEmpty() ? 0 : knopfReihe - 8) + 2 * zeilenAbstand;
}

QRect ZeilenDelegate::karte(const QRect &zeile, const Kartenzeile &z)
{
    const Block b = blockIn(zeile, z);
    // The card's height is rebuilt from the line counts that blockIn reads from the row, so it
    // fills the row less both gaps.
    return QRect(zeile.left(), zeile.top() + zeilenAbstand, zeile.width(), hoehe(z, b.unter, b.titel) - 2 * zeilenAbstand);
}

QRect ZeilenDelegate::haken(const QRect &zeile, const Kartenzeile &z)
{
    if (z.art != Kartenzeile::Art::Karte || z.vorne != Kartenzeile::Vorne::Haken)
        return {};
    const QRect k = karte(zeile, z);
    // A 40-pixel square 8 pixels inside the card's left edge, centred on the block.
    return QRect(k.left() + 8, blockMitte(k, z, blockIn(zeile, z)) - 20, 40, 40);
}

QRect ZeilenDelegate::loeschKnopf(const QRect &zeile, const Kartenzeile &z)
{
    if (z.art != Kartenzeile::Art::Karte || !z.loeschen)
        return {};
    const QRect k = karte(zeile, z);
    // The bin mirrors the checkbox at the right edge.
    return QRect(k.right() - 8 - 40, blockMitte(k, z, blockIn(zeile, z)) - 20, 40, 40);
}

QRect ZeilenDelegate::knopf(const QRect &zeile, const Kartenzeile &z, int nummer, const QFont &basis)
{
    if (z.art != Kartenzeile::Art::Karte || nummer < 0 || nummer >= z.knoepfe.size())
        return {};
    const QRect k = karte(zeile, z);
    const QFontMetrics fm(knopfSchrift(basis));
    int rechts = k.right() - 8;
    // Buttons are placed right to left from 8 pixels inside the card, 4 pixels apart, 6 pixels
    // above its bottom. The last button in the list is the rightmost.
    for (qsizetype i = z.knoepfe.size() - 1; i >= 0; --i) {
        const int breite = knopfBreite(fm, z.knoepfe[i]);
        const QRect r(rechts - breite + 1, k.bottom() - 6 - knopfHoehe + 1, breite, knopfHoehe);
        if (i == nummer)
            return r;
        rechts = r.left() - 4;
    }
    return {};
}

std::optional<QString> ZeilenDelegate::aktionBei(const QRect &zeile, const Kartenzeile &z, const QPoint &punkt,
                                                 const QFont &basis)
{
    // No result for other row kinds or for the gaps between cards. An empty string means the card
    // body itself.
    if (z.art != Kartenzeile::Art::Karte || !karte(zeile, z).contains(punkt))
        return std::nullopt;
    if (haken(zeile, z).contains(punkt))
        return u"haken"_s;
    if (loeschKnopf(zeile, z).contains(punkt))
        return u"loeschen"_s;
    for (int i = 0; i < z.knoepfe.size(); ++i)
        if (knopf(zeile, z, i, basis).contains(punkt))
            return z.knoepfe[i].aktion;
    return QString();
}

QSize ZeilenDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *m = static_cast<const ZeilenModell *>(index.model());
    const Kartenzeile &z = m->zeile(index.row());
    // Rows whose height cannot depend on text width get their fixed height: other kinds, cards
    // without a subtitle and without a wrapping title, and anything measured without a widget.
    if (z.art != Kartenzeile::Art::Karte || (z.unter.isEmpty() && !z.titelUmbrechen) || !option.widget)
        return {200, hoehe(z)};
    // The lines at the width of the page column, which the scroll bar leaves as it is.
    const QRect k = karte(SeitenSpalte::inZeile(option.widget, QRect(0, 0, 0, hoehe(z))), z);
    // Cached counts hold only for one card width and one font, so either change empties the cache.
    if (k.width() != m_gemessenBei || option.font != m_gemessenIn) {
        m_zeilenZahl.clear();
        m_gemessenBei = k.width();
        m_gemessenIn = option.font;
    }
    // Every change lays out every row again: the same card texts are measured once.
    QString schluessel;
    schluessel.reserve(z.unter.size() + z.rechts.size() + (z.titelUmbrechen ? z.titel.size() + 2 : 0) + 8);
    // The key covers what changes the text widths: the kind of leading item, the flags as a bit
    // mask (bin, chevron, buttons, bold subtitle, wrap), the raw pixel sizes and weight, and the
    // amount and subtitle texts.
    schluessel.append(QChar(u'0' + int(z.vorne))).append(QChar(u'0' + (z.chevron ? 1 : 0) + (z.loeschen ? 2 : 0)
                                                               + (z.knoepfe.isEmpty() ? 0 : 4) + (z.unterFett ? 8 : 0)
                                                               + (z.titelUmbrechen ? 16 : 0)));
    schluessel.append(QChar(char16_t(z.unterPixel))).append(QChar(char16_t(z.rechtsPixel)))
        .append(QChar(char16_t(z.rechtsGewicht))).append(z.rechts).append(u'\n').append(z.unter);
    // Only a title that may wrap makes a row's height its own.
    if (z.titelUmbrechen)
        schluessel.append(u'\n').append(QChar(char16_t(z.titelGewicht))).append(QChar(z.durchgestrichen ? u'1' : u'0'))
            .append(z.titel);
    auto zahl = m_zeilenZahl.constFind(schluessel);
    if (zahl == m_zeilenZahl.cend()) {
        const int links = textLinks(k, z);
        const int unter =
            z.unter.isEmpty() ? 1 : int(unterZeilen(z, option.font, textEnde(k, z, option.font, true) - links).size());
        const int titel = int(titelZeilen(z, option.font, textEnde(k, z, option.font) - links).size());
        // Both counts share one int. The title count is 1 or 2, so it fits below 4: 3 subtitle
        // lines and 2 title lines store 14, read back as 14 / 4 = 3 and 14 % 4 = 2.
        zahl = m_zeilenZahl.insert(schluessel, unter * 4 + titel);
    }
    return {200, hoehe(z, *zahl / 4, *zahl % 4)};
}

void ZeilenDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *m = static_cast<const ZeilenModell *>(index.model());
    const Kartenzeile &z = m->zeile(index.row());
    const FarbRollen &r = Thema::i().rollen();
    // Paint works in the page column of the row, as sizeHint and the hit tests do.
    const QRect spalte = SeitenSpalte::inZeile(option.widget, option.rect);
    const QRect k = karte(spalte, z);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    if (z.art == Kartenzeile::Art::Ueberschrift || z.art == Kartenzeile::Art::Hinweis) {
        const bool kopf = z.art == Kartenzeile::Art::Ueberschrift;
        const QFont f = schrift(option.font, 14, kopf ? QFont::Bold : QFont::Normal);
        p->setFont(f);
        p->setPen(z.titelFarbe.in(r, kopf ? r.primary : r.onSurfaceVariant));
        // A heading sits on the bottom of its row, 8 pixels up; a hint is centred.
        const QRect feld(k.left(), option.rect.top(), k.width(), option.rect.height() - (kopf ? 8 : 0));
        p->drawText(feld, (kopf ? Qt::AlignBottom : Qt::AlignVCenter) | Qt::AlignLeft | Qt::TextSingleLine,
                    QFontMetrics(f).elidedText(z.titel, Qt::ElideRight, feld.width()));
        p->restore();
        return;
    }
    if (z.art == Kartenzeile::Art::Abstand) {
        p->restore();
        return;
    }

    // A card with its own background draws its own pressed and hover overlays and focus ring;
    // others use the shared card painter.
    if (z.hintergrund.gesetzt()) {
        QPainterPath form;
        form.addRoundedRect(QRectF(k).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p->fillPath(form, z.hintergrund.in(r, r.surfaceContainerLow));
        if (option.state & QStyle::State_Sunken)
            p->fillPath(form, mitDeckkraft(r.onSurface, 0.12));
        else if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
            p->fillPath(form, mitDeckkraft(r.onSurface, 0.08));
        maleFokusRing(*p, k, 16, option.state);
    } else {
        maleListenKarte(*p, k, option.state);
    }

    const bool mitKnoepfen = !z.knoepfe.isEmpty();
    // The line counts are read back from the row, so paint draws as many lines as sizeHint made
    // room for.
    const Block block = blockIn(spalte, z);
    const int zeilen = block.unter;
    // On a card with buttons, the symbol and amount line up with the first title line, since the
    // buttons fill the bottom. The badge and chevron stay on the block's middle.
    const int mitte = mitKnoepfen ? titelMitte(k) : blockMitte(k, z, block);
    switch (z.vorne) {
    case Kartenzeile::Vorne::Symbol:
        Icon::male(*p, QRectF(k.left() + innen + (mitKnoepfen ? 2 : 0), mitte - (mitKnoepfen ? 10 : 12),
                              mitKnoepfen ? 20 : 24, mitKnoepfen ? 20 : 24),
                   z.symbol, z.symbolFarbe.in(r, r.onSurfaceVariant));
        break;
    case Kartenzeile::Vorne::Abzeichen: {
        const QRectF kreis(k.left() + innen, blockMitte(k, z, block) - 20, 40, 40);
        p->setPen(Qt::NoPen);
        p->setBrush(z.abzeichenFarbe.in(r, r.secondaryContainer));
        p->drawEllipse(kreis);
        Icon::male(*p, kreis.adjusted(9, 9, -9, -9), z.symbol, z.symbolFarbe.in(r, r.onSecondaryContainer));
        break;
    }
    case Kartenzeile::Vorne::Haken:
        maleHaken(*p, haken(spalte, z), z.abgehakt, r);
        break;
    case Kartenzeile::Vorne::Nichts:
        break;
    }

    // The right edge is consumed in the same order as textEnde: bin, chevron, amount.
    int rechts = k.right() - innen;
    if (z.loeschen) {
        const QRect bin = loeschKnopf(spalte, z);
        Icon::male(*p, QRectF(bin).adjusted(9, 9, -9, -9), Icon::deleteOutline, r.onSurfaceVariant);
        rechts = bin.left() - 4;
    }
    if (z.chevron) {
        Icon::male(*p, QRectF(rechts - 24, blockMitte(k, z, block) - 12, 24, 24), Icon::chevronRight,
                   r.onSurfaceVariant);
        rechts -= 24 + 8;
    }
    if (!z.rechts.isEmpty()) {
        const QFont f = rechtsSchrift(option.font, z);
        const QFontMetrics fm(f);
        const int breite = fm.horizontalAdvance(z.rechts);
        p->setFont(f);
        p->setPen(z.titelFarbe.in(r, r.onSurface));
        p->drawText(QRect(rechts - breite, mitte - fm.height() / 2, breite, fm.height()),
                    Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, z.rechts);
        rechts -= breite + 12;
    }

    const int links = textLinks(k, z);
    const int breite = qMax(0, rechts - links);
    const QFont titel = titelSchrift(option.font, z);
    const QFontMetrics ft(titel);
    p->setFont(titel);
    p->setPen(z.titelFarbe.in(r, r.onSurface));
    // Wrapped title lines are used only when the row has room for two and the title really splits.
    // Otherwise the one-line form keeps the last word.
    const QStringList titelText = block.titel > 1 ? titelZeilen(z, option.font, breite) : QStringList();
    if (titelText.size() > 1) {
        for (int i = 0; i < titelText.size() && i < block.titel; ++i)
            p->drawText(QRect(links, blockOben(k) + i * titelHoehe, breite, titelHoehe),
                        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                        ft.elidedText(titelText[i], Qt::ElideRight, breite));
    } else {
        p->drawText(QRect(links, blockOben(k), breite, titelHoehe), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    titelEinzeilig(z, ft, breite));
    }
    // The subtitle starts below all title lines plus the 2-pixel gap that blockHoehe counts.
    const int unterOben = blockOben(k) + block.titel * titelHoehe + 2;
    if (!z.unter.isEmpty()) {
        const QFont unter = unterSchrift(option.font, z);
        const QFontMetrics fu(unter);
        const int unterBreite = qMax(0, textEnde(k, z, option.font, true) - links);
        p->setFont(unter);
        p->setPen(z.unterFarbe.in(r, r.onSurfaceVariant));
        const QStringList zeilenText = unterZeilen(z, option.font, unterBreite);
        for (int i = 0; i < zeilenText.size() && i < zeilen; ++i) {
            // The last line that has room takes what is left, cut.
            const QString text = i == zeilen - 1 && zeilenText.size() > zeilen
                                     ? QStringList(zeilenText.mid(i)).join(u' ')
                                     : zeilenText[i];
            p->drawText(QRect(links, unterOben + i * unterHoehe, unterBreite, unterHoehe),
                        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                        fu.elidedText(text, Qt::ElideRight, unterBreite));
        }
    }

    const QFont kf = knopfSchrift(option.font);
    // Buttons are drawn as icon and text in the primary colour at the rects that knopf computes,
    // so clicks and drawing agree.
    for (int i = 0; i < z.knoepfe.size(); ++i) {
        const QRect feld = knopf(spalte, z, i, option.font);
        p->setFont(kf);
        Icon::male(*p, QRectF(feld.left() + 12, feld.center().y() - 9, 18, 18), z.knoepfe[i].symbol, r.primary);
        p->setPen(r.primary);
        p->drawText(feld.adjusted(12 + 18 + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    z.knoepfe[i].text);
    }
    p->restore();
}

bool ZeilenDelegate::editorEvent(QEvent *ereignis, QAbstractItemModel *modell, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    // Only a left-button release triggers an action.
    if (ereignis->type() != QEvent::MouseButtonRelease)
        return false;
    auto *maus = static_cast<QMouseEvent *>(ereignis);
    if (maus->button() != Qt::LeftButton)
        return false;
    const Kartenzeile &z = static_cast<const ZeilenModell *>(modell)->zeile(index.row());
    const std::optional<QString> was = aktionBei(SeitenSpalte::inZeile(option.widget, option.rect), z, maus->position().toPoint(), option.font);
    // Clicks outside any card and on other row kinds go on to the view. Clicks on the card body
    // send an empty action.
    if (!was)
        return false;
    emit aktion(index.row(), *was);
    return true;
}

bool ZeilenDelegate::helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    const Kartenzeile &z = static_cast<const ZeilenModell *>(index.model())->zeile(index.row());
    // A tooltip is shown only over the bin. Passing the bin rect to showText hides the tooltip
    // when the pointer leaves it.
    const QRect bin = loeschKnopf(SeitenSpalte::inZeile(ansicht, option.rect), z);
    if (ereignis->type() == QEvent::ToolTip && bin.contains(ereignis->pos())) {
        QToolTip::showText(ereignis->globalPos(), Knoepfe::klartextTooltip(u"Löschen"_s), ansicht->viewport(), bin);
        return true;
    }
    return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
}

// ---- List ----------------------------------------------------------------------------------------

ZeilenListe::ZeilenListe(QWidget *parent) : KartenListe(parent), m_modell(new ZeilenModell(this))
{
    setModel(m_modell);
    auto *delegate = new ZeilenDelegate(this);
    setItemDelegate(delegate);
    // The row may have been replaced since the click, so its index is checked against the current
    // rows.
    connect(delegate, &ZeilenDelegate::aktion, this, [this](int zeile, const QString &was) {
        if (zeile >= 0 && zeile < m_modell->rowCount())
            emit aktion(m_modell->zeile(zeile), was);
    });
    // Activation of a card sends the empty action, the same as a click on the card body.
    connect(this, &QListView::activated, this, [this](const QModelIndex &index) {
        if (index.isValid() && m_modell->zeile(index.row()).art == Kartenzeile::Art::Karte)
            emit aktion(m_modell->zeile(index.row()), QString());
    });
    // Offers each row's angebot for keyboard and assistive use and sends the chosen action the
    // same way.
    auto *bedienung = new ZeilenBedienung(this, [this](const QModelIndex &index) {
        return m_modell->zeile(index.row()).angebot();
    });
    connect(bedienung, &ZeilenBedienung::ausgeloest, this, [this](const QModelIndex &index, const QString &was) {
        if (index.row() < m_modell->rowCount())
            emit aktion(m_modell->zeile(index.row()), was);
    });
}

void ZeilenListe::setzeZeilen(QList<Kartenzeile> zeilen, bool mehr)
{
    // A row is recognised across loads by kind, id and title. These are the same fields the model
    // compares.
    const auto schluessel = [this](int zeile) {
        const Kartenzeile &z = m_modell->zeile(zeile);
        return QVariant(QString::number(int(z.art)) + u':' + QString::number(z.id) + u':' + z.titel);
    };
    // The anchor is taken before the model changes, while the old rows can still be read.
    const ListenAnker anker = ListenAnker::merke(this, schluessel);
    m_modell->setzeZeilen(std::move(zeilen), mehr);
    anker.stelleWiederHer(this, [this, &schluessel](const QVariant &s) {
        // Searches all loaded rows, not only the shown ones. A found row is shown first, so the
        // view can scroll back to it.
        for (int i = 0; i < m_modell->alleZeilen(); ++i)
            if (schluessel(i) == s) {
                m_modell->zeigeBis(i);
                return i;
            }
        return -1;
    });
}

// The point where an action's control is drawn, from the same geometry as paint and aktionBei.
QPoint ZeilenListe::klickPunkt(int zeile, const QString &aktion) const
{
    const QRect rect = SeitenSpalte::inZeile(this, visualRect(m_modell->index(zeile)));
    const Kartenzeile &z = m_modell->zeile(zeile);
    if (aktion == u"haken")
        return ZeilenDelegate::haken(rect, z).center();
    if (aktion == u"loeschen")
        return ZeilenDelegate::loeschKnopf(rect, z).center();
    for (int i = 0; i < z.knoepfe.size(); ++i)
        if (z.knoepfe[i].aktion == aktion)
            return ZeilenDelegate::knopf(rect, z, i, font()).center();
    const QRect k = ZeilenDelegate::karte(rect, z);
    // Any other action falls back to the card's horizontal middle, 20 pixels below its top, inside
    // the title area.
    return QPoint(k.left() + k.width() / 2, k.top() + 20);
}

QString ZeilenListe::trefferBei(const QPoint &punkt) const
{
    const QModelIndex index = indexAt(punkt);
    if (!index.isValid())
        return {};
    const QRect rect = SeitenSpalte::inZeile(this, visualRect(index));
    // An empty result means no row at the point, a gap or non-card row, or the card body.
    return ZeilenDelegate::aktionBei(rect, m_modell->zeile(index.row()), punkt, font()).value_or(QString());
}
