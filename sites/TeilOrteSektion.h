#pragma once

#include "Buchung.h"

#include <QWidget>

class Karte;

// "Liegt auf diesen Baustellen": one card per site that holds units of the part; a card opens its site.
class TeilOrteSektion : public QWidget
{
    Q_OBJECT

public:
    explicit TeilOrteSektion(const QList<TeilOrt> &orte, QWidget *parent = nullptr);

    QList<Karte *> karten() const { return m_karten; }

private:
    QList<Karte *> m_karten;
};
