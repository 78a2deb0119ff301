#include "BaustellenScreen.h"

#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "BaustelleKarteDelegate.h"
#include "BaustellenModell.h"
#include "BaustellenSymbole.h"
#include "ErweiterterFab.h"
#include "Icon.h"
#include "KartenListe.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "Spalte.h"
#include "SuchFeld.h"
#include "ZeilenBedienung.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BaustellenScreen::BaustellenScreen(QWidget *parent) : Seite(u"Baustellen"_s, parent)
{
    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto *kopfFlaeche = new QWidget;
    auto *kopf = new QVBoxLayout(kopfFlaeche);
    kopf->setContentsMargins(0, 4, 0, 8);
    kopf->setSpacing(12);
    m_suche = new SuchFeld(u"Baustelle, Adresse oder Kunde suchen …"_s);
    m_suche->setObjectName(u"Suche"_s);
    kopf->addWidget(m_suche);

    m_segmente = new SegmentKnoepfe({u"Aktiv"_s, u"Abgeschlossen"_s});
    m_segmente->setzeSymbol(0, Icon::engineering);
    m_segmente->setzeSymbol(1, BaustellenSymbole::checkCircle);
    m_segmente->setzeAuswahl(0);
    kopf->addWidget(m_segmente);
    spalte->addWidget(inSpalte(kopfFlaeche));

    m_modell = new BaustellenModell(this);
    m_liste = new KartenListe;
    m_liste->setObjectName(u"BaustellenListe"_s);
    m_liste->setAccessibleName(u"Baustellen"_s);
    m_liste->setItemDelegate(new BaustelleKarteDelegate(m_liste));
    m_liste->setModel(m_modell);
    connect(m_liste, &QListView::clicked, this, &BaustellenScreen::_oeffne);
    connect(m_liste, &QListView::activated, this, &BaustellenScreen::_oeffne);
    auto *bedienung = new ZeilenBedienung(m_liste, [](const QModelIndex &) {
        return ZeilenAngebot{{{ZeilenAktion::Art::Klick, u"Öffnen"_s, {}}}};
    });
    bedienung->behalteZeileNach(BaustellenModell::IdRolle);
    connect(bedienung, &ZeilenBedienung::ausgeloest, this, &BaustellenScreen::_oeffne);

    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_builder = new RepoBuilder<QList<BaustelleInfo>>(
        [] { return Repo::i().baustellenListe(true); }, m_stapel,
        [this](const QList<BaustelleInfo> &liste) {
            m_modell->setzeListe(liste);
            if (std::exchange(m_nachOben, false))
                m_liste->scrollToTop();
            _zeigeAuswahl();
        });
    // Thousands of sites with their sums: read in a worker, the window answers meanwhile.
    m_builder->liesImHintergrund();
    spalte->addWidget(m_builder, 1);
    setzeInhalt(inhalt);

    connect(m_suche, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_modell->setzeSuche(text);
        m_liste->scrollToTop();
        _zeigeAuswahl();
    });
    connect(m_segmente, &SegmentKnoepfe::gewaehlt, this, [this](int index) {
        const bool aktiv = index == 0;
        if (aktiv == m_aktiv)
            return;
        m_aktiv = aktiv;
        m_nachOben = true;
        m_builder->setzeLoader([aktiv] { return Repo::i().baustellenListe(aktiv); });
    });

    auto *fab = new ErweiterterFab(Icon::add, u"Baustelle"_s);
    fab->setAccessibleName(u"Baustelle anlegen"_s);
    connect(fab, &QAbstractButton::clicked, this, [this] { oeffneSeite(this, new BaustelleFormScreen()); });
    setzeFab(fab);
}

void BaustellenScreen::_zeigeAuswahl()
{
    if (!m_builder->daten())
        return;
    if (m_modell->rowCount() > 0) {
        m_stapel->setCurrentWidget(m_liste);
        return;
    }
    // The notice says why the list is empty: the search, or no sites of this status.
    QString titel = u"Nichts gefunden"_s;
    QString text = u"Suche oder Filter anpassen."_s;
    if (!m_modell->sucht()) {
        titel = m_aktiv ? u"Keine aktiven Baustellen"_s : u"Keine abgeschlossenen Baustellen"_s;
        text = m_aktiv ? u"Lege mit dem Plus-Knopf eine Baustelle an\nund buche Teile aus dem Lager darauf."_s : QString();
    }
    auto *leer = qobject_cast<LeerHinweis *>(m_leer);
    if (!leer || leer->titel()->text() != titel) {
        if (m_leer) {
            m_stapel->removeWidget(m_leer);
            m_leer->deleteLater();
        }
        m_leer = new LeerHinweis(BaustellenSymbole::stadt, titel, text);
        m_leer->setObjectName(u"Leer"_s);
        m_stapel->addWidget(m_leer);
    }
    m_stapel->setCurrentWidget(m_leer);
}

void BaustellenScreen::_oeffne(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    oeffneSeite(this, new BaustelleDetailScreen(index.data(BaustellenModell::IdRolle).toLongLong()));
}
