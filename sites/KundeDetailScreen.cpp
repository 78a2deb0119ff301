/*
 * Shows one customer's page. A RepoBuilder loads the customer, its sites and its revenue together
 * and hands them to _zeige. _zeige sets the title, shows or hides the edit and delete actions, and
 * swaps in a new page body from _seite, or a deleted notice when the customer no longer exists.
 * Edit and delete read the last loaded data and do nothing before a customer has loaded.
 */
#include "KundeDetailScreen.h"

#include "Dialoge.h"
#include "Icon.h"
#include "KundeBaustellen.h"
#include "KundeFormScreen.h"
#include "KundeKontaktKarte.h"
#include "KundeUmsatzZeile.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "SektionsKopf.h"
#include "Spalte.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

KundeDetailScreen::KundeDetailScreen(qint64 kundeId, QWidget *parent) : Seite(QString(), parent), m_kundeId(kundeId)
{
    m_bearbeiten = aktion(Icon::icon(Icon::edit), u"Bearbeiten"_s);
    m_loeschen = aktion(Icon::icon(Icon::deleteOutline), u"Löschen"_s);
    // Both actions stay hidden until a load finds the customer.
    m_bearbeiten->hide();
    m_loeschen->hide();
    connect(m_loeschen, &QToolButton::clicked, this, &KundeDetailScreen::_loeschen);
    connect(m_bearbeiten, &QToolButton::clicked, this, [this] {
        // Before the first load, or after the customer has vanished, the edit action does nothing.
        if (m_daten->daten() && m_daten->daten()->kunde)
            oeffneSeite(this, new KundeFormScreen(m_daten->daten()->kunde));
    });

    m_flaeche = seitenFlaeche();
    m_flaeche->setObjectName(u"KundeDetail"_s);
    const qint64 id = kundeId;
    // The loader captures only the id and reads all three parts from the repository.
    m_daten = new RepoBuilder<KundeDetailDaten>(
        [id] {
            KundeDetailDaten d;
            d.kunde = Repo::i().kunde(id);
            d.baustellen = Repo::i().baustellenVonKunde(id);
            d.umsatz = Repo::i().kundenUmsatz(id);
            return d;
        },
        m_flaeche, [this](const KundeDetailDaten &d) { _zeige(d); });
    setzeInhalt(m_daten);
}

void KundeDetailScreen::_zeige(const KundeDetailDaten &daten)
{
    const bool da = daten.kunde.has_value();
    setzeTitel(da ? daten.kunde->name : QString());
    m_bearbeiten->setVisible(da);
    m_loeschen->setVisible(da);
    // The page is built anew on every load; where the user had scrolled to stays.
    const int lage = m_flaeche->verticalScrollBar()->value();
    if (!da) {
        m_flaeche->setWidget(new LeerHinweis(Icon::deleteIcon, u"Kunde wurde gelöscht"_s));
        return;
    }
    m_flaeche->setWidget(_seite(daten));
    // adjustSize sizes the new body now, so the scrollbar has its full range before the old value
    // is set; otherwise setValue could clamp it to a smaller range.
    m_flaeche->widget()->adjustSize();
    m_flaeche->verticalScrollBar()->setValue(lage);
}

QWidget *KundeDetailScreen::_seite(const KundeDetailDaten &daten)
{
    auto *seite = new QWidget;
    auto *spalte = zentrierteSpalte(seite);

    const auto [bezahlt, offen] = daten.umsatz;
    // The revenue row appears only when there is paid or open revenue; 0 and 0 leave it out.
    if (bezahlt > 0 || offen > 0)
        spalte->addWidget(new KundeUmsatzZeile(bezahlt, offen));
    spalte->addWidget(new KundeKontaktKarte(*daten.kunde));
    spalte->addWidget(new SektionsKopf(u"Baustellen"_s));
    spalte->addWidget(new KundeBaustellen(daten.baustellen));
    spalte->addStretch();
    return seite;
}

void KundeDetailScreen::_loeschen()
{
    if (!m_daten->daten() || !m_daten->daten()->kunde)
        return;
    const QString name = m_daten->daten()->kunde->name;
    bestaetigen(this, u"Kunde löschen?"_s,
                u"„"_s + name + u"“ wird gelöscht. Seine Baustellen bleiben bestehen, sind dann aber keinem Kunden mehr zugeordnet."_s,
                [this](bool ja) {
                    // The answer may arrive when the page is no longer shown; nothing is deleted
                    // then.
                    if (!ja || !isVisible())
                        return;
                    try {
                        Repo::i().loescheKunde(m_kundeId);
                    } catch (const std::exception &) {
                        return;  // the page stays as it was
                    }
                    if (isVisible())
                        schliesseSeite(this);
                });
}
