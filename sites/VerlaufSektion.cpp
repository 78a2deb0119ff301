#include "VerlaufSektion.h"

#include "BuchungZeile.h"
#include "SektionsKopf.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

VerlaufSektion::VerlaufSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(new SektionsKopf(u"Verlauf"_s));
    m_zeilen = new QVBoxLayout;
    m_zeilen->setSpacing(0);
    spalte->addLayout(m_zeilen);
}

void VerlaufSektion::zeige(const QList<Buchung> &buchungen)
{
    setVisible(!buchungen.isEmpty());
    if (m_gezeigt == buchungen)
        return;
    m_gezeigt = buchungen;
    leere(m_zeilen);
    for (const Buchung &b : buchungen)
        m_zeilen->addWidget(new BuchungZeile(b, true));
}
