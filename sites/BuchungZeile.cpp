/*
 * Builds, measures and paints the two text lines of one booking row, after a direction icon on its
 * left. titelText and untertitelText supply the wording to male for painting, to vorgelesen for
 * screen readers and to gekuerzt for the tooltip, so all three say the same. hoehe, male and
 * gekuerzt share the layout constants and fonts, so the measured height and text width match what
 * is painted.
 */
#include "BuchungZeile.h"

#include "Format.h"
#include "Icon.h"
#include "Schriften.h"
#include "Thema.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace BuchungZeile {

namespace {

// rand pads top and bottom, symbol is the icon's side, abstand the gap from icon to text, zwischen
// the gap between the two lines.
constexpr int rand = 6, symbol = 22, abstand = 16, zwischen = 1;

QFont titelSchrift() { return Schriften::inPixeln(14); }
QFont untertitelSchrift() { return Schriften::inPixeln(12); }

int textLinks(const QRect &zeile) { return zeile.left() + symbol + abstand; }
// Clamped at 0 so a row narrower than the icon gives no negative width.
int textBreite(const QRect &zeile) { return qMax(0, zeile.right() + 1 - textLinks(zeile)); }

// Stored texts may hold line breaks; on one line they read as blanks.
QString eineZeile(QString t) { return t.replace(u'\n', u' '); }

} // namespace

QString titelText(const Buchung &b, bool mitTeil)
{
    // The sign of menge holds the direction; the shown count is its absolute value, so −5 reads "5
    // Stk. …".
    const int n = qAbs(b.menge);
    if (mitTeil)
        return u"%1 × %2 %3"_s.arg(n).arg(b.t_kuerzel, b.t_name);
    if (b.menge > 0)
        return u"%1 Stk. auf „%2“"_s.arg(n).arg(b.ba_name);
    // Zero or a negative quantity reads as a return to the warehouse unless verbrauch marks it as
    // consumed.
    return b.verbrauch ? u"%1 Stk. verbraucht"_s.arg(n) : u"%1 Stk. zurück ins Lager"_s.arg(n);
}

QString untertitelText(const Buchung &b, bool mitTeil)
{
    QStringList teile = {formatDatum(b.datum)};
    if (mitTeil)
        teile << (b.menge > 0 ? u"auf Baustelle gebucht"_s : b.verbrauch ? u"verbraucht"_s : u"zurück ins Lager"_s);
    if (!b.notiz.isEmpty())
        teile << b.notiz;
    return teile.join(u" · "_s);
}

QString vorgelesen(const Buchung &b, bool mitTeil) { return titelText(b, mitTeil) + u", "_s + untertitelText(b, mitTeil); }

int hoehe()
{
    // The height depends only on the fonts, so every booking row is equally tall.
    return rand + QFontMetrics(titelSchrift()).height() + zwischen + QFontMetrics(untertitelSchrift()).height() + rand;
}

void male(QPainter &p, const QRect &zeile, const Buchung &b, bool mitTeil)
{
    const FarbRollen &r = Thema::i().rollen();
    // A positive quantity gets the north_east icon in primary; any other gets south in tertiary.
    const bool hin = b.menge > 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Icon::male(p, QRectF(zeile.left(), zeile.center().y() - symbol / 2.0, symbol, symbol),
               hin ? u"north_east"_s : u"south"_s, hin ? r.primary : r.tertiary);
    const QFont titel = titelSchrift();
    const QFont unter = untertitelSchrift();
    const QFontMetrics ft(titel);
    const QFontMetrics fu(unter);
    const int x = textLinks(zeile);
    const int breite = textBreite(zeile);
    const int oben = zeile.top() + rand;
    p.setFont(titel);
    p.setPen(r.onSurface);
    p.drawText(QRect(x, oben, breite, ft.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               ft.elidedText(eineZeile(titelText(b, mitTeil)), Qt::ElideRight, breite));
    p.setFont(unter);
    p.setPen(r.onSurfaceVariant);
    p.drawText(QRect(x, oben + ft.height() + zwischen, breite, fu.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fu.elidedText(eineZeile(untertitelText(b, mitTeil)), Qt::ElideRight, breite));
    p.restore();
}

QString gekuerzt(const QRect &zeile, const Buchung &b, bool mitTeil)
{
    const int breite = textBreite(zeile);
    QStringList zeilen;
    // Each line is measured in its own font against male's width; only lines that would be elided
    // are listed, whole.
    for (const auto &[text, schrift] : {std::pair{eineZeile(titelText(b, mitTeil)), titelSchrift()},
                                        std::pair{eineZeile(untertitelText(b, mitTeil)), untertitelSchrift()}})
        if (QFontMetrics(schrift).horizontalAdvance(text) > breite)
            zeilen << text;
    return zeilen.join(u'\n');
}

} // namespace BuchungZeile
