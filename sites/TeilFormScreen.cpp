/*
 * Creates a part or edits one. The constructor takes category, unit and photo from the given part
 * or from defaults, then builds the fields. Typing the code or name, or picking a category or
 * photo, refreshes the preview through _aktualisiereVorschau; picking a unit relabels both price
 * fields. Saving runs _pruefe, which shows an error under each bad field, then builds a Teil from
 * the field texts in _teil and hands it to the repo. On success the page closes; on a repo error a
 * snack shows the message and the form stays open. Leaving with changes asks first, judged by an
 * Eingabewache and by the photo.
 */
#include "TeilFormScreen.h"

#include "Eingabewache.h"
#include "Bildwahl.h"
#include "Dialoge.h"
#include "FeldRahmen.h"
#include "Fehler.h"
#include "HinweisFeld.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "KategorieIcon.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Repo.h"
#include "SchalterFeld.h"
#include "Spalte.h"
#include "TeilBild.h"
#include "TeilFormWerte.h"
#include "Thema.h"
#include "Umschalter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// 40×40 pixels at device pixel ratio 2 is a 20×20 logical image, the icon size the category box
// sets, so it stays sharp on dense screens.
QPixmap kategorieBild(const QString &schluessel, const QColor &farbe)
{
    QPixmap bild(40, 40);
    bild.setDevicePixelRatio(2);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    KategorieIcon::male(p, QRectF(0, 0, 20, 20), schluessel, farbe);
    return bild;
}

// In the primary colour, also on the entry the list highlights: its tint is light enough for it.
QIcon kategorieSymbol(const QString &schluessel)
{
    const QPixmap bild = kategorieBild(schluessel, Thema::i().rollen().primary);
    QIcon icon(bild);
    // The same pixmap for the Active and Selected modes, so the highlighted entry shows this
    // picture rather than one the style derives from it.
    icon.addPixmap(bild, QIcon::Active);
    icon.addPixmap(bild, QIcon::Selected);
    return icon;
}

} // namespace

TeilFormScreen::TeilFormScreen(std::optional<Teil> teil, QWidget *parent)
    : Seite(teil ? u"Teil bearbeiten"_s : u"Neues Teil"_s, parent), m_teil(std::move(teil))
{
    // A new part starts in the first category and with "Stk."; kategorien() has to return at least
    // one entry for first().
    m_kategorie = m_teil ? m_teil->kategorie : kategorien().first().schluessel;
    m_einheit = m_teil ? m_teil->einheit : u"Stk."_s;
    m_bildDatei = m_teil ? m_teil->bild_datei : std::nullopt;

    m_speichernOben = textAktion(u"Speichern"_s);
    connect(m_speichernOben, &QPushButton::clicked, this, [this] { speichern(); });

    QScrollArea *flaeche = seitenFlaeche();
    flaeche->setWidget(_baueFelder());
    setzeInhalt(flaeche);
    // A photo chosen counts as much as a field typed in.
    auto *wache = new Eingabewache(this);
    // The photo is captured as it was at construction. Example: editing a part with "a.jpg" and
    // choosing "b.jpg" makes the two differ, so the discard question comes even with no field
    // typed in.
    setzeVerwerfenFrage([this, wache, bild = m_bildDatei] { return wache->geaendert() || m_bildDatei != bild; });
}

