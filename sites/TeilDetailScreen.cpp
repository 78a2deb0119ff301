/*
 * Shows one part's page: a RepoBuilder loads the part with its stock, the sites that hold it and
 * its bookings, and _zeige rebuilds the scroll area's content from each result it delivers. m_teil
 * keeps the plain part from the last load, and both app-bar buttons act on it. The edit and delete
 * buttons stay hidden until a load finds the part. Deleting asks first, removes the part through
 * the repo and closes the page.
 */
#include "TeilDetailScreen.h"

#include "BuchungenListe.h"
#include "Dialoge.h"
#include "Icon.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "SektionsKopf.h"
#include "Spalte.h"
#include "TeilBestandsKarte.h"
#include "TeilFormScreen.h"
#include "TeilFotoBereich.h"
#include "TeilKopf.h"
#include "TeilOrteSektion.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TeilDetailScreen::TeilDetailScreen(qint64 teilId, QWidget *parent) : Seite(QString(), parent), m_teilId(teilId)
{
    m_bearbeiten = aktion(Icon::icon(Icon::edit), u"Bearbeiten"_s);
    m_loeschen = aktion(Icon::icon(Icon::deleteOutline), u"Löschen"_s);
    // Hidden until _zeige has a part, so a page still loading or showing a deleted part offers
    // nothing to edit or delete.
    m_bearbeiten->hide();
    m_loeschen->hide();
    connect(m_bearbeiten, &QToolButton::clicked, this, [this] {
        // m_teil is empty before the first load and after the part is gone, so a click then does
        // nothing.
        if (m_teil)
            oeffneSeite(this, new TeilFormScreen(*m_teil));
    });
    connect(m_loeschen, &QToolButton::clicked, this, &TeilDetailScreen::_loeschen);

    m_flaeche = seitenFlaeche();
    // The loader captures only the id, not this, and gathers the three repo queries into one
    // TeilDetailDaten; only the display callback touches the page.
    m_builder = new RepoBuilder<TeilDetailDaten>(
        [teilId] {
            TeilDetailDaten d;
            d.teil = Repo::i().teilMitBestand(teilId);
            d.orte = Repo::i().teilAufBaustellen(teilId);
            d.buchungen = Repo::i().buchungen(std::nullopt, teilId);
            return d;
        },
        m_flaeche, [this](const TeilDetailDaten &d) { _zeige(d); });
    setzeInhalt(m_builder);
}

void TeilDetailScreen::_zeige(const TeilDetailDaten &daten)
{
    // Read before the content is replaced, so a reload keeps the reader at the same place; it is
    // set again once the new content is in.
    const int wert = m_flaeche->verticalScrollBar()->value();
    // Only the plain Teil is kept; it is what the edit form and the delete dialog need.
    m_teil = daten.teil ? std::optional(daten.teil->teil) : std::nullopt;
    m_bearbeiten->setVisible(daten.teil.has_value());
    m_loeschen->setVisible(daten.teil.has_value());
    // A part the repo no longer returns gets a notice and an empty title instead of content; the
    // buttons above were already hidden for this case.
    if (!daten.teil) {
        setzeTitel(QString());
        m_flaeche->setWidget(new LeerHinweis(Icon::deleteOutline, u"Teil wurde gelöscht"_s));
        return;
    }
    const TeilMitBestand &t = *daten.teil;
    setzeTitel(t.teil.kuerzel);

    auto *aussen = new QWidget;
    QVBoxLayout *inhalt = zentrierteSpalte(aussen);
    inhalt->setSpacing(16);

    inhalt->addWidget(new TeilFotoBereich(t.teil));
    inhalt->addWidget(new TeilKopf(t.teil));
    inhalt->addWidget(new TeilBestandsKarte(t));
    // Sections with no entries are left out rather than shown empty.
    if (!daten.orte.isEmpty())
        inhalt->addWidget(new TeilOrteSektion(daten.orte));
    if (!daten.buchungen.isEmpty()) {
        auto *verlauf = new QVBoxLayout;
        verlauf->setSpacing(0);
        verlauf->addWidget(new SektionsKopf(u"Verlauf"_s));
        verlauf->addSpacing(4);
        auto *buchungen = new BuchungenListe(false);
        buchungen->zeige(daten.buchungen);
        verlauf->addWidget(buchungen);
        inhalt->addLayout(verlauf);
    }
    inhalt->addStretch();
    m_flaeche->setWidget(aussen);
    m_flaeche->verticalScrollBar()->setValue(wert);
}

void TeilDetailScreen::_loeschen()
{
    if (!m_teil)
        return;
    // A copy, so the confirmation callback still has the part even if a reload changes m_teil
    // while the dialog is open.
    const Teil teil = *m_teil;
    bestaetigen(this, u"Teil löschen?"_s,
                u"„%1 – %2“ wird samt allen Buchungen endgültig gelöscht."_s.arg(teil.kuerzel, teil.name),
                [this, teil](bool ja) {
                    if (!ja)
                        return;
                    // Only after a yes; the page then closes, since it would only show the
                    // deleted-part notice.
                    Repo::i().loescheTeil(teil);
                    schliesseSeite(this);
                });
}
