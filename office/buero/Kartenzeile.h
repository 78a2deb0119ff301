#pragma once

#include "FarbRollen.h"
#include "ZeilenBedienung.h"

#include <QColor>
#include <QList>
#include <QString>

// A colour of the current scheme, or a fixed one; read when painting, so a theme change recolours
// rows that were built before it.
struct Farbton
{
    QColor FarbRollen::*rolle = nullptr;
    QColor fest;
    double deckkraft = 1;

    static Farbton von(QColor FarbRollen::*rolle, double deckkraft = 1) { return {rolle, {}, deckkraft}; }
    static Farbton festeFarbe(const QColor &farbe) { return {nullptr, farbe, 1}; }

    bool gesetzt() const { return rolle || fest.isValid(); }
    QColor in(const FarbRollen &r, const QColor &sonst) const
    {
        const QColor c = rolle ? r.*rolle : (fest.isValid() ? fest : sonst);
        return deckkraft < 1 ? mitDeckkraft(c, deckkraft) : c;
    }
};

// A text button with a symbol in the lower row of a card; `aktion` is what a click on it reports.
struct ZeilenKnopf
{
    char32_t symbol = 0;
    QString text;
    QString aktion;
};

// One row of an office list as it is painted: a card, a heading, a muted line or a gap.
struct Kartenzeile
{
    enum class Art { Karte, Ueberschrift, Hinweis, Abstand };
    enum class Vorne { Nichts, Symbol, Abzeichen, Haken };

    Art art = Art::Karte;
    // What the row stands for (an id or an index into the tab's data).
    qint64 id = 0;

    Vorne vorne = Vorne::Nichts;
    char32_t symbol = 0;
    Farbton symbolFarbe;
    Farbton abzeichenFarbe;
    bool abgehakt = false;

    QString titel;
    // Where the title does not fit, it takes a second line and keeps its last word (a number) whole.
    bool titelUmbrechen = false;
    int titelGewicht = 600;
    bool durchgestrichen = false;
    Farbton titelFarbe;
    QString unter;
    int unterPixel = 14;
    bool unterFett = false;
    Farbton unterFarbe;

    // At the right: an amount, a chevron and/or a delete button ("Löschen").
    QString rechts;
    int rechtsPixel = 16;
    int rechtsGewicht = 700;
    bool chevron = false;
    bool loeschen = false;

    QList<ZeilenKnopf> knoepfe;
    Farbton hintergrund;
    // What a click on the card does, as said to the keyboard and assistive technology; empty: nothing.
    QString klick = QStringLiteral("Öffnen");

    // What the row says to assistive technology, and what it offers to it and to the keyboard.
    QString vorlesen() const;
    ZeilenAngebot angebot() const;
};
