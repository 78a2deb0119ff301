/*
 * Shows one site. A RepoBuilder loads BaustelleDetailDaten for the id and hands the result to
 * _zeige, which builds the page of sections on first use and refreshes them afterwards. A stacked
 * widget switches between that page and a notice once the site is gone. The edit and delete
 * actions stay hidden until a site is shown, and the floating booking button exists only while the
 * site is active. Status changes and deletion call the repository and swallow what it throws.
 */
#include "BaustelleDetailScreen.h"

#include "BaustelleAbschluss.h"
#include "BaustelleFormScreen.h"
#include "BaustelleInfoSektion.h"
#include "BaustellenStundenSektion.h"
#include "BaustellenSymbole.h"
#include "BaustellenTeileSektion.h"
#include "Dialoge.h"
#include "ErweiterterFab.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "KostenSektion.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Repo.h"
#include "SkizzenSektion.h"
#include "Spalte.h"
#include "TeileBuchenScreen.h"
#include "VerlaufSektion.h"
#include "abnahme/AbnahmeSektion.h"
#include "fotos/FotoSektion.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BaustelleDetailScreen::BaustelleDetailScreen(qint64 baustelleId, QWidget *parent) : Seite(QString(), parent), m_id(baustelleId)
{
    // A site is known by its name: at a phone's width a long one is read whole over several lines.
    setzeTitelUmbruch(true);
    // Both actions stay hidden until _zeige knows that the site exists.
    m_bearbeiten = aktion(Icon::icon(Icon::edit), u"Bearbeiten"_s);
    m_loeschen = aktion(Icon::icon(Icon::deleteOutline), u"Löschen"_s);
    m_bearbeiten->hide();
    m_loeschen->hide();
    connect(m_bearbeiten, &QToolButton::clicked, this, [this] {
        // Reads the data loaded last at click time and does nothing when none is loaded or the
        // site is gone.
        if (const auto &d = m_builder->daten(); d && d->info)
            oeffneSeite(this, new BaustelleFormScreen(d->info->baustelle));
    });
    connect(m_loeschen, &QToolButton::clicked, this, &BaustelleDetailScreen::_loeschen);

    // The page is built once its data is there, each block made in its place: a page built apart and then
    // put into the window would hand style, font and palette down through all of it once per level.
    m_stapel = new QStackedWidget;
    // The loader captures only the id, not the page.
    m_builder = new RepoBuilder<BaustelleDetailDaten>([id = m_id] { return BaustelleDetailDaten::laden(id); }, m_stapel,
                                                      [this](const BaustelleDetailDaten &d) { _zeige(d); });
    setzeInhalt(m_builder);
}

void BaustelleDetailScreen::_baueSeite()
{
    QScrollArea *bereich = seitenFlaeche(m_stapel);
    m_seite = bereich;
    auto *innen = new QWidget;
    bereich->setWidget(innen);
    QVBoxLayout *spalte = zentrierteSpalte(innen);
    spalte->setSpacing(8);
    // Sections take the column's own parent widget as their parent.
    QWidget *in = spalte->parentWidget();
    m_info = new BaustelleInfoSektion(in);
    spalte->addWidget(m_info);
    m_teile = new BaustellenTeileSektion(in);
    spalte->addWidget(m_teile);
    m_stunden = new BaustellenStundenSektion(in);
    spalte->addWidget(m_stunden);

    m_kosten = new KostenSektion(in);
    spalte->addWidget(m_kosten);

    // The documentation blocks, on active and closed sites alike.
    spalte->addWidget(new SkizzenSektion(m_id, in));
    m_fotos = new FotoSektion(m_id, in);
    spalte->addWidget(m_fotos);
    // The section starts with a site holding only the id; _zeige passes the full site later
    // through setzeBaustelle.
    m_abnahme = new AbnahmeSektion(Baustelle{.id = m_id}, in);
    spalte->addWidget(m_abnahme);

    spalte->addSpacing(8);
    m_status = Knoepfe::tonal(QString());
    m_status->setParent(in);
    m_status->setObjectName(u"StatusKnopf"_s);
    connect(m_status, &QPushButton::clicked, this, &BaustelleDetailScreen::_statusWechseln);
    spalte->addWidget(m_status);
    m_verlauf = new VerlaufSektion(in);
    spalte->addWidget(m_verlauf);
    // Room at the end, so that the floating button covers nothing.
    spalte->addSpacing(80);
    spalte->addStretch();
    m_stapel->addWidget(m_seite);
}

