#pragma once

#include "Seite.h"

class SyncEmpfangSektion;
class SyncSendenSektion;

// "Synchronisation": hands this installation's whole data set to another one in the same network, or receives
// one from there, replacing all data. Receiving runs only while it is switched on and the page is open.
class SyncScreen : public Seite
{
    Q_OBJECT

public:
    explicit SyncScreen(QWidget *parent = nullptr);

    SyncEmpfangSektion *empfang() const { return m_empfang; }
    SyncSendenSektion *senden() const { return m_senden; }

private:
    SyncEmpfangSektion *m_empfang;
    SyncSendenSektion *m_senden;
};

// Opens the page above the one that holds `von`; it is destroyed when the user leaves it.
SyncScreen *oeffneSync(QWidget *von);
