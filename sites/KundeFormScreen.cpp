/*
 * Builds a scrolled form for one customer, fills it from the given customer or from defaults, and
 * saves it through the repository. The constructor runs _baue before _fuelle and only then
 * connects the name fields, so filling in a stored customer never rewrites its display name.
 * m_nameAutomatisch is shared state: _fuelle sets it, _nameNachziehen reads it, and the user's own
 * typing in the display name clears it. _speichern checks the name and the payment term, collects
 * the fields via _kunde and, on success, emits gespeichert and closes the page.
 */
#include "KundeFormScreen.h"

#include "Bedienzugang.h"
#include "Eingabewache.h"
#include "FeldRahmen.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "PlzOrtFelder.h"
#include "Repo.h"
#include "Schreibweise.h"
#include "Spalte.h"
#include "Zahleingabe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields one above the other, 12 apart; a section heading has more room above than below.
class FormSpalte
{
public:
    // Spacing stays zero, so every gap comes from abstand, notiz or abschnitt, which size it by
    // what came before.
    explicit FormSpalte(QVBoxLayout *spalte) : m_spalte(spalte) { m_spalte->setSpacing(0); }

    void feld(QWidget *w)
    {
        abstand(12);
        m_spalte->addWidget(w);
    }
    // Widgets in a row sit 12 apart and top-aligned. When none has a stretch above zero, a
    // trailing stretch keeps them at their fixed widths on the left, as for the 110-pixel country
    // field alone in its row.
    void zeile(std::initializer_list<std::pair<QWidget *, int>> felder)
    {
        auto *z = new QHBoxLayout;
        z->setSpacing(12);
        bool dehnt = false;
        for (const auto &[w, dehnung] : felder) {
            z->addWidget(w, dehnung, Qt::AlignTop);
            dehnt = dehnt || dehnung > 0;
        }
        if (!dehnt)
            z->addStretch();
        abstand(12);
        m_spalte->addLayout(z);
    }
    // A note hangs 4 below the field before it and leaves the spacing flags untouched, so the
    // field after it still gets its normal gap. Plain text keeps the note from being read as
    // markup.
    QLabel *notiz(const QString &text)
    {
        auto *l = new QLabel(text);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setProperty("stil", u"klein"_s);
        l->setContentsMargins(16, 0, 16, 0);
        m_spalte->addSpacing(4);
        m_spalte->addWidget(l);
        return l;
    }
    // A heading always gets 20 above, even at the top, and marks that the next item follows at
    // only 6 instead of its usual gap.
    void abschnitt(const QString &titel)
    {
        auto *l = new QLabel(titel);
        l->setProperty("stil", u"ueberschrift"_s);
        Zugang::alsUeberschrift(l);
        m_spalte->addSpacing(20);
        m_spalte->addWidget(l);
        m_erstes = false;
        m_nachAbschnitt = true;
    }
    // There is no gap before the very first item; directly after a heading the gap is 6, otherwise
    // px. Example: abschnitt("Adresse") then feld(m_zusatz) gives 20, heading, 6, field, and the
    // field after that gets 12.
    void abstand(int px)
    {
        if (!m_erstes)
            m_spalte->addSpacing(m_nachAbschnitt ? 6 : px);
        m_erstes = false;
        m_nachAbschnitt = false;
    }
    QVBoxLayout *layout() const { return m_spalte; }

private:
    QVBoxLayout *m_spalte;
    bool m_erstes = true;
    bool m_nachAbschnitt = false;
};

// Creates a field of type F with its label and sets the input hints on its line edit, for example
// digits only for the payment term.
template <typename F = TextFeld>
F *textFeld(const QString &label, Qt::InputMethodHints art = Qt::ImhNone)
{
    auto *f = new F(label);
    f->zeile()->setInputMethodHints(art);
    return f;
}

} // namespace

// Index 0 is the empty salutation, meaning none; _fuelle falls back to it for any stored value not
// in the list.
const QStringList &KundeFormScreen::anreden()
{
    static const QStringList liste{QString(), u"Herr"_s, u"Frau"_s, u"Firma"_s, u"Eheleute"_s, u"Familie"_s};
    return liste;
}