void BaustelleDetailScreen::_zeige(const BaustelleDetailDaten &d)
{
    if (!d.info) {
        _zeigeGeloescht();
        return;
    }
    // Built at the first load that finds the site; later loads reuse the same sections.
    if (!m_seite)
        _baueSeite();
    const Baustelle &b = d.info->baustelle;
    const bool aktiv = b.aktiv();
    setzeTitel(b.name);
    m_bearbeiten->show();
    m_loeschen->show();
    m_info->zeige(*d.info);
    m_teile->zeige(b, d.teile);
    m_stunden->zeige(b, d.kosten.stunden, d.stunden);
    m_kosten->zeige(b, d.kosten, d.berichte, d.ausgaben);
    m_abnahme->setzeBaustelle(b);
    // The button's text and icon follow the status, so the same button closes an active site or
    // reactivates a closed one.
    m_status->setText(aktiv ? u"Baustelle abschließen"_s : u"Wieder aktivieren"_s);
    m_status->setIcon(Icon::icon(aktiv ? BaustellenSymbole::checkCircle : BaustellenSymbole::replay,
                                 [](const FarbRollen &r) { return r.onSecondaryContainer; }));
    m_verlauf->zeige(d.verlauf);
    m_stapel->setCurrentWidget(m_seite);

    // The floating button is made once while the site is active and removed when it is not;
    // reactivating the site makes a new one.
    if (aktiv && !fab()) {
        auto *buchen = new ErweiterterFab(BaustellenSymbole::playlistAdd, u"Teile buchen"_s);
        buchen->setObjectName(u"TeileBuchen"_s);
        connect(buchen, &QAbstractButton::clicked, this, [this] {
            if (const auto &daten = m_builder->daten(); daten && daten->info)
                oeffneSeite(this, new TeileBuchenScreen(m_id, daten->info->baustelle.name));
        });
        setzeFab(buchen);
    } else if (!aktiv && fab()) {
        setzeFab(nullptr);
    }
}

void BaustelleDetailScreen::_zeigeGeloescht()
{
    setzeTitel(QString());
    m_bearbeiten->hide();
    m_loeschen->hide();
    setzeFab(nullptr);
    // The notice is made once and reused.
    if (!m_geloescht) {
        m_geloescht = new LeerHinweis(Icon::deleteIcon, u"Baustelle wurde gelöscht"_s);
        m_geloescht->setObjectName(u"Geloescht"_s);
        m_stapel->addWidget(m_geloescht);
    }
    m_stapel->setCurrentWidget(m_geloescht);
}

void BaustelleDetailScreen::_statusWechseln()
{
    const auto &d = m_builder->daten();
    if (!d || !d->info)
        return;
    // An active site is closed only after confirmation, with the parts as loaded. A closed site is
    // reactivated without asking.
    if (d->info->baustelle.aktiv()) {
        abschliessen(this, m_id, d->teile);
        return;
    }
    try {
        Repo::i().setzeBaustellenStatus(m_id, u"aktiv"_s);
    } catch (const std::exception &) {
        // The page goes on showing the stored state.
    }
}

void BaustelleDetailScreen::_loeschen()
{
    // Invoices go with their site; the question names those a customer holds, oldest first.
    QStringList rechnungen;
    // Walks the reports from last to first and collects only those of type rechnung or abschlag.
    if (const auto &d = m_builder->daten())
        for (auto b = d->berichte.crbegin(); b != d->berichte.crend(); ++b)
            if (b->typ == u"rechnung"_s || b->typ == u"abschlag"_s)
                rechnungen << b->nummer;
    QString was = u"Die Baustelle und ihr Verlauf"_s;
    // One invoice is named in the singular; two give "ihre 2 Rechnungen (A, B)".
    if (rechnungen.size() == 1)
        was = u"Die Baustelle, ihr Verlauf und ihre Rechnung ("_s + rechnungen.first() + u")"_s;
    else if (rechnungen.size() > 1)
        was = u"Die Baustelle, ihr Verlauf und ihre %1 Rechnungen ("_s.arg(rechnungen.size()) +
              rechnungen.join(u", "_s) + u")"_s;
    // The guard and the visibility check drop the answer if the page was destroyed or hidden while
    // the dialog was open.
    QPointer<BaustelleDetailScreen> seite(this);
    bestaetigen(this, u"Baustelle löschen?"_s,
                was + u" werden gelöscht. Noch gebuchte Teile gelten danach wieder als im Lager."_s,
                [seite](bool ja) {
                    if (!ja || !seite || !seite->isVisible())
                        return;
                    try {
                        Repo::i().loescheBaustelle(seite->m_id);
                    } catch (const std::exception &) {
                        return;
                    }
                    // Checked again, so that a page closed or destroyed during the deletion is not
                    // closed.
                    if (seite && seite->isVisible())
                        schliesseSeite(seite);
                });
}
