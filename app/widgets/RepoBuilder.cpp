#include "RepoBuilder.h"

#include "ErstesBild.h"
#include "LadeKreis.h"
#include "Repo.h"

#include <QStackedLayout>
#include <QVBoxLayout>

RepoBuilderBasis::RepoBuilderBasis(QWidget *parent) : QWidget(parent), m_stapel(new QStackedLayout(this))
{
    m_stapel->setContentsMargins(0, 0, 0, 0);
    m_warten = new QWidget;
    auto *mitte = new QVBoxLayout(m_warten);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(new LadeKreis, 0, Qt::AlignCenter);
    m_stapel->addWidget(m_warten);
    connect(&Repo::i(), &Repo::geaendert, this, &RepoBuilderBasis::neuLaden);
}

void RepoBuilderBasis::neuLaden()
{
    const int generation = ++m_generation;
    // From the event loop: a notification arrives inside a write, often inside the slot of a control
    // that the new content would replace.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // A newer load has started already; this one's result would be dropped.
            if (!_aktuell(generation) || ErstesBild::zurueckstellen(this))
                return;
            _laden(generation);
        },
        Qt::QueuedConnection);
}

void RepoBuilderBasis::_setzeInhalt(QWidget *inhalt)
{
    if (inhalt == m_inhalt)
        return;
    QWidget *alt = m_inhalt;
    m_inhalt = inhalt;
    if (inhalt) {
        m_stapel->addWidget(inhalt);
        if (m_geladen)
            m_stapel->setCurrentWidget(inhalt);
    }
    if (alt) {
        m_stapel->removeWidget(alt);
        alt->hide();
        alt->deleteLater();
    }
}

void RepoBuilderBasis::_geladen()
{
    m_geladen = true;
    if (m_inhalt)
        m_stapel->setCurrentWidget(m_inhalt);
    emit angewendet();
}
