/*
 * Builds the form for creating or editing a site: name and address fields, a customer combo box
 * fed from the store, notes, and two save buttons that both lead to _speichern. The chosen
 * customer lives in m_kundeId and not in the combo box, so a reload of the list or a customer
 * created from here keeps or sets the choice. Saving checks the name, carries over id, status and
 * creation time from the edited site, writes through Repo and closes the page. An Eingabewache
 * decides whether leaving asks about discarding.
 */
#include "BaustelleFormScreen.h"

#include "Eingabewache.h"
#include "BaustellenSymbole.h"
#include "FeldRahmen.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "KundeFormScreen.h"
#include "Navigation.h"
#include "Repo.h"
#include "Spalte.h"
#include "TextFeld.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The title tests the parameter in the base initializer, which runs before m_baustelle takes it
// over by move.
BaustelleFormScreen::BaustelleFormScreen(std::optional<Baustelle> baustelle, QWidget *parent)
    : Seite(baustelle ? u"Baustelle bearbeiten"_s : u"Neue Baustelle"_s, parent), m_baustelle(std::move(baustelle))
{
    // Seeds the choice, so the first list load in _zeigeKunden can select the site's customer by
    // id.
    if (m_baustelle)
        m_kundeId = m_baustelle->kunde_id;
    QPushButton *oben = textAktion(u"Speichern"_s);
    connect(oben, &QPushButton::clicked, this, &BaustelleFormScreen::_speichern);

    QScrollArea *bereich = seitenFlaeche();
    auto *innen = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(innen);
    bereich->setWidget(innen);
    spalte->setSpacing(16);

    auto *name = new HinweisTextFeld(u"Name / Bezeichnung *"_s);
    name->setzeHinweis(u"z. B. Neubau Musterstraße 12"_s);
    m_name = name;
    m_name->setObjectName(u"Name"_s);
    spalte->addWidget(m_name);

    auto *adresse = new HinweisTextFeld(u"Adresse"_s);
    adresse->setzeHinweis(u"Straße, PLZ Ort"_s);
    m_adresse = adresse;
    m_adresse->setObjectName(u"Adresse"_s);
    spalte->addWidget(m_adresse);

    m_kunde = new QComboBox;
    m_kunde->setObjectName(u"Kunde"_s);
    m_kunde->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This entry carries no data. _zeigeKunden keeps it at index 0, and the activated handler
    // turns its invalid QVariant into no customer.
    m_kunde->addItem(u"— kein Kunde —"_s);
    // activated fires only on a choice made by the user, not on setCurrentIndex, so a reload of
    // the entries never rewrites m_kundeId from here.
    connect(m_kunde, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_kunde->itemData(index);
        m_kundeId = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    });
    // An icon button in the filled-tonal form.
    m_neuerKunde = Knoepfe::tonal(QString());
    m_neuerKunde->setObjectName(u"NeuerKunde"_s);
    m_neuerKunde->setIcon(Icon::icon(BaustellenSymbole::personHinzu, [](const FarbRollen &r) { return r.onSecondaryContainer; }));
    m_neuerKunde->setIconSize(QSize(24, 24));
    m_neuerKunde->setToolTip(Knoepfe::klartextTooltip(u"Neuen Kunden anlegen"_s));
    m_neuerKunde->setAccessibleName(u"Neuen Kunden anlegen"_s);
    m_neuerKunde->setFixedSize(48, 48);
    m_neuerKunde->setStyleSheet(u"padding: 0;"_s);
    connect(m_neuerKunde, &QPushButton::clicked, this, [this] {
        auto *form = new KundeFormScreen();
        // m_kundeId is set at once, so even if findData misses now, the next _zeigeKunden selects
        // the new customer by this id.
        connect(form, &KundeFormScreen::gespeichert, this, [this](qint64 id) {
            m_kundeId = id;
            // Until the list has reloaded, the customer is not among the entries yet.
            const int index = m_kunde->findData(QVariant::fromValue(id));
            if (index >= 0)
                m_kunde->setCurrentIndex(index);
        });
        oeffneSeite(this, form);
    });
    auto *kundenZeile = new QHBoxLayout;
    kundenZeile->setSpacing(8);
    // The entries come from the store and follow every change; the choice stays.
    auto *kundenRahmen = new FeldRahmen(u"Kunde (optional)"_s, m_kunde);
    auto *kunden = repoBuilder([] { return Repo::i().kunden(); }, kundenRahmen,
                               [this](const QList<Kunde> &liste) { _zeigeKunden(liste); });
    kunden->setObjectName(u"KundenLader"_s);
    kunden->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    kunden->setFixedHeight(kundenRahmen->sizeHint().height());
    kundenZeile->addWidget(kunden, 1);
    kundenZeile->addWidget(m_neuerKunde, 0, Qt::AlignVCenter);
    spalte->addLayout(kundenZeile);

    m_notizen = new QPlainTextEdit;
    m_notizen->setObjectName(u"Notizen"_s);
    m_notizen->setTabChangesFocus(true);
    m_notizen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spalte->addWidget(new FeldRahmen(u"Notizen (optional)"_s, m_notizen));
    // Set after FeldRahmen has taken the field: three text lines plus 8 pixels, e.g. a line
    // spacing of 20 gives 68 pixels.
    m_notizen->setFixedHeight(m_notizen->fontMetrics().lineSpacing() * 3 + 8);

    auto *speichern = Knoepfe::gefuellt(u"Speichern"_s);
    speichern->setObjectName(u"SpeichernKnopf"_s);
    speichern->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    connect(speichern, &QPushButton::clicked, this, &BaustelleFormScreen::_speichern);
    spalte->addWidget(speichern);
    spalte->addStretch();
    setzeInhalt(bereich);

    if (m_baustelle) {
        m_name->setText(m_baustelle->name);
        m_adresse->setText(m_baustelle->adresse);
        m_notizen->setPlainText(m_baustelle->notizen);
    }
    m_name->setFocus();
    auto *wache = new Eingabewache(this);
    // The discard question is asked only when the guard reports a change.
    setzeVerwerfenFrage([wache] { return wache->geaendert(); });
}

