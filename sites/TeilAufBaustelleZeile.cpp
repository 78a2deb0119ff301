/*
 * Lays out and paints the card of a part on a site, and gives the texts for screen readers and for
 * cut lines. One layout function, lage, serves both painting and the elision check, so the check
 * reports exactly what the painted card cuts. On an active site the text area ends before the
 * return button, which gets its own hit rectangle.
 */
#include "TeilAufBaustelleZeile.h"

#include "BaustellenSymbole.h"
#include "Format.h"
#include "Icon.h"
#include "KuerzelChip.h"
#include "ListenKarte.h"
#include "Schriften.h"
#include "TeilBild.h"
#include "Thema.h"
#include "Zustand.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace TeilAufBaustelleZeile {

namespace {

// Inner padding of the card, left before the picture and right after the text or button.
constexpr int links = 12, rechts = 8;
constexpr int abstand = 12, titelAbstand = 8, zeilenAbstand = 4, bildSeite = 48, knopf = 40;

} // namespace

QString mengenText(const BaustellenTeil &teil)
{
    // For example 3 units of "Stk" give "3 Stk auf der Baustelle".
    QString text = u"%1 %2 auf der Baustelle"_s.arg(teil.menge).arg(teil.teil.einheit);
    // Only a consumable adds its value, menge times preisBaustelle.
    if (teil.teil.verbrauch)
        text += u" · "_s + formatEuro(teil.menge * teil.teil.preisBaustelle());
    return text;
}

QString vorgelesen(const BaustellenTeil &teil)
{
    return teil.teil.kuerzel + u' ' + teil.teil.name + u", "_s + mengenText(teil);
}

QRect zurueckFeld(const QRect &karte)
{
    // A 40 px square 8 px in from the card's right edge, centred on its height; for a card at (0,
    // 0) of 300×68, right() + 1 is 300, so x is 252 and y is 33 − 20 + 1 = 14.
    return {karte.right() + 1 - rechts - knopf, karte.center().y() - knopf / 2 + 1, knopf, knopf};
}

namespace {

QFont namensSchrift() { return Schriften::inPixeln(15, QFont::DemiBold); }
QFont mengenSchrift() { return Schriften::inPixeln(14); }

// Where the card puts its texts.
struct Lage
{
    int x, breite, oben, titel;
    QSize chip;
    QRect name, menge;
};

Lage lage(const QRect &karte, const BaustellenTeil &teil, bool aktiv)
{
    Lage l;
    // With the button the text stops 12 px before it; otherwise 8 px before the card's right edge.
    const int textEnde = aktiv ? zurueckFeld(karte).left() - abstand : karte.right() + 1 - rechts;
    // Texts begin after the 12 px padding, the 48 px picture and a 12 px gap, 72 px into the card.
    l.x = karte.left() + links + bildSeite + abstand;
    // On a very narrow card the width is clamped at 0 instead of turning negative.
    l.breite = qMax(0, textEnde - l.x);
    const QFontMetrics fn(namensSchrift());
    const QFontMetrics fm(mengenSchrift());
    // The code chip is measured against the whole text width, so a long code cannot push past it.
    l.chip = KuerzelChip::groesse(teil.teil.kuerzel, false, l.breite);
    l.titel = qMax(l.chip.height(), fn.height());
    // The title line and the units line, with their 4 px gap, form one block centred on the card's
    // height.
    l.oben = karte.center().y() - (l.titel + zeilenAbstand + fm.height()) / 2;
    // The name takes what is left of the title line after the chip and an 8 px gap.
    const int nameLinks = l.x + l.chip.width() + titelAbstand;
    l.name = QRect(nameLinks, l.oben, qMax(0, l.x + l.breite - nameLinks), l.titel);
    l.menge = QRect(l.x, l.oben + l.titel + zeilenAbstand, l.breite, fm.height());
    return l;
}

} // namespace

void male(QPainter &p, const QRect &karte, const BaustellenTeil &teil, bool aktiv, QStyle::State zustand,
          bool knopfHover)
{
    const FarbRollen &r = Thema::i().rollen();
    maleListenKarte(p, karte, zustand);
    // save and restore keep the antialiasing, pens and fonts set below out of the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    TeilBild::male(p, QRectF(karte.left() + links, karte.center().y() - bildSeite / 2 + 0.5, bildSeite, bildSeite), 12,
                   teil.teil);

    if (aktiv) {
        const QRect feld = zurueckFeld(karte);
        if (knopfHover) {
            p.setPen(Qt::NoPen);
            p.setBrush(mitDeckkraft(r.onSurfaceVariant, 0.08));
            p.drawEllipse(QRectF(feld));
        }
        // The symbol is 8 px inside the 40 px button, so 24 px across.
        Icon::male(p, QRectF(feld).adjusted(8, 8, -8, -8), BaustellenSymbole::zurueckgeben, r.onSurfaceVariant);
    }
    const Lage l = lage(karte, teil, aktiv);
    // The chip is centred on the title line, which may be taller than it.
    KuerzelChip::male(p, QPointF(l.x, l.oben + (l.titel - l.chip.height()) / 2.0), teil.teil.kuerzel, false, l.breite);
    // No name is drawn when the chip leaves no room for it.
    if (l.name.width() > 0) {
        const QFont name = namensSchrift();
        p.setFont(name);
        p.setPen(r.onSurface);
        p.drawText(l.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(name).elidedText(teil.teil.name, Qt::ElideRight, l.name.width()));
    }
    const QFont menge = mengenSchrift();
    p.setFont(menge);
    p.setPen(r.onSurfaceVariant);
    p.drawText(l.menge, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(menge).elidedText(mengenText(teil), Qt::ElideRight, l.menge.width()));
    p.restore();
}

QString gekuerzt(const QRect &karte, const BaustellenTeil &teil, bool aktiv)
{
    // The same layout as in male, so only texts that are really cut are listed.
    const Lage l = lage(karte, teil, aktiv);
    QStringList zeilen;
    if (QFontMetrics(namensSchrift()).horizontalAdvance(teil.teil.name) > l.name.width())
        zeilen << teil.teil.name;
    if (QFontMetrics(mengenSchrift()).horizontalAdvance(mengenText(teil)) > l.menge.width())
        zeilen << mengenText(teil);
    return zeilen.join(u'\n');
}

} // namespace TeilAufBaustelleZeile
