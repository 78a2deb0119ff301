// The five pages of the setup wizard; what their buttons do is in EinrichtungsScreen.cpp.

#include "EinrichtungsScreen.h"

#include "Bedienzugang.h"
#include "FarbKreisAuswahl.h"
#include "FirmenLogo.h"
#include "Icon.h"
#include "Karte.h"
#include "Knoepfe.h"
#include "PlzOrtFelder.h"
#include "SchalterZeile.h"
#include "Schreibweise.h"
#include "SpaltenSeite.h"
#include "SymbolBild.h"
#include "TextFeld.h"
#include "Thema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char32_t pfeilSymbol = 0xe5c8;  // arrow_forward
constexpr char32_t kolbenSymbol = 0xea4b; // science
constexpr char32_t hakenSymbol = 0xe5ca;  // check
constexpr char32_t syncSymbol = 0xe627;   // sync

TextFeld *feld(const QString &label, const QString &objekt)
{
    auto *f = new TextFeld(label);
    f->zeile()->setObjectName(objekt);
    return f;
}

// A hint inside a field shows only while the field has the focus: before that, the label sits where
// the hint would be.
class HinweisBeiFokus : public QObject
{
public:
    HinweisBeiFokus(QLineEdit *zeile, QString hinweis) : QObject(zeile), m_hinweis(std::move(hinweis))
    {
        zeile->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::FocusIn)
            static_cast<QLineEdit *>(objekt)->setPlaceholderText(m_hinweis);
        else if (ereignis->type() == QEvent::FocusOut)
            static_cast<QLineEdit *>(objekt)->setPlaceholderText(QString());
        return false;
    }

private:
    QString m_hinweis;
};

QIcon aufPrimary(char32_t glyph)
{
    return Icon::icon(glyph, [](const FarbRollen &r) { return r.onPrimary; });
}

QIcon inPrimary(char32_t glyph)
{
    return Icon::icon(glyph, [](const FarbRollen &r) { return r.primary; });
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
    auto *seite = new SpaltenSeite;
    QVBoxLayout *spalte = seite->spalte();

    spalte->addWidget(new FirmenLogo(64, 14), 0, Qt::AlignHCenter);
    spalte->addSpacing(16);

    auto *titelLabel = new QLabel(titel);
    titelLabel->setObjectName(u"seitenTitel"_s);
    titelLabel->setTextFormat(Qt::PlainText);
    titelLabel->setAlignment(Qt::AlignHCenter);
    titelLabel->setWordWrap(true);
    titelLabel->setStyleSheet(u"font-size: 24px;"_s);
    spalte->addWidget(titelLabel);
    spalte->addSpacing(8);

    auto *textLabel = new QLabel(text);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignHCenter);
    textLabel->setWordWrap(true);
    textLabel->setProperty("stil", u"gedaempft"_s);
    spalte->addWidget(textLabel);
    spalte->addSpacing(22);
    // A screen reader entering the step says its title and text first.
    Zugang::alsUeberschrift(titelLabel);
    seite->setAccessibleName(titel);
    seite->setAccessibleDescription(text);
    Zugang::alsAbschnitt(seite);

    for (QWidget *w : inhalt)
        spalte->addWidget(w);
    return seite;
}

QPushButton *EinrichtungsScreen::_weiterKnopf()
{
    QPushButton *weiter = Knoepfe::gefuellt(u"Weiter"_s);
    weiter->setObjectName(u"weiter"_s);
    weiter->setIcon(aufPrimary(pfeilSymbol));
    weiter->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    connect(weiter, &QPushButton::clicked, this, &EinrichtungsScreen::_weiter);
    m_sperrbar << weiter;
    return weiter;
}

QWidget *EinrichtungsScreen::_willkommen()
{
    QPushButton *selbst = Knoepfe::gefuellt(u"Selbst einrichten"_s);
    selbst->setObjectName(u"selbstEinrichten"_s);
    selbst->setIcon(aufPrimary(pfeilSymbol));
    selbst->setLayoutDirection(Qt::RightToLeft);
    connect(selbst, &QPushButton::clicked, this, &EinrichtungsScreen::_weiter);

    QPushButton *demo = Knoepfe::umrandet(u"Erst mit Beispieldaten ansehen"_s);
    demo->setObjectName(u"beispieldaten"_s);
    demo->setIcon(inPrimary(kolbenSymbol));
    connect(demo, &QPushButton::clicked, this, &EinrichtungsScreen::_demoStarten);
    m_sperrbar << selbst << demo;

    return _seite(u"Schön, dass du da bist"_s,
                  u"Zwei Minuten Einrichtung, dann kann es losgehen. Oder schau dir die App zuerst mit "
                  u"Beispieldaten an."_s,
                  {selbst, luecke(10), demo});
}

