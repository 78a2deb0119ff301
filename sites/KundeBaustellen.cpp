/*
 * Lists a customer's sites as clickable cards, or a single muted line when the list is empty. Each
 * card shows a status symbol, the name and address elided to one line, and a "fertig" tag for
 * inactive sites. A click opens that site's detail page by its id. Cards keep the order of the
 * given list.
 */
#include "KundeBaustellen.h"

#include "BaustelleDetailScreen.h"
#include "ElidierterText.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Navigation.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Paints the icon named m_name in a fixed 24 by 24 square, in the muted colour of the theme.
class Symbol : public QWidget
{
public:
    explicit Symbol(const QString &name) : m_name(name) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Icon::male(p, QRectF(rect()), m_name, Thema::i().rollen().onSurfaceVariant);
    }

private:
    QString m_name;
};

Karte *baustellenKarte(const Baustelle &b)
{
    auto *karte = new Karte;
    // The object name carries the site id, e.g. baustelle_42; a site without an id becomes
    // baustelle_0.
    karte->setObjectName(u"baustelle_%1"_s.arg(b.id.value_or(0)));
    karte->setzeKlickbar(true);
    // vorlesen gathers what the card shows, name, address if any and "fertig", joined by commas
    // into its accessible name.
    QStringList vorlesen{b.name};
    auto *zeile = new QHBoxLayout(karte);
    zeile->setContentsMargins(16, 12, 16, 12);
    zeile->setSpacing(16);
    zeile->addWidget(new Symbol(b.aktiv() ? u"engineering"_s : u"check_circle"_s), 0, Qt::AlignVCenter);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *titel = new ElidierterText(b.name);
    QFont f = titel->font();
    f.setPixelSize(16);
    titel->setFont(f);
    texte->addWidget(titel);
    if (!b.adresse.isEmpty()) {
        auto *adresse = new ElidierterText(b.adresse);
        adresse->setProperty("stil", u"gedaempft"_s);
        texte->addWidget(adresse);
        vorlesen << b.adresse;
    }
    zeile->addLayout(texte, 1);
    if (!b.aktiv()) {
        auto *fertig = klartextLabel(u"fertig"_s, u"klein"_s);
        fertig->setWordWrap(false);
        zeile->addWidget(fertig, 0, Qt::AlignVCenter);
        vorlesen << u"fertig"_s;
    }
    karte->setAccessibleName(vorlesen.join(u", "_s));
    return karte;
}

} // namespace

KundeBaustellen::KundeBaustellen(const QList<Baustelle> &baustellen, QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    if (baustellen.isEmpty()) {
        auto *keine = klartextLabel(u"Noch keine Baustellen für diesen Kunden."_s, u"gedaempft"_s);
        keine->setObjectName(u"keine_baustellen"_s);
        spalte->addWidget(keine);
        return;
    }
    for (const Baustelle &b : baustellen) {
        Karte *karte = baustellenKarte(b);
        // The id is captured by value, so the handler does not keep the Baustelle.
        const qint64 id = b.id.value_or(0);
        connect(karte, &Karte::geklickt, this, [this, id] { oeffneSeite(this, new BaustelleDetailScreen(id)); });
        spalte->addWidget(karte);
    }
}
