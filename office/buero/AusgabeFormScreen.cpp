/*
 * Edits one expense or trip as a form on a scrolling page. The constructor fills the fields from
 * the given entry or from defaults, starts reads for the site and employee choices and reads the
 * stored mileage rate. m_fahrt, the ids, the date and the receipt reference hold the state that
 * the combo boxes, the kind switch, the date picker and the receipt buttons change. _aktualisiere
 * redraws what depends on that state, and _zeigeBeleg rebuilds the receipt section. speichern
 * checks the shown fields, builds an Ausgabe from fields and state, stores rate and entry and
 * closes the page; _loeschen asks before deleting.
 */
#include "AusgabeFormScreen.h"

#include "Eingabewache.h"
#include "../Datum.h"
#include "Bildmalen.h"
#include "Bildwahl.h"
#include "BueroSymbole.h"
#include "Datumwahl.h"
#include "Dialoge.h"
#include "FeldMitLader.h"
#include "FeldRahmen.h"
#include "Format.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Plattform.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "SchalterFeld.h"
#include "SegmentKnoepfe.h"
#include "SektionsKopf.h"
#include "Spalte.h"
#include "Thema.h"
#include "Umschalter.h"
#include "Zahleingabe.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two decimals with a comma, as the fields show amounts: 12.5 becomes "12,50".
QString zweiStellen(double wert) { return QString::number(wert, 'f', 2).replace(u'.', u','); }

// A typed number above 0.
std::optional<double> ueberNull(const QString &text)
{
    // Unreadable text, 0 and negative numbers all give no value, so callers use has_value as the
    // filled-in check.
    const std::optional<double> wert = Zahleingabe::wert(text);
    return wert && *wert > 0 ? wert : std::nullopt;
}

