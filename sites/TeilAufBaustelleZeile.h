#pragma once

#include "Baustelle.h"
#include "Buchung.h"
#include "Karte.h"

class ElidierterText;
class KuerzelChip;
class QToolButton;
class TeilBild;

// A part on the site as a card: picture, code and name, the units there (and their value for a
// consumable) and, on an active site, the button that returns units to the warehouse.
// A tap opens the part. The card places its few children itself: a page holds a hundred of these, and
// nested layouts would be asked for every label's size again at each change of the page.
class TeilAufBaustelleZeile : public Karte
{
    Q_OBJECT

public:
    TeilAufBaustelleZeile(const Baustelle &baustelle, const BaustellenTeil &teil, QWidget *parent = nullptr);

    // None on a closed site.
    QToolButton *zurueckKnopf() const { return m_zurueck; }

    // Whether the row shows exactly this part on a site of this status; then a reload keeps it.
    bool zeigt(const Baustelle &baustelle, const BaustellenTeil &teil) const;
    qint64 teilId() const { return m_teil.id.value_or(0); }

    static QString mengenText(const BaustellenTeil &teil);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void _ordne();

    TeilBild *m_bild;
    KuerzelChip *m_chip;
    ElidierterText *m_name;
    ElidierterText *m_mengeText;
    Teil m_teil;
    qint64 m_menge;
    bool m_aktiv;
    QToolButton *m_zurueck = nullptr;
};
