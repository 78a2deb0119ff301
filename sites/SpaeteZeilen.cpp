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
    m_hoehe = m_spalte->itemAt(0)->widget()->sizeHint().height();
    _baue(m_gebaut);
    _weiterSpaeter();
}

void SpaeteZeilen::baueAlle()
{
    _baue(m_anzahl);
}

void SpaeteZeilen::_baue(qsizetype bis)
{
    for (; m_gebaut < bis; ++m_gebaut)
        m_spalte->insertWidget(int(m_gebaut), m_bau(m_gebaut));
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
