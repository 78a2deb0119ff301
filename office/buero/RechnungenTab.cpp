/*
 * Shows the receivables list under a summary card of the total still open. A BueroLader runs the
 * function from _loader to read the total and the first rows, and hands the result to _zeige,
 * which fills the card and the list. Further rows come page by page through _mehr when the list
 * asks for them. m_forderungen holds every receivable shown so that _aktion can find the one
 * behind a pressed button by its id, and m_anzahl counts the rows read so that a reload brings
 * back as many. Toggling the chip swaps in a new loader with the filter and starts again at the
 * first page.
 */
#include "RechnungenTab.h"

#include "../Datum.h"
#include "BueroLader.h"
#include "BueroSymbole.h"
#include "Chip.h"
#include "Farbkarte.h"
#include "Format.h"
#include "Icon.h"
#include "LeerHinweis.h"
#include "Mahnung.h"
#include "PdfOptionen.h"
#include "Plattform.h"
#include "Repo.h"
#include "Spalte.h"
#include "ZeilenListe.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

RechnungenTab::RechnungenTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"RechnungenTab"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 12, 0, 0);
    spalte->setSpacing(8);

    m_summe = new Farbkarte;
    m_summe->setObjectName(u"OffeneForderungen"_s);
    // The card's two text lines: a small normal-weight label over the amount in 24 px extra bold.
    // _zeige sets both.
    m_label = m_summe->zeile(13, QFont::Normal);
    m_betrag = m_summe->zeile(24, QFont::ExtraBold);
    m_chip = new Chip(u"Nur offene"_s);
    m_chip->setObjectName(u"NurOffene"_s);
    auto *kopf = new QWidget;
    auto *kopfSpalte = new QVBoxLayout(kopf);
    kopfSpalte->setContentsMargins(0, 0, 0, 0);
    kopfSpalte->setSpacing(12);
    kopfSpalte->addWidget(m_summe);
    kopfSpalte->addWidget(m_chip, 0, Qt::AlignLeft);
    spalte->addWidget(inSpalte(kopf));

    m_liste = new ZeilenListe;
    m_liste->setObjectName(u"ForderungenListe"_s);
    m_liste->setAccessibleName(u"Rechnungen"_s);
    m_liste->setzeUntenFrei(16);
    connect(m_liste, &ZeilenListe::aktion, this, &RechnungenTab::_aktion);
    m_leer = new LeerHinweis(Icon::euro, u"Keine Rechnungen"_s,
                             u"Rechnungen und Abschläge erstellst du auf der jeweiligen Baustelle. Sie erscheinen "
                             u"hier mit Zahlungsstatus."_s);
    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);
    // The list asks _mehr for further rows. _mehr answers with none when it cannot continue.
    m_liste->modell()->setzeNachschub([this](int anzahl) { return _mehr(anzahl); });
    // _loader is called here, before any load, so the counter starts at the first page.
    m_builder = new BueroLader<RechnungenDaten>(_loader(), m_stapel, [this](const RechnungenDaten &d) { _zeige(d); });
    spalte->addWidget(m_builder, 1);

    connect(m_chip, &QAbstractButton::toggled, this, [this](bool an) {
        m_nurOffen = an;
        // The filter is captured when a loader is made, so the chip only takes effect through a
        // new loader. _loader also sets the count back to the first page.
        m_builder->setzeLoader(_loader());
    });
}

std::function<RechnungenDaten()> RechnungenTab::_loader()
{
    // Another filter starts at its first page.
    *m_anzahl = ZeilenModell::ersteZeilen;
    // The filter is copied, but the counter is shared and read only when the load runs. Rows that
    // _mehr added after the loader was made are therefore read again on a reload: after a further
    // page of n rows, a reload reads ersteZeilen + n.
    return [nurOffen = m_nurOffen, anzahl = m_anzahl] {
        RechnungenDaten d;
        d.offen = Repo::i().offenerBetragGesamt();
        d.forderungen = Repo::i().forderungen(nurOffen, anzahl->load());
        return d;
    };
}

