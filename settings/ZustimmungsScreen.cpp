/*
 * Builds the consent page inside a SpaltenSeite: the logo, a welcome title and a subtitle, a card
 * with two rows for the legal texts, the accept button and a closing note. Each card row opens a
 * RechtlichesScreen holding the text from RechtsTexte. The accept button first writes the consent
 * marker, and only when that write succeeds does it run the stored callback.
 */
#include "ZustimmungsScreen.h"

#include "FirmenLogo.h"
#include "Icon.h"
#include "Karte.h"
#include "KartenZeile.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "RechtlichesScreen.h"
#include "RechtsTexte.h"
#include "SpaltenSeite.h"
#include "StartMarker.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char32_t datenschutzSymbol = 0xf0dc; // privacy_tip

// Makes a centred, wrapped plain-text label; an empty stil sets no "stil" property at all.
QLabel *textLabel(const QString &text, const QString &stil)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    if (!stil.isEmpty())
        label->setProperty("stil", stil);
    return label;
}

} // namespace

ZustimmungsScreen::ZustimmungsScreen(std::function<void()> onAkzeptiert, QWidget *parent)
    : QWidget(parent), m_onAkzeptiert(std::move(onAkzeptiert))
{
    setObjectName(u"zustimmungsScreen"_s);
    auto *seite = new SpaltenSeite;
    QVBoxLayout *spalte = seite->spalte();

    spalte->addWidget(new FirmenLogo(72, 16), 0, Qt::AlignHCenter);
    spalte->addSpacing(20);
    // The title gets no stil property; its size is set directly through a style sheet instead.
    QLabel *titel = textLabel(u"Willkommen bei Varlonde"_s, {});
    titel->setStyleSheet(u"font-size: 24px;"_s);
    spalte->addWidget(titel);
    spalte->addSpacing(10);
    spalte->addWidget(textLabel(u"Baustellen, Lager und Rechnungen in einer App. Deine Daten bleiben dabei "
                                u"komplett auf deinen eigenen Geräten."_s,
                                u"gedaempft"_s));
    spalte->addSpacing(28);

    auto *karte = new Karte;
    auto *kartenSpalte = new QVBoxLayout(karte);
    kartenSpalte->setContentsMargins(0, 4, 0, 4);
    kartenSpalte->setSpacing(0);
    auto *agb = new KartenZeile(Icon::description, u"Allgemeine Geschäftsbedingungen"_s);
    auto *datenschutz = new KartenZeile(datenschutzSymbol, u"Datenschutzerklärung"_s);
    kartenSpalte->addWidget(agb);
    kartenSpalte->addWidget(trenner());
    kartenSpalte->addWidget(datenschutz);
    spalte->addWidget(karte);
    spalte->addSpacing(28);

    QPushButton *akzeptieren = Knoepfe::gefuellt(u"Akzeptieren und loslegen"_s);
    akzeptieren->setObjectName(u"akzeptieren"_s);
    // The check mark takes the onPrimary role, the colour that goes on the filled button.
    akzeptieren->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    spalte->addWidget(akzeptieren);
    spalte->addSpacing(14);
    spalte->addWidget(textLabel(u"Mit dem Fortfahren akzeptierst du AGB und Datenschutzerklärung."_s, u"klein"_s));

    // The scroll page fills the whole screen with no outer margins.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(seite);

    // The lambdas capture this, and this is also their context object, so the connections end when
    // the page is destroyed.
    connect(agb, &KartenZeile::clicked, this, [this] { oeffne(u"AGB"_s, agbText()); });
    connect(datenschutz, &KartenZeile::clicked, this, [this] { oeffne(u"Datenschutz"_s, datenschutzText()); });
    connect(akzeptieren, &QPushButton::clicked, this, &ZustimmungsScreen::_akzeptieren);
}

void ZustimmungsScreen::_akzeptieren()
{
    try {
        // If writing the marker throws, no marker exists and the callback does not run.
        setzeAgbAkzeptiert();
    } catch (const std::exception &) {
        // The page stays and the tap can be repeated; consent is recorded only by a written marker.
        return;
    }
    // An empty callback is allowed; the marker is still written.
    if (m_onAkzeptiert)
        m_onAkzeptiert();
}

void ZustimmungsScreen::oeffne(const QString &titel, const QString &text)
{
    // The page title is the short form ("AGB", "Datenschutz"), not the longer label of the card
    // row.
    oeffneSeite(this, new RechtlichesScreen(titel, text));
}
