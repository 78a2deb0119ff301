#pragma once

#include "Baustelle.h"
#include "Buchung.h"
#include "Karte.h"

class QToolButton;

// A part on the site as a card: picture, code and name, the units there (and their value for a
// consumable) and, on an active site, the button that returns units to the warehouse.
// A tap opens the part.
class TeilAufBaustelleZeile : public Karte
{
    Q_OBJECT

public:
    TeilAufBaustelleZeile(const Baustelle &baustelle, const BaustellenTeil &teil, QWidget *parent = nullptr);

    // None on a closed site.
    QToolButton *zurueckKnopf() const { return m_zurueck; }

    static QString mengenText(const BaustellenTeil &teil);

private:
    QToolButton *m_zurueck = nullptr;
};
