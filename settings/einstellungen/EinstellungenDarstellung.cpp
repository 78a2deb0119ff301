// The appearance card of the settings tab: the application colour, light or dark, and the colour of
// the documents.

#include "EinstellungenScreen.h"

#include "AbschnittsTitel.h"
#include "Dialoge.h"
#include "EinstellungsZeile.h"
#include "FarbWahlDialog.h"
#include "Karte.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "Thema.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Symbols of the three mode segments, in the order of modi; linkSymbol marks the dialog's option
// to follow the app colour.
constexpr char32_t automatikSymbol = 0xe1ab; // brightness_auto
constexpr char32_t sonneSymbol = 0xe518;     // light_mode
constexpr char32_t mondSymbol = 0xe51c;      // dark_mode
constexpr char32_t linkSymbol = 0xe157;      // link

// Maps a segment index to a mode: 0, 1 and 2 must match the button labels below, and _zeigeThema
// uses indexOf for the way back.
const QList<ThemaModus> modi{ThemaModus::System, ThemaModus::Hell, ThemaModus::Dunkel};

// The name of the first preset of this colour, if any.
std::optional<QString> presetName(quint32 farbe)
{
    // Compares the preset seed as a 32-bit value with the stored colour, in list order, so the
    // earlier of two presets with the same colour names it.
    for (const Farbschema &s : farbschemata())
        if (quint32(s.seed) == farbe)
            return s.name;
    // No preset has this colour: each caller supplies its own fallback text.
    return std::nullopt;
}

} // namespace

// Builds the appearance card from three rows: the scheme row, the light/dark segments and the
// document colour row. _zeigeThema fills in their circles and texts afterwards.
QWidget *EinstellungenScreen::_darstellung()
{
    // Symbol 0 because this row shows a colour circle instead. The dialog starts from the seed
    // read at tap time, not at build time.
    m_farbschema = _zeile(0, u"Farbschema"_s, QString(),
                          [this] { _farbschemaWaehlen(quint32(themaNotifier().wert().seed)); });
    m_modus = new SegmentKnoepfe({u"System"_s, u"Hell"_s, u"Dunkel"_s});
    m_modus->setObjectName(u"themaModus"_s);
    const char32_t symbole[] = {automatikSymbol, sonneSymbol, mondSymbol};
    for (int i = 0; i < 3; ++i)
        m_modus->setzeSymbol(i, symbole[i]);
    // Writes only the mode field of the choice. An index outside 0..2 falls back to System through
    // value(), and failures go through mitFehlerSnack.
    connect(m_modus, &SegmentKnoepfe::gewaehlt, this, [this](int i) {
        mitFehlerSnack(this, [i] { setzeThema(ThemaWahl{.modus = modi.value(i, ThemaModus::System)}); });
    });
    // The segment control is wrapped so it gets 16/8 margins, matching the 16-pixel inset of the
    // rows.
    auto *modus = new QWidget;
    auto *umrandung = new QVBoxLayout(modus);
    umrandung->setContentsMargins(16, 8, 16, 8);
    umrandung->addWidget(m_modus);
    m_pdf = _zeile(0, u"Farbe der Dokumente (PDF)"_s, QString(), [this] { _pdfFarbeWaehlen(); });

    // Same title-over-card structure that _abschnitt builds, assembled by hand here around the
    // three appearance widgets.
    auto *block = new QWidget;
    auto *spalte = new QVBoxLayout(block);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(abschnittsTitel(u"Darstellung"_s));
    auto *karte = new Karte;
    auto *innen = new QVBoxLayout(karte);
    innen->setContentsMargins(0, 4, 0, 4);
    innen->setSpacing(0);
    innen->addWidget(m_farbschema);
    innen->addWidget(trenner());
    innen->addWidget(modus);
    innen->addWidget(trenner());
    innen->addWidget(m_pdf);
    spalte->addWidget(karte);
    return block;
}

// Reads the current theme and m_pdfFarbe into the three controls. It is connected to
// themaNotifier, so it runs on every theme change and after a new document colour is stored.
void EinstellungenScreen::_zeigeThema()
{
    const ThemaEinstellung thema = themaNotifier().wert();
    const auto seed = quint32(thema.seed);
    m_farbschema->setzeKreis(QColor::fromRgba(seed));
    // A seed that matches no preset shows the first preset's name, so farbschemata() must not be
    // empty here.
    m_farbschema->setzeUntertitel(presetName(seed).value_or(farbschemata().first().name));
    m_modus->setzeAuswahl(int(modi.indexOf(thema.modus)));
    // With m_pdfFarbe 0 the document circle shows the app seed, so both circles then show the same
    // colour.
    m_pdf->setzeKreis(QColor::fromRgba(m_pdfFarbe ? m_pdfFarbe : seed));
    m_pdf->setzeUntertitel(m_pdfFarbe ? presetName(m_pdfFarbe).value_or(u"Eigene Farbe"_s)
                                      : u"Wie das App-Farbschema"_s);
}

void EinstellungenScreen::_farbschemaWaehlen(quint32 seed)
{
    // The dialog is parented to the tab, and its choice arrives through gewaehlt.
    auto *dialog = new FarbWahlDialog(this, u"Farbschema wählen"_s);
    dialog->presets(seed);
    connect(dialog, &FarbWahlDialog::gewaehlt, this,
            [this](quint32 wert) { mitFehlerSnack(this, [wert] { setzeThema(ThemaWahl{.seed = wert}); }); });
    dialog->open();
}

void EinstellungenScreen::_pdfFarbeWaehlen()
{
    auto *dialog = new FarbWahlDialog(this, u"Farbe der Dokumente"_s);
    // Value 0 is the follow-the-app option. It is preselected when no own colour is stored, and
    // choosing it sends 0 into _setzePdfFarbe.
    dialog->option(u"Wie das App-Farbschema"_s, 0, m_pdfFarbe == 0, linkSymbol);
    dialog->presets(m_pdfFarbe);
    connect(dialog, &FarbWahlDialog::gewaehlt, this, &EinstellungenScreen::_setzePdfFarbe);
    dialog->open();
}

// Stores first, then updates m_pdfFarbe and the display. If the store throws, the held and shown
// colour stay as they were and the message appears as a snack.
void EinstellungenScreen::_setzePdfFarbe(quint32 wert)
{
    try {
        // The empty text, never "0", lets the documents follow the application colour.
        Repo::i().setzeEinstellung(u"pdf_farbe"_s, wert ? QString::number(wert) : QString());
    } catch (const std::exception &e) {
        zeigeSnack(this, fehlerMeldung(e));
        return;
    }
    m_pdfFarbe = wert;
    _zeigeThema();
}
