/*
 * Shows and edits the firm's profile and its logo. The constructor first shows a loading spinner
 * and reads the logo setting and the profile from Repo. Only when both reads succeed does it build
 * the form, fill it, and arm a discard question that fires when any field changed or the logo
 * differs from the one loaded. Saving checks the name, VAT rate and payment term, marks the first
 * faulty field, writes the profile assembled by _firma() and closes the page. Logo changes go to
 * the store at once through _setzeLogo, which also deletes the previous file; m_logo follows the
 * current name.
 */
#include "FirmendatenScreen.h"

#include "Eingabewache.h"
#include "AbschnittsTitel.h"
#include "Bildwahl.h"
#include "Dialoge.h"
#include "FirmenLogo.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "LadeKreis.h"
#include "Navigation.h"
#include "PlzOrtFelder.h"
#include "Repo.h"
#include "Schreibweise.h"
#include "Spalte.h"
#include "Zahleingabe.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char32_t zuruecksetzenSymbol = 0xf053; // restart_alt

// Fields 12 apart, each with its help line under it; a heading has 20 above and 8 below.
class Formular
{
public:
    // Layout spacing is zero because every gap is added explicitly; any layout spacing would stack
    // on top of those gaps.
    explicit Formular(QVBoxLayout *spalte) : m_spalte(spalte) { m_spalte->setSpacing(0); }

    // F must be constructible from a label and expose zeile(). It defaults to TextFeld;
    // HinweisTextFeld is used where setzeHinweis is called afterwards.
    template <typename F = TextFeld>
    F *feld(const QString &label, Qt::InputMethodHints art = Qt::ImhNone, const QString &hilfe = {})
    {
        auto *f = new F(label);
        f->zeile()->setInputMethodHints(art);
        // The hint alone only goes to the input method. Fields that carry it (IBAN, BIC, VAT ID,
        // creditor ID) are also passed through Schreibweise::grossbuchstaben.
        if (art & Qt::ImhUppercaseOnly)
            Schreibweise::grossbuchstaben(f->zeile());
        platziere(f, hilfe);
        return f;
    }
    void platziere(QWidget *w, const QString &hilfe = {})
    {
        // The widget directly after a heading gets no 12 px gap, since the heading brings its own
        // spacing. The flag is cleared so that only this one widget is affected.
        if (!m_nachTitel)
            m_spalte->addSpacing(12);
        m_nachTitel = false;
        m_spalte->addWidget(w);
        if (hilfe.isEmpty())
            return;
        auto *l = klartextLabel(hilfe, u"klein"_s);
        // Help lines sit 4 px below their field and are inset 16 px on both sides.
        l->setContentsMargins(16, 4, 16, 0);
        m_spalte->addWidget(l);
    }
    void abschnitt(const QString &titel)
    {
        m_spalte->addSpacing(20);
        m_spalte->addWidget(abschnittsTitel(titel));
        m_nachTitel = true;
    }

private:
    QVBoxLayout *m_spalte;
    bool m_nachTitel = false;
};

// Every stored text goes through trimming, so a field of only spaces saves as empty.
QString getrimmt(const TextFeld *f) { return f->text().trimmed(); }

} // namespace

