/*
 * One search for receivers over UDP: a socket bound to any IPv4 port sends the query at once and
 * on each timer tick until three have gone out, then a single shot ends the search 1.5 s later.
 * Answers arriving meanwhile are read in _lies, kept once per sender address and reported through
 * gefunden. _beende is guarded by m_beendet, so a failure and the regular end finish the search
 * only once, and each ends it with fertig and deleteLater.
 */
#include "SyncSuche.h"

#include "SyncProtokoll.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace SyncProtokoll;

namespace {
constexpr int anfragen = 3;
constexpr int abstandMs = 500;
constexpr int nachlaufMs = 1500;
} // namespace

SyncSuche::SyncSuche() : m_udp(new QUdpSocket(this)), m_takt(new QTimer(this))
{
    m_takt->setInterval(abstandMs);
    connect(m_takt, &QTimer::timeout, this, &SyncSuche::_sende);
    connect(m_udp, &QUdpSocket::readyRead, this, &SyncSuche::_lies);
}

void SyncSuche::starte()
{
    // Qt's UDP sockets may broadcast from the start.
    if (!m_udp->bind(QHostAddress::AnyIPv4, 0)) {
        emit fehlgeschlagen(u"Gerätesuche fehlgeschlagen: "_s + m_udp->errorString());
        _beende();
        return;
    }
    _sende();
    // A failed first send has already ended the search; the timer must not start for an object
    // about to be deleted.
    if (!m_beendet)
        m_takt->start();
}

void SyncSuche::_sende()
{
    // Queries go out at 0, 500 and 1000 ms; the tick at 1500 ms finds three sent, stops the timer
    // and ends the search at 1500 + 1500 = 3000 ms.
    if (m_gesendet == anfragen) {
        m_takt->stop();
        QTimer::singleShot(nachlaufMs, this, &SyncSuche::_beende);
        return;
    }
    ++m_gesendet;
    if (m_udp->writeDatagram(suchAnfrage(), netz().suchZiel, netz().suche) < 0) {
        emit fehlgeschlagen(u"Gerätesuche fehlgeschlagen: "_s + m_udp->errorString());
        _beende();
    }
}

void SyncSuche::_lies()
{
    // Datagrams still queued after the end are not read, so nothing is reported after fertig.
    while (!m_beendet && m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_udp->receiveDatagram();
        const std::optional<QString> name = leseSuchAntwort(d.data());
        if (!name)
            continue;
        const QString adresse = d.senderAddress().toString();
        // Each receiver answers each of the three queries, so repeats from an address already
        // listed are skipped; a different name from the same address is dropped too.
        if (std::any_of(m_geraete.cbegin(), m_geraete.cend(), [&](const SyncGeraet &g) { return g.adresse == adresse; }))
            continue;
        m_geraete.append({*name, adresse});
        emit gefunden(m_geraete.constLast());
    }
}

void SyncSuche::_beende()
{
    if (m_beendet)
        return;
    m_beendet = true;
    m_takt->stop();
    m_udp->close();
    emit fertig();
    deleteLater();
}