QWidget *TeilFormScreen::_baueFelder()
{
    auto *aussen = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(aussen);
    spalte->setContentsMargins(0, 16, 0, 16);
    spalte->setSpacing(14);

    // 1: preview and photo button, one centred block.
    m_vorschau = new TeilBild(_teil(), 120, 16);
    spalte->addWidget(m_vorschau, 0, Qt::AlignHCenter);
    m_fotoKnopf = Knoepfe::text(QString());
    m_fotoKnopf->setIcon(Icon::icon(Icon::photoCamera, [](const FarbRollen &r) { return r.primary; }));
    connect(m_fotoKnopf, &QPushButton::clicked, this, &TeilFormScreen::_waehleFoto);
    spalte->addWidget(m_fotoKnopf, 0, Qt::AlignHCenter);

    // 2, 3: code and name.
    m_kuerzel = new HinweisFeld(u"Kürzel *"_s, u"Kurzer eindeutiger Code, gern mit Maßangabe dahinter"_s,
                                u"z. B. SF 60 oder VR 200"_s);
    // Only a hint for on-screen keyboards; _teil uppercases the code in any case.
    m_kuerzel->feld()->zeile()->setInputMethodHints(Qt::ImhPreferUppercase);
    m_name = new HinweisFeld(u"Bezeichnung *"_s, {}, u"z. B. Fußspindel 60 cm"_s);
    spalte->addWidget(m_kuerzel);
    spalte->addWidget(m_name);

    // 4: category.
    m_kategorieWahl = new QComboBox;
    m_kategorieWahl->setIconSize(QSize(20, 20));
    for (const Kategorie &k : kategorien())
        m_kategorieWahl->addItem(kategorieSymbol(k.schluessel), k.label, k.schluessel);
    // findData gives -1 for a stored key not in the list; qMax then shows the first entry, while
    // m_kategorie keeps the stored key until the user picks one.
    m_kategorieWahl->setCurrentIndex(qMax(0, m_kategorieWahl->findData(m_kategorie)));
    // activated fires only on a user's choice, not on setCurrentIndex, so setting up the box does
    // not reach this handler.
    connect(m_kategorieWahl, &QComboBox::activated, this, [this](int i) {
        m_kategorie = m_kategorieWahl->itemData(i).toString();
        _aktualisiereVorschau();
    });
    spalte->addWidget(new FeldRahmen(u"Kategorie"_s, m_kategorieWahl));

    // 5: total and unit, three fifths and two fifths.
    auto *bestandZeile = new QHBoxLayout;
    bestandZeile->setSpacing(12);
    m_bestand = new HinweisFeld(u"Gesamtbestand"_s, u"Was die Firma insgesamt besitzt"_s);
    m_bestand->feld()->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_einheitWahl = new QComboBox;
    m_einheitWahl->addItems(TeilFormWerte::einheiten());
    // An unknown stored unit shows "Stk." in the box, but m_einheit keeps the stored text until
    // another unit is picked.
    m_einheitWahl->setCurrentIndex(qMax(0, TeilFormWerte::einheiten().indexOf(m_einheit)));
    connect(m_einheitWahl, &QComboBox::activated, this, [this](int i) {
        m_einheit = m_einheitWahl->itemText(i);
        _aktualisierePreisLabels();
    });
    // Stretch factors 3 and 2 give the total three fifths of the row and the unit two fifths.
    bestandZeile->addWidget(m_bestand, 3, Qt::AlignTop);
    bestandZeile->addWidget(new FeldRahmen(u"Einheit"_s, m_einheitWahl), 2, Qt::AlignTop);
    spalte->addLayout(bestandZeile);

    // 6, 7: minimum and the consumable switch.
    m_mindest = new HinweisFeld(u"Mindestbestand (optional)"_s, u"Warnt im Lager, sobald weniger verfügbar ist"_s);
    m_mindest->feld()->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    spalte->addWidget(m_mindest);
    auto *verbrauch = new SchalterFeld(u"Verbrauchsmaterial"_s,
                                        u"Wird auf Baustellen verbraucht und auf der Rechnung berechnet (z. B. Sackware, "
                                        u"Farbe) — Gerüst & Werkzeug bleiben Bestand"_s);
    m_verbrauch = verbrauch->schalter();
    spalte->addWidget(verbrauch);

    // 8: prices, side by side.
    auto *preise = new QHBoxLayout;
    preise->setSpacing(12);
    // Both labels start empty; _aktualisierePreisLabels fills them with the unit once every field
    // exists.
    m_preisEk = new HinweisFeld(QString());
    m_preisVk = new HinweisFeld(QString(), u"leer = 1:1 wie Einkauf"_s);
    for (HinweisFeld *f : {m_preisEk, m_preisVk})
        f->feld()->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    preise->addWidget(m_preisEk, 1, Qt::AlignTop);
    preise->addWidget(m_preisVk, 1, Qt::AlignTop);
    spalte->addLayout(preise);

    // 9, 10: description and the second save button.
    // Up to three lines; longer text scrolls inside the field.
    m_beschreibung = new QPlainTextEdit;
    m_beschreibung->setPlaceholderText(u"z. B. Hersteller, Maße, Hinweise"_s);
    m_beschreibung->setTabChangesFocus(true);
    m_beschreibung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spalte->addWidget(new FeldRahmen(u"Beschreibung (optional)"_s, m_beschreibung));
    // Three lines plus 4 pixels; with a line spacing of 20 the field is 64 pixels high.
    m_beschreibung->setFixedHeight(3 * m_beschreibung->fontMetrics().lineSpacing() + 4);
    m_speichernUnten = Knoepfe::gefuellt(u"Speichern"_s);
    m_speichernUnten->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    m_speichernUnten->setMinimumHeight(48);
    connect(m_speichernUnten, &QPushButton::clicked, this, [this] { speichern(); });
    spalte->addSpacing(4);
    spalte->addWidget(m_speichernUnten);
    spalte->addStretch();

    // The stored values go in before the textChanged connections below, so filling does not
    // refresh the preview field by field; the call at the end refreshes it once.
    if (m_teil) {
        m_kuerzel->setText(m_teil->kuerzel);
        m_name->setText(m_teil->name);
        m_bestand->setText(QString::number(m_teil->bestand));
        m_beschreibung->setPlainText(m_teil->beschreibung);
        m_preisEk->setText(TeilFormWerte::betragText(m_teil->preis_ek));
        m_preisVk->setText(TeilFormWerte::betragText(m_teil->preis_vk));
        // A minimum of 0 shows as an empty field; leseMindest reads empty text back as 0.
        m_mindest->setText(m_teil->mindestbestand == 0 ? QString() : QString::number(m_teil->mindestbestand));
        m_verbrauch->setChecked(m_teil->verbrauch);
    } else {
        m_bestand->setText(u"0"_s);
    }
    // Only the code and the name change what the preview shows, so only these two fields are
    // connected.
    for (HinweisFeld *f : {m_kuerzel, m_name})
        connect(f->feld()->zeile(), &QLineEdit::textChanged, this, &TeilFormScreen::_aktualisiereVorschau);
    _aktualisierePreisLabels();
    _aktualisiereVorschau();
    return aussen;
}