QString FirmendatenScreen::ustText(double satz)
{
    // With a decimal comma, as the field reads it back.
    return QString::number(satz, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

FirmendatenScreen::FirmendatenScreen(QWidget *parent) : Seite(u"Firmendaten"_s, parent)
{
    setObjectName(u"firmendatenScreen"_s);
    connect(textAktion(u"Speichern"_s), &QPushButton::clicked, this, &FirmendatenScreen::_speichern);

    // The spinner stays as the page content until the form replaces it. If loading fails, it is
    // all the page ever shows.
    auto *warten = new QWidget;
    auto *mitte = new QVBoxLayout(warten);
    mitte->addWidget(new LadeKreis, 0, Qt::AlignCenter);
    setzeInhalt(warten);

    // Both reads share one try: if either throws, m_firma stays empty, and _speichern refuses to
    // save without it.
    try {
        m_logo = Repo::i().einstellung(u"firma_logo"_s);
        m_firma = Repo::i().firma();
    } catch (const std::exception &) {
        // Without the profile the form does not show: nothing typed could be saved over it.
        return;
    }
    setzeInhalt(_formular());
    _fuelle(*m_firma);
    _zeigeLogo(m_logo);
    auto *wache = new Eingabewache(this);
    // The lambda copies the logo name as it was at load time, while m_logo follows every change.
    // The question therefore also fires after a logo change, even though that change is already
    // stored.
    setzeVerwerfenFrage([this, wache, logo = m_logo] { return wache->geaendert() || m_logo != logo; });
}

QWidget *FirmendatenScreen::_formular()
{
    // Kept so that _speichern can scroll the first faulty field into view.
    m_flaeche = seitenFlaeche();
    auto *seite = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(seite);
    Formular f(spalte);

    auto *einleitung = klartextLabel(
        u"Diese Angaben erscheinen auf Rechnungen und Berichten (Briefkopf, Bankverbindung, Anfahrtslink)."_s,
        u"gedaempft"_s);
    spalte->addWidget(einleitung);
    f.abschnitt(u"Logo"_s);
    f.platziere(_logoKarte());

    f.abschnitt(u"Betrieb"_s);
    m_name = f.feld(u"Firmenname *"_s);
    m_inhaber = f.feld<HinweisTextFeld>(u"Inhaber / Zusatzzeile"_s);
    m_inhaber->setzeHinweis(u"z. B. Inhaber Erika Mustermann"_s);
    m_strasse = f.feld(u"Straße und Hausnummer"_s);
    m_plzOrt = new PlzOrtFelder;
    f.platziere(m_plzOrt);
    m_telefon = f.feld(u"Telefon"_s, Qt::ImhDialableCharactersOnly);
    m_email = f.feld(u"E-Mail"_s, Qt::ImhEmailCharactersOnly, u"Pflicht für die E-Rechnung"_s);
    m_website = f.feld(u"Website"_s, Qt::ImhUrlCharactersOnly);
    m_maps = f.feld(u"Google-Maps-Link"_s, Qt::ImhUrlCharactersOnly, u"Wird als Anfahrtslink in PDFs eingebettet"_s);

    f.abschnitt(u"Bankverbindung"_s);
    m_bank = f.feld(u"Bank"_s);
    m_iban = f.feld(u"IBAN"_s, Qt::ImhUppercaseOnly);
    m_bic = f.feld(u"BIC"_s, Qt::ImhUppercaseOnly);

    f.abschnitt(u"Rechnung & E-Rechnung"_s);
    m_steuernummer = f.feld(u"Steuernummer"_s, Qt::ImhNone,
                            u"Pflichtangabe auf Rechnungen (§ 14 UStG) — Steuernummer oder USt-IdNr. muss "
                            u"ausgefüllt sein"_s);
    m_ustid = f.feld(u"USt-IdNr. (DE…)"_s, Qt::ImhUppercaseOnly, u"Empfohlen für die E-Rechnung (XRechnung)"_s);
    m_ust = f.feld(u"Umsatzsteuersatz (%)"_s, Qt::ImhFormattedNumbersOnly,
                   u"19 = Regelsatz, 0 = Kleinunternehmer (§ 19 UStG)"_s);
    m_zahlungsziel = f.feld(u"Zahlungsziel (Tage)"_s, Qt::ImhDigitsOnly);
    m_register = f.feld<HinweisTextFeld>(u"Handelsregister"_s, Qt::ImhNone,
                                         u"Nur falls eingetragen — erscheint im Briefkopf"_s);
    m_register->setzeHinweis(u"z. B. HRB 1234, AG Musterstadt"_s);
    m_glaeubiger = f.feld<HinweisTextFeld>(u"SEPA-Gläubiger-ID"_s, Qt::ImhUppercaseOnly);
    m_glaeubiger->setzeHinweis(u"DE98ZZZ…  (nur bei Lastschrift)"_s);

    spalte->addSpacing(24);
    // A second save button at the end of the form, wired to the same slot as the page's text
    // action; m_gespeichert keeps the two from saving twice.
    auto *speichern = Knoepfe::gefuellt(u"Speichern"_s);
    speichern->setObjectName(u"FormSpeichern"_s);
    speichern->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    connect(speichern, &QPushButton::clicked, this, &FirmendatenScreen::_speichern);
    spalte->addWidget(speichern);
    // The stretch keeps the fields at the top when the form is shorter than the scroll area.
    spalte->addStretch(1);
    m_flaeche->setWidget(seite);
    return m_flaeche;
}

QWidget *FirmendatenScreen::_logoKarte()
{
    auto *karte = new Karte;
    karte->setObjectName(u"logoKarte"_s);
    auto *zeile = new QHBoxLayout(karte);
    zeile->setContentsMargins(16, 12, 8, 12);
    zeile->setSpacing(16);
    zeile->addWidget(new FirmenLogo(48, 10), 0, Qt::AlignVCenter);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(klartextLabel(u"Firmenlogo"_s, u"titelMittel"_s));
    texte->addWidget(klartextLabel(u"Erscheint in der App und auf allen PDFs — so lässt sich die App pro Betrieb "
                                   u"branden"_s,
                                   u"gedaempft"_s));
    zeile->addLayout(texte, 1);
    QToolButton *aendern = Knoepfe::icon(Icon::photoCamera, u"Logo ändern"_s);
    connect(aendern, &QToolButton::clicked, this, &FirmendatenScreen::_logoAendern);
    zeile->addWidget(aendern, 0, Qt::AlignVCenter);
    // Kept as a member because _zeigeLogo shows it only while a custom logo is named.
    m_zuruecksetzen = Knoepfe::icon(zuruecksetzenSymbol, u"Standard-Logo wiederherstellen"_s);
    connect(m_zuruecksetzen, &QToolButton::clicked, this, &FirmendatenScreen::_logoZuruecksetzen);
    zeile->addWidget(m_zuruecksetzen, 0, Qt::AlignVCenter);
    return karte;
}

void FirmendatenScreen::_fuelle(const Firma &f)
{
    // The store delivers street, postcode and town split from an older free-text address.
    m_name->setText(f.firma_name);
    m_inhaber->setText(f.firma_inhaber);
    m_strasse->setText(f.firma_strasse);
    m_plzOrt->plz()->setText(f.firma_plz);
    m_plzOrt->ort()->setText(f.firma_ort);
    m_telefon->setText(f.firma_telefon);
    m_email->setText(f.firma_email);
    m_website->setText(f.firma_website);
    m_maps->setText(f.firma_maps);
    m_bank->setText(f.firma_bank);
    m_iban->setText(f.firma_iban);
    m_bic->setText(f.firma_bic);
    m_steuernummer->setText(f.firma_steuernummer);
    m_ustid->setText(f.firma_ustid);
    // The rate is shown with a decimal comma through ustText, and the term as a plain integer.
    m_ust->setText(ustText(f.ust_satz));
    m_zahlungsziel->setText(QString::number(f.zahlungsziel_tage));
    m_register->setText(f.firma_register);
    m_glaeubiger->setText(f.firma_glaeubiger_id);
}

Firma FirmendatenScreen::_firma() const
{
    Firma f;
    f.firma_name = getrimmt(m_name);
    f.firma_inhaber = getrimmt(m_inhaber);
    f.firma_strasse = getrimmt(m_strasse);
    f.firma_plz = m_plzOrt->plz()->text().trimmed();
    f.firma_ort = m_plzOrt->ort()->text().trimmed();
    QStringList adresse;
    // The free-text address puts the street on the first line and "postcode town" on the second,
    // dropping empty parts. Trimming the joined pair removes the blank left by a missing half. For
    // example, "Hauptstr. 1", "12345" and an empty town give "Hauptstr. 1\n12345".
    for (const QString &teil : {f.firma_strasse, (f.firma_plz + u' ' + f.firma_ort).trimmed()})
        if (!teil.isEmpty())
            adresse << teil;
    f.firma_adresse = adresse.join(u'\n');
    f.firma_telefon = getrimmt(m_telefon);
    f.firma_email = getrimmt(m_email);
    f.firma_website = getrimmt(m_website);
    f.firma_maps = getrimmt(m_maps);
    f.firma_bank = getrimmt(m_bank);
    f.firma_iban = getrimmt(m_iban);
    f.firma_bic = getrimmt(m_bic);
    // Both are checked before saving; what is no number gets its default.
    f.ust_satz = Zahleingabe::zahl(m_ust->text(), 2).wert.value_or(19);
    const std::optional<qint64> tage = Zahleingabe::ganz(m_zahlungsziel->text(), Zahleingabe::hoechstTage).wert;
    f.zahlungsziel_tage = tage ? int(*tage) : 14;
    f.firma_steuernummer = getrimmt(m_steuernummer);
    f.firma_ustid = getrimmt(m_ustid);
    f.firma_register = getrimmt(m_register);
    f.firma_glaeubiger_id = getrimmt(m_glaeubiger);
    return f;
}

void FirmendatenScreen::_speichern()
{
    // The page closes once; a second tap while it goes changes nothing.
    if (m_gespeichert || !m_firma)
        return;
    TextFeld *erster = nullptr;
    // Every check runs, and each field gets its message or an empty one. Because the calls go top
    // to bottom and erster is set only once, it ends up as the first faulty field in form order.
    const auto pruefe = [&erster](TextFeld *feld, const QString &fehler) {
        feld->setzeFehler(fehler);
        if (!fehler.isEmpty() && !erster)
            erster = feld;
    };
    pruefe(m_name, getrimmt(m_name).isEmpty() ? u"Firmennamen angeben"_s : QString());
    // A rate with more decimals than the e-invoice states would make it contradict itself.
    pruefe(m_ust, Zahleingabe::zahl(m_ust->text(), 2).fehler);
    pruefe(m_zahlungsziel, Zahleingabe::ganz(m_zahlungsziel->text(), Zahleingabe::hoechstTage, u"Tage"_s).fehler);
    if (erster) {
        // Scrolls before focusing, since the faulty field may lie outside the visible part of the
        // scroll area.
        m_flaeche->ensureWidgetVisible(erster);
        erster->zeile()->setFocus();
        return;
    }
    try {
        // _firma() is built only after the checks pass, so its 19 and 14 defaults apply only to
        // inputs the checks let through.
        Repo::i().speichereFirma(_firma());
    } catch (const std::exception &) {
        return; // the form stays open with everything typed
    }
    // Set only after a successful write, so a save that threw can be tried again by tapping once
    // more.
    m_gespeichert = true;
    zeigeSnack(this, u"Firmendaten gespeichert."_s);
    schliesseSeite(this);
}

void FirmendatenScreen::_logoAendern()
{
    // The picker answers later. The QPointer lets the callback skip a page that was destroyed in
    // the meantime, and a pick without a file changes nothing.
    QPointer<FirmendatenScreen> seite(this);
    waehleBild(this, u"firma_logo"_s, true, [seite](const BildWahl &wahl) {
        if (seite && wahl.datei)
            seite->_setzeLogo(*wahl.datei);
    });
}

// An empty name stands for the default logo; _setzeLogo then removes the custom file.
void FirmendatenScreen::_logoZuruecksetzen() { _setzeLogo(QString()); }

void FirmendatenScreen::_setzeLogo(const QString &neu)
{
    // Holds the name of the file to delete once the new name is stored.
    const QString alt = m_logo;
    try {
        Repo::i().setzeEinstellung(u"firma_logo"_s, neu);
    } catch (const std::exception &e) {
        // On a failed write the old logo stays named and shown, and the reason goes to a snack
        // bar.
        zeigeSnack(this, fehlerMeldung(e));
        return;
    }
    // Only after the setting names the new one: a failed write must not leave it naming a deleted file.
    if (const std::optional<QString> pfad = Repo::i().bildVollpfad(alt); pfad && alt != neu && QFile::exists(*pfad))
        QFile::remove(*pfad);
    _zeigeLogo(neu);
}

void FirmendatenScreen::_zeigeLogo(const QString &datei)
{
    m_logo = datei;
    // The reset button is hidden while no custom logo is named, as there is nothing to reset.
    m_zuruecksetzen->setVisible(!datei.isEmpty());
}