KundeFormScreen::KundeFormScreen(std::optional<Kunde> kunde, QWidget *parent)
    : Seite(kunde ? u"Kunde bearbeiten"_s : u"Neuer Kunde"_s, parent), m_kunde(std::move(kunde))
{
    // The save action at the top and the filled button at the end of the form both run _speichern.
    QPushButton *oben = textAktion(u"Speichern"_s);
    connect(oben, &QPushButton::clicked, this, &KundeFormScreen::_speichern);
    _baue();
    _fuelle();
    for (TextFeld *f : {m_vorname, m_nachname, static_cast<TextFeld *>(m_firma)})
        connect(f->zeile(), &QLineEdit::textChanged, this, &KundeFormScreen::_nameNachziehen);
    // Only the user's own typing ends automatic naming, not the text filled in for them.
    connect(m_name->zeile(), &QLineEdit::textEdited, this, [this] { m_nameAutomatisch = false; });
    // The discard question asked on leaving depends on what the guard reports as changed.
    auto *wache = new Eingabewache(this);
    setzeVerwerfenFrage([wache] { return wache->geaendert(); });
}

void KundeFormScreen::_baue()
{
    m_flaeche = seitenFlaeche();
    auto *seite = new QWidget;
    // All fields go into a centred column inside the page widget that the scroll area will show.
    FormSpalte s(zentrierteSpalte(seite));

    m_anrede = new QComboBox;
    for (const QString &a : anreden())
        m_anrede->addItem(a.isEmpty() ? u"—"_s : a, a);
    auto *anrede = new FeldRahmen(u"Anrede"_s, m_anrede);
    anrede->setFixedWidth(140);
    m_titel = textFeld<HinweisTextFeld>(u"Titel"_s);
    m_titel->setzeHinweis(u"Dr., Prof. …"_s);
    // The salutation keeps its 140 pixels, and the title takes the rest of the row.
    s.zeile({{anrede, 0}, {m_titel, 1}});
    m_vorname = textFeld(u"Vorname"_s);
    m_nachname = textFeld(u"Nachname"_s);
    s.zeile({{m_vorname, 1}, {m_nachname, 1}});
    m_firma = textFeld<HinweisTextFeld>(u"Firma"_s);
    m_firma->setzeHinweis(u"falls Geschäftskunde"_s);
    s.feld(m_firma);
    m_name = textFeld(u"Anzeigename *"_s);
    s.feld(m_name);
    // The note is kept in a member so _speichern can swap it for the name's error.
    m_nameNotiz = s.notiz(u"Erscheint in Listen und auf Dokumenten — füllt sich automatisch aus Firma bzw. Vor-/Nachname"_s);
    // Back in the error's place once a name is typed.
    connect(m_name->zeile(), &QLineEdit::textChanged, m_nameNotiz, [this] { m_nameNotiz->setVisible(m_name->fehler().isEmpty()); });

    s.abschnitt(u"Adresse"_s);
    m_zusatz = textFeld<HinweisTextFeld>(u"Adresszusatz"_s);
    m_zusatz->setzeHinweis(u"c/o, Gebäude, Etage …"_s);
    s.feld(m_zusatz);
    m_strasse = textFeld(u"Straße und Hausnummer"_s);
    s.feld(m_strasse);
    m_plzOrt = new PlzOrtFelder;
    s.feld(m_plzOrt);
    // Uppercase hint and at most two characters for the country code; _kunde also uppercases it
    // and stores "DE" in place of an empty one.
    m_land = textFeld<HinweisTextFeld>(u"Land"_s, Qt::ImhUppercaseOnly);
    m_land->setzeHinweis(u"DE"_s);
    m_land->zeile()->setMaxLength(2);
    m_land->setFixedWidth(110);
    s.zeile({{m_land, 0}});
    // Shown as it is stored: names with capital word starts, the country code in capitals.
    for (TextFeld *f : {static_cast<TextFeld *>(m_titel), m_vorname, m_nachname, static_cast<TextFeld *>(m_firma), m_name})
        Schreibweise::wortanfaenge(f->zeile());
    Schreibweise::grossbuchstaben(m_land->zeile());

    s.abschnitt(u"Kontakt"_s);
    m_telefon = textFeld(u"Telefon"_s, Qt::ImhDialableCharactersOnly);
    s.feld(m_telefon);
    m_mobil = textFeld(u"Mobil"_s, Qt::ImhDialableCharactersOnly);
    s.feld(m_mobil);
    m_email = textFeld(u"E-Mail"_s, Qt::ImhEmailCharactersOnly);
    s.feld(m_email);
    m_website = textFeld(u"Website"_s, Qt::ImhUrlCharactersOnly);
    s.feld(m_website);

    s.abschnitt(u"Rechnung & E-Rechnung"_s);
    m_kundennummer = textFeld(u"Kundennummer"_s);
    // An empty field stands for the firm's standard term: _fuelle shows a stored 0 as empty, and
    // _kunde turns anything that is no whole number back into 0.
    m_zahlungsziel = textFeld<HinweisTextFeld>(u"Zahlungsziel"_s, Qt::ImhDigitsOnly);
    m_zahlungsziel->setzeHinweis(u"Standard"_s);
    m_zahlungsziel->setzeEinheit(u"Tage"_s);
    m_zahlungsziel->setFixedWidth(150);
    s.zeile({{m_kundennummer, 1}, {m_zahlungsziel, 0}});
    m_ustId = textFeld<HinweisTextFeld>(u"USt-IdNr."_s);
    m_ustId->setzeHinweis(u"bei Geschäftskunden"_s);
    s.feld(m_ustId);
    m_leitwegId = textFeld(u"Leitweg-ID"_s);
    s.feld(m_leitwegId);
    s.notiz(u"Nur Behörden/öffentliche Auftraggeber — wird als Käuferreferenz in die E-Rechnung übernommen"_s);
    m_iban = textFeld(u"IBAN"_s);
    s.feld(m_iban);

    s.abschnitt(u"Sonstiges"_s);
    m_notizen = new QPlainTextEdit;
    m_notizen->setTabChangesFocus(true);
    // Three text lines plus 12 pixels; Tab moves the focus instead of typing a tab.
    m_notizen->setFixedHeight(3 * QFontMetrics(m_notizen->font()).lineSpacing() + 12);
    s.feld(new FeldRahmen(u"Notizen"_s, m_notizen));

    auto *speichern = Knoepfe::gefuellt(u"Speichern"_s);
    speichern->setObjectName(u"FormSpeichern"_s);
    speichern->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    connect(speichern, &QPushButton::clicked, this, &KundeFormScreen::_speichern);
    // 24 above the button, since it follows a field and not a heading.
    s.abstand(24);
    s.layout()->addWidget(speichern);
    // The stretch holds the column at the top when the page is taller than the form.
    s.layout()->addStretch();

    m_flaeche->setWidget(seite);
    setzeInhalt(m_flaeche);
}

