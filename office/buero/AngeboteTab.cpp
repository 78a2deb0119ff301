/*
 * Shows the offers as a paged card list fed from Repo. A BueroLader runs laden with the row count
 * held in m_anzahl and hands the result to _zeige. _zeige builds the cards, remembers the last
 * offer's date and id, and switches between the list and the empty hint. When the list reaches its
 * end, the row model calls _mehr. _mehr reads the page after the remembered offer and grows
 * m_anzahl, so a later full load brings back as many rows as the list shows.
 */
#include "AngeboteTab.h"

#include "AngebotDetailScreen.h"
#include "AngebotFormScreen.h"
#include "AngebotSumme.h"
#include "BueroLader.h"
#include "BueroSymbole.h"
#include "ErweiterterFab.h"
#include "Format.h"
#include "Icon.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Repo.h"
#include "ZeilenListe.h"

#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

AngeboteTab::AngeboteTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AngeboteTab"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    m_liste = new ZeilenListe;
    m_liste->setObjectName(u"AngeboteListe"_s);
    m_liste->setAccessibleName(u"Angebote"_s);
    connect(m_liste, &ZeilenListe::aktion, this, [this](const Kartenzeile &z) {
        if (z.id > 0)
            oeffneSeite(this, new AngebotDetailScreen(z.id));
    });
    m_leer = new LeerHinweis(BueroSymbole::angebot, u"Noch keine Angebote"_s,
                             u"Schreib mit dem Plus-Knopf ein Angebot —\naus einem angenommenen Angebot wird später "
                             u"eine Baustelle."_s);
    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);
    // Shared with the loader's lambda below, which holds its own copy of the pointer and reads the
    // count without going through this.
    m_anzahl = std::make_shared<std::atomic<int>>(ZeilenModell::ersteZeilen);
    m_liste->modell()->setzeNachschub([this](int anzahl) { return _mehr(anzahl); });
    m_builder = new BueroLader<QList<AngebotInfo>>([anzahl = m_anzahl] { return laden(anzahl->load()); }, m_stapel,
                                                   [this](const QList<AngebotInfo> &a) { _zeige(a); });
    spalte->addWidget(m_builder);
}

QList<AngebotInfo> AngeboteTab::laden(std::optional<int> hoechstens, const std::optional<std::pair<QString, qint64>> &nach)
{
    QList<AngebotInfo> liste = Repo::i().angeboteListe(hoechstens, nach);
    // The sums as the offer's page and document state them, from the same lines: of a page, its offers' only.
    std::optional<QList<qint64>> nurVon;
    // Only a bounded or cursor read limits the item query to the ids just read; with neither,
    // nurVon stays unset and the items of every offer are read. A page holding offers 5, 7 and 9
    // asks for those three only.
    if (hoechstens || nach) {
        nurVon.emplace();
        nurVon->reserve(liste.size());
        for (const AngebotInfo &a : std::as_const(liste))
            nurVon->append(a.angebot.id.value_or(0));
    }
    // A page that came back empty reads no items at all.
    const AngebotPostenListe posten =
        nurVon && nurVon->isEmpty() ? AngebotPostenListe{} : Repo::i().angebotMengenUndPreise(nurVon);
    for (AngebotInfo &a : liste) {
        try {
            // Replaces the sum the store gave with the net of this offer's own lines, as euros.
            a.summe = Geld::euro(AngebotSumme::von(posten.von(a.angebot.id.value_or(0))).netto);
        } catch (const std::exception &) {
            // An amount beyond reckoning keeps the store's own sum.
        }
    }
    return liste;
}

QWidget *AngeboteTab::neuerFab()
{
    auto *fab = new ErweiterterFab(Icon::add, u"Angebot"_s);
    fab->setAccessibleName(u"Angebot anlegen"_s);
    fab->setObjectName(u"fab_angebot"_s);
    connect(fab, &QAbstractButton::clicked, this, [this] { oeffneSeite(this, new AngebotFormScreen); });
    return fab;
}

QString AngeboteTab::statusWort(const QString &status)
{
    if (status == u"angenommen" || status == u"abgelehnt")
        return status;
    return u"offen"_s;
}

Kartenzeile AngeboteTab::angebotKarte(const AngebotInfo &info)
{
    const Angebot &a = info.angebot;
    const QString wort = statusWort(a.status);
    // Accepted offers take the primary colour, rejected ones the error colour and every other
    // status tertiary; the badge uses the same role at 0.18.
    QColor FarbRollen::*farbe = wort == u"angenommen" ? &FarbRollen::primary
                              : wort == u"abgelehnt"  ? &FarbRollen::error
                                                      : &FarbRollen::tertiary;
    Kartenzeile z;
    z.id = a.id.value_or(0);
    z.vorne = Kartenzeile::Vorne::Abzeichen;
    z.symbol = Icon::description;
    z.symbolFarbe = Farbton::von(farbe);
    z.abzeichenFarbe = Farbton::von(farbe, 0.18);
    // An offer without a project shows its number as title. The subtitle reads number · customer ·
    // status, or number · status when the row has no customer name.
    z.titel = a.bauvorhaben.isEmpty() ? a.nummer : a.bauvorhaben;
    QStringList teile{a.nummer};
    if (info.k_name)
        teile << *info.k_name;
    teile << wort;
    z.unter = teile.join(u" · "_s);
    z.rechts = formatEuro(info.summe);
    return z;
}

void AngeboteTab::_zeige(const QList<AngebotInfo> &angebote)
{
    QList<Kartenzeile> zeilen;
    zeilen.reserve(angebote.size());
    for (const AngebotInfo &a : angebote)
        zeilen << angebotKarte(a);
    m_letztes.reset();
    // The last offer's date and id are the cursor _mehr continues from; an empty result clears it,
    // so no further page is asked for.
    if (!angebote.isEmpty())
        m_letztes = std::pair(angebote.last().angebot.datum, angebote.last().angebot.id.value_or(0));
    // A whole page read may have more after it; the page after the last one comes back empty.
    m_liste->setzeZeilen(std::move(zeilen), angebote.size() >= ZeilenModell::ersteZeilen);
    m_stapel->setCurrentWidget(angebote.isEmpty() ? static_cast<QWidget *>(m_leer) : m_liste);
}

QList<Kartenzeile> AngeboteTab::_mehr(int anzahl)
{
    // No cursor means the list is empty or has not loaded yet, so there is nothing to continue
    // from.
    if (!m_letztes)
        return {};
    QList<AngebotInfo> angebote;
    try {
        angebote = laden(anzahl, m_letztes);
    } catch (const std::exception &) {
        // The list ends where it is until it loads again.
        return {};
    }
    QList<Kartenzeile> zeilen;
    zeilen.reserve(angebote.size());
    for (const AngebotInfo &a : std::as_const(angebote))
        zeilen << angebotKarte(a);
    if (!angebote.isEmpty()) {
        m_letztes = std::pair(angebote.last().angebot.datum, angebote.last().angebot.id.value_or(0));
        *m_anzahl += int(angebote.size());
    }
    return zeilen;
}