// The receipt photo over the full width, cropped to fill, with rounded corners.
class BelegBild : public QWidget
{
public:
    explicit BelegBild(QString pfad) : m_pfad(std::move(pfad))
    {
        // Fixed height over the full width, so the photo is cropped to fill the box rather than
        // scaled to fit.
        setFixedHeight(220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(u"Beleg"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The preview is asked for at the widget's larger side, so a 400 by 220 box loads one
        // sized for 400.
        Bildmalen::maleDeckend(p, QRectF(rect()), 12, Bildmalen::vorschau(m_pfad, qMax(width(), height())));
    }

private:
    QString m_pfad;
};


} // namespace

const QStringList &AusgabeFormScreen::kategorien()
{
    // Built once on first call; the combo box and the lookup of an existing entry's category both
    // use this order.
    static const QStringList liste{u"Material"_s,   u"Tanken"_s,      u"Werkzeug"_s, u"Entsorgung"_s,
                                   u"Miete/Leihgerät"_s, u"Bürokosten"_s, u"Sonstiges"_s};
    return liste;
}

// With 'g' and the shortest precision, 0.3 gives "0.3" and 0.35 gives "0.35", with no trailing
// zeros.
QString AusgabeFormScreen::satzText(double satz) { return QString::number(satz, 'g', QLocale::FloatingPointShortest); }

AusgabeFormScreen::AusgabeFormScreen(std::optional<Ausgabe> ausgabe, QWidget *parent)
    : Seite(ausgabe ? u"Ausgabe bearbeiten"_s : u"Neue Ausgabe"_s, parent), m_ausgabe(std::move(ausgabe))
{
    setObjectName(u"AusgabeFormScreen"_s);
    const Ausgabe a = m_ausgabe.value_or(Ausgabe{});
    // Only an existing entry can start as a trip; a new one starts as an expense.
    m_fahrt = m_ausgabe && a.istFahrt();
    // A new entry, or a stored one without a category, starts at Material.
    m_kategorie = m_ausgabe ? (a.kategorie.isEmpty() ? u"Material"_s : a.kategorie) : u"Material"_s;
    m_baustelleId = a.baustelle_id;
    m_mitarbeiterId = a.mitarbeiter_id;
    m_belegDatei = a.beleg_datei;
    const QDate tag = QDate::fromString(a.datum, Qt::ISODate);
    // A stored day is held at noon; a new entry, or one whose date does not parse, takes the
    // current time. The date picker later changes only the day and keeps this time.
    m_datum = m_ausgabe && tag.isValid() ? QDateTime(tag, QTime(12, 0)) : Plattform::jetzt();

    if (m_ausgabe) {
        // Only an existing entry offers deleting.
        QToolButton *loeschen = aktion(Icon::icon(Icon::deleteOutline), u"Löschen"_s);
        connect(loeschen, &QToolButton::clicked, this, &AusgabeFormScreen::_loeschen);
    }
    // The header action and the filled button at the bottom both run speichern.
    connect(textAktion(u"Speichern"_s), &QPushButton::clicked, this, &AusgabeFormScreen::speichern);

    m_flaeche = seitenFlaeche();
    auto *seite = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(seite);
    spalte->setSpacing(14);

    m_art = new SegmentKnoepfe({u"Ausgabe"_s, u"Fahrt"_s});
    m_art->setzeSymbol(0, BueroSymbole::beleg);
    m_art->setzeSymbol(1, BueroSymbole::auto_);
    m_art->setObjectName(u"AusgabeArt"_s);
    m_art->setzeAuswahl(m_fahrt ? 1 : 0);
    spalte->addWidget(m_art);

    m_beschreibung = new HinweisTextFeld(u"Beschreibung *"_s);
    m_beschreibung->setObjectName(u"AusgabeBeschreibung"_s);
    m_beschreibung->setText(a.beschreibung);
    spalte->addWidget(m_beschreibung);

    // A trip: kilometres at the rate, and what they come to.
    m_fahrtTeil = new QWidget;
    auto *fahrt = new QVBoxLayout(m_fahrtTeil);
    fahrt->setContentsMargins(0, 0, 0, 0);
    fahrt->setSpacing(10);
    auto *kmZeile = new QHBoxLayout;
    kmZeile->setSpacing(12);
    m_km = new HinweisTextFeld(u"Kilometer *"_s);
    m_km->setObjectName(u"AusgabeKm"_s);
    m_km->setzeEinheit(u"km"_s);
    m_satz = new HinweisTextFeld(u"Satz"_s);
    m_satz->setObjectName(u"AusgabeSatz"_s);
    m_satz->setzeEinheit(u"€/km"_s);
    for (HinweisTextFeld *f : {m_km, m_satz})
        f->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    kmZeile->addWidget(m_km, 3);
    kmZeile->addWidget(m_satz, 2);
    fahrt->addLayout(kmZeile);
    m_fahrtSumme = new QLabel;
    m_fahrtSumme->setObjectName(u"FahrtBetrag"_s);
    m_fahrtSumme->setTextFormat(Qt::PlainText);
    m_fahrtSumme->setAlignment(Qt::AlignCenter);
    m_fahrtSumme->setMinimumHeight(44);
    fahrt->addWidget(m_fahrtSumme);
    spalte->addWidget(m_fahrtTeil);

    // An expense: its amount and category.
    m_ausgabeTeil = new QWidget;
    auto *ausgabeSpalte = new QVBoxLayout(m_ausgabeTeil);
    ausgabeSpalte->setContentsMargins(0, 0, 0, 0);
    ausgabeSpalte->setSpacing(14);
    m_betrag = new HinweisTextFeld(u"Betrag *"_s);
    m_betrag->setObjectName(u"AusgabeBetrag"_s);
    m_betrag->setzeEinheit(u"€"_s);
    m_betrag->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ausgabeSpalte->addWidget(m_betrag);
    m_kategorieWahl = new QComboBox;
    m_kategorieWahl->setObjectName(u"AusgabeKategorie"_s);
    m_kategorieWahl->addItems(kategorien());
    // A trip's "Fahrt" is none of them: no choice shows until one is made.
    m_kategorieWahl->setCurrentIndex(int(kategorien().indexOf(m_kategorie)));
    // m_kategorie changes only when the user picks, so a stored category missing from the list is
    // saved back unchanged unless another is chosen.
    connect(m_kategorieWahl, &QComboBox::activated, this,
            [this](int index) { m_kategorie = m_kategorieWahl->itemText(index); });
    ausgabeSpalte->addWidget(new FeldRahmen(u"Kategorie"_s, m_kategorieWahl));
    spalte->addWidget(m_ausgabeTeil);

    // An expense fills the amount and a trip the kilometres; the rate starts at 0,30 until the
    // stored one is read further down.
    if (m_ausgabe && !m_fahrt)
        m_betrag->setText(zweiStellen(a.betrag));
    if (m_ausgabe && m_fahrt)
        m_km->setText(formatMenge(a.km));
    m_satz->setText(u"0,30"_s);

    m_baustelle = new QComboBox;
    m_baustelle->setObjectName(u"AusgabeBaustelle"_s);
    connect(m_baustelle, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_baustelle->itemData(index);
        // The first entry carries no data, so picking it clears the site.
        m_baustelleId = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });
    spalte->addWidget(feldMitLader(repoBuilder([] { return Repo::i().baustellenListe(true); },
                                               new FeldRahmen(u"Baustelle (optional)"_s, m_baustelle),
                                               [this](const QList<BaustelleInfo> &l) { _zeigeBaustellen(l); })));

