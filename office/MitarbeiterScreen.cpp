/*
 * Shows the staff list. A repoBuilder loads all employees and passes them to `_zeige`, which
 * refills the model and switches a stack between the list and an empty hint. An employee's page
 * opens from three paths: a click caught by the delegate, the view's `activated`, or the row
 * controls' `ausgeloest`. All three go through `_oeffne`. The floating button opens an empty form.
 */
#include "MitarbeiterScreen.h"

#include "ErweiterterFab.h"
#include "Icon.h"
#include "LeerHinweis.h"
#include "ListenKarte.h"
#include "MitarbeiterDetailScreen.h"
#include "MitarbeiterFormScreen.h"
#include "MitarbeiterModell.h"
#include "MitarbeiterZeileDelegate.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "ZeilenBedienung.h"

#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char32_t personAdd = 0xe7fe;
constexpr char32_t badge = 0xea67;
} // namespace

MitarbeiterScreen::MitarbeiterScreen(QWidget *parent) : Seite(u"Mitarbeiter & Löhne"_s, parent)
{
    m_modell = new MitarbeiterModell(this);
    m_liste = new QListView;
    m_liste->setObjectName(u"MitarbeiterListe"_s);
    m_liste->setAccessibleName(u"Mitarbeiter"_s);
    m_liste->setModel(m_modell);
    auto *delegate = new MitarbeiterZeileDelegate(m_liste);
    m_liste->setItemDelegate(delegate);
    richteKartenListeEin(m_liste);
    connect(delegate, &MitarbeiterZeileDelegate::geoeffnet, this, &MitarbeiterScreen::_oeffne);
    // `activated` also covers keyboard activation. The id is read through `IdRolle`, the same as
    // in the other open paths.
    connect(m_liste, &QListView::activated, this,
            [this](const QModelIndex &index) { _oeffne(index.data(MitarbeiterModell::IdRolle).toLongLong()); });
    auto *bedienung = new ZeilenBedienung(m_liste, [](const QModelIndex &) {
        return ZeilenAngebot{{{ZeilenAktion::Art::Klick, u"Öffnen"_s, {}}}};
    });
    bedienung->behalteZeileNach(MitarbeiterModell::IdRolle);
    connect(bedienung, &ZeilenBedienung::ausgeloest, this,
            [this](const QModelIndex &index) { _oeffne(index.data(MitarbeiterModell::IdRolle).toLongLong()); });

    m_leer = new LeerHinweis(badge, u"Noch keine Mitarbeiter"_s,
                             u"Lege dich selbst und deine Kollegen an,\num Arbeitsstunden auf Baustellen zu erfassen."_s);
    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);
    setzeInhalt(repoBuilder([] { return Repo::i().mitarbeiterListe(); }, m_stapel,
                            [this](const QList<Mitarbeiter> &liste) { _zeige(liste); }));

    auto *fab = new ErweiterterFab(personAdd, u"Mitarbeiter"_s);
    fab->setAccessibleName(u"Mitarbeiter anlegen"_s);
    fab->setObjectName(u"fab_mitarbeiter"_s);
    connect(fab, &QAbstractButton::clicked, this, [this] { oeffneSeite(this, new MitarbeiterFormScreen); });
    setzeFab(fab);
}

void MitarbeiterScreen::_zeige(const QList<Mitarbeiter> &liste)
{
    // The scroll position is kept across reloads. `doItemsLayout` lays out the rows at once, so
    // the new scroll range exists before the old value is restored.
    const int lage = m_liste->verticalScrollBar()->value();
    m_modell->setzeMitarbeiter(liste);
    m_liste->doItemsLayout();
    m_liste->verticalScrollBar()->setValue(lage);
    // The `static_cast` gives both branches of the conditional one common pointer type.
    m_stapel->setCurrentWidget(liste.isEmpty() ? static_cast<QWidget *>(m_leer) : m_liste);
}

void MitarbeiterScreen::_oeffne(qint64 id)
{
    // Ids of 0 or below are ignored. These include the 0 that `IdRolle` gives an employee without
    // an id, and a failed `toLongLong`.
    if (id > 0)
        oeffneSeite(this, new MitarbeiterDetailScreen(id));
}
