#include "SpaeteZeilen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QEvent::Type weiterBauen = static_cast<QEvent::Type>(QEvent::registerEventType());

// Rows built in one turn of the event loop: a few milliseconds, so input waits no longer.
constexpr qsizetype jeRunde = 8;

class Runde : public QEvent
{
public:
    explicit Runde(int nummer) : QEvent(weiterBauen), nummer(nummer) {}
    int nummer;
};

} // namespace

SpaeteZeilen::SpaeteZeilen(QVBoxLayout *spalte, QObject *parent) : QObject(parent), m_spalte(spalte) {}

QList<QWidget *> SpaeteZeilen::nimmZeilen()
{
    ++m_runde;
    QList<QWidget *> zeilen;
    while (QLayoutItem *eintrag = m_spalte->takeAt(0)) {
        if (QWidget *w = eintrag->widget(); w && w != m_platz)
            zeilen << w;
        delete eintrag;
    }
    if (m_platz)
        delete m_platz;
    m_anzahl = m_gebaut = 0;
    m_bau = nullptr;
    return zeilen;
}

void SpaeteZeilen::setze(qsizetype anzahl, Bau bau)
{
    nimmZeilen();
    m_bau = std::move(bau);
    m_anzahl = anzahl;
    _baue(qMin(anzahl, sofort));
    if (m_gebaut == m_anzahl) {
        emit fertig();
        return;
    }
    m_platz = new QWidget;
    m_platz->setObjectName(QStringLiteral("spaeteZeilenPlatz"));
    m_spalte->addWidget(m_platz);
    // Polished first: the style sheet may give its texts another size.
    QWidget *erste = m_spalte->itemAt(0)->widget();
    erste->ensurePolished();
    m_hoehe = erste->sizeHint().height();
    _baue(m_gebaut);
    _weiterSpaeter();
}

void SpaeteZeilen::baueAlle()
{
    _baue(m_anzahl);
}

void SpaeteZeilen::_baue(qsizetype bis)
{
    // Each row shown lays out the whole page anew while its layout is on; so it is off until the last row of
    // the turn is in, and the page is laid out once.
    QWidget *sektion = m_spalte->parentWidget();
    QLayout *oben = sektion ? sektion->layout() : nullptr;
    const bool an = oben && oben->isEnabled() && m_gebaut < bis;
    if (an)
        oben->setEnabled(false);
    // Where the stand-in began, the rows of this turn come; put there before they show, they repaint nothing
    // of what is on screen, as they would from a place of their own.
    QRect platz = m_platz ? m_platz->geometry() : QRect();
    platz.setHeight(m_hoehe);
    for (; m_gebaut < bis; ++m_gebaut) {
        QWidget *zeile = m_bau(m_gebaut);
        m_spalte->insertWidget(int(m_gebaut), zeile);
        if (!platz.isEmpty()) {
            zeile->setGeometry(platz);
            platz.translate(0, m_hoehe + m_spalte->spacing());
        }
        // On a page on screen the layout would show it only from the event loop, after a paint may have
        // shown the page without it.
        if (!zeile->testAttribute(Qt::WA_WState_ExplicitShowHide))
            zeile->show();
    }
    if (an) {
        oben->setEnabled(true);
        oben->activate();
    }
    if (!m_platz)
        return;
    const qsizetype rest = m_anzahl - m_gebaut;
    if (rest == 0) {
        delete m_platz;
        emit fertig();
        return;
    }
    m_platz->setFixedHeight(int(rest * m_hoehe + (rest - 1) * m_spalte->spacing()));
}

void SpaeteZeilen::_weiterSpaeter()
{
    // Posted from a timer, so it comes after the paint request the new page has posted by then, and at its
    // priority, behind the input that waits.
    QTimer::singleShot(0, this, [this, runde = m_runde] {
        QCoreApplication::postEvent(this, new Runde(runde), Qt::LowEventPriority);
    });
}

bool SpaeteZeilen::event(QEvent *ereignis)
{
    if (ereignis->type() != weiterBauen)
        return QObject::event(ereignis);
    if (static_cast<Runde *>(ereignis)->nummer != m_runde || !m_platz)
        return true;
    _baue(qMin(m_anzahl, m_gebaut + jeRunde));
    if (m_platz)
        QCoreApplication::postEvent(this, new Runde(m_runde), Qt::LowEventPriority);
    return true;
}
