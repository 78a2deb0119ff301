/*
 * Builds the business overview page: a turnover card, a grid of figure tiles and two short lists,
 * one of parts to re-order and one of open invoices. _zeige fills all of them from data that a
 * RepoBuilder loads in the background. Each change of the store clears m_frisch until the next
 * load has been shown. The PDF export uses that flag to decide whether the figures on screen can
 * go into the document or whether the report data must be read again. Tiles are found again by
 * their label, so the labels in the constructor and in _zeige must match.
 */
#include "StatistikScreen.h"

#include "Bedienzugang.h"
#include "Dialoge.h"
#include "Format.h"
#include "Formate.h"
#include "GfBericht.h"
#include "Karte.h"
#include "Klartext.h"
#include "PdfOptionen.h"
#include "Plattform.h"
#include "RepoBuilder.h"
#include "Repo.h"
#include "RollenLabel.h"
#include "Spalte.h"
#include "StatistikKachel.h"
#include "StatistikZeile.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char32_t sanduhr = 0xe88b;     // hourglass_empty
constexpr char32_t geldscheine = 0xef63; // payments
constexpr char32_t beleg = 0xe8b0;       // receipt
constexpr char32_t warenkorb = 0xe8cc;   // shopping_cart

QColor fehlerFarbe(const FarbRollen &r) { return r.error; }
QColor tertiaer(const FarbRollen &r) { return r.tertiary; }
QColor aufPrimaerContainer(const FarbRollen &r) { return r.onPrimaryContainer; }

void leere(QVBoxLayout *layout)
{
    // Takes items from the front until none is left. Widgets go through deleteLater, so they are
    // deleted once control is back in the event loop; each layout item is deleted here at once.
    while (QLayoutItem *eintrag = layout->takeAt(0)) {
        if (QWidget *w = eintrag->widget())
            w->deleteLater();
        delete eintrag;
    }
}

// The heading and the card of one of the two short lists.
QWidget *liste(const QString &titel, QVBoxLayout *&zeilen)
{
    auto *block = new QWidget;
    auto *spalte = new QVBoxLayout(block);
    spalte->setContentsMargins(0, 12, 0, 0);
    spalte->setSpacing(8);
    QLabel *kopf = klartextLabel(titel, u"titelMittel"_s);
    Zugang::alsUeberschrift(kopf);
    spalte->addWidget(kopf);
    auto *karte = new Karte;
    // The caller gets the card's layout through `zeilen`, so that _zeige can empty and refill it.
    zeilen = new QVBoxLayout(karte);
    zeilen->setContentsMargins(0, 4, 0, 4);
    zeilen->setSpacing(0);
    spalte->addWidget(karte);
    // The block starts hidden; _zeige shows it only when its list has entries.
    block->hide();
    return block;
}

QString faelligkeit(const Bericht &b, bool ueberfaellig)
{
    // An invoice without a due date is never overdue and has no day to name.
    if (b.faellig.isEmpty())
        return u"ohne Fälligkeitsdatum"_s;
    // For example, an overdue invoice gives "überfällig seit " followed by the date as
    // Dokument::_datumSchoen writes it, and one not yet due gives "fällig " followed by that date.
    return (ueberfaellig ? u"überfällig seit "_s : u"fällig "_s) + Dokument::_datumSchoen(b.faellig);
}

} // namespace

QFuture<StatistikDaten> StatistikScreen::laden()
{
    return Repo::i().gfUebersicht(listenLaenge);
}

