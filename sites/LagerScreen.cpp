#include "LagerScreen.h"

#include "ErweiterterFab.h"
#include "Icon.h"
#include "LagerDelegate.h"
#include "LagerFilterLeiste.h"
#include "LagerListe.h"
#include "LagerModell.h"
#include "LeerHinweis.h"
#include "ListenAnker.h"
#include "ListenKarte.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Spalte.h"
#include "SuchFeld.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "ZeilenBedienung.h"

#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char32_t hakenKreis = 0xe86c;  // check_circle

// A tile opens its part, the low-stock card shows the parts to re-order; the figures and headers only say.
ZeilenAngebot lagerAngebot(const QModelIndex &index)
{
    switch (LagerModell::Art(index.data(LagerModell::ArtRolle).toInt())) {
    case LagerModell::Art::Teil:
        return {{{ZeilenAktion::Art::Klick, u"Öffnen"_s, {}}}};
    case LagerModell::Art::Knapp:
        return {{{ZeilenAktion::Art::Klick, u"Nachbestell-Liste zeigen"_s, {}}}};
    default:
        return {};
    }
}

} // namespace

LagerScreen::LagerScreen(QWidget *parent) : Seite(u"Lager"_s, parent)
{
    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    // Search and chips stand over the column of the tiles.
    auto *kopf = new QWidget;
    auto *kopfSpalte = new QVBoxLayout(kopf);
    kopfSpalte->setContentsMargins(0, 4, 0, 0);
    kopfSpalte->setSpacing(4);
    m_suche = new SuchFeld(u"Kürzel oder Name suchen …"_s);
    m_filter = new LagerFilterLeiste;
    kopfSpalte->addWidget(m_suche);
    kopfSpalte->addWidget(m_filter);
    spalte->addWidget(inSpalte(kopf));

    m_liste = new LagerListe;
    m_liste->setObjectName(u"Lagerliste"_s);
    m_liste->setAccessibleName(u"Teile im Lager"_s);
    richteKartenListeEin(m_liste);
    m_liste->setUniformItemSizes(false);
    m_modell = new LagerModell(this);
    m_liste->setModel(m_modell);
    m_delegate = new LagerDelegate(m_modell, m_liste);
    m_liste->setItemDelegate(m_delegate);
    connect(m_liste, &QListView::clicked, this, &LagerScreen::_oeffne);
    connect(new ZeilenBedienung(m_liste, lagerAngebot), &ZeilenBedienung::ausgeloest, this, &LagerScreen::_oeffne);

    m_keineTeile = new LeerHinweis(Icon::warehouse, u"Keine Teile gefunden"_s,
                                   u"Lege mit dem Plus-Knopf ein neues Teil an\noder ändere Suche und Filter."_s);
    m_allesDa = new LeerHinweis(hakenKreis, u"Alles ausreichend vorrätig"_s,
                                u"Kein Teil liegt unter seinem Mindestbestand.\nMindestbestände legst du im Teil-Formular fest."_s);
    m_bereich = new QStackedWidget;
    m_bereich->addWidget(m_liste);
    m_bereich->addWidget(m_keineTeile);
    m_bereich->addWidget(m_allesDa);

    m_builder = new RepoBuilder<LagerDaten>(
        [] { return LagerDaten{}; }, m_bereich, [this](const LagerDaten &d) { _zeige(d); });
    spalte->addWidget(m_builder, 1);
    setzeInhalt(inhalt);

    auto *fab = new ErweiterterFab(Icon::add, u"Teil anlegen"_s);
    fab->setObjectName(u"fab_lager"_s);
    connect(fab, &ErweiterterFab::clicked, this, [this] { oeffneSeite(this, new TeilFormScreen); });
    setzeFab(fab);

    connect(m_suche, &SuchFeld::textChanged, this, &LagerScreen::_neueAbfrage);
    connect(m_filter, &LagerFilterLeiste::alleGewaehlt, this, [this] { _setzeFilter(std::nullopt, false); });
    connect(m_filter, &LagerFilterLeiste::nachbestellenGewaehlt, this,
            [this] { _setzeFilter(m_kategorie, !m_nurNachbestellen); });
    connect(m_filter, &LagerFilterLeiste::kategorieGewaehlt, this, [this](const QString &schluessel) {
        _setzeFilter(m_kategorie == schluessel ? std::nullopt : std::optional(schluessel), m_nurNachbestellen);
    });
    _neueAbfrage();
}

