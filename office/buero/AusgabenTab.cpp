/*
 * Builds the expenses tab: a tinted summary card with the month and year totals and a CSV button,
 * above a stack that shows either the expense list or an empty-state hint. A BueroLader runs a
 * lambda that reads both sums and the list from Repo, then hands the result to _zeige. _zeige
 * fills the labels, keeps the AusgabeInfo list in m_ausgaben and turns each entry into a
 * Kartenzeile through ausgabeKarte. A click on a row looks up its id in m_ausgaben and opens
 * AusgabeFormScreen for that entry, and neuerFab makes the button that opens a blank form.
 */
#include "AusgabenTab.h"

#include "../Datum.h"
#include "AusgabeFormScreen.h"
#include "BueroLader.h"
#include "BueroSymbole.h"
#include "ErweiterterFab.h"
#include "Farbkarte.h"
#include "Format.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "Plattform.h"
#include "Repo.h"
#include "Spalte.h"
#include "TeilenOderSpeichern.h"
#include "ZeilenListe.h"

#include <QLabel>
#include <QStackedWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

AusgabenTab::AusgabenTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AusgabenTab"_s);
    // m_jahrText is kept as a member because _zeige labels the year total with it.
    const QDate heute = Plattform::jetzt().date();
    m_jahrText = QString::number(heute.year());
    // The month is zero-padded to two digits, so month 3 gives the suffix "-03". The month prefix
    // is the year, a hyphen and that suffix, while the year prefix is the bare year; both are
    // passed to Repo::ausgabenSumme.
    const QString monatPraefix = m_jahrText + u"-%1"_s.arg(heute.month(), 2, 10, QChar(u'0'));
    const QString jahrPraefix = m_jahrText;

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 12, 0, 0);
    spalte->setSpacing(8);
    auto *karte = new Farbkarte;
    karte->setObjectName(u"AusgabenSumme"_s);
    karte->setzeFarben(Farbton::von(&FarbRollen::secondaryContainer), Farbton::von(&FarbRollen::onSecondaryContainer));
    karte->zeile(13, QFont::Normal)->setText(u"Ausgaben diesen Monat"_s);
    // Each zeile call appends a label to the card's text column, so the caption, the month total
    // and the year total stack in the order they are created.
    m_monat = karte->zeile(26, QFont::Bold);
    m_monat->setObjectName(u"MonatsSumme"_s);
    m_jahr = karte->zeile(13, QFont::Normal);
    m_jahr->setObjectName(u"JahresSumme"_s);
    // The button has no text, only the share icon, so the tooltip and the accessible name are the
    // only places its purpose is stated.
    m_csv = Knoepfe::tonal(QString());
    m_csv->setObjectName(u"AusgabenCsv"_s);
    m_csv->setIcon(Icon::icon(Icon::share, [](const FarbRollen &r) { return r.onSecondaryContainer; }));
    m_csv->setIconSize(QSize(24, 24));
    m_csv->setFixedSize(48, 48);
    m_csv->setToolTip(Knoepfe::klartextTooltip(u"Als CSV exportieren (Steuerberater)"_s));
    m_csv->setAccessibleName(u"Als CSV exportieren (Steuerberater)"_s);
    karte->rechts()->addWidget(m_csv, 0, Qt::AlignVCenter);
    connect(m_csv, &QPushButton::clicked, this, &AusgabenTab::_csv);
    spalte->addWidget(inSpalte(karte));

    m_liste = new ZeilenListe;
    m_liste->setObjectName(u"AusgabenListe"_s);
    m_liste->setAccessibleName(u"Ausgaben"_s);
    // A row carries only the id, so the full Ausgabe is fetched from m_ausgaben, the list that was
    // last loaded. If no entry matches, nothing opens.
    connect(m_liste, &ZeilenListe::aktion, this, [this](const Kartenzeile &z) {
        const auto a = std::find_if(m_ausgaben.cbegin(), m_ausgaben.cend(),
                                    [&](const AusgabeInfo &i) { return i.ausgabe.id == z.id; });
        if (a != m_ausgaben.cend())
            oeffneSeite(this, new AusgabeFormScreen(a->ausgabe));
    });
    m_leer = new LeerHinweis(BueroSymbole::beleg, u"Noch keine Ausgaben"_s,
                             u"Erfasse Tankstopps, Baumarkt-Einkäufe und Fahrten\nmit Beleg-Foto — am Jahresende gibt "
                             u"es die CSV\nfür den Steuerberater."_s);
    // The list is added first and the hint second; _zeige switches between them by pointer.
    m_stapel = new QStackedWidget;
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);
    // The loader lambda captures only the two prefix strings, not this, and BueroLader starts
    // liesImHintergrund in its constructor. The lambda's result reaches _zeige through the last
    // argument. Stretch 1 gives the builder, and so the list, all the height left under the card.
    m_builder = new BueroLader<AusgabenDaten>(
        [monatPraefix, jahrPraefix] {
            AusgabenDaten d;
            d.monat = Repo::i().ausgabenSumme(monatPraefix);
            d.jahr = Repo::i().ausgabenSumme(jahrPraefix);
            d.liste = Repo::i().ausgabenListe();
            return d;
        },
        m_stapel, [this](const AusgabenDaten &d) { _zeige(d); });
    spalte->addWidget(m_builder, 1);
}

