/*
 * Builds the "Abnahme" block: a header whose "Neu" opens the form, and below it a RepoBuilder that
 * loads the site's acceptances through Repo and turns the list into widgets with _liste. Each
 * acceptance becomes a clickable card with a result sign, a title, a subtitle and a menu. Clicking
 * the card or choosing "PDF erstellen" leads to _pdf, and "Löschen" leads to _loeschen. Callbacks
 * that may run later, such as menu actions, PDF completion and the delete confirmation, first
 * check the section through a QPointer.
 */
#include "AbnahmeSektion.h"

#include "AbnahmeFormularScreen.h"
#include "Abnahmeprotokoll.h"
#include "Dialoge.h"
#include "DokuSymbole.h"
#include "Formate.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "PdfOptionen.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "SektionsKopf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Dokument::_datumSchoen;

namespace {

const QColor bernstein(0xFF, 0x8F, 0x00);
const QColor gruen(0x4C, 0xAF, 0x50);

class Ergebnis : public QWidget
{
public:
    Ergebnis(char32_t glyph, QColor farbe) : m_glyph(glyph), m_farbe(farbe) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Icon::male(p, QRectF(rect()), m_glyph, m_farbe);
    }

private:
    char32_t m_glyph;
    QColor m_farbe;
};

// Defects count only if text remains after trimming, so a defects field holding only spaces or
// line breaks counts as "ohne Mängel".
bool mitMaengeln(const Abnahme &a) { return !a.maengel.trimmed().isEmpty(); }

// Empty pieces are left out, and the rest are joined with " · ". A signer "M." with defects and a
// deadline gives "Unterzeichnet: M. · mit Mängeln — Nachbesserung bis <date>". A deadline without
// defect text is not shown.
QString untertitel(const Abnahme &a)
{
    QStringList teile;
    if (!a.unterzeichner.isEmpty())
        teile << u"Unterzeichnet: "_s + a.unterzeichner;
    if (mitMaengeln(a))
        teile << (a.nachbesserung_bis.isEmpty() ? u"mit Mängeln"_s
                                                : u"mit Mängeln — Nachbesserung bis "_s + _datumSchoen(a.nachbesserung_bis));
    else
        teile << u"ohne Mängel"_s;
    return teile.join(u" · "_s);
}

} // namespace

