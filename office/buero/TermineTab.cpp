/*
 * Shows the follow-ups and the user's appointments in one list. Follow-ups come first, page by
 * page, and the appointments are read and appended only after the last follow-up page. The
 * BueroLader's function reads as many follow-ups as m_anzahl says and hands them to _zeige, which
 * keeps the data in m_daten and builds the rows with zeilen. _mehr continues from the cursor
 * stored in m_daten.weiter. Follow-up cards carry negative ids derived from their position and
 * appointment cards their stored id, which is how _aktion tells them apart.
 */
#include "TermineTab.h"

#include "../Datum.h"
#include "AngebotDetailScreen.h"
#include "BaustelleDetailScreen.h"
#include "BottomSheet.h"
#include "BueroLader.h"
#include "BueroSymbole.h"
#include "Dialoge.h"
#include "ErweiterterFab.h"
#include "Icon.h"
#include "LeerHinweis.h"
#include "Mahnung.h"
#include "Navigation.h"
#include "PdfOptionen.h"
#include "Plattform.h"
#include "Repo.h"
#include "TerminDialog.h"
#include "ZeilenListe.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed symbol colour for follow-ups that are not urgent.
const QColor bernstein(0xFF, 0x8F, 0x00);

// A heading row, muted to the colour of secondary lines when asked.
Kartenzeile ueberschrift(const QString &text, bool gedaempft = false)
{
    Kartenzeile z;
    z.art = Kartenzeile::Art::Ueberschrift;
    z.titel = text;
    if (gedaempft)
        z.titelFarbe = Farbton::von(&FarbRollen::onSurfaceVariant);
    return z;
}

// An empty row that sets groups apart.
Kartenzeile abstand()
{
    Kartenzeile z;
    z.art = Kartenzeile::Art::Abstand;
    return z;
}

} // namespace

TermineTab::TermineTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TermineTab"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);

    m_liste = new ZeilenListe;
    m_liste->setObjectName(u"TermineListe"_s);
    m_liste->setAccessibleName(u"Wiedervorlagen und Termine"_s);
    connect(m_liste, &ZeilenListe::aktion, this, &TermineTab::_aktion);
    m_leer = new LeerHinweis(BueroSymbole::kalenderHaken, u"Nichts offen"_s,
                             u"Fällige Zahlungen, Nachbesserungsfristen und alte Angebote erscheinen hier automatisch "
                             u"— eigene Termine legst du unten rechts an."_s);
    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);

    // The counter starts at the first page and is set by _mehr after each page, so a reload reads
    // as many follow-ups as the list already shows.
    m_anzahl = std::make_shared<std::atomic<int>>(ZeilenModell::ersteZeilen);
    m_liste->modell()->setzeNachschub([this](int anzahl) { return _mehr(anzahl); });
    m_builder = new BueroLader<TermineDaten>(
        [anzahl = m_anzahl] {
            TermineDaten d;
            // wiedervorlagen fills d.weiter with where the next page would start; its end means
            // all follow-ups are read.
            d.wiedervorlagen = Repo::i().wiedervorlagen(anzahl->load(), d.weiter);
            d.mehrVorlagen = !d.weiter.ende();
            // Appointments are read only once the follow-ups are complete, since they stand after
            // them in the list.
            if (!d.mehrVorlagen)
                d.termine = Repo::i().termine(erledigtGezeigt);
            return d;
        },
        m_stapel, [this](const TermineDaten &d) { _zeige(d); });
    spalte->addWidget(m_builder);
}

QWidget *TermineTab::neuerFab()
{
    auto *fab = new ErweiterterFab(Icon::add, u"Termin"_s);
    fab->setAccessibleName(u"Termin anlegen"_s);
    fab->setObjectName(u"fab_termin"_s);
    // The dialog's return value is not needed here.
    connect(fab, &QAbstractButton::clicked, this, [this] { terminDialog(this); });
    return fab;
}

