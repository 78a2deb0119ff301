/*
 * Creates or edits an employee. The constructor fills the name, phone, wage, rate, notes and
 * active switch from the given employee, or from a default `Mitarbeiter` for a new one. Both the
 * top "Speichern" action and the bottom button call `_speichern`. That method validates the name
 * and both amounts, marks every failing field and focuses the first one. It then builds a
 * `Mitarbeiter` that keeps the edited id and hands it to the store, closing the page only when the
 * store call succeeds. An `Eingabewache` decides whether leaving asks first.
 */
#include "MitarbeiterFormScreen.h"

#include "Eingabewache.h"
#include "FeldRahmen.h"
#include "Format.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Repo.h"
#include "Spalte.h"
#include "Umschalter.h"
#include "Zahleingabe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace {

// 0 shows as an empty field, and any other value shows with two decimals and a comma. For example,
// 18.5 becomes "18,50".
QString betragText(double wert) { return wert == 0 ? QString() : QString::number(wert, 'f', 2).replace(u'.', u','); }

// Builds a plain-text hint under an amount field. The caller keeps the label so it can be hidden
// while the field shows an error.
QLabel *notiz(const QString &text)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setProperty("stil", u"klein"_s);
    l->setContentsMargins(16, 4, 16, 0);
    return l;
}

// Title and subtitle beside a switch; a click anywhere on the row flips it.
class AktivZeile : public QWidget
{
public:
    // The switch gets the title and subtitle as its accessible name and description. The two
    // labels are separate widgets not tied to it.
    AktivZeile(const QString &titel, const QString &untertitel, Umschalter *schalter) : m_schalter(schalter)
    {
        setCursor(Qt::PointingHandCursor);
        auto *zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(16, 8, 8, 8);
        zeile->setSpacing(16);
        auto *texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto *oben = new QLabel(titel);
        QFont f = oben->font();
        f.setPixelSize(16);
        oben->setFont(f);
        texte->addWidget(oben);
        auto *unten = new QLabel(untertitel);
        unten->setWordWrap(true);
        unten->setProperty("stil", u"gedaempft"_s);
        texte->addWidget(unten);
        zeile->addLayout(texte, 1);
        zeile->addWidget(schalter, 0, Qt::AlignVCenter);
        schalter->setAccessibleName(titel);
        schalter->setAccessibleDescription(untertitel);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Flips the switch only for a left release inside the row, so a press that is dragged out
        // of the row does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_schalter->toggle();
    }

private:
    Umschalter *m_schalter;
};

} // namespace