    m_mitarbeiter = new QComboBox;
    m_mitarbeiter->setObjectName(u"AusgabeMitarbeiter"_s);
    connect(m_mitarbeiter, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_mitarbeiter->itemData(index);
        m_mitarbeiterId = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
        // Redraws because the reimbursed switch is shown only while an employee is chosen.
        _aktualisiere();
    });
    auto *mitarbeiterBlock = new QWidget;
    auto *mSpalte = new QVBoxLayout(mitarbeiterBlock);
    mSpalte->setContentsMargins(0, 0, 0, 0);
    mSpalte->setSpacing(4);
    mSpalte->addWidget(feldMitLader(repoBuilder([] { return Repo::i().mitarbeiterListe(); },
                                                new FeldRahmen(u"Ausgelegt von (Mitarbeiter, optional)"_s, m_mitarbeiter),
                                                [this](const QList<Mitarbeiter> &l) { _zeigeMitarbeiter(l); })));
    QLabel *erklaerung = klartextLabel(u"Setzen, wenn ein Mitarbeiter den Betrag vorgestreckt hat"_s, u"klein"_s);
    erklaerung->setContentsMargins(16, 0, 16, 0);
    mSpalte->addWidget(erklaerung);
    spalte->addWidget(mitarbeiterBlock);

    m_erstattet = new SchalterFeld(u"Bereits erstattet"_s, u"Abhaken, sobald der Mitarbeiter sein Geld zurückhat"_s);
    m_erstattet->setObjectName(u"AusgabeErstattet"_s);
    m_erstattet->schalter()->setChecked(a.erstattet);
    spalte->addWidget(m_erstattet);

    m_datumKnopf = Knoepfe::mitSymbol(Knoepfe::umrandet(QString()), Icon::calendarToday);
    m_datumKnopf->setObjectName(u"AusgabeDatum"_s);
    connect(m_datumKnopf, &QPushButton::clicked, this, [this] {
        // Days from 1 January 2020 up to tomorrow can be picked; the chosen day keeps the time
        // already held.
        const QDate morgen = Plattform::jetzt().addSecs(24 * 3600).date();
        waehleDatum(this, m_datum.date(), QDate(2020, 1, 1), morgen, [this](const QDate &tag) {
            m_datum = QDateTime(tag, m_datum.time());
            _aktualisiere();
        });
    });
    spalte->addWidget(m_datumKnopf);

    m_belegTeil = new QVBoxLayout;
    m_belegTeil->setSpacing(8);
    spalte->addLayout(m_belegTeil);

    auto *speichernKnopf = Knoepfe::gefuellt(u"Speichern"_s);
    speichernKnopf->setObjectName(u"AusgabeSpeichern"_s);
    speichernKnopf->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    connect(speichernKnopf, &QPushButton::clicked, this, &AusgabeFormScreen::speichern);
    spalte->addSpacing(8);
    spalte->addWidget(speichernKnopf);
    spalte->addStretch();
    m_flaeche->setWidget(seite);
    setzeInhalt(m_flaeche);

    connect(m_art, &SegmentKnoepfe::gewaehlt, this, [this](int index) {
        // Index 1 is Fahrt. Switching redraws the visible part and rebuilds the receipt section,
        // which a trip does not show.
        m_fahrt = index == 1;
        _aktualisiere();
        _zeigeBeleg();
    });
    for (HinweisTextFeld *f : {m_km, m_satz})
        connect(f->zeile(), &QLineEdit::textChanged, this, &AusgabeFormScreen::_aktualisiere);

    // The stored rate replaces the default once read; an existing trip thus shows today's rate.
    try {
        // Only a rate that parses and is above 0 replaces the default, both in m_kmSatz and in the
        // field.
        if (const auto satz = parseBetrag(Repo::i().einstellung(u"km_satz"_s)); satz && *satz > 0) {
            m_kmSatz = *satz;
            m_satz->setText(zweiStellen(*satz));
        }
    } catch (const std::exception &) {
        // The rate stays at 0,30.
    }
    _zeigeBeleg();
    _aktualisiere();
    auto *wache = new Eingabewache(this);
    // The discard question comes up when a watched input changed or the receipt differs from the
    // one present at opening, which is captured here by value.
    setzeVerwerfenFrage([this, wache, beleg = m_belegDatei] { return wache->geaendert() || m_belegDatei != beleg; });
}

