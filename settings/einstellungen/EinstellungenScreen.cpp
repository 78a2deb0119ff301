// The settings tab's layout, its entries and the pages it opens.

#include "EinstellungenScreen.h"

#include "AbschnittsTitel.h"
#include "ChangelogScreen.h"
#include "EinrichtungsScreen.h"
#include "EinstellungenAnschluesse.h"
#include "EinstellungsZeile.h"
#include "ElidierterText.h"
#include "FirmenLogo.h"
#include "FirmendatenScreen.h"
#include "Karte.h"
#include "LadeKreis.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "RechtlichesScreen.h"
#include "RechtsTexte.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "RollenLabel.h"
#include "Spalte.h"
#include "StartMarker.h"
#include "StatistikScreen.h"
#include "Thema.h"
#include "Version.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Icon-font code points for the leading symbols of the entries, each named by its glyph comment.
constexpr char32_t einrichtungSymbol = 0xe85f; // assignment_late
constexpr char32_t firmaSymbol = 0xea12;       // storefront
constexpr char32_t ausweisSymbol = 0xea67;     // badge
constexpr char32_t statistikSymbol = 0xf092;   // insights
constexpr char32_t backupSymbol = 0xe864;      // backup
constexpr char32_t wiederherstellen = 0xe8b3;  // restore
constexpr char32_t tabelleSymbol = 0xe265;     // table_chart
constexpr char32_t bankSymbol = 0xe84f;        // account_balance
constexpr char32_t sammlungSymbol = 0xe02e;    // library_add
constexpr char32_t updateSymbol = 0xe62a;      // system_update
constexpr char32_t neuSymbol = 0xe031;         // new_releases
constexpr char32_t forumSymbol = 0xe0bf;       // forum
constexpr char32_t kolbenSymbol = 0xea4b;      // science
constexpr char32_t datenschutzSymbol = 0xf0dc; // privacy_tip
constexpr char32_t loeschenSymbol = 0xe92b;    // delete_forever

// Amber 50 under amber 800: the banner reads as a reminder in light and dark themes alike.
const QColor bernsteinHell(0xFF, 0xF8, 0xE1);
const QColor bernsteinDunkel(0xFF, 0x8F, 0x00);
// Text colour on the amber banner, fixed through setzeFarben so it stays readable on the light
// fill in dark themes too.
const QColor fastSchwarz(0x21, 0x21, 0x21);

// Lies over the list while an action runs: above the cards, below the dialogs.
class Schicht : public QWidget
{
public:
    // _zeigeFortschritt finds the label and bar by these object names, so the names
    // "fortschrittText" and "fortschritt" must stay as they are.
    Schicht()
    {
        setObjectName(u"beschaeftigtSchicht"_s);
        setAccessibleName(u"Bitte warten"_s);
        auto *mitte = new QVBoxLayout(this);
        mitte->addStretch();
        mitte->addWidget(new LadeKreis, 0, Qt::AlignCenter);
        // How far a long action has got, for those that tell it.
        auto *text = new QLabel(u"Sicherung wird eingespielt …"_s);
        text->setObjectName(u"fortschrittText"_s);
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignCenter);
        auto *balken = new QProgressBar;
        balken->setObjectName(u"fortschritt"_s);
        balken->setRange(0, 100);
        balken->setAccessibleName(u"Fortschritt der Wiederherstellung"_s);
        balken->setFixedWidth(240);
        mitte->addWidget(text, 0, Qt::AlignCenter);
        mitte->addWidget(balken, 0, Qt::AlignCenter);
        mitte->addStretch();
        text->hide();
        balken->hide();
        // Starts hidden; _setzeBeschaeftigt shows and raises it while an action runs.
        hide();
    }

protected:
    // Fills the whole layer in black at alpha 66 of 255, about 26 percent, dimming the list
    // beneath without hiding it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 66));
    }
};

} // namespace