LeerHinweis *LagerScreen::leerHinweis() const
{
    return m_bereich->currentWidget() == m_liste ? nullptr : static_cast<LeerHinweis *>(m_bereich->currentWidget());
}

void LagerScreen::_setzeFilter(const std::optional<QString> &kategorie, bool nurNachbestellen)
{
    m_kategorie = kategorie;
    m_nurNachbestellen = nurNachbestellen;
    m_filter->setzeZustand(m_kategorie, m_nurNachbestellen);
    _neueAbfrage();
}

void LagerScreen::_neueAbfrage()
{
    const int abfrage = ++m_abfrage;
    const QString suche = m_suche->text();
    const std::optional<QString> kategorie = m_kategorie;
    const bool nur = m_nurNachbestellen;
    const auto lade = [abfrage, suche, kategorie, nur] {
        LagerDaten d;
        d.abfrage = abfrage;
        // The figures are shown only over the whole warehouse; a filtered list skips their queries.
        if (suche.trimmed().isEmpty() && !kategorie && !nur)
            d.stats = Repo::i().stats();
        d.teile = Repo::i().bestandsauswahl(kategorie, suche);
        if (nur)
            d.teile.behalte([](const TeilMitBestand &t) { return t.knapp(); });
        return d;
    };
    // Searched and filtered here, in the store's kept copy of the whole list; that copy is read in a
    // worker whenever there is none up to date (at the start, after a change it cannot follow). The copy is
    // taken over on the UI thread, where the search then runs too; it needs nothing of the screen, which
    // may be gone by then (Qt's continuation with a context asserts that the context outlives the read).
    m_builder->setzeLoader(RepoBuilder<LagerDaten>::Loader([lade] {
        return Repo::i().bereiteBestandVor().then(QtFuture::Launch::Sync, lade);
    }));
}

void LagerScreen::_zeige(const LagerDaten &daten)
{
    const bool neueAbfrage = daten.abfrage != m_modell->daten().abfrage;
    if (daten.teile.anzahl() == 0) {
        m_modell->setze(daten);
        m_bereich->setCurrentWidget(m_nurNachbestellen ? m_allesDa : m_keineTeile);
        return;
    }
    const bool warVerdeckt = m_bereich->currentWidget() != m_liste;
    const ListenAnker anker =
        ListenAnker::merke(m_liste, [this](int zeile) { return m_modell->schluessel(zeile); });
    const bool neu = m_modell->setze(daten);
    m_bereich->setCurrentWidget(m_liste);
    if (neueAbfrage || warVerdeckt) {
        // A few hundred rows at most: laid out now, so what is drawn next shows them.
        m_liste->doItemsLayout();
        m_liste->scrollToTop();
    } else if (neu)
        anker.stelleWiederHer(m_liste, [this](const QVariant &s) {
            const int zeile = m_modell->zeileVon(s);
            m_modell->zeigeBis(zeile);
            return zeile;
        });
}

void LagerScreen::_oeffne(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    switch (LagerModell::Art(index.data(LagerModell::ArtRolle).toInt())) {
    case LagerModell::Art::Teil:
        oeffneSeite(this, new TeilDetailScreen(index.data(LagerModell::TeilIdRolle).toLongLong()));
        break;
    case LagerModell::Art::Knapp:
        _setzeFilter(m_kategorie, true);
        break;
    default:
        break;
    }
}
