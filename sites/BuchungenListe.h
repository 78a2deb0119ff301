#pragma once

#include "Buchung.h"
#include "SeitenListe.h"

class BuchungenModell;

// Bookings newest first, one painted row each (BuchungZeile); the rows only show, so the list takes no
// focus, and a screen reader reads each row's two lines.
class BuchungenListe : public SeitenListe
{
    Q_OBJECT

public:
    explicit BuchungenListe(bool mitTeil, QWidget *parent = nullptr);

    void zeige(const QList<Buchung> &buchungen);
    const QList<Buchung> &buchungen() const;

private:
    BuchungenModell *m_modell;
};