EinstellungenScreen::EinstellungenScreen(QWidget *parent) : Seite(u"Einstellungen"_s, parent)
{
    setObjectName(u"einstellungenScreen"_s);
    setzeZurueck(false);
    // Read once: afterwards only the dialog changes it.
    try {
        bool zahl = false;
        // A missing or non-numeric value leaves zahl false and gives 0, meaning follow the app
        // colour. The empty text that _setzePdfFarbe writes for 0 parses the same way.
        const qint64 wert = Repo::i().einstellung(u"pdf_farbe"_s).trimmed().toLongLong(&zahl);
        m_pdfFarbe = zahl ? quint32(wert) : 0;
    } catch (const std::exception &) {
        m_pdfFarbe = 0;
    }

    QScrollArea *flaeche = seitenFlaeche();
    auto *liste = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(liste);
    spalte->setContentsMargins(0, 16, 0, 16);
    spalte->setSpacing(16);

    // _banner creates the banner hidden; _pruefeEinrichtung decides whether it shows.
    spalte->addWidget(_banner());
    spalte->addWidget(_kopfKarte());

    spalte->addWidget(_abschnitt(
        u"Firma"_s,
        {_zeile(firmaSymbol, u"Firmendaten"_s, u"Briefkopf, Bankverbindung & Steuersatz für Rechnung und Bericht"_s,
                [this] { _oeffne(new FirmendatenScreen); }),
         _zeile(ausweisSymbol, u"Mitarbeiter & Löhne"_s, u"Stundenlöhne, Verrechnungssätze und Monatsstunden"_s,
                [this] { _oeffne(new MitarbeiterScreen); }),
         _zeile(statistikSymbol, u"Geschäftsführer-Übersicht"_s,
                u"Umsatz, offene Posten, Lagerwert, Stunden & Lohnkosten"_s, [this] { _oeffne(new StatistikScreen); })}));
    // The "anschluss" property ties this row to its hook, so _setzeBeschaeftigt can keep it
    // disabled while syncScreen is empty.
    EinstellungsZeile *sync = _zeile(Icon::sync, u"Mit anderem Gerät synchronisieren"_s,
                                     u"Datenbestand übers WLAN übertragen, z. B. Handy → PC"_s, [this] {
                                         // The hook is checked again at tap time, so an empty hook
                                         // does nothing.
                                         if (einstellungenAnschluesse().syncScreen)
                                             _oeffne(einstellungenAnschluesse().syncScreen());
                                     });
    sync->setProperty("anschluss", u"sync"_s);
    spalte->addWidget(_abschnitt(u"Synchronisation"_s, {sync}));
    spalte->addWidget(_abschnitt(
        u"Datensicherung"_s,
        {_zeile(backupSymbol, u"Backup erstellen & teilen"_s,
                u"Alles als ZIP-Datei. Zusätzlich sichert die App täglich automatisch (Ordner „backups\", letzte 7)"_s,
                [this] { _backupErstellen(); }),
         _zeile(wiederherstellen, u"Backup wiederherstellen"_s, u"ZIP-Sicherung auswählen und einspielen"_s,
                [this] { _backupEinspielen(); }),
         _zeile(tabelleSymbol, u"Lagerliste exportieren (CSV)"_s, u"Bestände & Baustellen-Zuordnung, öffnet in Excel"_s,
                [this] { _csvTeilen(); }),
         _zeile(bankSymbol, u"DATEV-Anbindung (Basis)"_s,
                u"Rechnungsjournal als CSV für den Steuerberater — volle DATEV-Buchungsstapel folgen später"_s,
                [this] { _rechnungsjournalTeilen(); })}));
    spalte->addWidget(_abschnitt(
        u"Katalog"_s, {_zeile(sammlungSymbol, u"Standard-Katalog ergänzen"_s,
                              u"Fehlende Gerüstteile, Material (Gips, Farbe, Trockenbau, …) und Werkzeug aus dem "
                              u"Katalog anlegen"_s,
                              [this] { _katalogErgaenzen(); })}));
    // Built in EinstellungenDarstellung.cpp. It must exist before the _zeigeThema call below,
    // which writes into m_farbschema, m_modus and m_pdf.
    spalte->addWidget(_darstellung());

    EinstellungsZeile *update =
        _zeile(updateSymbol, u"Nach Update suchen"_s, u"Version "_s + installierteVersion() + u" ist installiert"_s,
               [this] {
                   if (einstellungenAnschluesse().sucheUpdate)
                       einstellungenAnschluesse().sucheUpdate(this);
               });
    update->setProperty("anschluss", u"update"_s);
    EinstellungsZeile *feedback =
        _zeile(forumSymbol, u"Feedback senden"_s,
               u"Wunsch, Idee oder Fehler — fließt direkt in die Weiterentwicklung ein"_s, [this] {
                   if (einstellungenAnschluesse().feedbackDialog)
                       einstellungenAnschluesse().feedbackDialog(this);
               });
    feedback->setProperty("anschluss", u"feedback"_s);
    // An empty callback makes _zeile connect nothing. The clicked(bool) connection below passes
    // the new checked state instead.
    m_demo = _zeile(kolbenSymbol, u"Demomodus"_s,
                    u"Beispieldaten zum Vorführen und Ausprobieren — deine echten Daten bleiben unangetastet"_s, {});
    // Checkable, so a click toggles isChecked and the row draws a switch at its end.
    m_demo->setzeSchalter(true);
    connect(m_demo, &QAbstractButton::clicked, this, [this](bool an) { _demoUmschalten(an); });
    spalte->addWidget(_abschnitt(
        u"App"_s, {update,
                   _zeile(neuSymbol, u"Was ist neu"_s, u"Änderungen der letzten Versionen"_s,
                          [this] { _oeffne(new ChangelogScreen); }),
                   feedback, m_demo}));
    // Both legal rows pass sperrbar false, so they stay usable while an action runs.
    spalte->addWidget(_abschnitt(
        u"Rechtliches"_s,
        {_zeile(Icon::description, u"Allgemeine Geschäftsbedingungen"_s, {},
                [this] { _oeffne(new RechtlichesScreen(u"AGB"_s, agbText())); }, false),
         _zeile(datenschutzSymbol, u"Datenschutzerklärung"_s, {},
                [this] { _oeffne(new RechtlichesScreen(u"Datenschutz"_s, datenschutzText())); }, false)}));
    // setzeGefahr draws this row's symbol and title in the error colour.
    EinstellungsZeile *loeschen = _zeile(loeschenSymbol, u"Alle Daten löschen"_s,
                                         u"App auf Anfangszustand zurücksetzen"_s, [this] { _allesLoeschen(); });
    loeschen->setzeGefahr(true);
    spalte->addWidget(_abschnitt(u"Gefahrenzone"_s, {loeschen}));

    spalte->addSpacing(8);
    auto *fuss = new RollenLabel(u"Baustellen- & Lager-App · Version "_s + installierteVersion(),
                                 [](const FarbRollen &r) { return r.outline; });
    fuss->setObjectName(u"versionsZeile"_s);
    fuss->setzeSchrift(12);
    fuss->setAlignment(Qt::AlignCenter);
    spalte->addWidget(fuss);
    spalte->addStretch(1);
    flaeche->setWidget(liste);

    // The scroll area and the layer share grid cell 0,0, so the layer covers the list exactly. The
    // layer is added second and raised in _setzeBeschaeftigt to stay on top.
    auto *buehne = new QWidget;
    auto *stapel = new QGridLayout(buehne);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(flaeche, 0, 0);
    m_schicht = new Schicht;
    stapel->addWidget(m_schicht, 0, 0);
    setzeInhalt(buehne);

    // Queued, so the demo switch and the banner refresh once control is back in the event loop,
    // not in the middle of the repo call that emitted the signal.
    connect(
        &Repo::i(), &Repo::geaendert, this,
        [this] {
            _zeigeDemo();
            _pruefeEinrichtung();
        },
        Qt::QueuedConnection);
    connect(&themaNotifier(), &ThemaNotifier::geaendert, this, &EinstellungenScreen::_zeigeThema);
    // Sets the initial state of the demo switch and colours. _setzeBeschaeftigt(false) applies the
    // hook-dependent enable states and also runs _pruefeEinrichtung for the banner.
    _zeigeDemo();
    _zeigeThema();
    _setzeBeschaeftigt(false);
}