QList<Kartenzeile> RechnungenTab::_mehr(int anzahl)
{
    // Paging continues after the last receivable shown, so with none shown there is nothing to
    // continue from.
    if (m_forderungen.isEmpty())
        return {};
    const Bericht &letzte = m_forderungen.last().bericht;
    QList<BerichtInfo> neu;
    try {
        // The next rows start after the last one shown, identified by its date and its id (0 when
        // it has none).
        neu = Repo::i().forderungen(m_nurOffen, anzahl, std::pair(letzte.datum, letzte.id.value_or(0)));
    } catch (const std::exception &) {
        // The list ends where it is until it loads again.
        return {};
    }
    QList<Kartenzeile> zeilen;
    zeilen.reserve(neu.size());
    const QDateTime jetzt = Plattform::jetzt();
    for (const BerichtInfo &f : std::as_const(neu))
        zeilen << forderungKarte(f, jetzt);
    *m_anzahl += int(neu.size());
    // m_anzahl has just grown by the number read, so a reload reads these rows too. They also join
    // m_forderungen so that _aktion finds them.
    m_forderungen.append(std::move(neu));
    return zeilen;
}

// Builds one receivable's card. Its state sets the symbol and colour, its kind and number form the
// title, and its amount sits on the right. The line below gives site, client and payment state,
// and the card carries only the buttons that state allows.
Kartenzeile RechnungenTab::forderungKarte(const BerichtInfo &info, const QDateTime &jetzt)
{
    const Bericht &b = info.bericht;
    const bool bezahlt = b.status == u"bezahlt";
    // Settled by the site's final invoice, which asks for its amount now.
    const bool verrechnet = b.status == u"verrechnet";
    // A credit is money the firm pays back.
    const bool gutschrift = b.gutschrift();
    const bool ueberfaellig = b.ueberfaellig(jetzt);
    Kartenzeile z;
    z.id = b.id.value_or(0);
    // The card itself does nothing; its buttons do.
    z.klick.clear();
    z.vorne = Kartenzeile::Vorne::Symbol;
    z.symbol = bezahlt || verrechnet ? BueroSymbole::hakenKreis : Icon::schedule;
    // Primary colour when paid or settled, error colour when overdue, tertiary otherwise.
    z.symbolFarbe = Farbton::von(bezahlt || verrechnet ? &FarbRollen::primary : (ueberfaellig ? &FarbRollen::error : &FarbRollen::tertiary));
    z.titel = (b.typ == u"abschlag" ? u"Abschlag "_s : u"Rechnung "_s) + b.nummer;
    z.titelGewicht = QFont::Bold;
    z.rechts = formatEuro(b.betrag);
    z.rechtsPixel = 15;
    z.rechtsGewicht = QFont::ExtraBold;

    QStringList teile{info.ba_name};
    if (info.k_name)
        teile << *info.k_name;
    // The first matching case decides the state text, so a paid one never reads as overdue.
    // Example: an unpaid invoice past its due date reads "site · client · überfällig seit"
    // followed by the date.
    if (bezahlt)
        teile << (gutschrift ? u"ausgezahlt am "_s : u"bezahlt am "_s) + Datum::schoen(b.bezahlt_am);
    else if (verrechnet)
        teile << u"mit der Schlussrechnung verrechnet am "_s + Datum::schoen(b.bezahlt_am);
    else if (gutschrift)
        teile << (b.faellig.isEmpty() ? u"Gutschrift, auszuzahlen"_s
                                      : u"Gutschrift, auszuzahlen bis "_s + Datum::schoen(b.faellig));
    else if (ueberfaellig)
        teile << u"überfällig seit "_s + Datum::schoen(b.faellig);
    else if (!b.faellig.isEmpty())
        teile << u"fällig "_s + Datum::schoen(b.faellig);
    else
        teile << u"offen"_s;
    z.unter = teile.join(u" · "_s);
    z.unterPixel = 13;
    z.unterFarbe = Farbton::von(ueberfaellig ? &FarbRollen::error : &FarbRollen::onSurfaceVariant);

    // Nothing is asked of a settled progress invoice, nor of a claim of nothing: neither can be opened again.
    const bool nichts = !b.betragZuZahlen() && !gutschrift;
    // A settled one gets no buttons. An open one gets the reminder when there is an amount to pay,
    // plus the paid button, labelled "Ausgezahlt" for a credit but sending "bezahlt" either way. A
    // paid one gets only the button that opens it again.
    if (verrechnet) {
    } else if (!bezahlt) {
        // A credit is not dunned.
        if (b.betragZuZahlen())
            z.knoepfe << ZeilenKnopf{BueroSymbole::brief, u"Mahnung"_s, u"mahnung"_s};
        z.knoepfe << ZeilenKnopf{Icon::check, gutschrift ? u"Ausgezahlt"_s : u"Bezahlt"_s, u"bezahlt"_s};
    } else if (!nichts) {
        z.knoepfe << ZeilenKnopf{BueroSymbole::rueckgaengig, u"offen"_s, u"offen"_s};
    }
    return z;
}

