/*
 * Edits a new or an existing offer. The fields take their first values from the given offer, and
 * the customer list loads separately into the combo box. The chosen customer is held in m_kundeId,
 * apart from the combo. Items are kept as a working list in m_posten, and each change rebuilds the
 * rows and the sum through _zeigePosten. Nothing is written until speichern, which checks the site
 * name, keeps the old offer's id, number, date, site link and status, and saves the offer together
 * with the items. A stacked widget shows a spinner until an existing offer's items have been read.
 */
#include "AngebotFormScreen.h"

#include "AngebotSumme.h"
#include "Bedienzugang.h"
#include "BueroSymbole.h"
#include "FeldMitLader.h"
#include "FeldRahmen.h"
#include "Format.h"
#include "Geld.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "LadeKreis.h"
#include "LeistungsAuswahl.h"
#include "Navigation.h"
#include "PostenDialog.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "SektionsKopf.h"
#include "Spalte.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

AngebotFormScreen::AngebotFormScreen(std::optional<Angebot> angebot, QWidget *parent)
    : Seite(angebot ? u"Angebot bearbeiten"_s : u"Neues Angebot"_s, parent), m_angebot(std::move(angebot))
{
    setObjectName(u"AngebotFormScreen"_s);
    // A new offer uses a default Angebot, so every field starts empty.
    const Angebot a = m_angebot.value_or(Angebot{});
    // The customer is kept here because the combo fills later; _zeigeKunden selects the entry from
    // this value.
    m_kundeId = a.kunde_id;
    connect(textAktion(u"Speichern"_s), &QPushButton::clicked, this, &AngebotFormScreen::speichern);

    m_flaeche = seitenFlaeche();
    auto *seite = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(seite);
    spalte->setSpacing(14);

    m_bauvorhaben = new HinweisTextFeld(u"Bauvorhaben *"_s);
    m_bauvorhaben->setObjectName(u"AngebotBauvorhaben"_s);
    m_bauvorhaben->setzeHinweis(u"z. B. Innenputz EG Neubau Müller"_s);
    m_bauvorhaben->setText(a.bauvorhaben);
    spalte->addWidget(m_bauvorhaben);

    m_kunde = new QComboBox;
    m_kunde->setObjectName(u"AngebotKunde"_s);
    // Entry 0 has no data, so choosing it turns into no customer (nullopt).
    m_kunde->addItem(u"— kein Kunde —"_s);
    // activated fires only on the user's choice, never on setCurrentIndex, so filling the list
    // from code leaves m_kundeId untouched.
    connect(m_kunde, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_kunde->itemData(index);
        m_kundeId = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });
    spalte->addWidget(feldMitLader(repoBuilder([] { return Repo::i().kunden(); },
                                               new FeldRahmen(u"Kunde (optional)"_s, m_kunde),
                                               [this](const QList<Kunde> &liste) { _zeigeKunden(liste); })));

    m_adresse = new TextFeld(u"Adresse Bauvorhaben (optional)"_s);
    m_adresse->setObjectName(u"AngebotAdresse"_s);
    m_adresse->setText(a.adresse);
    spalte->addWidget(m_adresse);

    m_notiz = new QPlainTextEdit;
    m_notiz->setObjectName(u"AngebotNotiz"_s);
    m_notiz->setTabChangesFocus(true);
    m_notiz->setPlaceholderText(u"Einleitungstext, erscheint über dem Leistungsverzeichnis"_s);
    // Fixed at two text lines plus 12 pixels.
    m_notiz->setFixedHeight(2 * QFontMetrics(m_notiz->font()).lineSpacing() + 12);
    m_notiz->setPlainText(a.notiz);
    spalte->addWidget(new FeldRahmen(u"Vorbemerkung (optional)"_s, m_notiz));

    auto *kopf = new QHBoxLayout;
    kopf->setContentsMargins(0, 8, 0, 0);
    auto *titel = klartextLabel(u"Positionen"_s, u"titelMittel"_s);
    Zugang::alsUeberschrift(titel);
    kopf->addWidget(titel, 1);
    m_summe = new QLabel;
    m_summe->setObjectName(u"AngebotSumme"_s);
    m_summe->setTextFormat(Qt::PlainText);
    m_summe->setProperty("stil", u"ueberschrift"_s);
    m_summe->setStyleSheet(u"font-size: 16px; font-weight: 800;"_s);
    kopf->addWidget(m_summe);
    spalte->addLayout(kopf);

    m_postenListe = new QVBoxLayout;
    m_postenListe->setSpacing(8);
    spalte->addLayout(m_postenListe);
    // This hint is visible only while the item list is empty.
    m_keinePosten = hinweisZeile(u"Noch keine Positionen. Füge Leistungen aus dem Katalog hinzu oder erfasse eigene."_s);
    m_keinePosten->setWordWrap(true);
    spalte->addWidget(m_keinePosten);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(12);
    QPushButton *katalog = Knoepfe::mitSymbol(Knoepfe::umrandet(u"Aus Katalog"_s), BueroSymbole::listeHinzu);
    katalog->setObjectName(u"AusKatalog"_s);
    QPushButton *frei = Knoepfe::mitSymbol(Knoepfe::umrandet(u"Frei"_s), Icon::add);
    frei->setObjectName(u"PostenFrei"_s);
    frei->setAccessibleName(u"Frei: Posten selbst eingeben"_s);
    katalog->setAccessibleName(u"Aus Katalog: Posten wählen"_s);
    knoepfe->addWidget(katalog, 1);
    knoepfe->addWidget(frei, 1);
    spalte->addLayout(knoepfe);
    connect(katalog, &QPushButton::clicked, this, &AngebotFormScreen::ausKatalog);
    // nullopt means a new item, which is appended when its dialog is confirmed.
    connect(frei, &QPushButton::clicked, this, [this] { postenBearbeiten(std::nullopt); });

    auto *speichernKnopf = Knoepfe::gefuellt(u"Angebot speichern"_s);
    speichernKnopf->setObjectName(u"AngebotSpeichern"_s);
    speichernKnopf->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    connect(speichernKnopf, &QPushButton::clicked, this, &AngebotFormScreen::speichern);
    spalte->addSpacing(8);
    spalte->addWidget(speichernKnopf);
    spalte->addStretch();
    m_flaeche->setWidget(seite);

    m_stapel = new QStackedWidget;
    auto *warten = new QWidget;
    auto *mitte = new QVBoxLayout(warten);
    mitte->addWidget(new LadeKreis, 0, Qt::AlignCenter);
    m_stapel->addWidget(warten);
    // The spinner is added first, so it shows until the form is switched in.
    m_stapel->addWidget(m_flaeche);
    setzeInhalt(m_stapel);

    // Until an existing offer's items are read only the spinner shows; should that fail, it stays.
    if (a.id) {
        try {
            m_posten = Repo::i().angebotPosten(*a.id);
        } catch (const std::exception &) {
            return;
        }
    }
    // A new offer has no id, so its empty list is shown at once.
    _zeigePosten();
    m_stapel->setCurrentWidget(m_flaeche);
}

