#pragma once

#include "Geld.h"
#include "Mitarbeiter.h"
#include "Teil.h"

#include <QList>

// A consumable used on a site: the units delivered there and not taken back.
struct MaterialPosten
{
    Teil teil;
    qint64 m = 0;

    // The units at the price charged, in cents.
    qint64 cent() const;

    // The part's columns and m.
    static const QStringList &spalten();
    static MaterialPosten lies(const Sql::Leser &l, const Sql::Stellen &s);
};

// The hours of one employee on one site.
struct StundenSumme
{
    Mitarbeiter mitarbeiter;
    double summe = 0;

    // The hours as minutes, to the tenth: entries are recorded to the minute, typed hours to the hundredth.
    Geld::Dezimal minuten() const;
    // Minutes × the billed rate ÷ 60, rounded once to cents; every document and the site page bill this.
    qint64 cent() const;

    // The employee's columns and summe.
    static const QStringList &spalten();
    static StundenSumme lies(const Sql::Leser &l, const Sql::Stellen &s);
};

// What a site costs, net of VAT: its consumables at the price charged and its hours at the billed rate,
// each line to the cent as an invoice bills it. Tools and scaffolding stay the firm's stock and are never
// priced here.
struct BaustellenKosten
{
    QList<MaterialPosten> material;
    QList<StundenSumme> stunden;

    qint64 materialCent() const;
    qint64 stundenCent() const;
    double materialKosten() const;
    double stundenKosten() const;
    double stundenGesamt() const;
    double gesamt() const { return Geld::euro(materialCent() + stundenCent()); }
};
