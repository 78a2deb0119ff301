// The five pages of the setup wizard; what their buttons do is in EinrichtungsScreen.cpp.

#include "EinrichtungsScreen.h"

#include "FarbKreisAuswahl.h"
#include "SchalterZeile.h"
#include "SpaltenSeite.h"
#include "ThemaErsatz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char16_t pfeilSymbol = 0xe5c8;  // arrow_forward
constexpr char16_t kolbenSymbol = 0xea4b; // science
constexpr char16_t hakenSymbol = 0xe5ca;  // check
constexpr char16_t syncSymbol = 0xe627;   // sync

// Until the LAN transfer exists, the last page does not offer it.
constexpr bool lanTransferVorhanden = false;

QLineEdit *feld(const QString &label, const QString &objekt)
{
    auto *f = new QLineEdit;
    f->setObjectName(objekt);
    f->setPlaceholderText(label);
    f->setAccessibleName(label);
    f->setMinimumHeight(48);
    return f;
}

QWidget *luecke(int hoehe)
{
    auto *w = new QWidget;
    w->setFixedHeight(hoehe);
    return w;
}

} // namespace

QWidget *EinrichtungsScreen::_seite(const QString &titel, const QString &text, const QList<QWidget *> &inhalt)
{
    const ErsatzFarben &farben = ersatzFarben();
    auto *seite = new SpaltenSeite;
    QVBoxLayout *spalte = seite->spalte();

    auto *logo = new QLabel;
    logo->setPixmap(ersatzSymbolBild(0xea09, 51, farben.primary));
    logo->setFixedSize(64, 64);
    logo->setAlignment(Qt::AlignCenter);
    logo->setAccessibleName(u"Firmenlogo"_s);
    spalte->addWidget(logo, 0, Qt::AlignHCenter);
    spalte->addSpacing(16);

    auto *titelLabel = new QLabel(titel);
    titelLabel->setObjectName(u"seitenTitel"_s);
    titelLabel->setTextFormat(Qt::PlainText);
    titelLabel->setAlignment(Qt::AlignHCenter);
    titelLabel->setWordWrap(true);
    QFont f = titelLabel->font();
    f.setPixelSize(24);
    titelLabel->setFont(f);
    spalte->addWidget(titelLabel);
    spalte->addSpacing(8);

    auto *textLabel = new QLabel(text);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignHCenter);
    textLabel->setWordWrap(true);
    QPalette pal = textLabel->palette();
    pal.setColor(QPalette::WindowText, farben.onSurfaceVariant);
    textLabel->setPalette(pal);
    spalte->addWidget(textLabel);
    spalte->addSpacing(22);

    for (QWidget *w : inhalt)
        spalte->addWidget(w);
    return seite;
}

QPushButton *EinrichtungsScreen::_weiterKnopf()
{
    auto *weiter = new QPushButton(ersatzSymbol(pfeilSymbol, 18, Qt::white), u"Weiter"_s);
    weiter->setObjectName(u"weiter"_s);
    weiter->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    ersatzGefuellt(weiter);
    connect(weiter, &QPushButton::clicked, this, &EinrichtungsScreen::_weiter);
    m_sperrbar << weiter;
    return weiter;
}

QWidget *EinrichtungsScreen::_willkommen()
{
    auto *selbst = new QPushButton(ersatzSymbol(pfeilSymbol, 18, Qt::white), u"Selbst einrichten"_s);
    selbst->setObjectName(u"selbstEinrichten"_s);
    selbst->setLayoutDirection(Qt::RightToLeft);
    ersatzGefuellt(selbst);
    connect(selbst, &QPushButton::clicked, this, &EinrichtungsScreen::_weiter);

    auto *demo = new QPushButton(ersatzSymbol(kolbenSymbol, 18, ersatzFarben().primary),
                                 u"Erst mit Beispieldaten ansehen"_s);
    demo->setObjectName(u"beispieldaten"_s);
    ersatzUmrandet(demo);
    connect(demo, &QPushButton::clicked, this, &EinrichtungsScreen::_demoStarten);
    m_sperrbar << selbst << demo;

    return _seite(u"Schön, dass du da bist"_s,
                  u"Zwei Minuten Einrichtung, dann kann es losgehen. Oder schau dir die App zuerst mit "
                  u"Beispieldaten an."_s,
                  {selbst, luecke(10), demo});
}

