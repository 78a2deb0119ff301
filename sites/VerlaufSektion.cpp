#include "VerlaufSektion.h"

#include "BuchungZeile.h"
#include "SektionsKopf.h"
#include "SpaeteZeilen.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

VerlaufSektion::VerlaufSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(new SektionsKopf(u"Verlauf"_s));
    auto *zeilen = new QVBoxLayout;
    zeilen->setSpacing(0);
    spalte->addLayout(zeilen);
    m_zeilen = new SpaeteZeilen(zeilen, this);
}

void VerlaufSektion::zeige(const QList<Buchung> &buchungen)
{
    setVisible(!buchungen.isEmpty());
    if (m_gezeigt == buchungen)
        return;
    const bool ersteMal = !m_gezeigt;
    m_gezeigt = buchungen;
    for (QWidget *alt : m_zeilen->nimmZeilen()) {
        alt->hide();
        alt->deleteLater();
    }
    m_zeilen->setze(buchungen.size(), [buchungen](qsizetype i) { return new BuchungZeile(buchungen[i], true); });
    // Far down the page: built after the page is painted, unless it is on screen already.
    if (!ersteMal)
        m_zeilen->baueAlle();
}