double AusgabeFormScreen::fahrtBetrag() const
{
    // Unreadable kilometres count as 0 and an unreadable rate falls back to m_kmSatz: 120 km at
    // "0,30" give 36.0.
    const double km = Zahleingabe::wert(m_km->text()).value_or(0);
    const double satz = Zahleingabe::wert(m_satz->text()).value_or(m_kmSatz);
    return km * satz;
}

void AusgabeFormScreen::_aktualisiere()
{
    m_beschreibung->setzeHinweis(m_fahrt ? u"z. B. Fahrt zur Baustelle Müller"_s : u"z. B. Silikon & Schrauben, Bauhaus"_s);
    m_fahrtTeil->setVisible(m_fahrt);
    m_ausgabeTeil->setVisible(!m_fahrt);
    const FarbRollen &r = Thema::i().rollen();
    m_fahrtSumme->setText(u"= "_s + formatEuro(fahrtBetrag()));
    m_fahrtSumme->setStyleSheet(u"background: %1; color: %2; border-radius: 12px; font-size: 18px; font-weight: 700;"_s
                                    .arg(r.secondaryContainer.name(), r.onSecondaryContainer.name()));
    // The reimbursed switch is offered only while an employee is set.
    m_erstattet->setVisible(m_mitarbeiterId.has_value());
    m_datumKnopf->setText(Datum::schoen(m_datum.date()));
    m_datumKnopf->setAccessibleName(u"Datum "_s + Datum::schoen(m_datum.date()));
}

void AusgabeFormScreen::_zeigeBaustellen(const QList<BaustelleInfo> &liste)
{
    const QSignalBlocker still(m_baustelle);
    // Signals are blocked while the list is refilled, so clearing and adding items reaches no
    // connected slot.
    m_baustelle->clear();
    m_baustelle->addItem(u"— keine —"_s);
    for (const BaustelleInfo &b : liste)
        m_baustelle->addItem(b.baustelle.name, QVariant::fromValue(b.baustelle.id.value_or(0)));
    // A stored site missing from the read list still gets an entry carrying its id, so it stays
    // selected and is saved back.
    if (m_baustelleId && m_baustelle->findData(QVariant::fromValue(*m_baustelleId)) < 0)
        m_baustelle->addItem(u"(abgeschlossene Baustelle)"_s, QVariant::fromValue(*m_baustelleId));
    m_baustelle->setCurrentIndex(m_baustelleId ? m_baustelle->findData(QVariant::fromValue(*m_baustelleId)) : 0);
}