AbnahmeSektion::AbnahmeSektion(const Baustelle &baustelle, QWidget *parent) : QWidget(parent), m_baustelle(baustelle)
{
    setObjectName(u"AbnahmeSektion"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    auto *kopf = new SektionsKopf(u"Abnahme"_s);
    QPushButton *neu = kopf->knopf(Icon::edit, u"Neu"_s);
    neu->setObjectName(u"AbnahmeNeu"_s);
    // The form starts from m_baustelle, which setzeBaustelle may have replaced since construction,
    // not from the constructor's argument.
    connect(neu, &QPushButton::clicked, this, [this] { oeffneSeite(this, new AbnahmeFormularScreen(m_baustelle)); });
    spalte->addWidget(kopf);

    // A site without an id is loaded as id 0.
    const qint64 id = baustelle.id.value_or(0);
    // The loader captures the id by value, so a later setzeBaustelle does not change whose
    // acceptances are loaded.
    m_builder = new RepoBuilder<QList<Abnahme>>([id] { return Repo::i().abnahmen(id); },
                                                [this](const QList<Abnahme> &l) { return _liste(l); });
    spalte->addWidget(m_builder);
}

void AbnahmeSektion::setzeBaustelle(const Baustelle &baustelle) { m_baustelle = baustelle; }

QWidget *AbnahmeSektion::_liste(const QList<Abnahme> &abnahmen)
{
    auto *w = new QWidget;
    auto *spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    // With no acceptances the list is only this hint, with no cards.
    if (abnahmen.isEmpty()) {
        auto *hinweis = hinweisZeile(u"Noch keine Abnahme. Der Auftraggeber unterschreibt direkt auf dem Gerät — "
                                     u"das Protokoll kommt fertig als PDF."_s);
        hinweis->setObjectName(u"KeineAbnahme"_s);
        hinweis->setContentsMargins(0, 8, 0, 8);
        spalte->addWidget(hinweis);
        return w;
    }
    for (const Abnahme &a : abnahmen) {
        auto *karte = new Karte;
        karte->setObjectName(u"Abnahme"_s);
        karte->setzeKlickbar(true);
        auto *zeile = new QHBoxLayout(karte);
        zeile->setContentsMargins(16, 10, 4, 10);
        zeile->setSpacing(16);
        const bool maengel = mitMaengeln(a);
        // Text left in the defects field gives the amber warning sign, and an empty field gives
        // the green tick.
        zeile->addWidget(new Ergebnis(maengel ? Icon::warning : DokuSymbole::haken, maengel ? bernstein : gruen), 0,
                         Qt::AlignVCenter);
        auto *texte = new QVBoxLayout;
        texte->setSpacing(2);
        const QString titel = u"Abnahme vom "_s + _datumSchoen(a.datum);
        texte->addWidget(klartextLabel(titel));
        texte->addWidget(klartextLabel(untertitel(a), u"gedaempft"_s));
        zeile->addLayout(texte, 1);
        QToolButton *menue = Knoepfe::icon(Icon::moreVert, u"Aktionen"_s);
        menue->setObjectName(u"AbnahmeMenue"_s);
        menue->setFixedSize(48, 48);
        menue->setAutoRaise(true);
        auto *aktionen = new QMenu(menue);
        aktionen->setAccessibleName(titel);
        // The menu actions hold a copy of the acceptance and reach the section only through this
        // guard.
        QPointer<AbnahmeSektion> block(this);
        aktionen->addAction(u"PDF erstellen"_s, this, [block, a] {
            if (block)
                block->_pdf(a);
        });
        aktionen->addAction(u"Löschen"_s, this, [block, a] {
            if (block)
                block->_loeschen(a);
        });
        // Opened by a plain click rather than Qt's menu button: that one offers a screen reader no action
        // that opens it, and would hold the event loop while open.
        connect(menue, &QToolButton::clicked, aktionen,
                [menue, aktionen] { aktionen->popup(menue->mapToGlobal(QPoint(0, menue->height()))); });
        zeile->addWidget(menue, 0, Qt::AlignVCenter);
        // The screen reader hears both title and subtitle on the card, so it also hears whether
        // there are defects.
        karte->setAccessibleName(titel + u", "_s + untertitel(a));
        // A click on the card does the same as the menu's "PDF erstellen".
        connect(karte, &Karte::geklickt, this, [this, a] { _pdf(a); });
        spalte->addWidget(karte);
    }
    return w;
}

void AbnahmeSektion::_pdf(const Abnahme &abnahme)
{
    // One protocol per press of a card or the menu, however quickly it comes again.
    if (m_erstellt)
        return;
    // The flag is cleared only by the fertig callback below. Until that runs, every further press
    // of a card or menu is ignored.
    m_erstellt = true;
    QPointer<AbnahmeSektion> block(this);
    // The job is built from a copy of the acceptance, so the section may close while it runs.
    erstellePdfUndZeige(this, [abnahme] { return imHintergrund(abnahmeauftrag(abnahme)); },
                        {.fertig = [block](const QString &) {
                            if (block)
                                block->m_erstellt = false;
                        }});
}

void AbnahmeSektion::_loeschen(const Abnahme &abnahme)
{
    QPointer<AbnahmeSektion> block(this);
    bestaetigen(this, u"Abnahme löschen?"_s,
                u"Abnahme vom "_s + _datumSchoen(abnahme.datum) + u" samt Unterschrift unwiderruflich löschen?"_s,
                u"Löschen"_s, [block, abnahme](bool ja) {
                    // If the user declines or the section is gone, nothing is deleted.
                    if (!ja || !block)
                        return;
                    mitFehlerSnack(block, [&] { Repo::i().loescheAbnahme(abnahme); });
                });
}
