// The sender's own small HTTP client on a QTcpSocket: it hands the archive from its file to the socket in
// blocks as the socket takes them, so no copy of it is held in memory, and it reads the answer while it
// sends, through SyncAntwort's bounds.

#include "SyncAnfrage.h"

#include "SyncAntwort.h"
#include "SyncProtokoll.h"

#include <QFile>
#include <QNetworkProxy>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace SyncAnfrage {

namespace {

constexpr qint64 block = 256 * 1024;

QByteArray ohneZeilenumbruch(QByteArray wert)
{
    wert.replace('\r', ' ');
    wert.replace('\n', ' ');
    return wert;
}

class Lauf : public QObject
{
public:
    Lauf(QObject *ziel, std::function<void(const Ergebnis &)> fertig)
        : QObject(ziel), m_sock(new QTcpSocket(this)), m_fertig(std::move(fertig)), m_netz(SyncProtokoll::netz())
    {
        m_frist.setSingleShot(true);
        m_stille.setSingleShot(true);
        m_stillstand.setSingleShot(true);
        connect(&m_frist, &QTimer::timeout, this, [this] { _zeitUm(); });
        connect(&m_stille, &QTimer::timeout, this, [this] { _zeitUm(); });
        connect(&m_stillstand, &QTimer::timeout, this, [this] { _zeitUm(); });
        // The transfer stays in the local network whatever proxy the system names.
        m_sock->setProxy(QNetworkProxy::NoProxy);
        // The socket holds no more than this of an answer that nobody has read yet.
        m_sock->setReadBufferSize(64 * 1024);
        connect(m_sock, &QTcpSocket::connected, this, [this] { _verbunden(); });
        connect(m_sock, &QTcpSocket::bytesWritten, this, [this] { _weiter(); });
        connect(m_sock, &QTcpSocket::readyRead, this, [this] { _lies(); });
        connect(m_sock, &QTcpSocket::disconnected, this, [this] { _getrennt(); });
        connect(m_sock, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError f) { _fehler(f); });
    }

    void starte(const QString &adresse, const QString &pfad, const QList<Kopf> &koepfe,
                const std::optional<QString> &datei)
    {
        const QString host = adresse.contains(u':') ? u"[%1]"_s.arg(adresse) : adresse;
        m_kopf = (datei ? "POST " : "GET ") + pfad.toUtf8() + " HTTP/1.1\r\nHost: " + host.toUtf8() + ':'
                 + QByteArray::number(m_netz.http) + "\r\nConnection: close\r\n";
        for (const Kopf &k : koepfe)
            m_kopf += ohneZeilenumbruch(k.name) + ": " + ohneZeilenumbruch(k.wert) + "\r\n";
        if (datei) {
            m_datei.setFileName(*datei);
            if (!m_datei.open(QIODevice::ReadOnly)) {
                _ende(u"Das Backup konnte nicht gelesen werden: "_s + m_datei.errorString());
                return;
            }
            m_offen = m_datei.size();
            m_groesse = m_offen;
            m_kopf += "Content-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(m_offen)
                      + "\r\n";
        }
        m_kopf += "\r\n";
        m_mitDatei = datei.has_value();
        m_phase = Phase::Verbinden;
        m_frist.start(m_netz.verbindenMs);
        m_sock->connectToHost(adresse, m_netz.http);
    }

private:
    enum class Phase { Verbinden, Senden, Warten, Aus };

    void _verbunden()
    {
        m_phase = Phase::Senden;
        const qint64 erlaubtMs = m_netz.stillstandMs + m_offen * 1000 / qMax<qint64>(1, m_netz.mindestRate);
        m_frist.start(int(qMin<qint64>(erlaubtMs, std::numeric_limits<int>::max())));
        m_stillstand.start(m_netz.stillstandMs);
        m_sock->write(m_kopf);
        _weiter();
    }

    // Hands the socket the next blocks of the archive while it holds little; once all is out, the wait for the
    // answer begins.
    void _weiter()
    {
        if (m_phase != Phase::Senden)
            return;
        m_stillstand.start(m_netz.stillstandMs);
        while (m_offen > 0 && m_sock->bytesToWrite() < block) {
            const QByteArray stueck = m_datei.read(qMin(block, m_offen));
            if (stueck.isEmpty()) {
                _ende(u"Das Backup konnte nicht gelesen werden: "_s + m_datei.errorString());
                return;
            }
            m_offen -= stueck.size();
            m_sock->write(stueck);
        }
        if (m_offen > 0 || m_sock->bytesToWrite() > 0)
            return;
        m_phase = Phase::Warten;
        m_stillstand.stop();
        m_datei.close();
        if (m_mitDatei) {
            const qint64 einspielenMs = m_netz.einspielGrundMs + m_groesse * 1000 / qMax<qint64>(1, m_netz.einspielRate);
            m_frist.start(int(std::min<qint64>({einspielenMs, m_netz.antwortMaxMs, std::numeric_limits<int>::max()})));
            m_stille.start(m_netz.antwortStilleMs);
        } else {
            m_frist.start(m_netz.infoFristMs);
        }
    }