void KundeFormScreen::_fuelle()
{
    // A new customer reads default fields, so every text starts empty.
    const Kunde k = m_kunde.value_or(Kunde{});
    m_name->setText(k.name);
    m_titel->setText(k.titel);
    m_vorname->setText(k.vorname);
    m_nachname->setText(k.nachname);
    m_firma->setText(k.firma);
    m_zusatz->setText(k.zusatz);
    m_strasse->setText(k.strasse);
    m_plzOrt->plz()->setText(k.plz);
    m_plzOrt->ort()->setText(k.ort);
    // A new customer starts with "DE"; a stored code is shown in capitals.
    m_land->setText(m_kunde ? k.land.toUpper() : u"DE"_s);
    m_telefon->setText(k.telefon);
    m_mobil->setText(k.mobil);
    m_email->setText(k.email);
    m_website->setText(k.website);
    m_ustId->setText(k.ustid);
    m_leitwegId->setText(k.leitweg_id);
    m_iban->setText(k.iban);
    m_kundennummer->setText(k.kundennummer);
    // A term of 0 means the firm's standard and shows as an empty field.
    m_zahlungsziel->setText(k.zahlungsziel_tage != 0 ? QString::number(k.zahlungsziel_tage) : QString());
    m_notizen->setPlainText(k.notizen);
    // A salutation outside the list shows as "—" and is saved as none unless one is chosen.
    m_anrede->setCurrentIndex(qMax(0, int(anreden().indexOf(k.anrede))));
    // Naming stays automatic when the name is empty or equals what _autoName gives now. Example:
    // company "Muster GmbH" with name "Muster GmbH" keeps it on, while a name "Muster" turns it
    // off.
    m_nameAutomatisch = m_name->text().isEmpty() || m_name->text() == _autoName();
}

