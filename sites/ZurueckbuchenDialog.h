#pragma once

#include "Buchung.h"
#include "Ueberlagerung.h"

class MengenStepper;
class QPushButton;

// Asks how many units of a part go back from the site to the warehouse, from 0 to all of them
// (all at the start), and books that return.
class ZurueckbuchenDialog : public Ueberlagerung
{
    Q_OBJECT

public:
    ZurueckbuchenDialog(QWidget *kontext, qint64 baustelleId, const BaustellenTeil &teil);

    MengenStepper *stepper() const { return m_stepper; }
    QPushButton *zurueckbuchenKnopf() const { return m_ja; }
    int menge() const { return m_menge; }

protected:
    QRect _flaecheIn(const QRect &bereich) const override;

private:
    void _setzeMenge(int menge);

    int m_menge;
    int m_max;
    MengenStepper *m_stepper;
    QPushButton *m_ja;
};

// Opens the dialog over the window of `kontext`; it books when confirmed with at least one unit.
ZurueckbuchenDialog *zurueckbuchen(QWidget *kontext, qint64 baustelleId, const BaustellenTeil &teil);
