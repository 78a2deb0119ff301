#include "ChangelogScreen.h"

#include "Changelog.h"
#include "ThemaErsatz.h"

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
    auto *symbol = new QLabel;
    symbol->setPixmap(ersatzSymbolBild(0xe92d, 16, ersatzFarben().primary));
    symbol->setFixedSize(16, 20);
    symbol->setAlignment(Qt::AlignCenter);
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    layout->addWidget(label, 1, Qt::AlignTop);
    return zeile;
}

} // namespace

ChangelogScreen::ChangelogScreen(QWidget *parent) : Seite(u"Was ist neu"_s, parent)
{
    setObjectName(u"changelogScreen"_s);
    auto *liste = new QWidget;
    auto *spalte = new QVBoxLayout(liste);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(0);
    for (const ChangelogEintrag &e : changelog()) {
        auto *titel = new QLabel(u"Version "_s + e.version);
        titel->setObjectName(u"versionTitel"_s);
        titel->setTextFormat(Qt::PlainText);
        QFont f = titel->font();
        f.setPixelSize(16);
        f.setWeight(QFont::ExtraBold);
        titel->setFont(f);
        QPalette pal = titel->palette();
        pal.setColor(QPalette::WindowText, ersatzFarben().primary);
        titel->setPalette(pal);
        spalte->addWidget(titel);
        spalte->addSpacing(6);

        QFrame *karte = ersatzKarte();
        auto *kartenSpalte = new QVBoxLayout(karte);
        kartenSpalte->setContentsMargins(14, 14, 14, 14);
        kartenSpalte->setSpacing(8);
        for (const QString &aenderung : e.aenderungen)
            kartenSpalte->addWidget(aenderungsZeile(aenderung));
        spalte->addWidget(karte);
        spalte->addSpacing(8 + 8);
    }
    spalte->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(liste);
    setzeInhalt(scroll);
}
