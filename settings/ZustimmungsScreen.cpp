#include "ZustimmungsScreen.h"

#include "KartenZeile.h"
#include "Navigation.h"
#include "RechtlichesScreen.h"
#include "RechtsTexte.h"
#include "SpaltenSeite.h"
#include "StartMarker.h"
#include "ThemaErsatz.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel *textLabel(const QString &text, int pixel, const QColor &farbe)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont f = label->font();
    f.setPixelSize(pixel);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, farbe);
    label->setPalette(pal);
    return label;
}

} // namespace

ZustimmungsScreen::ZustimmungsScreen(std::function<void()> onAkzeptiert, QWidget *parent)
    : QWidget(parent), m_onAkzeptiert(std::move(onAkzeptiert))
{
    setObjectName(u"zustimmungsScreen"_s);
    const ErsatzFarben &farben = ersatzFarben();
    auto *seite = new SpaltenSeite;
    QVBoxLayout *spalte = seite->spalte();

    auto *logo = new QLabel;
    logo->setPixmap(ersatzSymbolBild(0xea09, 58, farben.primary));
    logo->setFixedSize(72, 72);
    logo->setAlignment(Qt::AlignCenter);
    logo->setAccessibleName(u"Firmenlogo"_s);
    spalte->addWidget(logo, 0, Qt::AlignHCenter);
    spalte->addSpacing(20);

    spalte->addWidget(textLabel(u"Willkommen bei Varlonde"_s, 24, farben.onSurface));
    spalte->addSpacing(10);
    spalte->addWidget(textLabel(u"Baustellen, Lager und Rechnungen in einer App. Deine Daten bleiben dabei "
                                u"komplett auf deinen eigenen Geräten."_s,
                                14, farben.onSurfaceVariant));
    spalte->addSpacing(28);

    QFrame *karte = ersatzKarte();
    auto *kartenSpalte = new QVBoxLayout(karte);
    kartenSpalte->setContentsMargins(0, 4, 0, 4);
    kartenSpalte->setSpacing(0);
    auto *agb = new KartenZeile(0xe873, u"Allgemeine Geschäftsbedingungen"_s);
    auto *trenner = new QFrame;
    trenner->setFixedHeight(1);
    trenner->setStyleSheet(u"background: rgba(215,194,185,153); margin: 0 16px;"_s);
    auto *datenschutz = new KartenZeile(0xf0dc, u"Datenschutzerklärung"_s);
    kartenSpalte->addWidget(agb);
    kartenSpalte->addWidget(trenner);
    kartenSpalte->addWidget(datenschutz);
    spalte->addWidget(karte);
    spalte->addSpacing(28);

    auto *akzeptieren = new QPushButton(ersatzSymbol(0xe5ca, 18, Qt::white), u"Akzeptieren und loslegen"_s);
    akzeptieren->setObjectName(u"akzeptieren"_s);
    ersatzGefuellt(akzeptieren);
    spalte->addWidget(akzeptieren);
    spalte->addSpacing(14);
    spalte->addWidget(
        textLabel(u"Mit dem Fortfahren akzeptierst du AGB und Datenschutzerklärung."_s, 12, farben.onSurfaceVariant));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(seite);

    connect(agb, &KartenZeile::clicked, this, [this] { oeffne(u"AGB"_s, agbText()); });
    connect(datenschutz, &KartenZeile::clicked, this, [this] { oeffne(u"Datenschutz"_s, datenschutzText()); });
    connect(akzeptieren, &QPushButton::clicked, this, &ZustimmungsScreen::_akzeptieren);
}

void ZustimmungsScreen::_akzeptieren()
{
    try {
        setzeAgbAkzeptiert();
    } catch (const std::exception &) {
        // The page stays and the tap can be repeated; consent is recorded only by a written marker.
        return;
    }
    if (m_onAkzeptiert)
        m_onAkzeptiert();
}

void ZustimmungsScreen::oeffne(const QString &titel, const QString &text)
{
    oeffneSeite(this, new RechtlichesScreen(titel, text));
}