void TeilFormScreen::_aktualisiereVorschau()
{
    Teil vorschau;
    vorschau.kuerzel = m_kuerzel ? m_kuerzel->text() : QString();
    vorschau.name = m_name ? m_name->text() : QString();
    vorschau.kategorie = m_kategorie;
    vorschau.bild_datei = m_bildDatei;
    m_vorschau->setzeTeil(vorschau);
    // The button's text follows whether a photo is set at that moment.
    m_fotoKnopf->setText(m_bildDatei ? u"Foto ändern"_s : u"Foto hinzufügen"_s);
}

void TeilFormScreen::_aktualisierePreisLabels()
{
    m_preisEk->feld()->setzeLabel(u"Einkauf (€/"_s + m_einheit + u")"_s);
    m_preisVk->feld()->setzeLabel(u"Rechnung (€/"_s + m_einheit + u")"_s);
}

void TeilFormScreen::_waehleFoto()
{
    // Guards the callback: if the form has been closed while the picker was open, the choice is
    // dropped.
    QPointer<TeilFormScreen> ich(this);
    waehleTeilBild(this, [ich](const BildWahl &wahl) {
        // Without a chosen file, as when the picker is cancelled, the current photo stays.
        if (!ich || !wahl.datei)
            return;
        ich->m_bildDatei = wahl.datei;
        ich->_aktualisiereVorschau();
    });
}

bool TeilFormScreen::_pruefe()
{
    bool alles = true;
    // Every field is checked even after an earlier failure, so all errors show at once; alles
    // turns false on the first non-empty message.
    const auto pruefe = [&alles](HinweisFeld *feld, const QString &fehler) {
        feld->setzeFehler(fehler);
        alles = alles && fehler.isEmpty();
    };
    pruefe(m_kuerzel, m_kuerzel->text().trimmed().isEmpty() ? u"Kürzel angeben"_s : QString());
    pruefe(m_name, m_name->text().trimmed().isEmpty() ? u"Bezeichnung angeben"_s : QString());
    pruefe(m_bestand, TeilFormWerte::bestandFehler(m_bestand->text()));
    pruefe(m_mindest, TeilFormWerte::mindestFehler(m_mindest->text()));
    for (HinweisFeld *f : {m_preisEk, m_preisVk})
        pruefe(f, TeilFormWerte::preisFehler(f->text()));
    return alles;
}

Teil TeilFormScreen::_teil() const
{
    // A new part starts from an empty record; id and created_at stay those of the given one.
    Teil t = m_teil.value_or(Teil{});
    // Null only while _baueFelder builds the preview, before the fields exist.
    if (!m_kuerzel)
        return t;
    t.kuerzel = m_kuerzel->text().trimmed().toUpper();
    t.name = m_name->text().trimmed();
    t.kategorie = m_kategorie;
    t.beschreibung = m_beschreibung->toPlainText().trimmed();
    // After _pruefe has passed, leseBestand has a value: bestandFehler rejects the texts it
    // returns none for, so the 0 only serves other callers.
    t.bestand = TeilFormWerte::leseBestand(m_bestand->text()).value_or(0);
    t.einheit = m_einheit;
    t.verbrauch = m_verbrauch->isChecked();
    t.preis_ek = TeilFormWerte::lesePreis(m_preisEk->text());
    // An empty or unreadable price reads as 0 through lesePreis.
    t.preis_vk = TeilFormWerte::lesePreis(m_preisVk->text());
    t.mindestbestand = TeilFormWerte::leseMindest(m_mindest->text());
    t.bild_datei = m_bildDatei;
    return t;
}

bool TeilFormScreen::speichern()
{
    if (!_pruefe())
        return false;
    try {
        Repo::i().speichereTeil(_teil());
    } catch (const std::exception &e) {
        // The store's text alone: for a taken code it names the code.
        QString text = dynamic_cast<const Fehler *>(&e) ? static_cast<const Fehler &>(e).text() : QString::fromUtf8(e.what());
        if (text.startsWith(u"Exception: "_s))
            text.remove(0, 11);
        zeigeSnack(this, text);
        return false;
    }
    // Reached only when the repo accepted the part.
    schliesseSeite(this);
    return true;
}
