/*
 * Builds the sites tab: a search field and two segments above a stack that shows either the card
 * list or an empty notice. A RepoBuilder loads a BaustellenStand through _lies. _lies reads every
 * site of the chosen status in a worker without figures, then counts only the rows the view
 * already has plus the first ersteZeilen, and the builder hands the result to the model with
 * setzeListe. Switching the segment sets m_nachOben and reloads, while typing only narrows the
 * model on the client. Next to each load, _frischeGegebene refreshes the figures of the cards in
 * view in a separate read that belongs to the builder's generation.
 */
#include "BaustellenScreen.h"

#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "BaustelleKarteDelegate.h"
#include "BaustellenModell.h"
#include "BaustellenSymbole.h"
#include "ErweiterterFab.h"
#include "Fehler.h"
#include "Icon.h"
#include "KartenListe.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "Spalte.h"
#include "SuchFeld.h"
#include "ZeilenBedienung.h"

#include <QFutureWatcher>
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

    // Segment 0 is "Aktiv": the gewaehlt handler maps index 0 to active sites and any other index
    // to closed ones.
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
    // Every row offers one action, the click "Öffnen"; ZeilenBedienung's ausgeloest ends in
    // _oeffne just like a click or activation.
    auto *bedienung = new ZeilenBedienung(m_liste, [](const QModelIndex &) {
        return ZeilenAngebot{{{ZeilenAktion::Art::Klick, u"Öffnen"_s, {}}}};
    });
    bedienung->behalteZeileNach(BaustellenModell::IdRolle);
    connect(bedienung, &ZeilenBedienung::ausgeloest, this, &BaustellenScreen::_oeffne);

    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    // Set before any load, so the model can read figures for uncounted rows as soon as the view is
    // given them.
    m_modell->setzeZaehler([](const QList<qint64> &ids) { return Repo::i().baustellenMitZahlen(ids); });
    m_builder = new RepoBuilder<BaustellenStand>(
        RepoBuilder<BaustellenStand>::Loader([this] { return _lies(); }), m_stapel,
        [this](const BaustellenStand &stand) {
            m_modell->setzeListe(stand.eintraege);
            // std::exchange reads and clears the flag, so only the first list after a segment
            // switch scrolls to the top; later reloads of the same segment keep the position.
            if (std::exchange(m_nachOben, false))
                m_liste->scrollToTop();
            _zeigeAuswahl();
        });
    spalte->addWidget(m_builder, 1);
    setzeInhalt(inhalt);

    // The search filters the loaded list without a new read; the hits change, so the view goes
    // back to the top and the list or notice is chosen again.
    connect(m_suche, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_modell->setzeSuche(text);
        m_liste->scrollToTop();
        _zeigeAuswahl();
    });
    connect(m_segmente, &SegmentKnoepfe::gewaehlt, this, [this](int index) {
        const bool aktiv = index == 0;
        // Choosing the segment already shown starts no reload.
        if (aktiv == m_aktiv)
            return;
        m_aktiv = aktiv;
        // Set before neuLaden so that _lies passes no ids of the other status's rows and the new
        // list starts at its top.
        m_nachOben = true;
        m_builder->neuLaden();
    });

    auto *fab = new ErweiterterFab(Icon::add, u"Baustelle"_s);
    fab->setAccessibleName(u"Baustelle anlegen"_s);
    connect(fab, &QAbstractButton::clicked, this, [this] { oeffneSeite(this, new BaustelleFormScreen()); });
    setzeFab(fab);
}

