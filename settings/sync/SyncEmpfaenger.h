#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>
#include <optional>

class QUdpSocket;
class SyncLauf;

// The receiving side of the LAN transfer while its page is open: the HTTP server of the current run, the
// discovery responder, the PIN and the result line of the last received transfer.
class SyncEmpfaenger : public QObject
{
    Q_OBJECT

public:
    explicit SyncEmpfaenger(QObject *parent = nullptr);
    ~SyncEmpfaenger() override;

    // Draws a new PIN and opens both ports; throws Fehler with the reason and leaves nothing open.
    void starte();
    // Closes both ports and every connection at once; a transfer that was arriving is not restored and
    // reports that. PIN and status stay.
    void stoppe();

    bool aktiv() const { return m_lauf != nullptr; }
    // A received transfer is being read or restored.
    bool empfaengt() const { return m_empfaengt; }
    // While a received archive is being restored: how far that has got, 0 to 1; none while it arrives.
    std::optional<double> anteil() const { return m_anteil; }
    QString pin() const { return m_pin; }
    QString hostName() const { return m_hostName; }
    QString adressen() const { return m_adressen; }
    std::optional<QString> status() const { return m_status; }
    quint16 httpPort() const;
    quint16 suchPort() const;

signals:
    void geaendert();

private:
    void _antworteSuche();
    void _schliesse();

    std::unique_ptr<SyncLauf> m_lauf;
    // Stopped runs, kept so that a transfer one of them had admitted still shows how it ended here.
    std::vector<std::unique_ptr<SyncLauf>> m_gestoppt;
    QUdpSocket *m_udp = nullptr;
    QString m_pin;
    QString m_hostName;
    QString m_adressen;
    std::optional<QString> m_status;
    bool m_empfaengt = false;
    std::optional<double> m_anteil;
};
