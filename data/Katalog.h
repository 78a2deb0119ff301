#pragma once
#include <QList>
#include <QString>
// One row of the standard catalogue a new database starts with.
struct SeedTeil {
    QString kuerzel;
    QString name;
    QString kategorie;
    QString beschreibung;
    bool verbrauch = false;
    QString einheit;
    double preis_ek = 0;
    double preis_vk = 0;
};
// The 306 standard parts in insertion order.
const QList<SeedTeil> &standardKatalog();
