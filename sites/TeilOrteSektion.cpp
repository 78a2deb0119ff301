/*
 * Builds a section header and then one clickable card per TeilOrt, in the list's order: a place
 * icon, the site name elided to fit, an "abgeschlossen" line for closed sites and the unit count
 * on the right. Each card's accessible name joins these texts, and a click opens that site's
 * detail page. The cards are collected in m_karten so karten() can hand them out.
 */
#include "TeilOrteSektion.h"

#include "BaustelleDetailScreen.h"
#include "ElidierterText.h"
#include "Karte.h"
#include "Klartext.h"
#include "Navigation.h"
#include "SektionsKopf.h"
#include "SymbolAnzeige.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TeilOrteSektion::TeilOrteSektion(const QList<TeilOrt> &orte, QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    spalte->addWidget(new SektionsKopf(u"Liegt auf diesen Baustellen"_s));

    for (const TeilOrt &ort : orte) {
        auto *karte = new Karte;
        karte->setzeKlickbar(true);
        auto *zeile = new QHBoxLayout(karte);
        zeile->setContentsMargins(16, 12, 16, 12);
        zeile->setSpacing(16);
        zeile->addWidget(new SymbolAnzeige(u"place"_s, 24, [](const FarbRollen &r) { return r.primary; }));
        auto *texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto *name = new ElidierterText(ort.name);
        QFont f = name->font();
        f.setPixelSize(15);
        f.setWeight(QFont::DemiBold);
        name->setFont(f);
        texte->addWidget(name);
        // Any status other than exactly "aktiv", an empty one included, is shown as closed.
        const bool aktiv = ort.status == u"aktiv"_s;
        if (!aktiv) {
            auto *status = klartextLabel(u"abgeschlossen"_s, {}, false);
            status->setProperty("stil", u"klein"_s);
            texte->addWidget(status);
        }
        // Stretch 1 gives the texts all spare width, so the count keeps its natural width at the
        // right edge and a long name is elided instead.
        zeile->addLayout(texte, 1);
        auto *menge = klartextLabel(u"%1 Stk."_s.arg(ort.menge), {}, false);
        QFont fett = menge->font();
        fett.setPixelSize(15);
        fett.setWeight(QFont::Bold);
        menge->setFont(fett);
        zeile->addWidget(menge);
        // For a closed site holding five units this reads "Dach, abgeschlossen, 5 Stk.".
        karte->setAccessibleName(ort.name + (aktiv ? QString() : u", abgeschlossen"_s) + u", "_s + menge->text());
        // Only the id is captured, so the click handler does not depend on the list or its
        // elements after construction.
        const qint64 id = ort.id;
        connect(karte, &Karte::geklickt, this, [this, id] { oeffneSeite(this, new BaustelleDetailScreen(id)); });
        spalte->addWidget(karte);
        m_karten.append(karte);
    }
}
