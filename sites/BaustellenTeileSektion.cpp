/*
 * Shows the parts booked onto a site: a header with "Alles zurück", the parts list, and a hint in
 * place of the list when there are none. zeige stores the site id, passes the parts to the list
 * and switches between list and hint. Opening a part pushes its detail page; returning one part or
 * all parts books them back to the warehouse for the stored site, the latter only after a
 * confirmation.
 */
#include "BaustellenTeileSektion.h"

#include "BaustellenSymbole.h"
#include "BaustellenTeileListe.h"
#include "Dialoge.h"
#include "Navigation.h"
#include "Repo.h"
#include "SektionsKopf.h"
#include "TeilDetailScreen.h"
#include "ZurueckbuchenDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BaustellenTeileSektion::BaustellenTeileSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    m_kopf = new SektionsKopf(u"Teile auf der Baustelle"_s, this);
    m_allesZurueck = m_kopf->knopf(BaustellenSymbole::zurueckgeben, u"Alles zurück"_s);
    m_allesZurueck->setObjectName(u"AllesZurueck"_s);
    connect(m_allesZurueck, &QPushButton::clicked, this, &BaustellenTeileSektion::_allesZurueck);
    spalte->addWidget(m_kopf);
    m_liste = new BaustellenTeileListe(this);
    spalte->addWidget(m_liste);
    m_hinweis = hinweisZeile(QString(), this);
    m_hinweis->setObjectName(u"TeileHinweis"_s);
    spalte->addWidget(m_hinweis);
    connect(m_liste, &BaustellenTeileListe::oeffnen, this,
            [this](qint64 teilId) { oeffneSeite(this, new TeilDetailScreen(teilId)); });
    connect(m_liste, &BaustellenTeileListe::zurueckbuchen, this,
            [this](const BaustellenTeil &teil) { ::zurueckbuchen(m_liste, m_baustelleId, teil); });
}

void BaustellenTeileSektion::zeige(const Baustelle &baustelle, const QList<BaustellenTeil> &teile)
{
    m_baustelleId = baustelle.id.value_or(0);
    // Returning everything is offered only on an active site that still has parts.
    m_allesZurueck->setVisible(!teile.isEmpty() && baustelle.aktiv());
    m_liste->zeige(baustelle, teile);
    m_liste->setVisible(!teile.isEmpty());
    m_hinweis->setVisible(teile.isEmpty());
    // An active site's hint tells how parts get there; a closed one only says none are left.
    if (teile.isEmpty())
        m_hinweis->setText(baustelle.aktiv() ? u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus "
                                               u"dem Lager hierher zu buchen."_s
                                             : u"Keine Teile mehr auf dieser Baustelle."_s);
}

void BaustellenTeileSektion::_allesZurueck()
{
    // Copied into the callback, so the answer acts on the site shown when asking even if zeige
    // changes m_baustelleId meanwhile.
    const qint64 id = m_baustelleId;
    bestaetigen(this, u"Alles zurückbuchen?"_s, u"Alle Teile dieser Baustelle werden zurück ins Lager gebucht."_s,
                u"Zurückbuchen"_s, [id](bool ja) {
                    // Declining books nothing back.
                    if (!ja)
                        return;
                    try {
                        Repo::i().alleZurueckbuchen(id);
                    } catch (const std::exception &) {
                        // The page goes on showing the stored state.
                    }
                });
}
