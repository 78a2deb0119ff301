/*
 * Builds the top of a part's page as one vertical column: a row with the large code chip, the
 * name, a category row with icon, label and, for consumables, a pill, then a price line and a
 * description, each added only when it has text. The static preisZeile makes the price text, and
 * the constructor also uses it to decide whether a price label exists, so m_preis stays null for a
 * part without prices. Pille is a plain-text label that paints its own fully rounded background in
 * the theme's tertiary container colours.
 */
#include "TeilKopf.h"

#include "Format.h"
#include "KategorieIcon.h"
#include "Klartext.h"
#include "KuerzelChip.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// "Verbrauchsmaterial" on a small rounded pill in the tertiary container colours.
class Pille : public QLabel
{
public:
    // The fixed size policy keeps the pill at its text's size plus the 10 and 2 pixel margins
    // instead of stretching in the category row.
    explicit Pille(const QString &text) : QLabel(text)
    {
        setTextFormat(Qt::PlainText);
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        setFont(f);
        setContentsMargins(10, 2, 10, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour roles are read at each paint, so the pill follows the theme that is current
        // when it repaints.
        const FarbRollen &r = Thema::i().rollen();
        p.setPen(Qt::NoPen);
        p.setBrush(r.tertiaryContainer);
        // A radius of half the height makes both ends semicircles; a 20 px tall pill, say, gets 10
        // px radii.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(r.onTertiaryContainer);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QString TeilKopf::preisZeile(const Teil &teil)
{
    // A price of zero or below counts as absent; the empty result tells the constructor to leave
    // out the price label.
    if (teil.preis_ek <= 0 && teil.preis_vk <= 0)
        return {};
    QStringList teile;
    if (teil.preis_ek > 0)
        teile << u"Einkauf "_s + formatEuro(teil.preis_ek) + u"/"_s + teil.einheit;
    // The billing part is added whenever either price exists; a preis_vk of exactly 0 appends "
    // (1:1)", and with only preis_vk set the line holds just this part.
    teile << u"Rechnung "_s + formatEuro(teil.preisBaustelle()) + u"/"_s + teil.einheit
                 + (teil.preis_vk == 0 ? u" (1:1)"_s : QString());
    return teile.join(u" · "_s);
}

TeilKopf::TeilKopf(const Teil &teil, QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);

    auto *chip = new QHBoxLayout;
    chip->addWidget(new KuerzelChip(teil.kuerzel, true));
    chip->addStretch();
    spalte->addLayout(chip);

    m_name = klartextLabel(teil.name, u"titelGross"_s);
    m_name->setObjectName(u"TeilName"_s);
    spalte->addWidget(m_name);

    auto *kategorie = new QHBoxLayout;
    kategorie->setSpacing(8);
    kategorie->addWidget(new KategorieIcon(teil.kategorie, 18, Thema::i().rollen().onSurfaceVariant));
    kategorie->addWidget(klartextLabel(kategorieLabel(teil.kategorie), u"gedaempft"_s));
    if (teil.verbrauch) {
        kategorie->addSpacing(4);
        auto *pille = new Pille(u"Verbrauchsmaterial"_s);
        pille->setObjectName(u"Verbrauchsmaterial"_s);
        kategorie->addWidget(pille);
    }
    kategorie->addStretch();
    spalte->addLayout(kategorie);

    // With no price text m_preis is never created and preis() returns nullptr.
    const QString preis = preisZeile(teil);
    if (!preis.isEmpty()) {
        m_preis = klartextLabel(preis);
        m_preis->setObjectName(u"Preis"_s);
        QFont f = m_preis->font();
        f.setPixelSize(15);
        f.setWeight(QFont::DemiBold);
        m_preis->setFont(f);
        spalte->addWidget(m_preis);
    }
    if (!teil.beschreibung.isEmpty()) {
        auto *beschreibung = klartextLabel(teil.beschreibung);
        beschreibung->setObjectName(u"Beschreibung"_s);
        spalte->addWidget(beschreibung);
    }
}