Kartenzeile TermineTab::wiedervorlageKarte(const Wiedervorlage &w, int nummer)
{
    Kartenzeile z;
    // A negative id built from the position: position 0 gives -1 and position 4 gives -5. _aktion
    // reads every negative id as a follow-up and turns it back into the position.
    z.id = -(nummer + 1);
    z.vorne = Kartenzeile::Vorne::Symbol;
    // Euro for a payment, the offer symbol for an offer, a tool for anything else.
    z.symbol = w.bericht ? Icon::euro : (w.angebotId ? BueroSymbole::angebot : BueroSymbole::werkzeug);
    z.titel = w.titel;
    // The number the title ends in is what the follow-up is about.
    z.titelUmbrechen = true;
    z.unter = w.text;
    z.chevron = true;
    // An urgent follow-up is tinted in the error container colours, card and texts alike;
    // otherwise only its symbol is coloured.
    if (w.dringend) {
        z.hintergrund = Farbton::von(&FarbRollen::errorContainer);
        z.symbolFarbe = Farbton::von(&FarbRollen::onErrorContainer);
        z.titelFarbe = Farbton::von(&FarbRollen::onErrorContainer);
        z.unterFarbe = Farbton::von(&FarbRollen::onErrorContainer);
    } else {
        z.symbolFarbe = Farbton::festeFarbe(bernstein);
    }
    return z;
}

Kartenzeile TermineTab::terminKarte(const TerminInfo &info, bool ueberfaellig)
{
    const Termin &t = info.termin;
    Kartenzeile z;
    // Appointment cards carry their stored id, or 0 without one.
    z.id = t.id.value_or(0);
    z.vorne = Kartenzeile::Vorne::Haken;
    // Led by a check box showing the done state. A tap on the card sends "Bearbeiten", and the
    // card can be deleted.
    z.abgehakt = t.erledigt;
    z.klick = u"Bearbeiten"_s;
    z.titel = t.titel;
    z.titelGewicht = QFont::Normal;
    if (t.erledigt) {
        z.durchgestrichen = true;
        z.titelFarbe = Farbton::von(&FarbRollen::onSurfaceVariant);
    }
    // The line below reads date, then time, site and note when present. Example: a day with 09:00
    // and a site reads "date · 09:00 · site".
    QStringList teile{Datum::schoen(t.datum)};
    if (!t.zeit.isEmpty())
        teile << t.zeit;
    if (info.ba_name)
        teile << *info.ba_name;
    if (!t.notiz.isEmpty())
        teile << t.notiz;
    z.unter = teile.join(u" · "_s);
    // Overdue shows in the error colour only while the appointment is not done.
    z.unterFarbe = Farbton::von(ueberfaellig && !t.erledigt ? &FarbRollen::error : &FarbRollen::onSurfaceVariant);
    z.loeschen = true;
    return z;
}

namespace {

// The appointments' part of the list: open ones, then the earliest done ones.
void haengeTermineAn(QList<Kartenzeile> &z, const QList<TerminInfo> &termine, const QDate &heute)
{
    // Each group keeps the store's order.
    QList<TerminInfo> offen, erledigt;
    for (const TerminInfo &t : termine)
        (t.termin.erledigt ? erledigt : offen) << t;
    z << ueberschrift(u"Termine"_s);
    // A hint row stands in when nothing is open, so the heading is never left alone.
    if (offen.isEmpty()) {
        Kartenzeile hinweis;
        hinweis.art = Kartenzeile::Art::Hinweis;
        hinweis.titel = u"Keine offenen Termine."_s;
        z << hinweis;
    }
    for (const TerminInfo &t : offen) {
        // A date that does not read counts as today, so it is never overdue.
        const QDate tag = QDate::fromString(t.termin.datum, Qt::ISODate);
        z << TermineTab::terminKarte(t, tag.isValid() && tag < heute);
    }
    if (!erledigt.isEmpty()) {
        // Done ones follow after a gap under a muted heading, at most erledigtGezeigt of them.
        z << abstand() << ueberschrift(u"Erledigt"_s, true);
        // The store orders done ones by date ascending, so these are the earliest.
        for (qsizetype i = 0; i < qMin<qsizetype>(TermineTab::erledigtGezeigt, erledigt.size()); ++i)
            z << TermineTab::terminKarte(erledigt[i], false);
    }
}

} // namespace

