#pragma once

#include <QWidget>

class QProgressBar;
class SyncEmpfaenger;
class SyncZeile;
class Umschalter;

// The card "Auf diesem Gerät empfangen": the switch, the PIN and the device's addresses while receiving is on,
// the progress of a received transfer and the result line of the last one.
class SyncEmpfangSektion : public QWidget
{
    Q_OBJECT

public:
    explicit SyncEmpfangSektion(QWidget *parent = nullptr);

    SyncEmpfaenger *empfaenger() const { return m_empfaenger; }

private:
    void _schalte();
    void _zeige();

    SyncEmpfaenger *m_empfaenger;
    SyncZeile *m_schalter;
    Umschalter *m_umschalter;
    QWidget *m_an;
    SyncZeile *m_pin;
    SyncZeile *m_geraet;
    QProgressBar *m_fortschritt;
    QWidget *m_statusBlock;
    SyncZeile *m_status;
};