QWidget *EinrichtungsScreen::_betrieb()
{
    TextFeld *name = feld(u"Firmenname"_s, u"firmenname"_s);
    TextFeld *inhaber = feld(u"Inhaber"_s, u"inhaber"_s);
    new HinweisBeiFokus(inhaber->zeile(), u"z. B. Inhaber Max Muster"_s);
    TextFeld *strasse = feld(u"Straße und Hausnummer"_s, u"strasse"_s);
    auto *plzOrt = new PlzOrtFelder;
    m_name = name->zeile();
    m_inhaber = inhaber->zeile();
    Schreibweise::wortanfaenge(m_name);
    Schreibweise::wortanfaenge(m_inhaber);
    m_strasse = strasse->zeile();
    m_plz = plzOrt->plz();
    m_ort = plzOrt->ort();
    m_plz->setObjectName(u"plz"_s);
    m_ort->setObjectName(u"ort"_s);

    return _seite(u"Dein Betrieb"_s,
                  u"Diese Angaben erscheinen auf Angeboten, Rechnungen und Berichten. IBAN und Steuernummer "
                  u"kannst du später in Ruhe unter Mehr → Firmendaten ergänzen."_s,
                  {name, luecke(12), inhaber, luecke(12), strasse, luecke(12), plzOrt, luecke(16),
                   _weiterKnopf()});
}

QWidget *EinrichtungsScreen::_look()
{
    auto *kreise = new FarbKreisAuswahl;
    auto folgen = [kreise] { kreise->setzeAktuell(quint32(themaNotifier().wert().seed)); };
    folgen();
    connect(&themaNotifier(), &ThemaNotifier::geaendert, kreise, folgen);
    connect(kreise, &FarbKreisAuswahl::gewaehlt, this, [](quint32 seed) {
        try {
            setzeThema({.seed = seed});
        } catch (const std::exception &) {
            // The colour shows already; only storing it failed, and the next choice stores again.
        }
    });
    return _seite(u"Dein Look"_s,
                  u"Wähle deine Farbe — App und alle Dokumente ziehen sofort mit. Dein Logo lädst du später "
                  u"unter Mehr → Firmendaten hoch."_s,
                  {kreise, luecke(20), _weiterKnopf()});
}

QWidget *EinrichtungsScreen::_katalog()
{
    auto *karte = new Karte;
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
    auto *karte = new Karte;
    auto *kartenZeile = new QHBoxLayout(karte);
    kartenZeile->setContentsMargins(16, 14, 16, 14);
    kartenZeile->setSpacing(14);
    auto *symbol = new SymbolBild(syncSymbol, 24, [](const FarbRollen &r) { return r.primary; });
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *titel = new QLabel(u"Nutzt du auch einen PC?"_s);
    titel->setObjectName(u"pcKarte"_s);
    QFont fett = titel->font();
    fett.setWeight(QFont::Bold);
    titel->setFont(fett);
    auto *untertitel = new QLabel(u"Du kannst deinen Datenstand gleich per WLAN auf den PC übertragen — oder "
                                  u"jederzeit später unter Mehr → Synchronisation."_s);
    untertitel->setWordWrap(true);
    untertitel->setProperty("stil", u"gedaempft"_s);
    texte->addWidget(titel);
    texte->addWidget(untertitel);
    kartenZeile->addWidget(symbol, 0, Qt::AlignTop);
    kartenZeile->addLayout(texte, 1);

    m_losGehts = Knoepfe::gefuellt(u"Los geht’s"_s);
    m_losGehts->setObjectName(u"losGehts"_s);
    m_losGehts->setIcon(aufPrimary(hakenSymbol));
    connect(m_losGehts, &QPushButton::clicked, this, [this] { _abschliessen(false); });

    QPushButton *sync = Knoepfe::umrandet(u"Jetzt mit dem PC synchronisieren"_s);
    sync->setObjectName(u"mitPcSynchronisieren"_s);
    sync->setIcon(inPrimary(syncSymbol));
    sync->setIconSize(QSize(18, 18));
    connect(sync, &QPushButton::clicked, this, [this] { _abschliessen(true); });
    m_sperrbar << m_losGehts << sync;

    return _seite(u"Fertig!"_s,
                  u"Alles Wichtige steht. Zwei Tipps zum Schluss: Rechnungen und Angebote findest du in jeder "
                  u"Baustelle, und unter Mehr → Firmendaten kannst du in Ruhe IBAN, Steuernummer und dein Logo "
                  u"ergänzen."_s,
                  {karte, luecke(14), m_losGehts, luecke(10), sync});
}
