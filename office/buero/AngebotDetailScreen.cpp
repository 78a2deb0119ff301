/*
 * Shows one offer, its numbered items with their amounts and net sum, a PDF button, and an answer
 * area that depends on the offer's state. A RepoBuilder runs the loading function and passes the
 * result to _zeige. _zeige rebuilds the whole page on each call and keeps the scroll position.
 * m_angebot is the only thing kept from the last load, and it gates editing and deleting.
 * Accepting, copying, deleting and changing status write through Repo and drop exceptions.
 * Accepting and copying replace this screen on the navigation stack with the resulting screen.
 */
#include "AngebotDetailScreen.h"

#include "AngebotFormScreen.h"
#include "AngebotPdf.h"
#include "AngebotSumme.h"
#include "BaustelleDetailScreen.h"
#include "BueroSymbole.h"
#include "Dialoge.h"
#include "Farbkarte.h"
#include "Format.h"
#include "Geld.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "PdfOptionen.h"
#include "Repo.h"
#include "Spalte.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The small round badge with an item's position.
class Nummer : public QWidget
{
public:
    // The position number is turned into text once and drawn on a fixed 26×26 circle.
    explicit Nummer(int nummer) : m_text(QString::number(nummer)) { setFixedSize(26, 26); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        p.setPen(Qt::NoPen);
        p.setBrush(r.secondaryContainer);
        // The circle fills the whole widget, and the number is centred on it.
        p.drawEllipse(QRectF(rect()));
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(r.onSecondaryContainer);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// Builds a right-aligned amount label. It uses plain text, so the text is shown as it is and never
// read as markup.
QLabel *betrag(const QString &text, int pixel, int gewicht)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(pixel);
    f.setWeight(QFont::Weight(gewicht));
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// cent is the line amount already computed by AngebotSumme, so each row shows the same numbers
// that go into the net sum.
QWidget *postenZeile(int nummer, const AngebotPosten &p, qint64 cent)
{
    auto *zeile = new QWidget;
    auto *h = new QHBoxLayout(zeile);
    h->setContentsMargins(16, 8, 16, 8);
    h->setSpacing(12);
    h->addWidget(new Nummer(nummer), 0, Qt::AlignVCenter);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(klartextLabel(p.bezeichnung));
    texte->addWidget(
        klartextLabel(AngebotSumme::menge(p) + u' ' + p.einheit + u" × "_s + AngebotSumme::preis(p), u"klein"_s));
    h->addLayout(texte, 1);
    h->addWidget(betrag(formatEuro(Geld::euro(cent)), 14, QFont::Bold));
    return zeile;
}

} // namespace

AngebotDetailScreen::AngebotDetailScreen(qint64 angebotId, QWidget *parent) : Seite(QString(), parent), m_id(angebotId)
{
    setObjectName(u"AngebotDetailScreen"_s);
    m_kopieren = aktion(Icon::icon(BueroSymbole::kopieren), u"Duplizieren (als Vorlage)"_s);
    m_bearbeiten = aktion(Icon::icon(Icon::edit), u"Bearbeiten"_s);
    m_loeschen = aktion(Icon::icon(Icon::deleteOutline), u"Löschen"_s);
    // The actions stay hidden until a load shows that the offer exists.
    for (QToolButton *k : {m_kopieren, m_bearbeiten, m_loeschen})
        k->hide();
    connect(m_kopieren, &QToolButton::clicked, this, &AngebotDetailScreen::kopieren);
    // Editing does nothing while no offer is loaded or after it has been found deleted.
    connect(m_bearbeiten, &QToolButton::clicked, this, [this] {
        if (m_angebot)
            oeffneSeite(this, new AngebotFormScreen(*m_angebot));
    });
    connect(m_loeschen, &QToolButton::clicked, this, &AngebotDetailScreen::_loeschen);

    m_flaeche = seitenFlaeche();
    // The loading function captures only the id, not the screen.
    const qint64 id = m_id;
    m_builder = new RepoBuilder<AngebotDetailDaten>(
        [id] {
            AngebotDetailDaten d;
            d.angebot = Repo::i().angebot(id);
            // Items and customer are read only for an existing offer. A deleted offer gives empty
            // data, which _zeige shows as a notice.
            if (d.angebot)
                d.posten = Repo::i().angebotPosten(id);
            if (d.angebot && d.angebot->kunde_id)
                d.kunde = Repo::i().kunde(*d.angebot->kunde_id);
            return d;
        },
        m_flaeche, [this](const AngebotDetailDaten &d) { _zeige(d); });
    setzeInhalt(m_builder);
}

void AngebotDetailScreen::_zeige(const AngebotDetailDaten &d)
{
    m_angebot = d.angebot;
    for (QToolButton *k : {m_kopieren, m_bearbeiten, m_loeschen})
        k->setVisible(d.angebot.has_value());
    // The scroll position is read before setWidget replaces the page and set again at the end, so
    // a reload does not jump back to the top.
    const int lage = m_flaeche->verticalScrollBar()->value();
    if (!d.angebot) {
        setzeTitel(QString());
        // For a deleted offer, the title is cleared and only a notice is shown.
        m_flaeche->setWidget(new LeerHinweis(Icon::deleteOutline, u"Angebot wurde gelöscht"_s));
        return;
    }
    const Angebot &a = *d.angebot;
    setzeTitel(a.nummer);

    auto *seite = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(seite);
    spalte->setSpacing(12);
    spalte->addWidget(klartextLabel(a.bauvorhaben, u"titel"_s));
    if (d.kunde)
        spalte->addWidget(klartextLabel(u"für "_s + d.kunde->name, u"gedaempft"_s));

    // summe.zeilen runs parallel to d.posten. Item i gets position number i+1 and amount
    // zeilen[i], so three items are numbered 1, 2 and 3.
    const AngebotSumme summe = AngebotSumme::von(d.posten);
    auto *karte = new Karte;
    karte->setObjectName(u"AngebotPosten"_s);
    auto *posten = new QVBoxLayout(karte);
    posten->setContentsMargins(0, 8, 0, 8);
    posten->setSpacing(0);
    for (int i = 0; i < d.posten.size(); ++i)
        posten->addWidget(postenZeile(i + 1, d.posten[i], summe.zeilen[i]));
    posten->addWidget(trenner());
    auto *summenZeile = new QHBoxLayout;
    summenZeile->setContentsMargins(16, 10, 16, 4);
    auto *summenLabel = klartextLabel(u"Angebotssumme (netto)"_s);
    QFont f = summenLabel->font();
    f.setWeight(QFont::Bold);
    summenLabel->setFont(f);
    summenZeile->addWidget(summenLabel, 1);
    QLabel *netto = betrag(formatEuro(Geld::euro(summe.netto)), 16, QFont::ExtraBold);
    netto->setObjectName(u"AngebotNetto"_s);
    summenZeile->addWidget(netto);
    posten->addLayout(summenZeile);
    spalte->addWidget(karte);

    QPushButton *pdf =
        Knoepfe::mitSymbol(Knoepfe::gefuellt(u"Angebot als PDF"_s), Icon::pictureAsPdf, &FarbRollen::onPrimary);
    connect(pdf, &QPushButton::clicked, this, [this, pdf] {
        // The PDF job gets only the id, read again when it runs.
        const qint64 id = m_id;
        erstellePdfUndZeige(this, [id] { return imHintergrund(angebotsauftrag(id)); }, {.ausloeser = pdf});
    });
    spalte->addWidget(pdf);
    spalte->addWidget(_antwort(a));
    spalte->addStretch();

    m_flaeche->setWidget(seite);
    m_flaeche->verticalScrollBar()->setValue(lage);
}

QWidget *AngebotDetailScreen::_antwort(const Angebot &a)
{
    auto *bereich = new QWidget;
    auto *spalte = new QVBoxLayout(bereich);
    spalte->setContentsMargins(0, 4, 0, 0);
    spalte->setSpacing(8);
    // A linked site takes precedence over the status. An offer with a baustelle_id shows the
    // accepted card whatever its status says.
    if (a.baustelle_id) {
        auto *karte = new Farbkarte;
        karte->setObjectName(u"AngebotBaustelle"_s);
        karte->setzeFarben(Farbton::von(&FarbRollen::primaryContainer), Farbton::von(&FarbRollen::onPrimaryContainer));
        karte->setzeSymbol(Icon::check, 24);
        karte->zeile(15, QFont::DemiBold)->setText(u"Angenommen — Baustelle angelegt"_s);
        karte->setzeSymbolRechts(BueroSymbole::pfeilVor);
        karte->setzeKlickbar(true);
        karte->setAccessibleName(u"Angenommen — Baustelle angelegt"_s);
        const qint64 baustelle = *a.baustelle_id;
        connect(karte, &Farbkarte::geklickt, this, [this, baustelle] { oeffneSeite(this, new BaustelleDetailScreen(baustelle)); });
        spalte->addWidget(karte);
        return bereich;
    }
    // The status is compared with the exact string "abgelehnt". A rejected offer offers only
    // reopening, which sets the status to "offen".
    if (a.status == u"abgelehnt") {
        auto *karte = new Farbkarte;
        karte->setObjectName(u"AngebotAbgelehnt"_s);
        karte->setzeFarben(Farbton::von(&FarbRollen::errorContainer), Farbton::von(&FarbRollen::onErrorContainer));
        karte->setzeSymbol(BueroSymbole::abgelehnt, 24);
        karte->zeile(15, QFont::DemiBold)->setText(u"Abgelehnt"_s);
        karte->zeile(13, QFont::Normal)->setText(u"Kann wieder geöffnet werden"_s);
        spalte->addWidget(karte);
        QPushButton *auf = Knoepfe::mitSymbol(Knoepfe::umrandet(u"Wieder öffnen"_s), BueroSymbole::neuLaden);
        connect(auf, &QPushButton::clicked, this, [this] { _setzeStatus(u"offen"_s); });
        spalte->addWidget(auf);
        return bereich;
    }
    // Any other status gets both the accept and the reject button.
    QPushButton *an = Knoepfe::mitSymbol(Knoepfe::tonal(u"Angenommen → Baustelle anlegen"_s), Icon::engineering,
                                &FarbRollen::onSecondaryContainer);
    connect(an, &QPushButton::clicked, this, &AngebotDetailScreen::annehmen);
    QPushButton *ab = Knoepfe::umrandet(u"Als abgelehnt markieren"_s);
    connect(ab, &QPushButton::clicked, this, [this] { _setzeStatus(u"abgelehnt"_s); });
    spalte->addWidget(an);
    spalte->addWidget(ab);
    return bereich;
}

void AngebotDetailScreen::_setzeStatus(const QString &status)
{
    try {
        Repo::i().setzeAngebotStatus(m_id, status);
    } catch (const std::exception &) {
        // The screen stays as it was.
    }
}

void AngebotDetailScreen::_ersetzeDurch(QWidget *neu)
{
    Navigation *nav = Navigation::von(this);
    // Without a navigation, or when this screen is not found or is the first page, nothing can be
    // replaced, so the new screen opens on top.
    if (!nav || nav->indexOf(this) <= 0) {
        oeffneSeite(this, neu);
        return;
    }
    // This screen is closed first and the new one pushed next, so going back leads to the page
    // before this one.
    nav->schliesse(this);
    nav->push(neu);
}

void AngebotDetailScreen::annehmen()
{
    qint64 baustelle = 0;
    try {
        // The conversion returns the new site's id. On failure nothing else happens and the screen
        // stays.
        baustelle = Repo::i().angebotZuBaustelle(m_id);
    } catch (const std::exception &) {
        return;
    }
    // Navigates only while this screen is still shown.
    if (isVisible())
        _ersetzeDurch(new BaustelleDetailScreen(baustelle));
}

void AngebotDetailScreen::kopieren()
{
    qint64 neu = 0;
    try {
        // The copy reads the offer and its items from the repository again, not from m_angebot.
        const std::optional<Angebot> a = Repo::i().angebot(m_id);
        if (!a)
            return;
        const QList<AngebotPosten> posten = Repo::i().angebotPosten(m_id);
        Angebot kopie;
        // The copy gets a fresh number, the current date and the status "offen". Its baustelle_id
        // is not set, so it shows the accept buttons.
        kopie.nummer = Repo::i().naechsteAngebotsnummer();
        kopie.datum = Repo::_jetzt();
        kopie.kunde_id = a->kunde_id;
        kopie.bauvorhaben = a->bauvorhaben + u" (Kopie)"_s;
        kopie.adresse = a->adresse;
        kopie.notiz = a->notiz;
        kopie.status = u"offen"_s;
        // The id returned here opens the new offer's own detail screen.
        neu = Repo::i().speichereAngebot(kopie, posten);
    } catch (const std::exception &) {
        return;
    }
    if (isVisible())
        _ersetzeDurch(new AngebotDetailScreen(neu));
}

void AngebotDetailScreen::_loeschen()
{
    // Without a loaded offer there is nothing to name in the question, so nothing happens.
    if (!m_angebot)
        return;
    // The QPointer lets the callback detect that the screen was destroyed while the question was
    // open.
    QPointer<AngebotDetailScreen> selbst(this);
    bestaetigen(this, u"Angebot löschen?"_s, u"„%1“ wird endgültig gelöscht."_s.arg(m_angebot->nummer),
                [selbst](bool ja) {
                    // A "no" answer, a destroyed screen or a hidden screen each stop the delete.
                    if (!ja || !selbst || !selbst->isVisible())
                        return;
                    try {
                        Repo::i().loescheAngebot(selbst->m_id);
                    } catch (const std::exception &) {
                        return;
                    }
                    // Checked again after the write, before the screen is closed.
                    if (selbst && selbst->isVisible())
                        schliesseSeite(selbst);
                });
}