StatistikScreen::StatistikScreen(QWidget *parent)
    : Seite(u"Geschäftsführer-Übersicht"_s, parent), m_jahr(Plattform::jetzt().date().year())
{
    setObjectName(u"statistikScreen"_s);
    m_pdf = aktion(Icon::icon(Icon::pictureAsPdf), u"Als PDF exportieren"_s);
    connect(m_pdf, &QToolButton::clicked, this, &StatistikScreen::_pdfExport);

    QScrollArea *flaeche = seitenFlaeche();
    auto *inhalt = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(inhalt);

    auto *umsatz = new Karte;
    umsatz->setObjectName(u"umsatzKarte"_s);
    umsatz->setzeFuellung([](const FarbRollen &r) { return r.primaryContainer; });
    auto *umsatzSpalte = new QVBoxLayout(umsatz);
    umsatzSpalte->setContentsMargins(20, 18, 20, 18);
    umsatzSpalte->setSpacing(4);
    auto *jahrTitel = new RollenLabel(u"Umsatz "_s + QString::number(m_jahr) + u" (bezahlt)"_s, aufPrimaerContainer);
    jahrTitel->setzeSchrift(13);
    m_umsatzJahr = new RollenLabel(QString(), aufPrimaerContainer);
    m_umsatzJahr->setObjectName(u"umsatzJahr"_s);
    m_umsatzJahr->setzeSchrift(32, QFont::Bold);
    m_umsatzGesamt = new RollenLabel(QString(), aufPrimaerContainer);
    m_umsatzGesamt->setObjectName(u"umsatzGesamt"_s);
    m_umsatzGesamt->setzeSchrift(13);
    umsatzSpalte->addWidget(jahrTitel);
    umsatzSpalte->addWidget(m_umsatzJahr);
    umsatzSpalte->addWidget(m_umsatzGesamt);
    spalte->addWidget(umsatz);

    // Each entry is one row of two tiles, left and right, each given as a label and a symbol. An
    // empty right label marks the row that has a single tile.
    const QList<std::pair<std::pair<QString, char32_t>, std::pair<QString, char32_t>>> reihen{
        {{u"Offene Forderungen"_s, sanduhr}, {u"davon überfällig"_s, Icon::warning}},
        {{u"Lagerwert (EK)"_s, Icon::warehouse}, {u"Aktive Baustellen"_s, Icon::engineering}},
        {{u"Stunden (Monat)"_s, Icon::schedule}, {u"Lohnkosten (Monat)"_s, geldscheine}},
        {{u"Ausgaben (Monat)"_s, beleg}, {u"Ausgaben (Jahr)"_s, beleg}},
        {{u"Offene Angebote"_s, Icon::requestQuote}, {u"Nachbestellen"_s, warenkorb}},
        {{u"Kunden"_s, Icon::people}, {QString(), 0}},
    };
    for (const auto &[links, rechts] : reihen) {
        auto *reihe = new QHBoxLayout;
        reihe->setSpacing(12);
        reihe->addWidget(_kachel(links.first, links.second), 1);
        if (rechts.first.isEmpty()) {
            // An empty place of a tile's width, so the last tile keeps the width of those above it.
            auto *leer = new QWidget;
            leer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            reihe->addWidget(leer, 1);
        } else {
            reihe->addWidget(_kachel(rechts.first, rechts.second), 1);
        }
        spalte->addLayout(reihe);
    }

    m_nachbestellen = liste(u"Material nachbestellen"_s, m_nachbestellenZeilen);
    m_nachbestellen->setObjectName(u"nachbestellenListe"_s);
    spalte->addWidget(m_nachbestellen);
    m_forderungen = liste(u"Wer schuldet mir was"_s, m_forderungenZeilen);
    m_forderungen->setObjectName(u"forderungenListe"_s);
    spalte->addWidget(m_forderungen);
    spalte->addStretch(1);
    flaeche->setWidget(inhalt);

    // The loader calls laden on each load. The callback fills the widgets first and only then
    // marks the figures as current.
    m_daten = new RepoBuilder<StatistikDaten>(RepoBuilder<StatistikDaten>::Loader([] { return laden(); }),
                                              flaeche, [this](const StatistikDaten &d) {
                                                  _zeige(d);
                                                  m_frisch = true;
                                              });
    // Any change of the store marks the shown figures as old until the next load has been shown;
    // _pdfExport checks this flag.
    connect(&Repo::i(), &Repo::geaendert, this, [this] { m_frisch = false; });
    setzeInhalt(m_daten);
}

StatistikKachel *StatistikScreen::_kachel(const QString &label, char32_t symbol)
{
    auto *k = new StatistikKachel(label, symbol);
    m_kacheln << k;
    return k;
}

StatistikKachel *StatistikScreen::kachel(const QString &label) const
{
    // Searches the tiles in the order they were made and returns the first with this label, or
    // nullptr when none has it.
    for (StatistikKachel *k : m_kacheln)
        if (k->label() == label)
            return k;
    return nullptr;
}

