/*
 * Builds the changes page from changelog(). For each entry it adds a heading of "Version " plus
 * the version string, marked as a heading for accessibility, then a card with one row per change.
 * The column sits in the page's scroll area, with a stretch at the end so short content stays at
 * the top.
 */
#include "ChangelogScreen.h"

#include "Bedienzugang.h"
#include "Changelog.h"
#include "Spalte.h"
#include "SymbolBild.h"
#include "Karte.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QWidget *aenderungsZeile(const QString &text)
{
    auto *zeile = new QWidget;
    auto *layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // check_circle_outline, lowered a little so its middle meets the first line's.
    auto *symbolSpalte = new QVBoxLayout;
    // The 2 px top margin and the stretch under the symbol keep it beside the first line when the
    // text wraps onto several lines.
    symbolSpalte->setContentsMargins(0, 2, 0, 0);
    symbolSpalte->addWidget(new SymbolBild(0xe92d, 16, [](const FarbRollen &r) { return r.primary; }));
    symbolSpalte->addStretch(1);
    auto *label = new QLabel(text);
    // Plain text, so a change line is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addLayout(symbolSpalte);
    layout->addWidget(label, 1, Qt::AlignTop);
    return zeile;
}

} // namespace

ChangelogScreen::ChangelogScreen(QWidget *parent) : Seite(u"Was ist neu"_s, parent)
{
    setObjectName(u"changelogScreen"_s);
    auto *flaeche = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(flaeche);
    spalte->setContentsMargins(0, 16, 0, 16);
    spalte->setSpacing(0);
    for (const ChangelogEintrag &e : changelog()) {
        auto *titel = new QLabel(u"Version "_s + e.version);
        titel->setObjectName(u"versionTitel"_s);
        titel->setTextFormat(Qt::PlainText);
        titel->setProperty("stil", u"ueberschrift"_s);
        Zugang::alsUeberschrift(titel);
        titel->setStyleSheet(u"font-size: 16px; font-weight: 900;"_s);
        spalte->addWidget(titel);
        // Leaves 6 px between a heading and its card, and 16 px after each card before the next
        // heading.
        spalte->addSpacing(6);

        auto *karte = new Karte;
        auto *kartenSpalte = new QVBoxLayout(karte);
        kartenSpalte->setContentsMargins(14, 14, 14, 14);
        kartenSpalte->setSpacing(8);
        for (const QString &aenderung : e.aenderungen)
            kartenSpalte->addWidget(aenderungsZeile(aenderung));
        spalte->addWidget(karte);
        spalte->addSpacing(8 + 8);
    }
    spalte->addStretch(1);

    QScrollArea *scroll = seitenFlaeche();
    scroll->setWidget(flaeche);
    setzeInhalt(scroll);
}