// Searches the rows made by _zeile for an exact title and returns the first match, or nullptr. The
// banner row is not in this list.
EinstellungsZeile *EinstellungenScreen::eintrag(const QString &titel) const
{
    for (EinstellungsZeile *z : m_eintraege)
        if (z->text() == titel)
            return z;
    return nullptr;
}

// Every row goes into m_eintraege. Unless sperrbar is false it also goes into m_sperrbar, whose
// rows _setzeBeschaeftigt disables. An empty callback connects nothing.
EinstellungsZeile *EinstellungenScreen::_zeile(char32_t symbol, const QString &titel, const QString &untertitel,
                                               std::function<void()> beiTipp, bool sperrbar)
{
    auto *z = new EinstellungsZeile(symbol, titel, untertitel);
    if (beiTipp)
        connect(z, &QAbstractButton::clicked, this, std::move(beiTipp));
    m_eintraege << z;
    if (sperrbar)
        m_sperrbar << z;
    return z;
}

// Puts a title over a card and places dividers only between entries: three entries give entry,
// divider, entry, divider, entry.
QWidget *EinstellungenScreen::_abschnitt(const QString &titel, const QList<QWidget *> &eintraege)
{
    auto *block = new QWidget;
    auto *spalte = new QVBoxLayout(block);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(abschnittsTitel(titel));
    auto *karte = new Karte;
    auto *innen = new QVBoxLayout(karte);
    innen->setContentsMargins(0, 4, 0, 4);
    innen->setSpacing(0);
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        if (i > 0)
            innen->addWidget(trenner());
        innen->addWidget(eintraege[i]);
    }
    spalte->addWidget(karte);
    return block;
}

