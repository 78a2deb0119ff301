/*
 * A section header over a BuchungenListe; zeige hides the whole section while the given bookings
 * are empty and otherwise passes them on to the list.
 */
#include "VerlaufSektion.h"

#include "BuchungenListe.h"
#include "SektionsKopf.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

VerlaufSektion::VerlaufSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(new SektionsKopf(u"Verlauf"_s, this));
    m_liste = new BuchungenListe(true, this);
    spalte->addWidget(m_liste);
}

void VerlaufSektion::zeige(const QList<Buchung> &buchungen)
{
    setVisible(!buchungen.isEmpty());
    m_liste->zeige(buchungen);
}
