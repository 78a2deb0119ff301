#include "RepoBuilder.h"

#include "Dialoge.h"
#include "ErstesBild.h"
#include "Klartext.h"
#include "LadeKreis.h"
#include "Repo.h"
#include "Zugang.h"

#include <QAccessible>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

RepoBuilderBasis::RepoBuilderBasis(QWidget *parent) : QWidget(parent), m_stapel(new QStackedLayout(this))
{
    m_stapel->setContentsMargins(0, 0, 0, 0);
    m_warten = new QWidget;
    auto *mitte = new QVBoxLayout(m_warten);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(new LadeKreis, 0, Qt::AlignCenter);
    m_stapel->addWidget(m_warten);

    m_fehlerSeite = new QWidget;
    auto *fehlerMitte = new QVBoxLayout(m_fehlerSeite);
    fehlerMitte->setContentsMargins(24, 24, 24, 24);
    m_fehlerText = klartextLabel(QString());
    m_fehlerText->setObjectName(u"ladeFehler"_s);
    m_fehlerText->setAlignment(Qt::AlignCenter);
    m_fehlerText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    fehlerMitte->addWidget(m_fehlerText, 0, Qt::AlignCenter);
    m_stapel->addWidget(m_fehlerSeite);

    connect(&Repo::i(), &Repo::geaendert, this, &RepoBuilderBasis::_geaendert);
}

QString RepoBuilderBasis::fehler() const
{
    return m_stapel->currentWidget() == m_fehlerSeite ? m_fehlerText->text() : QString();
}

bool RepoBuilderBasis::_verdeckt() const
{
    return window()->isVisible() && !isVisible();
}

void RepoBuilderBasis::_geaendert()
{
    if (m_geladen && _verdeckt()) {
        // What a load still running brings is older than the change: dropped, and read anew when shown.
        ++m_generation;
        m_laedt = false;
        m_veraltet = true;
        return;
    }
    neuLaden();
}

void RepoBuilderBasis::showEvent(QShowEvent *ereignis)
{
    QWidget::showEvent(ereignis);
    if (std::exchange(m_veraltet, false))
        neuLaden();
}

void RepoBuilderBasis::neuLaden()
{
    const int generation = ++m_generation;
    m_laedt = true;
    m_veraltet = false;
    // From the event loop: a notification arrives inside a write, often inside the slot of a control
    // that the new content would replace.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // A newer load has started already; this one's result would be dropped.
            if (!_aktuell(generation))
                return;
            // Hidden since the change came (a page closed by the write that changed the store): read when
            // shown again, like any change while hidden.
            if (m_geladen && _verdeckt()) {
                _beendet(generation);
                m_veraltet = true;
                return;
            }
            if (ErstesBild::zurueckstellen(this)) {
                _beendet(generation);
                return;
            }
            _laden(generation);
        },
        Qt::QueuedConnection);
}

void RepoBuilderBasis::_beendet(int generation)
{
    if (generation == m_generation)
        m_laedt = false;
}

void RepoBuilderBasis::_fehlgeschlagen(int generation, int oeffnung, const std::exception_ptr &fehler)
{
    if (!_aktuell(generation))
        return;
    m_laedt = false;
    // Closing the store (a restore, the demo switch) stops the reads in the workers: once it is open
    // again the read is repeated, not reported.
    if (oeffnung != Repo::i().oeffnungen()) {
        neuLaden();
        return;
    }
    QString text = u"Fehler: Unbekannter Fehler"_s;
    try {
        if (fehler)
            std::rethrow_exception(fehler);
    } catch (const std::exception &e) {
        text = fehlerMeldung(e);
    } catch (...) {
    }
    m_fehlerText->setText(text);
    m_fehlerText->setAccessibleName(text);
    m_stapel->setCurrentWidget(m_fehlerSeite);
    QAccessibleEvent ereignis(m_fehlerText, QAccessible::Alert);
    Zugang::melde(&ereignis);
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

void RepoBuilderBasis::_vergissGroessen()
{
    // Content off screen keeps the sizes its layouts took before the result: changes there tell no layout
    // above them until shown, and the first showing would lay the page out with the old heights and again
    // a moment later, the page moving under the user's eyes. So everything is measured anew on showing.
    if (!m_inhalt || m_inhalt->isVisible())
        return;
    for (QLayout *l : m_inhalt->findChildren<QLayout *>())
        l->invalidate();
    for (QWidget *w : m_inhalt->findChildren<QWidget *>())
        w->updateGeometry();
    m_inhalt->updateGeometry();
}

void RepoBuilderBasis::_geladen()
{
    m_geladen = true;
    if (m_inhalt)
        m_stapel->setCurrentWidget(m_inhalt);
    emit angewendet();
}
