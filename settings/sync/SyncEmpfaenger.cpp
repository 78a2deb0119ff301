/*
 * Runs the receiving side. starte draws a PIN, builds a SyncLauf whose reporter callbacks update
 * the shown state and emit geaendert, then binds the discovery socket. The members are set only
 * after both succeed, so a throw leaves aktiv() false. Stopping moves the run into m_gestoppt and
 * deletes the socket. Discovery datagrams are answered with the host name.
 */
#include "SyncEmpfaenger.h"

#include "Fehler.h"
#include "Plattform.h"
#include "SyncLauf.h"
#include "SyncProtokoll.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;
using namespace SyncProtokoll;

SyncEmpfaenger::SyncEmpfaenger(QObject *parent) : QObject(parent) {}

SyncEmpfaenger::~SyncEmpfaenger() = default;

quint16 SyncEmpfaenger::httpPort() const { return m_lauf ? m_lauf->port() : 0; }
quint16 SyncEmpfaenger::suchPort() const { return m_udp ? m_udp->localPort() : 0; }

void SyncEmpfaenger::starte()
{
    if (aktiv())
        return;
    // The PIN is in place before the first request can arrive.
    const QString pin = neuePin();
    const QString host = SyncProtokoll::hostName();
    SyncLauf::Melder melder{
        .begonnen =
            [this] {
                m_empfaengt = true;
                m_anteil.reset();
                emit geaendert();
            },
        .fortschritt =
            [this](double anteil) {
                // A report that comes when no transfer has begun is dropped, so it cannot bring
                // back the progress that fertig cleared.
                if (!m_empfaengt)
                    return;
                m_anteil = anteil;
                emit geaendert();
            },
        .fertig =
            [this](const QString &status) {
                m_empfaengt = false;
                m_anteil.reset();
                m_status = status;
                emit geaendert();
            },
        .zuOftFalsch =
            [this] {
                // The run has already stopped its server; _schliesse still clears m_lauf so that
                // aktiv() turns false.
                _schliesse();
                m_status = u"Empfang beendet: zu oft eine falsche PIN."_s;
                emit geaendert();
            },
    };
    // Built first: a failed HTTP bind throws here before anything else is opened, and a failed UDP
    // bind below lets this run's destructor stop it again.
    auto lauf = std::make_unique<SyncLauf>(netz().http, pin, host, Plattform::tempPfad(), this, std::move(melder));

    auto *udp = new QUdpSocket(this);
    // Not shared: a second responder on this machine would split the requests with this one.
    if (!udp->bind(QHostAddress::AnyIPv4, netz().suche, QAbstractSocket::DontShareAddress)) {
        const QString grund = udp->error() == QAbstractSocket::AddressInUseError ? portBelegt(netz().suche)
                                                                                  : udp->errorString();
        delete udp;
        throw Fehler(grund);
    }
    connect(udp, &QUdpSocket::readyRead, this, &SyncEmpfaenger::_antworteSuche);

    m_lauf = std::move(lauf);
    m_udp = udp;
    m_pin = pin;
    m_hostName = host;
    m_adressen = adressenText(eigeneAdressen());
    m_status.reset();
    emit geaendert();
}

void SyncEmpfaenger::stoppe()
{
    if (!aktiv())
        return;
    _schliesse();
    emit geaendert();
}

void SyncEmpfaenger::_schliesse()
{
    if (m_lauf) {
        m_lauf->stoppe();
        // Clearing m_lauf is what makes aktiv() false.
        m_gestoppt.push_back(std::move(m_lauf));
    }
    delete m_udp;
    m_udp = nullptr;
}

void SyncEmpfaenger::_antworteSuche()
{
    while (m_udp && m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_udp->receiveDatagram();
        // Other datagrams are dropped; the answer goes back to the asking address and port.
        if (istSuchAnfrage(d.data()))
            m_udp->writeDatagram(suchAntwort(m_hostName), d.senderAddress(), quint16(d.senderPort()));
    }
}
