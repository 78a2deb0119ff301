/*
 * Books several parts onto one site from a searchable list of available stock. A RepoBuilder loads
 * a Bestandsauswahl through a loader that _neueSuche replaces on every change of the search text,
 * and hands each result to _zeige, which fills BuchenModell and switches the stack between list
 * and empty hint. Quantities arrive from the delegate's stepper and from ZeilenBedienung for
 * keyboard and assistive technology; both end in _setzeMenge, which updates the model, keeps the
 * visible part in place and refreshes the button. _buchen books the model's whole selection in one
 * call, shows a snack with the total and closes the page.
 */
#include "TeileBuchenScreen.h"

#include "BuchenDelegate.h"
#include "BuchenModell.h"
#include "Dialoge.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "LeerHinweis.h"
#include "ListenAnker.h"
#include "ListenKarte.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Spalte.h"
#include "SuchFeld.h"
#include "ZeilenBedienung.h"

#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TeileBuchenScreen::TeileBuchenScreen(qint64 baustelleId, const QString &name, QWidget *parent)
    : Seite(u"Buchen auf „%1“"_s.arg(name), parent), m_baustelleId(baustelleId), m_name(name)
{
    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_suche = new SuchFeld(u"Kürzel oder Name suchen …"_s);
    auto *kopf = new QWidget;
    auto *suchZeile = new QHBoxLayout(kopf);
    suchZeile->setContentsMargins(0, 4, 0, 8);
    suchZeile->addWidget(m_suche);
    spalte->addWidget(inSpalte(kopf));

    m_liste = new QListView;
    m_liste->setObjectName(u"Buchenliste"_s);
    m_liste->setAccessibleName(u"Verfügbare Teile"_s);
    richteKartenListeEin(m_liste);
    // All rows have one height, so the view can size every row from a single one.
    m_liste->setUniformItemSizes(true);
    m_modell = new BuchenModell(this);
    m_liste->setModel(m_modell);
    m_delegate = new BuchenDelegate(m_modell, m_liste);
    m_liste->setItemDelegate(m_delegate);
    connect(m_delegate, &BuchenDelegate::mengeGewaehlt, this, &TeileBuchenScreen::_setzeMenge);
    // The stepper of a row is its quantity to the keyboard (plus and minus) and to assistive technology.
    auto *bedienung = new ZeilenBedienung(m_liste, [this](const QModelIndex &index) {
        const TeilMitBestand &t = m_modell->teil(index.row());
        ZeilenAngebot a;
        a.menge = ZeilenMenge{m_modell->menge(t.teil.id.value_or(0)), int(qMax<qint64>(0, t.verfuegbar()))};
        return a;
    });
    connect(bedienung, &ZeilenBedienung::mengeGewaehlt, this, [this](const QModelIndex &index, int menge) {
        _setzeMenge(m_modell->teil(index.row()).teil.id.value_or(0), menge);
    });

    m_leer = new LeerHinweis(Icon::inventory2, u"Nichts verfügbar"_s,
                             u"Im Lager ist aktuell kein passendes Teil verfügbar."_s);
    m_bereich = new QStackedWidget;
    m_bereich->addWidget(m_liste);
    m_bereich->addWidget(m_leer);
    // The first loader yields an empty selection; the real one is set by _neueSuche at the end of
    // the constructor.
    m_builder = new RepoBuilder<Bestandsauswahl>(
        [] { return Bestandsauswahl(); }, m_bereich, [this](const Bestandsauswahl &t) { _zeige(t); });
    spalte->addWidget(m_builder, 1);

    // The bar under the list, outside it.
    auto *leiste = new QWidget;
    leiste->setObjectName(u"BuchenLeiste"_s);
    auto *leisteLayout = new QHBoxLayout(leiste);
    leisteLayout->setContentsMargins(0, 8, 0, 16);
    m_buchen = Knoepfe::gefuellt(QString());
    m_buchen->setIcon(Icon::icon(u"playlist_add_check"_s, [](const FarbRollen &r) { return r.onPrimary; }));
    m_buchen->setIconSize(QSize(20, 20));
    m_buchen->setMinimumHeight(48);
    leisteLayout->addWidget(m_buchen);
    spalte->addWidget(inSpalte(leiste));
    connect(m_buchen, &QPushButton::clicked, this, &TeileBuchenScreen::_buchen);
    setzeInhalt(inhalt);

    connect(m_suche, &SuchFeld::textChanged, this, &TeileBuchenScreen::_neueSuche);
    // Set before the first load so the button starts disabled with its hint text.
    _aktualisiereKnopf();
    _neueSuche();
}