void AngebotFormScreen::_zeigeKunden(const QList<Kunde> &kunden)
{
    // The blocker keeps signals quiet while the entries are replaced.
    const QSignalBlocker still(m_kunde);
    // Entry 0 ("no customer") stays, so repeated loads do not duplicate the list.
    while (m_kunde->count() > 1)
        m_kunde->removeItem(1);
    for (const Kunde &k : kunden)
        m_kunde->addItem(k.name, QVariant::fromValue(k.id.value_or(0)));
    // If the kept customer is not in the list, findData gives -1 and nothing is selected, but
    // m_kundeId stays as it was.
    const int index = m_kundeId ? m_kunde->findData(QVariant::fromValue(*m_kundeId)) : 0;
    m_kunde->setCurrentIndex(index);
}

QWidget *AngebotFormScreen::_postenZeile(int index)
{
    // The row captures its index. _zeigePosten rebuilds every row after each change, so the
    // indexes keep matching m_posten.
    const AngebotPosten &p = m_posten[index];
    const qint64 cent = Geld::zeile(p.menge, p.einzelpreis);
    auto *karte = new Karte;
    karte->setzeKlickbar(true);
    karte->setAccessibleName(p.bezeichnung);
    auto *zeile = new QHBoxLayout(karte);
    zeile->setContentsMargins(16, 10, 8, 10);
    zeile->setSpacing(8);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(klartextLabel(p.bezeichnung));
    texte->addWidget(klartextLabel(AngebotSumme::menge(p) + u' ' + p.einheit + u" × "_s + AngebotSumme::preis(p) +
                                       u" = "_s + formatEuro(Geld::euro(cent)),
                                   u"klein"_s));
    zeile->addLayout(texte, 1);
    QToolButton *bearbeiten = Knoepfe::icon(Icon::edit, u"Position bearbeiten"_s);
    QToolButton *entfernen = Knoepfe::icon(Icon::deleteOutline, u"Position entfernen"_s);
    for (QToolButton *k : {bearbeiten, entfernen}) {
        k->setIconSize(QSize(20, 20));
        zeile->addWidget(k, 0, Qt::AlignVCenter);
    }
    connect(karte, &Karte::geklickt, this, [this, index] { postenBearbeiten(index); });
    connect(bearbeiten, &QToolButton::clicked, this, [this, index] { postenBearbeiten(index); });
    connect(entfernen, &QToolButton::clicked, this, [this, index] {
        // The bounds check skips an index that is no longer valid.
        if (index < m_posten.size()) {
            m_posten.removeAt(index);
            _zeigePosten();
        }
    });
    return karte;
}