void AusgabeFormScreen::_zeigeMitarbeiter(const QList<Mitarbeiter> &liste)
{
    const QSignalBlocker still(m_mitarbeiter);
    m_mitarbeiter->clear();
    // The first entry has no data and stands for the company paying; picking it clears the
    // employee.
    m_mitarbeiter->addItem(u"— Firma hat direkt bezahlt —"_s);
    for (const Mitarbeiter &m : liste)
        m_mitarbeiter->addItem(m.name, QVariant::fromValue(m.id.value_or(0)));
    m_mitarbeiter->setCurrentIndex(m_mitarbeiterId ? m_mitarbeiter->findData(QVariant::fromValue(*m_mitarbeiterId)) : 0);
}

void AusgabeFormScreen::_zeigeBeleg()
{
    // The section is rebuilt from nothing on every call.
    leere(m_belegTeil);
    if (m_fahrt)
        return;
    const std::optional<QString> pfad = Repo::i().bildVollpfad(m_belegDatei);
    // A reference whose file is not found shows the capture button as if no receipt were set,
    // while m_belegDatei keeps the reference.
    if (pfad && QFile::exists(*pfad)) {
        m_belegTeil->addWidget(new BelegBild(*pfad));
        auto *knoepfe = new QHBoxLayout;
        knoepfe->setSpacing(12);
        QPushButton *aendern = Knoepfe::mitSymbol(Knoepfe::umrandet(u"Beleg ändern"_s), Icon::photoCamera);
        QPushButton *entfernen = Knoepfe::mitSymbol(Knoepfe::umrandet(u"Entfernen"_s), Icon::deleteOutline);
        connect(aendern, &QPushButton::clicked, this, &AusgabeFormScreen::belegWaehlen);
        connect(entfernen, &QPushButton::clicked, this, [this] {
            // Removing drops only the reference held here; the stored entry changes when it is
            // saved.
            m_belegDatei.reset();
            _zeigeBeleg();
        });
        knoepfe->addWidget(aendern, 1);
        knoepfe->addWidget(entfernen, 1);
        m_belegTeil->addLayout(knoepfe);
        return;
    }
    QPushButton *foto = Knoepfe::mitSymbol(Knoepfe::umrandet(u"Beleg fotografieren"_s), Icon::photoCamera);
    foto->setObjectName(u"BelegFotografieren"_s);
    connect(foto, &QPushButton::clicked, this, &AusgabeFormScreen::belegWaehlen);
    m_belegTeil->addWidget(foto);
}

void AusgabeFormScreen::belegWaehlen()
{
    // The picker answers later; the guard drops the answer if the screen is gone, and a pick
    // without a file leaves the receipt as it was.
    QPointer<AusgabeFormScreen> selbst(this);
    waehleBild(this, u"beleg"_s, false, [selbst](const BildWahl &wahl) {
        if (!selbst || !wahl.datei)
            return;
        selbst->m_belegDatei = wahl.datei;
        selbst->_zeigeBeleg();
    });
}

