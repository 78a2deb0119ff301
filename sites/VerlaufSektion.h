#pragma once

#include "Buchung.h"

#include <QWidget>

class BuchungenListe;

// "Verlauf": the site's newest bookings, each naming its part; absent while there are none.
class VerlaufSektion : public QWidget
{
    Q_OBJECT

public:
    explicit VerlaufSektion(QWidget *parent = nullptr);

    void zeige(const QList<Buchung> &buchungen);
    BuchungenListe *liste() const { return m_liste; }

private:
    BuchungenListe *m_liste;
};