// Builds the whole list. It returns no rows at all when there is nothing and no more to page in,
// which lets _zeige show the empty hint.
QList<Kartenzeile> TermineTab::zeilen(const TermineDaten &daten, const QDate &heute)
{
    QList<Kartenzeile> z;
    if (daten.wiedervorlagen.isEmpty() && daten.termine.isEmpty() && !daten.mehrVorlagen)
        return z;
    // Follow-ups are numbered from 0 here, and _mehr continues the numbering.
    if (!daten.wiedervorlagen.isEmpty()) {
        z << ueberschrift(u"Wiedervorlagen"_s);
        for (int i = 0; i < daten.wiedervorlagen.size(); ++i)
            z << wiedervorlageKarte(daten.wiedervorlagen[i], i);
        // While more follow-ups are to come, neither the gap nor the appointments are added,
        // because _mehr appends them after the last page. Example: three follow-ups and no more
        // give a heading, three cards, a gap, then the appointments' part.
        if (!daten.mehrVorlagen)
            z << abstand();
    }
    if (!daten.mehrVorlagen)
        haengeTermineAn(z, daten.termine, heute);
    return z;
}

void TermineTab::_zeige(const TermineDaten &daten)
{
    // Kept for _mehr, which continues from its cursor, and for _aktion, which finds cards in it.
    m_daten = daten;
    // The list asks for more only while follow-ups remain.
    m_liste->setzeZeilen(zeilen(daten, Plattform::jetzt().date()), daten.mehrVorlagen);
    // The empty hint shows only when zeilen built no row.
    m_stapel->setCurrentWidget(m_liste->modell()->rowCount() == 0 ? static_cast<QWidget *>(m_leer) : m_liste);
}

QList<Kartenzeile> TermineTab::_mehr(int anzahl)
{
    if (!m_daten.mehrVorlagen)
        return {};
    // Works on a copy of the cursor and stores it back only after every read has succeeded, so a
    // failed read leaves m_daten as it was.
    WiedervorlagenStelle weiter = m_daten.weiter;
    QList<Wiedervorlage> neu;
    QList<TerminInfo> termine;
    try {
        neu = Repo::i().wiedervorlagen(anzahl, weiter);
        // On the last page the appointments are read in the same try, so they are appended
        // together with that page or not at all.
        if (weiter.ende())
            termine = Repo::i().termine(erledigtGezeigt);
    } catch (const std::exception &) {
        // The list ends where it is until it loads again.
        return {};
    }
    QList<Kartenzeile> z;
    z.reserve(neu.size());
    // New cards number on from the follow-ups already shown, which keeps each card's id tied to
    // its index in m_daten.wiedervorlagen.
    const int ab = int(m_daten.wiedervorlagen.size());
    for (int i = 0; i < neu.size(); ++i)
        z << wiedervorlageKarte(neu[i], ab + i);
    m_daten.wiedervorlagen.append(std::move(neu));
    m_daten.weiter = weiter;
    // The last page closes the follow-ups with a gap and the appointments' part. The counter then
    // goes to the largest int, so a reload reads every follow-up in one go and reaches the
    // appointments. Otherwise the counter matches the follow-ups read so far.
    if (weiter.ende()) {
        m_daten.mehrVorlagen = false;
        m_daten.termine = std::move(termine);
        z << abstand();
        haengeTermineAn(z, m_daten.termine, Plattform::jetzt().date());
        *m_anzahl = std::numeric_limits<int>::max();
    } else {
        *m_anzahl = int(m_daten.wiedervorlagen.size());
    }
    return z;
}