QWidget *EinrichtungsScreen::_betrieb()
{
    m_name = feld(u"Firmenname"_s, u"firmenname"_s);
    m_inhaber = feld(u"Inhaber"_s, u"inhaber"_s);
    m_inhaber->setPlaceholderText(u"Inhaber (z. B. Inhaber Max Muster)"_s);
    m_strasse = feld(u"Straße und Hausnummer"_s, u"strasse"_s);
    m_plz = feld(u"PLZ"_s, u"plz"_s);
    m_plz->setMaxLength(5);
    m_plz->setInputMethodHints(Qt::ImhDigitsOnly);
    m_plz->setFixedWidth(110);
    m_ort = feld(u"Ort"_s, u"ort"_s);

    auto *plzOrt = new QWidget;
    auto *zeile = new QHBoxLayout(plzOrt);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(12);
    zeile->addWidget(m_plz);
    zeile->addWidget(m_ort, 1);

    return _seite(u"Dein Betrieb"_s,
                  u"Diese Angaben erscheinen auf Angeboten, Rechnungen und Berichten. IBAN und Steuernummer "
                  u"kannst du später in Ruhe unter Mehr → Firmendaten ergänzen."_s,
                  {m_name, luecke(12), m_inhaber, luecke(12), m_strasse, luecke(12), plzOrt, luecke(16),
                   _weiterKnopf()});
}

QWidget *EinrichtungsScreen::_look()
{
    auto *kreise = new FarbKreisAuswahl;
    try {
        kreise->setzeAktuell(ersatzSeed());
    } catch (const std::exception &) {
    }
    connect(kreise, &FarbKreisAuswahl::gewaehlt, this, [kreise](quint32 seed) {
        try {
            ersatzSetzeThema(seed);
            kreise->setzeAktuell(seed);
        } catch (const std::exception &) {
        }
    });
    return _seite(u"Dein Look"_s,
                  u"Wähle deine Farbe — App und alle Dokumente ziehen sofort mit. Dein Logo lädst du später "
                  u"unter Mehr → Firmendaten hoch."_s,
                  {kreise, luecke(20), _weiterKnopf()});
}

QWidget *EinrichtungsScreen::_katalog()
{
    QFrame *karte = ersatzKarte();
    auto *kartenSpalte = new QVBoxLayout(karte);
    kartenSpalte->setContentsMargins(0, 0, 0, 0);
    m_katalog = new SchalterZeile(u"Standard-Katalog übernehmen"_s, u"306 Teile, empfohlen"_s);
    m_katalog->setObjectName(u"katalog"_s);
    m_katalog->setChecked(true);
    kartenSpalte->addWidget(m_katalog);

    return _seite(u"Der Katalog"_s,
                  u"Varlonde bringt 306 Standard-Teile mit: Gerüst, Putze, Farben, Trockenbau, Werkzeug. Du "
                  u"kannst jedes Teil jederzeit bearbeiten, löschen oder eigene ergänzen."_s,
                  {karte, luecke(16), _weiterKnopf()});
}

QWidget *EinrichtungsScreen::_fertig()
{
    const ErsatzFarben &farben = ersatzFarben();
    QFrame *karte = ersatzKarte();
    auto *kartenZeile = new QHBoxLayout(karte);
    kartenZeile->setContentsMargins(16, 14, 16, 14);
    kartenZeile->setSpacing(14);
    auto *symbol = new QLabel;
    symbol->setPixmap(ersatzSymbolBild(syncSymbol, 24, farben.primary));
    symbol->setFixedSize(24, 24);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *titel = new QLabel(u"Nutzt du auch einen PC?"_s);
    QFont fett = titel->font();
    fett.setWeight(QFont::Bold);
    titel->setFont(fett);
    auto *untertitel = new QLabel(u"Du kannst deinen Datenstand gleich per WLAN auf den PC übertragen — oder "
                                  u"jederzeit später unter Mehr → Synchronisation."_s);
    untertitel->setWordWrap(true);
    texte->addWidget(titel);
    texte->addWidget(untertitel);
    kartenZeile->addWidget(symbol, 0, Qt::AlignTop);
    kartenZeile->addLayout(texte, 1);

    m_losGehts = new QPushButton(ersatzSymbol(hakenSymbol, 18, Qt::white), u"Los geht’s"_s);
    m_losGehts->setObjectName(u"losGehts"_s);
    ersatzGefuellt(m_losGehts);
    connect(m_losGehts, &QPushButton::clicked, this, [this] { _abschliessen(false); });

    auto *sync = new QPushButton(ersatzSymbol(syncSymbol, 18, farben.primary), u"Jetzt mit dem PC synchronisieren"_s);
    sync->setObjectName(u"mitPcSynchronisieren"_s);
    ersatzUmrandet(sync);
    connect(sync, &QPushButton::clicked, this, [this] { _abschliessen(true); });
    m_sperrbar << m_losGehts << sync;

    QWidget *syncLuecke = luecke(14);
    QWidget *syncKnopfLuecke = luecke(10);
    if (!lanTransferVorhanden) {
        for (QWidget *w : {static_cast<QWidget *>(karte), syncLuecke, syncKnopfLuecke, static_cast<QWidget *>(sync)})
            w->hide();
    }

    return _seite(u"Fertig!"_s,
                  u"Alles Wichtige steht. Zwei Tipps zum Schluss: Rechnungen und Angebote findest du in jeder "
                  u"Baustelle, und unter Mehr → Firmendaten kannst du in Ruhe IBAN, Steuernummer und dein Logo "
                  u"ergänzen."_s,
                  {karte, syncLuecke, m_losGehts, syncKnopfLuecke, sync});
}
