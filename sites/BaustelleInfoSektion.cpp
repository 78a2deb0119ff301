/*
 * Fills the site page's info card with one row per fact, in a fixed order: closed mark, address,
 * customer, notes, creation date. Each zeige rebuilds all rows, unless the site and customer name
 * equal what is already shown. The address row opens a map link and the customer row opens that
 * customer's page.
 */
#include "BaustelleInfoSektion.h"

#include "BaustellenSymbole.h"
#include "ExterneLinks.h"
#include "Format.h"
#include "Icon.h"
#include "InfoZeile.h"
#include "KundeDetailScreen.h"
#include "Navigation.h"
#include "SektionsKopf.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BaustelleInfoSektion::BaustelleInfoSektion(QWidget *parent) : Karte(parent)
{
    setObjectName(u"InfoKarte"_s);
    m_zeilen = new QVBoxLayout(this);
    m_zeilen->setContentsMargins(0, 6, 0, 6);
    m_zeilen->setSpacing(0);
}

void BaustelleInfoSektion::zeige(const BaustelleInfo &info)
{
    const Baustelle &b = info.baustelle;
    // m_baustelle starts empty and so never equals b, which makes the first call always build the
    // rows; repeated notices with equal data leave them alone.
    if (m_baustelle == b && m_kunde == info.kunde_name)
        return;
    m_baustelle = b;
    m_kunde = info.kunde_name;
    leere(m_zeilen);
    if (!b.aktiv())
        m_zeilen->addWidget(new InfoZeile(BaustellenSymbole::checkCircle, u"Abgeschlossen"_s));
    if (!b.adresse.isEmpty()) {
        auto *adresse = new InfoZeile(Icon::place, b.adresse, Icon::map, true);
        adresse->setObjectName(u"Adresse"_s);
        adresse->setToolTip(u"In der Karte öffnen"_s);
        adresse->setAccessibleName(b.adresse + u", in der Karte öffnen"_s);
        // The address is copied into the lambda, which outlives this call and the info it was
        // given.
        const QString text = b.adresse;
        connect(adresse, &InfoZeile::clicked, this, [text] { oeffneLink(karteLink(text)); });
        m_zeilen->addWidget(adresse);
    }
    if (info.kunde_name) {
        auto *kunde = new InfoZeile(Icon::person, *info.kunde_name, 0, true);
        kunde->setObjectName(u"Kunde"_s);
        kunde->setAccessibleName(*info.kunde_name + u", Kunde öffnen"_s);
        // Captured by value. A customer name without an id still gives a row, but clicking it
        // opens nothing.
        const std::optional<qint64> kundeId = b.kunde_id;
        connect(kunde, &InfoZeile::clicked, this, [this, kundeId] {
            if (kundeId)
                oeffneSeite(this, new KundeDetailScreen(*kundeId));
        });
        m_zeilen->addWidget(kunde);
    }
    if (!b.notizen.isEmpty())
        m_zeilen->addWidget(new InfoZeile(BaustellenSymbole::notizen, b.notizen));
    m_zeilen->addWidget(new InfoZeile(Icon::calendarToday, u"Angelegt am "_s + formatDatum(b.created_at)));
}