// The company wins; otherwise the trimmed first and last name are joined by one blank, skipping an
// empty one. Example: " Anna " and "" give "Anna"; all three empty give an empty text.
QString KundeFormScreen::_autoName() const
{
    const QString firma = m_firma->text().trimmed();
    if (!firma.isEmpty())
        return firma;
    QStringList teile;
    for (const TextFeld *f : {m_vorname, m_nachname})
        if (const QString t = f->text().trimmed(); !t.isEmpty())
            teile << t;
    return teile.join(u' ');
}

// An empty suggestion never clears a name already there. setText fires textChanged but not
// textEdited, so automatic mode survives its own update. The equality check avoids setting the
// same text again.
void KundeFormScreen::_nameNachziehen()
{
    if (!m_nameAutomatisch)
        return;
    const QString vorschlag = _autoName();
    if (!vorschlag.isEmpty() && vorschlag != m_name->text())
        m_name->setText(vorschlag);
}

Kunde KundeFormScreen::_kunde() const
{
    Kunde k;
    // A new customer has no id; an edited one keeps its own.
    k.id = m_kunde ? m_kunde->id : std::nullopt;
    // Every text is trimmed before it goes into the record.
    k.name = m_name->text().trimmed();
    k.anrede = m_anrede->currentData().toString();
    k.titel = m_titel->text().trimmed();
    k.vorname = m_vorname->text().trimmed();
    k.nachname = m_nachname->text().trimmed();
    k.firma = m_firma->text().trimmed();
    k.zusatz = m_zusatz->text().trimmed();
    k.strasse = m_strasse->text().trimmed();
    k.plz = m_plzOrt->plz()->text().trimmed();
    k.ort = m_plzOrt->ort()->text().trimmed();
    const QString land = m_land->text().trimmed().toUpper();
    k.land = land.isEmpty() ? u"DE"_s : land;
    // The older one-line address has no field here and stays as it was.
    k.adresse = m_kunde ? m_kunde->adresse : QString();
    k.telefon = m_telefon->text().trimmed();
    k.mobil = m_mobil->text().trimmed();
    k.email = m_email->text().trimmed();
    k.website = m_website->text().trimmed();
    k.ustid = m_ustId->text().trimmed();
    k.leitweg_id = m_leitwegId->text().trimmed();
    k.iban = m_iban->text().trimmed();
    k.kundennummer = m_kundennummer->text().trimmed();
    // Checked before saving; what is no whole number means the firm's term.
    k.zahlungsziel_tage = int(Zahleingabe::ganz(m_zahlungsziel->text(), Zahleingabe::hoechstTage).wert.value_or(0));
    k.notizen = m_notizen->toPlainText().trimmed();
    return k;
}

void KundeFormScreen::_speichern()
{
    // Both checks run before returning, so both errors show at once.
    const bool ohneName = m_name->text().trimmed().isEmpty();
    m_name->setzeFehler(ohneName ? u"Namen angeben"_s : QString());
    // As in every form, the error takes the place of the note under the field.
    m_nameNotiz->setVisible(!ohneName);
    // A term too long to give a due date would otherwise be lost and the firm's term applied in silence.
    const QString tageFehler =
        Zahleingabe::ganz(m_zahlungsziel->text(), Zahleingabe::hoechstTage, u"Tage"_s).fehler;
    m_zahlungsziel->setzeFehler(tageFehler);
    if (ohneName || !tageFehler.isEmpty()) {
        // The name comes first: focus and scrolling go to it when it fails, otherwise to the
        // payment term.
        TextFeld *erster = ohneName ? m_name : m_zahlungsziel;
        m_flaeche->ensureWidgetVisible(erster);
        erster->setFocus();
        return;
    }
    qint64 id = 0;
    try {
        // The record is built only now, after both checks have passed.
        id = Repo::i().speichereKunde(_kunde());
    } catch (const std::exception &) {
        return;  // the form stays open with everything typed
    }
    // Carries the id that speichereKunde returned.
    emit gespeichert(id);
    // The page closes only if it is still visible after the receivers of gespeichert have run.
    if (isVisible())
        schliesseSeite(this);
}