void AusgabeFormScreen::speichern()
{
    bool ok = true;
    // Each check sets or clears its field's error; only the first failing field is scrolled to and
    // focused, and ok stays false once any check fails.
    const auto pruefe = [&ok, this](HinweisTextFeld *feld, bool gut, const QString &meldung) {
        feld->setzeFehler(gut ? QString() : meldung);
        if (!gut && ok) {
            m_flaeche->ensureWidgetVisible(feld);
            feld->setFocus();
        }
        ok = ok && gut;
    };
    pruefe(m_beschreibung, !m_beschreibung->text().trimmed().isEmpty(), u"Beschreibung angeben"_s);
    if (m_fahrt) {
        const QString kmFehler = Zahleingabe::zahl(m_km->text(), 2).fehler;
        // A negative rate would store a trip that lowers the month's sums.
        const QString satzFehler =
            Zahleingabe::betragAbNull(m_satz->text(), u"Der Satz darf nicht negativ sein."_s).fehler;
        // The kilometre field shows one message: a format error first, then the amount cap, which
        // is only checked while the rate is valid, then whether the kilometres are above 0. The
        // rate field gets its own check after.
        if (!kmFehler.isEmpty())
            pruefe(m_km, false, kmFehler);
        else if (satzFehler.isEmpty() && fahrtBetrag() > Zahleingabe::hoechstBetrag)
            pruefe(m_km, false, u"Die Fahrt ergibt mehr als "_s + formatEuro(Zahleingabe::hoechstBetrag) + u"."_s);
        else
            pruefe(m_km, ueberNull(m_km->text()).has_value(), u"Kilometer angeben"_s);
        pruefe(m_satz, satzFehler.isEmpty(), satzFehler);
    } else {
        const Zahleingabe::Zahl betrag = Zahleingabe::betrag(m_betrag->text());
        // A format error comes first; a readable amount must still be above 0.
        if (!betrag.fehler.isEmpty())
            pruefe(m_betrag, false, betrag.fehler);
        else
            pruefe(m_betrag, ueberNull(m_betrag->text()).has_value(), u"Betrag angeben"_s);
    }
    // Every check has run by now, so all wrong fields show their errors at once.
    if (!ok)
        return;

    Ausgabe a;
    // Keeping the id makes the save change the existing entry rather than add one.
    a.id = m_ausgabe ? m_ausgabe->id : std::nullopt;
    a.datum = Datum::iso(m_datum.date());
    a.typ = m_fahrt ? u"fahrt"_s : u"ausgabe"_s;
    // A trip stores its computed amount and its kilometres; an expense stores km as 0.
    a.betrag = m_fahrt ? fahrtBetrag() : ueberNull(m_betrag->text()).value_or(0);
    a.km = m_fahrt ? ueberNull(m_km->text()).value_or(0) : 0;
    a.beschreibung = m_beschreibung->text().trimmed();
    // A trip's category is always Fahrt, whatever the combo box holds.
    a.kategorie = m_fahrt ? u"Fahrt"_s : m_kategorie;
    a.baustelle_id = m_baustelleId;
    a.beleg_datei = m_belegDatei;
    a.mitarbeiter_id = m_mitarbeiterId;
    // The reimbursed flag is stored only with an employee; without one it is false whatever the
    // switch shows.
    a.erstattet = m_mitarbeiterId && m_erstattet->schalter()->isChecked();
    try {
        // The rate is kept for the next trip on every save, an expense's too, but only one a trip would take.
        const auto satz = ueberNull(m_satz->text());
        // The rate is stored before the entry, so it stays stored even when saving the entry then
        // fails.
        if (satz && Zahleingabe::betrag(m_satz->text()).fehler.isEmpty())
            Repo::i().setzeEinstellung(u"km_satz"_s, satzText(*satz));
        Repo::i().speichereAusgabe(a);
    } catch (const std::exception &) {
        return; // the editor stays open with its contents
    }
    // Closes only while the page is still shown.
    if (isVisible())
        schliesseSeite(this);
}

void AusgabeFormScreen::_loeschen()
{
    if (!m_ausgabe)
        return;
    QPointer<AusgabeFormScreen> selbst(this);
    // The entry is copied for the confirmation callback, which may run after the screen is gone.
    const Ausgabe eintrag = *m_ausgabe;
    bestaetigen(this, u"Ausgabe löschen?"_s, u"Der Eintrag wird endgültig gelöscht."_s, [selbst, eintrag](bool ja) {
        // Deletes only on a yes while the screen still exists and is shown.
        if (!ja || !selbst || !selbst->isVisible())
            return;
        try {
            Repo::i().loescheAusgabe(eintrag);
        } catch (const std::exception &) {
            return;
        }
        // The screen is checked again after the delete before it is closed.
        if (selbst && selbst->isVisible())
            schliesseSeite(selbst);
    });
}
