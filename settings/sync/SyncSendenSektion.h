#pragma once

#include "SyncGeraet.h"

#include <QList>
#include <QWidget>

class HinweisTextFeld;
class QPushButton;
class QVBoxLayout;
class SyncZeile;

// The card "An anderes Gerät senden": the search for receivers with the devices that answered, the field for
// an address, and the progress while the data set is being sent.
class SyncSendenSektion : public QWidget
{
    Q_OBJECT

public:
    explicit SyncSendenSektion(QWidget *parent = nullptr);

    bool sucht() const { return m_sucht; }
    bool sendet() const { return m_sendet; }

private:
    void _suchen();
    void _zeigeGeraet(const SyncGeraet &geraet);
    void _senden(const QString &adresse, const QString &name);
    void _zeige();

    SyncZeile *m_suchen;
    QVBoxLayout *m_geraeteSpalte;
    QList<QWidget *> m_geraeteZeilen;
    HinweisTextFeld *m_ip;
    QPushButton *m_ipSenden;
    QWidget *m_fortschritt;
    bool m_sucht = false;
    bool m_sendet = false;
};
