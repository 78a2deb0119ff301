/*
 * Shows the working hours of a site: a header with an "Erfassen" button, then either a hint or a
 * card of per-employee sums followed by one row for each entry. zeige stores the site id the
 * button records against, shows the button only on an active site, and rebuilds the content only
 * when the sums or entries differ from those last shown. summenZeile builds one sum row with name,
 * hours and amount.
 */
#include "BaustellenStundenSektion.h"

#include "BaustellenSymbole.h"
#include "Format.h"
#include "ElidierterText.h"
#include "Icon.h"
#include "InfoZeile.h"
#include "Karte.h"
#include "SektionsKopf.h"
#include "Stunden.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QWidget *summenZeile(const StundenSumme &s)
{
    auto *w = new QWidget;
    // The amount the invoice bills for these minutes, not the hours in binary times the rate.
    const QString summe = formatStunden(s.summe) + u" · "_s + formatEuro(Geld::euro(s.cent()));
    // The row is a plain widget, so its accessible name carries both name and value in one string.
    w->setAccessibleName(s.mitarbeiter.name + u": "_s + summe);
    auto *zeile = new QHBoxLayout(w);
    zeile->setContentsMargins(16, 10, 16, 10);
    zeile->setSpacing(16);
    zeile->addWidget(new ZeilenSymbol(BaustellenSymbole::ausweis), 0, Qt::AlignVCenter);
    zeile->addWidget(new ElidierterText(s.mitarbeiter.name), 1);
    auto *wert = new QLabel(summe);
    // Plain text, so a name or amount is never read as markup.
    wert->setTextFormat(Qt::PlainText);
    QFont fett = wert->font();
    fett.setWeight(QFont::Bold);
    wert->setFont(fett);
    zeile->addWidget(wert);
    return w;
}

} // namespace

BaustellenStundenSektion::BaustellenStundenSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    auto *kopf = new SektionsKopf(u"Arbeitsstunden"_s);
    m_erfassen = kopf->knopf(Icon::schedule, u"Erfassen"_s);
    m_erfassen->setObjectName(u"StundenErfassen"_s);
    connect(m_erfassen, &QPushButton::clicked, this, [this] {
        try {
            // m_baustelleId is the site of the last zeige; before the first one it is 0.
            stundenErfassenDialog(this, m_baustelleId);
        } catch (const std::exception &) {
            // As every write of the page: nothing is said, the page shows what is stored.
        }
    });
    spalte->addWidget(kopf);
    m_inhalt = new QVBoxLayout;
    m_inhalt->setSpacing(8);
    spalte->addLayout(m_inhalt);
}

void BaustellenStundenSektion::zeige(const Baustelle &baustelle, const QList<StundenSumme> &jeMitarbeiter,
                                     const QList<StundenEintrag> &eintraege)
{
    m_baustelleId = baustelle.id.value_or(0);
    // Set before the comparison, so the button follows the site's state even when the content
    // stays.
    m_erfassen->setVisible(baustelle.aktiv());
    // Only employee and hours of each sum, plus the entries, decide whether the content is
    // rebuilt; m_gezeigt starts empty, so the first call always builds.
    Gezeigt neu{{}, eintraege};
    for (const StundenSumme &s : jeMitarbeiter)
        neu.summen.append({s.mitarbeiter, s.summe});
    if (m_gezeigt == neu)
        return;
    m_gezeigt = neu;
    // Removes the previous hint or card and entry rows before building anew.
    leere(m_inhalt);
    // Without sums only the hint is shown; no entry rows are added.
    if (jeMitarbeiter.isEmpty()) {
        auto *hinweis = hinweisZeile(u"Noch keine Stunden erfasst."_s);
        hinweis->setObjectName(u"StundenHinweis"_s);
        m_inhalt->addWidget(hinweis);
        return;
    }
    auto *karte = new Karte;
    karte->setObjectName(u"StundenSummen"_s);
    auto *zeilen = new QVBoxLayout(karte);
    zeilen->setContentsMargins(0, 6, 0, 6);
    zeilen->setSpacing(0);
    for (const StundenSumme &s : jeMitarbeiter)
        zeilen->addWidget(summenZeile(s));
    m_inhalt->addWidget(karte);
    for (const StundenEintrag &e : eintraege)
        m_inhalt->addWidget(new StundenZeile(e, false));
}