bool TeileBuchenScreen::zeigtLeer() const { return m_bereich->currentWidget() == m_leer; }

void TeileBuchenScreen::_neueSuche()
{
    // Makes the next _zeige scroll to the top instead of restoring the previous position.
    m_neueSuche = true;
    const QString suche = m_suche->text();
    // Searched in the store's kept copy of the whole list; that copy is read in a worker whenever there is
    // none up to date (after a booking taken back, say), not here while the window waits. It is taken over
    // on the UI thread, where the search then runs, also when the screen is gone meanwhile (as in LagerScreen).
    m_builder->setzeLoader(RepoBuilder<Bestandsauswahl>::Loader([suche] {
        // The search text is captured by value, so each loader searches the text it was made for
        // even if the field has changed since.
        return Repo::i().bereiteBestandVor().then(QtFuture::Launch::Sync,
                                                  [suche] { return Repo::i().bestandsauswahl(std::nullopt, suche); });
    }));
}

void TeileBuchenScreen::_zeige(const Bestandsauswahl &teile)
{
    // The part at the visible position is remembered by its id before the model changes, so it can
    // be found again after rows shift.
    const ListenAnker anker = ListenAnker::merke(m_liste, [this](int zeile) {
        return QVariant(m_modell->teil(zeile).teil.id.value_or(0));
    });
    const bool neu = m_modell->setzeTeile(teile);
    m_bereich->setCurrentWidget(m_modell->rowCount() > 0 ? static_cast<QWidget *>(m_liste) : m_leer);
    // std::exchange reads and clears the flag in one step: the first result after a new search
    // goes to the top, later reloads restore the anchor only when setzeTeile reports a change.
    if (std::exchange(m_neueSuche, false))
        m_liste->scrollToTop();
    else if (neu)
        anker.stelleWiederHer(m_liste, [this](const QVariant &s) { return _zeileFuer(s); });
}

int TeileBuchenScreen::_zeileFuer(const QVariant &schluessel)
{
    const int zeile = m_modell->zeileVon(schluessel.toLongLong());
    m_modell->zeigeBis(zeile);
    return zeile;
}

void TeileBuchenScreen::_setzeMenge(qint64 teilId, int menge)
{
    const ListenAnker anker = ListenAnker::merke(m_liste, [this](int zeile) {
        return QVariant(m_modell->teil(zeile).teil.id.value_or(0));
    });
    // The anchor is restored only when setzeMenge reports that the rows changed; the stack is
    // chosen again since the row count may differ.
    if (m_modell->setzeMenge(teilId, menge))
        anker.stelleWiederHer(m_liste, [this](const QVariant &s) { return _zeileFuer(s); });
    m_bereich->setCurrentWidget(m_modell->rowCount() > 0 ? static_cast<QWidget *>(m_liste) : m_leer);
    _aktualisiereKnopf();
}

void TeileBuchenScreen::_aktualisiereKnopf()
{
    const int summe = m_modell->summe();
    m_buchen->setEnabled(summe > 0);
    m_buchen->setText(summe > 0 ? u"%1 Teile buchen"_s.arg(summe) : u"Menge mit + auswählen"_s);
}

void TeileBuchenScreen::_buchen()
{
    // Guards against a click arriving while nothing is selected.
    const int summe = m_modell->summe();
    if (summe == 0)
        return;
    // The snack and closing follow bucheMehrere in the same lambda, so they run only when the
    // booking returns normally.
    mitFehlerSnack(this, [&] {
        Repo::i().bucheMehrere(m_baustelleId, m_modell->auswahl());
        zeigeSnack(this, u"%1 Teile auf „%2“ gebucht."_s.arg(summe).arg(m_name));
        schliesseSeite(this);
    });
}