QWidget *EinstellungenScreen::_banner()
{
    auto *karte = new Karte;
    karte->setObjectName(u"einrichtungsBanner"_s);
    // A fixed fill that ignores the theme roles, paired with the fixed symbol and text colours
    // below.
    karte->setzeFuellung([](const FarbRollen &) { return bernsteinHell; });
    auto *innen = new QVBoxLayout(karte);
    innen->setContentsMargins(0, 4, 0, 4);
    auto *zeile = new EinstellungsZeile(einrichtungSymbol, u"Einrichtung noch nicht abgeschlossen"_s,
                                        u"Firmendaten und Katalog in zwei Minuten einrichten — für saubere Angebote "
                                        u"und Rechnungen"_s);
    // A chevron marks the row as opening a page; there is no switch.
    zeile->setzeChevron(true);
    zeile->setzeFarben([](const FarbRollen &) { return bernsteinDunkel; },
                       [](const FarbRollen &) { return fastSchwarz; });
    connect(zeile, &QAbstractButton::clicked, this, &EinstellungenScreen::_oeffneEinrichtung);
    innen->addWidget(zeile);
    karte->hide();
    m_banner = karte;
    return karte;
}

// If einrichtungErledigt throws, erledigt stays true, so the banner shows only when the check
// answers false.
void EinstellungenScreen::_pruefeEinrichtung()
{
    bool erledigt = true;
    try {
        erledigt = einrichtungErledigt();
    } catch (const std::exception &) {
        // Unanswered: nothing shows.
    }
    m_banner->setVisible(!erledigt);
}

// The wizard's done callback needs the page it is created with, so a shared QPointer is filled in
// after construction. The QPointer goes null once the page is destroyed, so a late callback closes
// nothing.
void EinstellungenScreen::_oeffneEinrichtung()
{
    // Finished, skipped or switched to the sample data, the wizard closes its page again.
    auto seite = std::make_shared<QPointer<EinrichtungsScreen>>();
    auto *assistent = new EinrichtungsScreen([seite] {
        if (*seite)
            schliesseSeite(*seite);
    });
    *seite = assistent;
    // When the wizard page goes away, the banner is checked again.
    connect(assistent, &QObject::destroyed, this, &EinstellungenScreen::_pruefeEinrichtung);
    _oeffne(assistent);
}