// The title depends only on whether an employee was passed in.
MitarbeiterFormScreen::MitarbeiterFormScreen(std::optional<Mitarbeiter> mitarbeiter, QWidget *parent)
    : Seite(mitarbeiter ? u"Mitarbeiter bearbeiten"_s : u"Neuer Mitarbeiter"_s, parent),
      m_mitarbeiter(std::move(mitarbeiter))
{
    QPushButton *oben = textAktion(u"Speichern"_s);
    connect(oben, &QPushButton::clicked, this, &MitarbeiterFormScreen::_speichern);
    // A default-constructed `Mitarbeiter` supplies the starting values of a new employee's form.
    const Mitarbeiter m = m_mitarbeiter.value_or(Mitarbeiter{});

    m_flaeche = seitenFlaeche();
    auto *seite = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(seite);

    m_name = new TextFeld(u"Name *"_s);
    m_name->setText(m.name);
    spalte->addWidget(m_name);
    m_telefon = new TextFeld(u"Telefon"_s);
    m_telefon->zeile()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_telefon->setText(m.telefon);
    spalte->addWidget(m_telefon);

    // Builds the field, stacks its note below it at zero spacing, and adds the pair to the column.
    // The note is handed back through `unter`, which is how `m_lohnNotiz` and `m_satzNotiz` get
    // set.
    auto betragFeld = [&](const QString &label, double wert, const QString &hinweis, QLabel *&unter) {
        auto *f = new HinweisTextFeld(label);
        f->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        f->setText(betragText(wert));
        auto *block = new QVBoxLayout;
        block->setSpacing(0);
        block->addWidget(f);
        unter = notiz(hinweis);
        block->addWidget(unter);
        spalte->addLayout(block);
        return f;
    };
    m_lohn = betragFeld(u"Stundenlohn (€/h)"_s, m.stundenlohn, u"Interner Lohn für die Gehaltsübersicht"_s, m_lohnNotiz);
    m_satz = betragFeld(u"Verrechnungssatz (€/h, optional)"_s, m.verrechnungssatz,
                        u"Satz auf der Rechnung an den Kunden — leer = wie Stundenlohn"_s, m_satzNotiz);
    // Each note comes back in its error's place once the figure is typed anew.
    for (auto [feld, notiz] : {std::pair{m_lohn, m_lohnNotiz}, std::pair{m_satz, m_satzNotiz}})
        connect(feld->zeile(), &QLineEdit::textChanged, notiz, [feld, notiz] { notiz->setVisible(feld->fehler().isEmpty()); });

    m_notizen = new QPlainTextEdit;
    m_notizen->setTabChangesFocus(true);
    // The notes box is sized to three lines plus 12 px.
    m_notizen->setFixedHeight(3 * QFontMetrics(m_notizen->font()).lineSpacing() + 12);
    m_notizen->setPlainText(m.notizen);
    spalte->addWidget(new FeldRahmen(u"Notizen"_s, m_notizen));

    m_aktiv = new Umschalter;
    m_aktiv->setObjectName(u"MitarbeiterAktiv"_s);
    m_aktiv->setChecked(m.aktiv);
    spalte->addWidget(
        new AktivZeile(u"Aktiv"_s, u"Inaktive Mitarbeiter erscheinen nicht mehr bei der Stundenerfassung"_s, m_aktiv));

    auto *speichern = Knoepfe::gefuellt(u"Speichern"_s);
    speichern->setObjectName(u"FormSpeichern"_s);
    speichern->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    connect(speichern, &QPushButton::clicked, this, &MitarbeiterFormScreen::_speichern);
    spalte->addSpacing(12);
    spalte->addWidget(speichern);
    spalte->addStretch();

    m_flaeche->setWidget(seite);
    setzeInhalt(m_flaeche);
    // The watch is created after every field exists, and the discard question relies on its
    // `geaendert()`.
    auto *wache = new Eingabewache(this);
    setzeVerwerfenFrage([wache] { return wache->geaendert(); });
}

// All three checks run before anything is decided, so every wrong field shows its error at once.
// `erster` ends up as the topmost one in the order name, wage, rate.
void MitarbeiterFormScreen::_speichern()
{
    TextFeld *erster = nullptr;
    // An empty text clears the field's error, so a corrected field loses its old message on the
    // next save.
    const auto pruefe = [&erster](TextFeld *feld, const QString &fehler) {
        feld->setzeFehler(fehler);
        if (!fehler.isEmpty() && !erster)
            erster = feld;
    };
    pruefe(m_name, m_name->text().trimmed().isEmpty() ? u"Namen angeben"_s : QString());
    // A negative wage or rate would turn site costs and invoices negative.
    pruefe(m_lohn, Zahleingabe::betragAbNull(m_lohn->text(), u"Der Stundenlohn darf nicht negativ sein."_s).fehler);
    pruefe(m_satz,
           Zahleingabe::betragAbNull(m_satz->text(), u"Der Verrechnungssatz darf nicht negativ sein."_s).fehler);
    // The error takes the place of the note under the field.
    m_lohnNotiz->setVisible(m_lohn->fehler().isEmpty());
    m_satzNotiz->setVisible(m_satz->fehler().isEmpty());
    // On any error the form scrolls the first wrong field into view, focuses it and saves nothing.
    if (erster) {
        m_flaeche->ensureWidgetVisible(erster);
        erster->setFocus();
        return;
    }
    Mitarbeiter m;
    // An edited employee keeps its id, and a new one goes to the store with none.
    m.id = m_mitarbeiter ? m_mitarbeiter->id : std::nullopt;
    m.name = m_name->text().trimmed();
    m.telefon = m_telefon->text().trimmed();
    // The amounts are parsed again for storing. Whenever `wert` yields no value, 0 is stored
    // instead.
    m.stundenlohn = Zahleingabe::wert(m_lohn->text()).value_or(0);
    m.verrechnungssatz = Zahleingabe::wert(m_satz->text()).value_or(0);
    m.notizen = m_notizen->toPlainText().trimmed();
    m.aktiv = m_aktiv->isChecked();
    try {
        Repo::i().speichereMitarbeiter(m);
    } catch (const std::exception &) {
        return;  // the form stays open with everything typed
    }
    // Closes only if the page is still showing after the store call.
    if (isVisible())
        schliesseSeite(this);
}