void TermineTab::_aktion(const Kartenzeile &zeile, const QString &aktion)
{
    // A negative id is a follow-up, with -1 standing for position 0. A position beyond those
    // loaded is ignored.
    if (zeile.id < 0) {
        const qsizetype nummer = -zeile.id - 1;
        if (nummer < m_daten.wiedervorlagen.size())
            wiedervorlageAktion(this, m_daten.wiedervorlagen[nummer]);
        return;
    }
    // Any other card is an appointment looked up by its id; one not among those loaded is ignored.
    const auto termin = std::find_if(m_daten.termine.cbegin(), m_daten.termine.cend(),
                                     [&](const TerminInfo &t) { return t.termin.id == zeile.id; });
    if (termin == m_daten.termine.cend())
        return;
    const Termin t = termin->termin;
    // "haken" flips the done state as it stood when the list was built.
    if (aktion == u"haken") {
        try {
            Repo::i().setzeTerminErledigt(zeile.id, !t.erledigt);
        } catch (const std::exception &) {
            // The list stays as it was.
        }
    } else if (aktion == u"loeschen") {
        const qint64 id = zeile.id;
        // Deletes only after the user confirms, and the callback captures the id alone, not the
        // tab.
        bestaetigen(this, u"Termin löschen?"_s, u"„%1“ wird gelöscht."_s.arg(t.titel), [id](bool ja) {
            if (!ja)
                return;
            try {
                Repo::i().loescheTermin(id);
            } catch (const std::exception &) {
                // The list stays as it was.
            }
        });
    } else {
        // Any other action, the card's tap among them, opens the appointment for editing.
        terminDialog(this, t);
    }
}

// A follow-up about a payment opens a sheet of actions on it. One about an offer opens the offer,
// and one about a site opens the site.
void wiedervorlageAktion(QWidget *kontext, const Wiedervorlage &w)
{
    if (w.bericht) {
        auto *sheet = new BottomSheet(kontext);
        sheet->setObjectName(u"ZahlungAktionen"_s);
        sheet->setAccessibleName(w.titel);
        // A credit gets no reminder.
        const bool mahnbar = w.bericht->betragZuZahlen();
        // The reminder entry is left out when there is nothing to pay, which shifts the entries
        // after it.
        if (mahnbar)
            sheet->eintrag(BueroSymbole::brief, u"Zahlungserinnerung (PDF)"_s);
        sheet->eintrag(BueroSymbole::hakenKreis,
                       w.bericht->gutschrift() ? u"Als ausgezahlt markieren"_s : u"Als bezahlt markieren"_s);
        sheet->eintrag(Icon::engineering, u"Baustelle öffnen"_s);
        QPointer<QWidget> ziel(kontext);
        // Connected with kontext as context, so the handler goes with it. The guarded pointer and
        // the visibility test also skip the handler when kontext is gone or hidden, and a negative
        // choice means the sheet was dismissed.
        QObject::connect(sheet, &QDialog::finished, kontext, [ziel, sheet, w, mahnbar] {
            const int gewaehlt = sheet->gewaehlt();
            if (!ziel || !ziel->isVisible() || gewaehlt < 0)
                return;
            // Without the reminder the other entries stand one place higher.
            const int wahl = mahnbar ? gewaehlt : gewaehlt + 1;
            // Example: a credit's sheet shows two entries, so choice 0 becomes 1 (mark paid) and
            // choice 1 becomes 2 (open the site).
            if (wahl == 0) {
                const Bericht bericht = *w.bericht;
                erstellePdfUndZeige(ziel, [bericht] { return imHintergrund(mahnungsauftrag(bericht)); });
            } else if (wahl == 1) {
                try {
                    // The credit's "ausgezahlt" entry sets the same paid state.
                    Repo::i().setzeBezahlt(*w.bericht->id, true);
                } catch (const std::exception &) {
                    // The follow-up stays.
                }
            } else if (w.baustelleId) {
                // The site opens only when the follow-up names one.
                oeffneSeite(ziel, new BaustelleDetailScreen(*w.baustelleId));
            }
        });
        sheet->open();
        return;
    }
    // Without a payment, an offer takes precedence over a site.
    if (w.angebotId)
        oeffneSeite(kontext, new AngebotDetailScreen(*w.angebotId));
    else if (w.baustelleId)
        oeffneSeite(kontext, new BaustelleDetailScreen(*w.baustelleId));
}
