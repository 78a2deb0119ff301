#pragma once

#include "Baustelle.h"
#include "Buchung.h"
#include "SeitenListe.h"

class BaustellenTeileModell;

// The parts on a site, one painted card each (TeilAufBaustelleZeile): a tap opens the part, the button at
// a card's end on an active site returns units to the warehouse. Enter opens, the row's menu (menu key,
// Shift+F10) holds both, and a screen reader finds both as the row's actions.
class BaustellenTeileListe : public SeitenListe
{
    Q_OBJECT

public:
    explicit BaustellenTeileListe(QWidget *parent = nullptr);

    // Changes nothing, not even the focused row, when it shows this already.
    void zeige(const Baustelle &baustelle, const QList<BaustellenTeil> &teile);
    const QList<BaustellenTeil> &teile() const;
    // Where in the viewport a press returns the units of a row, and where it opens the part.
    QPoint zurueckPunkt(int zeile) const;
    QPoint oeffnenPunkt(int zeile) const;

    // The row whose return button the pointer is over, -1 for none.
    int knopfUnterZeiger() const { return m_knopfZeile; }

signals:
    void oeffnen(qint64 teilId);
    void zurueckbuchen(const BaustellenTeil &teil);

protected:
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void leaveEvent(QEvent *ereignis) override;

private:
    void _tue(const QModelIndex &index, const QString &was);
    void _setzeKnopfZeile(int zeile);
    bool _aufKnopf(const QModelIndex &index, const QPoint &punkt) const;

    BaustellenTeileModell *m_modell;
    int m_knopfZeile = -1;
    QPoint m_losgelassen;
};
