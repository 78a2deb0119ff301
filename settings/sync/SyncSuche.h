#pragma once

#include "SyncGeraet.h"

#include <QList>
#include <QObject>

class QTimer;
class QUdpSocket;

// One search for receivers: three broadcasts 500 ms apart, then listening until 3 s after the first. It runs
// to its end on its own, whether or not anyone still listens, and deletes itself then.
class SyncSuche : public QObject
{
    Q_OBJECT

public:
    SyncSuche();

    void starte();
    // The devices found so far, in the order of their first answers, one per address.
    const QList<SyncGeraet> &geraete() const { return m_geraete; }

signals:
    void gefunden(const SyncGeraet &geraet);
    // "Gerätesuche fehlgeschlagen: …"; the search ends with it.
    void fehlgeschlagen(const QString &meldung);
    void fertig();

private:
    void _sende();
    void _lies();
    void _beende();

    QUdpSocket *m_udp;
    QTimer *m_takt;
    int m_gesendet = 0;
    bool m_beendet = false;
    QList<SyncGeraet> m_geraete;
};