void StatistikScreen::_zeige(const StatistikDaten &d)
{
    const GfStatistik &z = d.zahlen;
    m_umsatzJahr->setText(formatEuro(z.umsatzJahr));
    m_umsatzGesamt->setText(u"Gesamt seit Beginn: "_s + formatEuro(z.umsatzGesamt));

    // Uses the tile it looks up without a check, so each label passed here must be one made in the
    // constructor.
    const auto zeige = [this](const QString &label, const QString &wert, bool warnung = false) {
        kachel(label)->zeige(wert, warnung);
    };
    // The two receivables tiles switch to the warning look only when their amount is above zero.
    zeige(u"Offene Forderungen"_s, formatEuro(z.offeneForderungen), z.offeneForderungen > 0);
    zeige(u"davon überfällig"_s, formatEuro(z.ueberfaellig), z.ueberfaellig > 0);
    zeige(u"Lagerwert (EK)"_s, formatEuro(z.lagerwert));
    zeige(u"Aktive Baustellen"_s, QString::number(z.aktiveBaustellen));
    zeige(u"Stunden (Monat)"_s, formatStunden(z.stundenMonat));
    zeige(u"Lohnkosten (Monat)"_s, formatEuro(z.lohnkostenMonat));
    zeige(u"Ausgaben (Monat)"_s, formatEuro(z.ausgabenMonat));
    zeige(u"Ausgaben (Jahr)"_s, formatEuro(z.ausgabenJahr));
    zeige(u"Offene Angebote"_s, QString::number(z.offeneAngebote));
    // The tile counts every part to re-order, while the list below shows at most listenLaenge of
    // them.
    zeige(u"Nachbestellen"_s, QString::number(d.nachbestellen.size()), !d.nachbestellen.isEmpty());
    zeige(u"Kunden"_s, QString::number(z.kundenAnzahl));

    leere(m_nachbestellenZeilen);
    // mid keeps the whole list when it is shorter than listenLaenge, so 3 parts give 3 rows and 12
    // give 8. For example, 2 available, unit m and minimum 5 give "nur noch 2 m (Minimum 5)".
    for (const TeilMitBestand &t : d.nachbestellen.mid(0, listenLaenge))
        m_nachbestellenZeilen->addWidget(new StatistikZeile(
            warenkorb, fehlerFarbe, t.teil.kuerzel + u" · "_s + t.teil.name,
            u"nur noch %1 %2 (Minimum %3)"_s.arg(t.verfuegbar()).arg(t.teil.einheit).arg(t.teil.mindestbestand)));
    m_nachbestellen->setVisible(!d.nachbestellen.isEmpty());

    leere(m_forderungenZeilen);
    for (const BerichtInfo &f : d.forderungen.mid(0, listenLaenge)) {
        const bool ueberfaellig = f.bericht.ueberfaellig();
        // The title names k_name when it holds a value and ba_name otherwise. Overdue invoices
        // take the warning symbol and the error colour; the others take the schedule symbol and
        // the tertiary colour.
        m_forderungenZeilen->addWidget(new StatistikZeile(
            ueberfaellig ? Icon::warning : Icon::schedule, ueberfaellig ? fehlerFarbe : tertiaer,
            f.bericht.nummer + u" · "_s + f.k_name.value_or(f.ba_name),
            faelligkeit(f.bericht, ueberfaellig),
            formatEuro(f.bericht.betrag)));
    }
    m_forderungen->setVisible(!d.forderungen.isEmpty());
}

void StatistikScreen::_pdfExport()
{
    // The figures on screen are the store's since its last change: the document prints them as shown, and
    // reads the store again only when a change has not reached the screen yet.
    std::optional<StatistikDaten> gezeigt;
    // Only figures marked as current are copied. Otherwise gezeigt stays empty, and the document
    // reads all its data anew.
    if (m_frisch)
        gezeigt = m_daten->daten();
    erstellePdfUndZeige(
        this,
        [gezeigt, seite = QPointer<StatistikScreen>(this)]() -> QFuture<PdfDokument> {
            // With no current figures, or with the page gone, the full report data is loaded and
            // the document is built in the background.
            if (!gezeigt || !seite)
                return imHintergrund(gfBerichtsauftrag(ladeGfBerichtDaten()));
            GfBerichtDaten d;
            d.firma = Repo::i().firma();
            d.zahlen = gezeigt->zahlen;
            d.nachbestellen = gezeigt->nachbestellen;
            // The document's date is the moment of the export, not the moment of the last load.
            d.stand = Plattform::jetzt();
            // The screen shows the newest few open invoices, the document lists them all: read in a worker.
            return Repo::i()
                .imHintergrund<QList<BerichtInfo>>([] { return Repo::i().forderungen(true); })
                // The screen may close while the worker reads: the store, not the screen, carries this step.
                .then(&Repo::i(), [d](QList<BerichtInfo> alle) mutable {
                    d.forderungen = std::move(alle);
                    return imHintergrund(gfBerichtsauftrag(std::move(d)));
                })
                .unwrap();
        },
        {.ausloeser = m_pdf, .fehlerGanz = true});
}