QFuture<BaustellenStand> BaustellenScreen::_lies()
{
    // Thousands of sites: read in a worker, the window answers meanwhile. Their figures sum far more rows
    // than the sites themselves, so only those of the rows the view has now and of the first rows it gets
    // are summed; the model counts others when they are shown.
    const bool aktiv = m_aktiv;
    // After a segment switch the rows in view belong to the other status, so none are counted or
    // refreshed; otherwise they are refreshed early and counted again in the whole read.
    const QList<qint64> gegeben = m_nachOben ? QList<qint64>() : m_modell->gegebeneIds();
    if (!gegeben.isEmpty())
        _frischeGegebene(gegeben);
    return Repo::i().imHintergrund<BaustellenStand>(
        [aktiv, gegeben] {
            const QList<BaustelleInfo> liste = Repo::i().baustellenOhneZahlen(aktiv);
            // Maps each id to its position in the list, so every counted site is put into its
            // entry without a search.
            QHash<qint64, qsizetype> stelle;
            stelle.reserve(liste.size());
            for (qsizetype i = 0; i < liste.size(); ++i)
                stelle.insert(liste[i].baustelle.id.value_or(0), i);
            // A set, so a row both in view and among the first rows is read once: for example 150
            // ids in view and 200 first rows, 120 of them shared, read 230 sites.
            QSet<qint64> zaehlen(gegeben.begin(), gegeben.end());
            for (qsizetype i = 0; i < qMin(liste.size(), qsizetype(BaustellenModell::ersteZeilen)); ++i)
                zaehlen.insert(liste[i].baustelle.id.value_or(0));
            BaustellenStand stand;
            stand.eintraege.reserve(liste.size());
            // Every entry starts uncounted; only those read with figures below get them through
            // zaehle.
            for (const BaustelleInfo &b : liste)
                stand.eintraege.append(BaustellenEintrag::aus(b, false));
            for (const BaustelleInfo &b : Repo::i().baustellenMitZahlen(zaehlen.values())) {
                // One that changed its status between the two reads stays out; its change brings a new read.
                if (const auto it = stelle.constFind(b.baustelle.id.value_or(0)); it != stelle.cend())
                    stand.eintraege[*it].zaehle(b);
            }
            return stand;
        },
        m_builder->isVisible());
}

void BaustellenScreen::_frischeGegebene(const QList<qint64> &ids)
{
    // The whole list takes a while on a large store; the cards on view get their new figures first, from a
    // read of only their sites beside it. It belongs to the load started with it: a later one drops it.
    const int generation = m_builder->generation();
    // Owned by the screen and deleted after it finishes, whatever the outcome.
    auto *beobachter = new QFutureWatcher<QList<BaustelleInfo>>(this);
    connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter, generation] {
        beobachter->deleteLater();
        // A load started after this one makes its result stale, since that load's whole list
        // replaces the figures anyway; a future without a result has nothing to apply.
        if (generation != m_builder->generation() || beobachter->future().resultCount() == 0)
            return;
        try {
            // result() rethrows a failure of the worker here, which the catch below takes.
            m_modell->frische(beobachter->future().result());
        } catch (const Fehler &) {
            // The whole list's read reports what failed.
        }
    });
    beobachter->setFuture(Repo::i().imHintergrund<QList<BaustelleInfo>>(
        [ids] { return Repo::i().baustellenMitZahlen(ids); }, m_builder->isVisible()));
}

void BaustellenScreen::_zeigeAuswahl()
{
    // Until the builder has data, the stack is left as the builder shows it.
    if (!m_builder->daten())
        return;
    // Any row the model gives the view shows the list.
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
    // The notice is rebuilt only when its title changes; each title comes with one fixed text, so
    // comparing the title is enough.
    auto *leer = qobject_cast<LeerHinweis *>(m_leer);
    if (!leer || leer->titel()->text() != titel) {
        if (m_leer) {
            // The old notice leaves the stack before the new one is added, so the stack holds at
            // most one notice.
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
    // An invalid index, such as one from an empty spot, opens nothing.
    if (!index.isValid())
        return;
    // The site is found by the id the model gives under IdRolle, not by the row.
    oeffneSeite(this, new BaustelleDetailScreen(index.data(BaustellenModell::IdRolle).toLongLong()));
}