// Rebuilds every entry after the placeholder with signals blocked, so removing, adding and
// selecting run no handler. A customer without id gets data 0. If m_kundeId is 7 and customer 7 is
// the third in the list, findData gives 3 and it is selected. If 7 is gone, findData gives -1, the
// choice is dropped and index 0 is shown. With no choice, index 0 is used directly.
void BaustelleFormScreen::_zeigeKunden(const QList<Kunde> &kunden)
{
    const QSignalBlocker still(m_kunde);
    while (m_kunde->count() > 1)
        m_kunde->removeItem(1);
    for (const Kunde &k : kunden)
        m_kunde->addItem(k.name, QVariant::fromValue(k.id.value_or(0)));
    const int index = m_kundeId ? m_kunde->findData(QVariant::fromValue(*m_kundeId)) : 0;
    // A customer deleted meanwhile is no longer a choice.
    if (index < 0)
        m_kundeId.reset();
    m_kunde->setCurrentIndex(qMax(index, 0));
}

// An empty trimmed name shows the error and stops. A non-empty one clears any earlier error with
// an empty text. A new site keeps Baustelle's default id, status and creation time; only an edited
// one copies them over. Any std::exception from the store ends here without closing the page.
void BaustelleFormScreen::_speichern()
{
    const QString name = m_name->text().trimmed();
    m_name->setzeFehler(name.isEmpty() ? u"Namen angeben"_s : QString());
    if (name.isEmpty())
        return;
    Baustelle b;
    if (m_baustelle) {
        b.id = m_baustelle->id;
        b.status = m_baustelle->status;
        b.created_at = m_baustelle->created_at;
    }
    b.name = name;
    b.adresse = m_adresse->text().trimmed();
    b.notizen = m_notizen->toPlainText().trimmed();
    b.kunde_id = m_kundeId;
    try {
        Repo::i().speichereBaustelle(b);
    } catch (const std::exception &) {
        // A failing save leaves the form open as it was.
        return;
    }
    schliesseSeite(this);
}