void AngebotFormScreen::_zeigePosten()
{
    leere(m_postenListe);
    m_keinePosten->setVisible(m_posten.isEmpty());
    try {
        for (int i = 0; i < m_posten.size(); ++i)
            m_postenListe->addWidget(_postenZeile(i));
        m_summe->setText(formatEuro(Geld::euro(AngebotSumme::von(m_posten).netto)));
    } catch (const std::exception &) {
        // A stored amount beyond what money can be reckoned in; the editor stays usable to mend it.
        m_summe->setText(u"—"_s);
    }
}

void AngebotFormScreen::postenBearbeiten(std::optional<int> index, const std::optional<Leistung> &vorlage)
{
    // An index outside the list is ignored, and no dialog opens.
    if (index && (*index < 0 || *index >= m_posten.size()))
        return;
    // The dialog gets a copy of the item to edit, or nullopt for a new one, plus an optional
    // service to start from.
    auto *dialog = new PostenDialog(this, index ? std::optional(m_posten[*index]) : std::nullopt, vorlage);
    QPointer<AngebotFormScreen> selbst(this);
    connect(dialog, &QDialog::accepted, this, [selbst, dialog, index] {
        if (!selbst)
            return;
        const AngebotPosten p = dialog->posten();
        // If the list has shrunk below the index by the time the dialog is confirmed, the result
        // is appended instead of replacing an item.
        if (index && *index < selbst->m_posten.size())
            selbst->m_posten[*index] = p;
        else
            selbst->m_posten << p;
        selbst->_zeigePosten();
    });
    dialog->open();
}

void AngebotFormScreen::ausKatalog()
{
    auto *sheet = new LeistungsAuswahl(this);
    QPointer<AngebotFormScreen> selbst(this);
    connect(sheet, &QDialog::finished, this, [selbst, sheet] {
        // finished fires on any close. An item dialog opens only when a service was chosen and
        // this screen is still alive and shown.
        if (const auto leistung = sheet->gewaehlteLeistung(); leistung && selbst && selbst->isVisible())
            selbst->postenBearbeiten(std::nullopt, leistung);
    });
    sheet->open();
}

void AngebotFormScreen::speichern()
{
    // Bauvorhaben is the only required field, and a value of only blanks counts as empty.
    if (m_bauvorhaben->text().trimmed().isEmpty()) {
        m_bauvorhaben->setzeFehler(u"Bauvorhaben angeben"_s);
        m_flaeche->ensureWidgetVisible(m_bauvorhaben);
        m_bauvorhaben->setFocus();
        return;
    }
    // Clears an error left from an earlier attempt.
    m_bauvorhaben->setzeFehler({});
    // Fields the form does not show are taken from the old offer, or from a default one for a new
    // offer.
    const Angebot alt = m_angebot.value_or(Angebot{});
    Angebot a;
    a.id = alt.id;
    a.kunde_id = m_kundeId;
    a.baustelle_id = alt.baustelle_id;
    a.bauvorhaben = m_bauvorhaben->text().trimmed();
    a.adresse = m_adresse->text().trimmed();
    a.notiz = m_notiz->toPlainText().trimmed();
    // New offers start as "offen"; existing ones keep their status.
    a.status = m_angebot ? alt.status : u"offen"_s;
    try {
        // A number and a date are assigned only when missing. They are inside the try because
        // reading the next number can fail too.
        a.nummer = alt.nummer.isEmpty() ? Repo::i().naechsteAngebotsnummer() : alt.nummer;
        a.datum = alt.datum.isEmpty() ? Repo::_jetzt() : alt.datum;
        Repo::i().speichereAngebot(a, m_posten);
    } catch (const std::exception &) {
        return; // the editor stays open with its values
    }
    // Closes only while still shown.
    if (isVisible())
        schliesseSeite(this);
}