void RechnungenTab::_zeige(const RechnungenDaten &d)
{
    // The card takes the error colours and an hourglass while anything is open, and the primary
    // colours and a check otherwise. NaN fails this comparison too, so it gets the paid look.
    const bool offen = d.offen > 0;
    if (offen) {
        m_summe->setzeFarben(Farbton::von(&FarbRollen::errorContainer), Farbton::von(&FarbRollen::onErrorContainer));
        m_summe->setzeSymbol(BueroSymbole::sanduhr, 32);
    } else {
        m_summe->setzeFarben(Farbton::von(&FarbRollen::primaryContainer), Farbton::von(&FarbRollen::onPrimaryContainer));
        m_summe->setzeSymbol(BueroSymbole::hakenKreis, 32);
    }
    m_label->setText(offen ? u"Offene Forderungen"_s : u"Alles bezahlt"_s);
    // Not a number shows as nothing open.
    m_betrag->setText(formatEuro(d.offen == d.offen ? d.offen : 0.0));
    m_summe->setAccessibleName(m_label->text() + u": "_s + m_betrag->text());

    // Replaces the rows that _aktion searches and _mehr continues from with what this load read.
    m_forderungen = d.forderungen;
    QList<Kartenzeile> zeilen;
    zeilen.reserve(d.forderungen.size());
    const QDateTime jetzt = Plattform::jetzt();
    for (const BerichtInfo &f : d.forderungen)
        zeilen << forderungKarte(f, jetzt);
    // A whole page read may have more after it; the page after the last one comes back empty.
    m_liste->setzeZeilen(std::move(zeilen), d.forderungen.size() >= ZeilenModell::ersteZeilen);
    // The empty hint shows only when the load read no receivable at all.
    m_stapel->setCurrentWidget(d.forderungen.isEmpty() ? static_cast<QWidget *>(m_leer) : m_liste);
}

// Handles a button on a card: it finds the receivable by the card's id among those loaded and
// ignores an id it cannot find.
void RechnungenTab::_aktion(const Kartenzeile &zeile, const QString &aktion)
{
    const auto f = std::find_if(m_forderungen.cbegin(), m_forderungen.cend(),
                                [&](const BerichtInfo &b) { return b.bericht.id == zeile.id; });
    if (f == m_forderungen.cend())
        return;
    // A copy, because the reminder job runs later and a reload may replace m_forderungen before
    // then.
    const Bericht bericht = f->bericht;
    if (aktion == u"mahnung") {
        // One letter per press of the painted button, however quickly it is pressed again.
        if (m_mahnt)
            return;
        m_mahnt = true;
        // The finish callback may run after the tab is gone. The guarded pointer lets it skip the
        // reset then, and the reset allows the next reminder.
        QPointer<RechnungenTab> tab(this);
        erstellePdfUndZeige(this, [bericht] { return imHintergrund(mahnungsauftrag(bericht)); },
                            {.fertig = [tab](const QString &) {
                                if (tab)
                                    tab->m_mahnt = false;
                            }});
    } else if (aktion == u"bezahlt" || aktion == u"offen") {
        try {
            // "bezahlt" marks it paid and "offen" marks it unpaid again.
            Repo::i().setzeBezahlt(zeile.id, aktion == u"bezahlt");
        } catch (const std::exception &) {
            // The card stays as it was.
        }
    }
}