// Builds the firm header card: logo, name and second line on the primaryContainer fill, filled
// from the stored firm.
QWidget *EinstellungenScreen::_kopfKarte()
{
    auto *karte = new Karte;
    karte->setObjectName(u"firmenKopf"_s);
    karte->setzeFuellung([](const FarbRollen &r) { return r.primaryContainer; });
    auto *zeile = new QHBoxLayout(karte);
    zeile->setContentsMargins(20, 20, 20, 20);
    zeile->setSpacing(16);
    zeile->addWidget(new FirmenLogo(52, 12), 0, Qt::AlignVCenter);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    // Two lines at most each, however long the stored names are, and never wider than the card.
    auto *name = new ElidierterText;
    name->setObjectName(u"firmenName"_s);
    name->setzeZeilen(2);
    name->setzeFarbe([](const FarbRollen &r) { return r.onPrimaryContainer; });
    QFont gross = name->font();
    gross.setPixelSize(20);
    gross.setWeight(QFont::ExtraBold);
    name->setFont(gross);
    auto *zweite = new ElidierterText;
    zweite->setObjectName(u"firmenZeile"_s);
    zweite->setzeZeilen(2);
    zweite->setzeFarbe([](const FarbRollen &r) { return mitDeckkraft(r.onPrimaryContainer, 0.8); });
    texte->addWidget(name);
    texte->addWidget(zweite);
    zeile->addLayout(texte, 1);
    // The column receives what repoBuilder returns for the card. The lambda sets both texts from a
    // Firma.
    return repoBuilder([] { return Repo::i().firma(); }, karte, [name, zweite](const Firma &f) {
        // Without a firm name, both lines become a prompt. Otherwise the second line shows the
        // owner and is hidden when that is empty.
        const bool leer = f.firma_name.isEmpty();
        name->setzeText(leer ? u"Firmendaten ausfüllen"_s : f.firma_name);
        zweite->setzeText(leer ? u"Mehr → Firmendaten: Name, Anschrift, Bank & Steuernummer eintragen"_s
                               : f.firma_inhaber);
        zweite->setVisible(!zweite->text().isEmpty());
    });
}

// The null check matters for the syncScreen hook, whose returned page may be nullptr.
void EinstellungenScreen::_oeffne(QWidget *seite)
{
    if (seite)
        oeffneSeite(this, seite);
}

// Switches the busy state. Running: rows of m_sperrbar are disabled and the layer is raised over
// the list. Idle: rows are enabled again, progress is hidden and the demo switch is refreshed.
// Both paths re-check the banner.
void EinstellungenScreen::_setzeBeschaeftigt(bool an)
{
    m_beschaeftigt = an;
    const EinstellungenAnschluesse &anschluesse = einstellungenAnschluesse();
    for (EinstellungsZeile *z : std::as_const(m_sperrbar)) {
        const QString anschluss = z->property("anschluss").toString();
        // A row without "anschluss" counts as present. A hook row is enabled only when its hook is
        // set and no action runs, so with sucheUpdate empty the update row stays disabled even
        // after an action ends.
        const bool vorhanden = anschluss.isEmpty() || (anschluss == u"sync"_s && anschluesse.syncScreen) ||
                               (anschluss == u"update"_s && anschluesse.sucheUpdate) ||
                               (anschluss == u"feedback"_s && anschluesse.feedbackDialog);
        z->setEnabled(!an && vorhanden);
    }
    m_schicht->setVisible(an);
    if (an)
        m_schicht->raise();
    else
        _zeigeFortschritt(std::nullopt);
    if (!an)
        _zeigeDemo();
    _pruefeEinrichtung();
}

// anteil is a share from 0 to 1, shown in percent: 0.425 gives qRound(42.5) = 43. nullopt hides
// both the label and the bar.
void EinstellungenScreen::_zeigeFortschritt(std::optional<double> anteil)
{
    auto *balken = m_schicht->findChild<QProgressBar *>(u"fortschritt"_s);
    m_schicht->findChild<QLabel *>(u"fortschrittText"_s)->setVisible(anteil.has_value());
    balken->setVisible(anteil.has_value());
    if (anteil)
        balken->setValue(qRound(*anteil * 100));
}

// Each show while idle recomputes the enable states, which picks up hooks set after the tab was
// built. During an action the disabled state is left alone.
void EinstellungenScreen::showEvent(QShowEvent *ereignis)
{
    Seite::showEvent(ereignis);
    if (!m_beschaeftigt)
        _setzeBeschaeftigt(false);
}