// BueroScreen calls this each time this tab is shown, so every call builds a new button.
// AusgabeFormScreen without an argument is the form for a new expense.
QWidget *AusgabenTab::neuerFab()
{
    auto *fab = new ErweiterterFab(Icon::add, u"Ausgabe"_s);
    fab->setAccessibleName(u"Ausgabe erfassen"_s);
    fab->setObjectName(u"fab_ausgabe"_s);
    connect(fab, &QAbstractButton::clicked, this, [this] { oeffneSeite(this, new AusgabeFormScreen); });
    return fab;
}

// Static and built from the info alone. The subtitle always starts with the date, then adds either
// the km for a trip or the category when one is set, then the site name, the advance part and the
// receipt marker, all joined by " · ". For example, a trip with a site but no employee and no
// receipt reads date · km · site.
Kartenzeile AusgabenTab::ausgabeKarte(const AusgabeInfo &info)
{
    const Ausgabe &a = info.ausgabe;
    const bool fahrt = a.istFahrt();
    Kartenzeile z;
    z.id = a.id.value_or(0);
    z.klick = u"Bearbeiten"_s;
    z.vorne = Kartenzeile::Vorne::Abzeichen;
    z.symbol = fahrt ? BueroSymbole::auto_ : BueroSymbole::beleg;
    // An empty description falls back to "Fahrt" for a trip and "Ausgabe" otherwise.
    z.titel = a.beschreibung.isEmpty() ? (fahrt ? u"Fahrt"_s : u"Ausgabe"_s) : a.beschreibung;
    QStringList teile{Datum::schoen(a.datum)};
    if (fahrt)
        teile << formatMenge(a.km) + u" km"_s;
    else if (!a.kategorie.isEmpty())
        teile << a.kategorie;
    if (info.ba_name)
        teile << *info.ba_name;
    // An advance paid by an employee shows the employee's name, or nothing if there is none,
    // followed by whether it has been reimbursed.
    if (a.mitarbeiter_id)
        teile << u"Auslage "_s + info.m_name.value_or(QString()) + (a.erstattet ? u" (erstattet)"_s : u" — OFFEN"_s);
    if (a.beleg_datei)
        teile << u"📎 Beleg"_s;
    z.unter = teile.join(u" · "_s);
    // An advance that is not yet reimbursed also gets a bold subtitle in the error colour.
    if (a.mitarbeiter_id && !a.erstattet) {
        z.unterFarbe = Farbton::von(&FarbRollen::error);
        z.unterFett = true;
    }
    z.rechts = formatEuro(a.betrag);
    return z;
}

void AusgabenTab::_zeige(const AusgabenDaten &d)
{
    m_monat->setText(formatEuro(d.monat));
    m_jahr->setText(u"Jahr "_s + m_jahrText + u": "_s + formatEuro(d.jahr));
    // m_ausgaben is replaced together with the rows, so the id lookup on a click always searches
    // the list that is on screen.
    m_ausgaben = d.liste;
    QList<Kartenzeile> zeilen;
    zeilen.reserve(d.liste.size());
    for (const AusgabeInfo &a : d.liste)
        zeilen << ausgabeKarte(a);
    m_liste->setzeZeilen(std::move(zeilen));
    // The cast gives both branches of the conditional one pointer type, because LeerHinweis and
    // ZeilenListe differ.
    m_stapel->setCurrentWidget(d.liste.isEmpty() ? static_cast<QWidget *>(m_leer) : m_liste);
}

void AusgabenTab::_csv()
{
    // The try also covers teileOderSpeichere, so a std::exception from creating the file or from
    // sharing it ends the export without a message.
    try {
        const QString datei = Repo::i().erstelleAusgabenCsv();
        teileOderSpeichere(this, {datei}, u"Varlonde — Ausgaben"_s);
    } catch (const std::exception &) {
        // Nothing is shown when the export fails.
    }
}
