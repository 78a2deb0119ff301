/*
 * Builds a card of a part's stock figures, total, on sites and in the warehouse, each as a number
 * over a label, plus a button that asks for a new total. The button opens a dialog from the
 * window. Its answer is written to the repository by part id, without touching the card again.
 */
#include "TeilBestandsKarte.h"

#include "BestandDialog.h"
#include "Dialoge.h"
#include "ElidierterText.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Repo.h"
#include "Thema.h"
#include "ZahlText.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// One column: the number in heavy type over a small muted label.
QWidget *spalte(qint64 zahl, const QString &label, const QString &farbe, QLabel **zahlLabel = nullptr)
{
    auto *w = new QWidget;
    auto *s = new QVBoxLayout(w);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(2);
    // Shrinks, then ends in "…", rather than being cut at both ends in a narrow column.
    auto *z = new ZahlText(QString::number(zahl));
    // Number and label are centred, so the three columns line up under each other.
    z->setAlignment(Qt::AlignCenter);
    z->setStyleSheet(u"font-size: 24px; font-weight: 900; color: %1;"_s.arg(farbe));
    auto *l = new ElidierterText(label);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty("stil", u"klein"_s);
    s->addWidget(z);
    s->addWidget(l);
    // Read as one text, for example "5 im Lager", instead of two separate labels.
    w->setAccessibleName(u"%1 %2"_s.arg(zahl).arg(label));
    // Only the warehouse column hands its number label back, into m_imLager.
    if (zahlLabel)
        *zahlLabel = z;
    return w;
}

} // namespace

TeilBestandsKarte::TeilBestandsKarte(const TeilMitBestand &teil, QWidget *parent)
    : Karte(parent), m_teilId(teil.teil.id.value_or(-1)), m_kuerzel(teil.teil.kuerzel), m_bestand(teil.teil.bestand)
{
    const FarbRollen &r = Thema::i().rollen();
    auto *inhalt = new QVBoxLayout(this);
    inhalt->setContentsMargins(16, 16, 16, 16);
    inhalt->setSpacing(16);
    auto *zahlen = new QHBoxLayout;
    zahlen->setSpacing(8);
    const QString normal = r.onSurface.name();
    zahlen->addWidget(spalte(teil.teil.bestand, u"Gesamt"_s, normal), 1);
    zahlen->addWidget(spalte(teil.verbaut, u"auf Baustellen"_s, normal), 1);
    // The units in the warehouse show in the primary colour while there are any, in the error
    // colour at zero or below.
    const qint64 imLager = teil.verfuegbar();
    zahlen->addWidget(spalte(imLager, u"im Lager"_s, (imLager > 0 ? r.primary : r.error).name(), &m_imLager), 1);
    inhalt->addLayout(zahlen);

    m_aendern = Knoepfe::tonal(u"Gesamtbestand ändern"_s);
    m_aendern->setIcon(Icon::icon(u"tune"_s, [](const FarbRollen &f) { return f.onSecondaryContainer; }));
    m_aendern->setIconSize(QSize(18, 18));
    inhalt->addWidget(m_aendern);
    connect(m_aendern, &QPushButton::clicked, this, &TeilBestandsKarte::_aendern);
}

void TeilBestandsKarte::_aendern()
{
    // The card is rebuilt with every change; the answer goes on from the window, which stays.
    QPointer<QWidget> fenster = window();
    // The id is copied into the callback, so the answer needs nothing of the card.
    const qint64 teilId = m_teilId;
    // The dialog starts from the total the card was built with.
    BestandDialog::frage(window(), m_kuerzel, m_bestand, [fenster, teilId](std::optional<int> wert) {
        // A cancelled dialog gives no value; it and a negative value change nothing.
        if (!wert || *wert < 0)
            return;
        // The new total is written through mitFehlerSnack with the window kept in fenster.
        mitFehlerSnack(fenster, [&] { Repo::i().setzeBestand(teilId, *wert); });
    });
}
