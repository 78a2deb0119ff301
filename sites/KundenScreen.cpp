/*
 * Builds the customer tab: a search field above a list that a RepoBuilder fills by running a
 * loader that calls Repo::i().kunden with the search text. Each change of the search text gives
 * the builder a new loader made from the current text. Each result goes to _zeige, which refills
 * the model, keeps the scroll position and switches the stack between the list and the empty hint.
 * Activating a row, the delegate's geoeffnet signal and the row's Öffnen action all end in
 * _oeffne, while the floating button opens a blank form page.
 */
#include "KundenScreen.h"

#include "ErweiterterFab.h"
#include "ExterneLinks.h"
#include "Icon.h"
#include "KundeDetailScreen.h"
#include "KundeFormScreen.h"
#include "KundeZeileDelegate.h"
#include "KundenModell.h"
#include "LeerHinweis.h"
#include "ListenKarte.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Spalte.h"
#include "SuchFeld.h"
#include "ZeilenBedienung.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char32_t personAdd = 0xe7fe;

// The search text is captured by value, so each loader keeps the text it was built with even after
// the field changes again.
auto ladeKunden(const QString &suche)
{
    return [suche] { return Repo::i().kunden(suche); };
}
} // namespace

KundenScreen::KundenScreen(QWidget *parent) : Seite(u"Kunden"_s, parent)
{
    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_suche = new SuchFeld(u"Kunden suchen …"_s);
    m_suche->setObjectName(u"KundenSuche"_s);
    auto *suchZeile = new QWidget;
    auto *suchRand = new QHBoxLayout(suchZeile);
    suchRand->setContentsMargins(0, 4, 0, 8);
    suchRand->addWidget(m_suche);
    spalte->addWidget(inSpalte(suchZeile));

    m_modell = new KundenModell(this);
    m_liste = new QListView;
    m_liste->setObjectName(u"KundenListe"_s);
    m_liste->setAccessibleName(u"Kunden"_s);
    m_liste->setModel(m_modell);
    auto *delegate = new KundeZeileDelegate(m_liste);
    m_liste->setItemDelegate(delegate);
    richteKartenListeEin(m_liste);
    connect(delegate, &KundeZeileDelegate::geoeffnet, this, &KundenScreen::_oeffne);
    connect(m_liste, &QListView::activated, this,
            [this](const QModelIndex &index) { _oeffne(index.data(KundenModell::IdRolle).toLongLong()); });
    // Every row offers Öffnen; only a row with a non-empty phone number also gets the Anrufen
    // button, whose key "anrufen" the handler below checks for.
    auto *bedienung = new ZeilenBedienung(m_liste, [](const QModelIndex &index) {
        ZeilenAngebot a{{{ZeilenAktion::Art::Klick, u"Öffnen"_s, {}}}};
        if (!index.data(KundenModell::TelefonRolle).toString().isEmpty())
            a.aktionen << ZeilenAktion{ZeilenAktion::Art::Knopf, u"Anrufen"_s, u"anrufen"_s};
        return a;
    });
    bedienung->behalteZeileNach(KundenModell::IdRolle);
    connect(bedienung, &ZeilenBedienung::ausgeloest, this, [this](const QModelIndex &index, const QString &was) {
        // Any other action, Öffnen included, opens the customer by its id.
        if (was == u"anrufen")
            oeffneLink(telLink(index.data(KundenModell::TelefonRolle).toString()));
        else
            _oeffne(index.data(KundenModell::IdRolle).toLongLong());
    });

    m_leer = new LeerHinweis(Icon::people, u"Keine Kunden"_s, u"Lege mit dem Plus-Knopf einen Kunden an."_s);
    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);

    // The first loader is built with an empty search text, before the search field is connected.
    m_daten = new RepoBuilder<QList<Kunde>>(ladeKunden({}), m_stapel, [this](const QList<Kunde> &k) { _zeige(k); });
    spalte->addWidget(m_daten, 1);
    setzeInhalt(inhalt);

    connect(m_suche, &QLineEdit::textChanged, this, &KundenScreen::_suchen);

    auto *fab = new ErweiterterFab(personAdd, u"Kunde"_s);
    fab->setAccessibleName(u"Kunde anlegen"_s);
    fab->setObjectName(u"fab_kunden"_s);
    connect(fab, &QAbstractButton::clicked, this, [this] { oeffneSeite(this, new KundeFormScreen); });
    setzeFab(fab);
}

// Each keystroke replaces the loader; when the builder runs it and calls _zeige is up to
// RepoBuilder.
void KundenScreen::_suchen() { m_daten->setzeLoader(ladeKunden(m_suche->text())); }

void KundenScreen::_zeige(const QList<Kunde> &kunden)
{
    // The position is read before the model is refilled, so a reload can put the list back where
    // it was.
    const int lage = m_liste->verticalScrollBar()->value();
    m_modell->setzeKunden(kunden);
    // The scroll range follows only once the rows are laid out again.
    m_liste->doItemsLayout();
    m_liste->verticalScrollBar()->setValue(lage);
    // An empty result shows the hint instead of the list; the cast gives both branches of the
    // conditional one pointer type.
    m_stapel->setCurrentWidget(kunden.isEmpty() ? static_cast<QWidget *>(m_leer) : m_liste);
}

void KundenScreen::_oeffne(qint64 kundeId)
{
    // An id of zero or below opens nothing, which covers a row without id data, where toLongLong
    // gives 0.
    if (kundeId > 0)
        oeffneSeite(this, new KundeDetailScreen(kundeId));
}
