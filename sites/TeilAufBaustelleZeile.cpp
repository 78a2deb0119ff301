#include "TeilAufBaustelleZeile.h"

#include "BaustellenSymbole.h"
#include "Format.h"
#include "ElidierterText.h"
#include "Knoepfe.h"
#include "KuerzelChip.h"
#include "Navigation.h"
#include "TeilBild.h"
#include "TeilDetailScreen.h"
#include "ZurueckbuchenDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TeilAufBaustelleZeile::TeilAufBaustelleZeile(const Baustelle &baustelle, const BaustellenTeil &teil, QWidget *parent)
    : Karte(parent), m_teil(teil.teil), m_menge(teil.menge), m_aktiv(baustelle.aktiv())
{
    setzeKlickbar(true);
    setAccessibleName(teil.teil.kuerzel + u' ' + teil.teil.name + u", "_s + mengenText(teil));
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(12, 10, 8, 10);
    zeile->setSpacing(12);
    zeile->addWidget(new TeilBild(teil.teil, 48, 12), 0, Qt::AlignVCenter);

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *titel = new QHBoxLayout;
    titel->setSpacing(8);
    titel->addWidget(new KuerzelChip(teil.teil.kuerzel), 0, Qt::AlignVCenter);
    auto *name = new ElidierterText(teil.teil.name);
    QFont fett = name->font();
    fett.setPixelSize(15);
    fett.setWeight(QFont::DemiBold);
    name->setFont(fett);
    titel->addWidget(name, 1);
    text->addLayout(titel);
    auto *menge = new ElidierterText(mengenText(teil));
    menge->setProperty("stil", u"gedaempft"_s);
    text->addWidget(menge);
    zeile->addLayout(text, 1);

    const qint64 baustelleId = baustelle.id.value_or(0);
    if (baustelle.aktiv()) {
        m_zurueck = Knoepfe::icon(BaustellenSymbole::zurueckgeben, u"Zurück ins Lager"_s);
        m_zurueck->setObjectName(u"ZurueckInsLager"_s);
        m_zurueck->setAccessibleName(u"Zurück ins Lager: "_s + teil.teil.kuerzel + u' ' + teil.teil.name);
        connect(m_zurueck, &QToolButton::clicked, this, [this, baustelleId, teil] { zurueckbuchen(this, baustelleId, teil); });
        zeile->addWidget(m_zurueck, 0, Qt::AlignVCenter);
    }
    const qint64 teilId = teil.teil.id.value_or(0);
    connect(this, &Karte::geklickt, this, [this, teilId] { oeffneSeite(this, new TeilDetailScreen(teilId)); });
}

bool TeilAufBaustelleZeile::zeigt(const Baustelle &baustelle, const BaustellenTeil &teil) const
{
    return m_teil == teil.teil && m_menge == teil.menge && m_aktiv == baustelle.aktiv();
}

QString TeilAufBaustelleZeile::mengenText(const BaustellenTeil &teil)
{
    QString text = u"%1 %2 auf der Baustelle"_s.arg(teil.menge).arg(teil.teil.einheit);
    if (teil.teil.verbrauch)
        text += u" · "_s + formatEuro(teil.menge * teil.teil.preisBaustelle());
    return text;
}
