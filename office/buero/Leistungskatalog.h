#pragma once

#include <QList>
#include <QString>

// A priced service of the built-in catalogue offered when an offer is written.
struct Leistung
{
    QString name;
    QString einheit;
    // Net euros per unit; 0 means no price.
    double preis = 0;
    QString gewerk;
};

// The 101 services, in the order the picker shows them; the trades come round twice.
const QList<Leistung> &leistungsKatalog();
