#pragma once

#include "Karte.h"
#include "Teil.h"

class QLabel;
class QPushButton;

// A part's total, its units on sites and in store, and the correction of the total.
class TeilBestandsKarte : public Karte
{
    Q_OBJECT

public:
    explicit TeilBestandsKarte(const TeilMitBestand &teil, QWidget *parent = nullptr);

    QPushButton *aendern() const { return m_aendern; }
    QLabel *imLager() const { return m_imLager; }

private:
    void _aendern();

    qint64 m_teilId;
    QString m_kuerzel;
    int m_bestand;
    QPushButton *m_aendern;
    QLabel *m_imLager;
};