    void _lies()
    {
        if (m_phase == Phase::Aus)
            return;
        const int zwischen = m_antwort.zwischenAntworten();
        m_antwort.nimm(m_sock->readAll());
        // An interim answer tells that the receiver is still at work; bytes of the final one do not.
        if (m_antwort.zwischenAntworten() != zwischen && m_stille.isActive())
            m_stille.start(m_netz.antwortStilleMs);
        _entschieden();
    }

    bool _entschieden()
    {
        if (m_antwort.stand() == SyncAntwort::Stand::Fertig) {
            Ergebnis e;
            e.status = m_antwort.status();
            e.text = m_antwort.text();
            _ende(e);
            return true;
        }
        if (m_antwort.stand() == SyncAntwort::Stand::Fehler) {
            _ende(m_antwort.fehler());
            return true;
        }
        return false;
    }

    void _getrennt()
    {
        if (m_phase == Phase::Aus)
            return;
        _lies();
        if (m_phase == Phase::Aus)
            return;
        const bool gesendet = m_phase == Phase::Warten;
        m_antwort.ende();
        if (!gesendet && m_antwort.stand() == SyncAntwort::Stand::Fehler)
            _ende(u"Die Verbindung brach beim Senden ab."_s);
        else
            _entschieden();
    }

    void _fehler(QAbstractSocket::SocketError f)
    {
        if (m_phase == Phase::Aus)
            return;
        if (m_phase == Phase::Verbinden) {
            Ergebnis e;
            e.fehler = u"Der Empfänger ist nicht erreichbar."_s;
            e.abgewiesen = f == QAbstractSocket::ConnectionRefusedError;
            _ende(e);
            return;
        }
        if (f == QAbstractSocket::RemoteHostClosedError) {
            _getrennt();
            return;
        }
        // What was read before the connection broke may already be the whole answer.
        _lies();
        if (m_phase == Phase::Aus)
            return;
        _ende(m_phase == Phase::Senden ? u"Die Verbindung brach beim Senden ab."_s : SyncAntwort::abgebrochen());
    }

    void _zeitUm()
    {
        switch (m_phase) {
        case Phase::Verbinden:
            _ende(u"Zeitüberschreitung beim Verbindungsaufbau"_s);
            break;
        case Phase::Senden:
            _ende(u"Zeitüberschreitung beim Senden der Daten"_s);
            break;
        case Phase::Warten:
            _ende(u"Der Empfänger hat nicht rechtzeitig geantwortet."_s);
            break;
        case Phase::Aus:
            break;
        }
    }

    void _ende(const QString &fehler)
    {
        Ergebnis e;
        e.fehler = fehler;
        _ende(e);
    }

    void _ende(const Ergebnis &e)
    {
        if (m_phase == Phase::Aus)
            return;
        m_phase = Phase::Aus;
        m_frist.stop();
        m_stille.stop();
        m_stillstand.stop();
        m_sock->abort();
        // The one who is told may remove the archive at once.
        m_datei.close();
        // Reported from the event loop, never from inside the call that started the request.
        QMetaObject::invokeMethod(
            this,
            [this, e] {
                m_fertig(e);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QTcpSocket *m_sock;
    std::function<void(const Ergebnis &)> m_fertig;
    SyncProtokoll::Netz m_netz;
    QTimer m_frist;
    QTimer m_stille;
    QTimer m_stillstand;
    QFile m_datei;
    QByteArray m_kopf;
    qint64 m_offen = 0;
    qint64 m_groesse = 0;
    bool m_mitDatei = false;
    Phase m_phase = Phase::Verbinden;
    SyncAntwort m_antwort;
};

} // namespace

void sende(const QString &adresse, const QString &pfad, const QList<Kopf> &koepfe,
           const std::optional<QString> &datei, QObject *ziel, std::function<void(const Ergebnis &)> fertig)
{
    auto *lauf = new Lauf(ziel, std::move(fertig));
    lauf->starte(adresse, pfad, koepfe, datei);
}

} // namespace SyncAnfrage
