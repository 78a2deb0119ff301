#pragma once

#include "Teil.h"

#include <QString>
#include <QVariantMap>

#include "Werte.h"

// One movement of units of a part between the warehouse and a site, as a history lists it.
// Positive units went to the site, negative came back or (with verbrauch) were used up there.
struct Buchung
{
    int menge = 0;
    QString notiz;
    QString datum;
    bool verbrauch = false;
    QString t_kuerzel = QStringLiteral("?");
    QString t_name;
    QString ba_name = QStringLiteral("?");

    // From a booking row joined with its part and site; throws Fehler when menge or an id is missing.
    static Buchung fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Buchung lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool operator==(const Buchung &) const = default;
};

// A part on one site with its units there.
struct BaustellenTeil
{
    Teil teil;
    qint64 menge = 0;

    bool operator==(const BaustellenTeil &) const = default;

    // The part's columns and menge.
    static const QStringList &spalten();
    static BaustellenTeil lies(const Sql::Leser &l, const Sql::Stellen &s);
};

// A site that holds units of one part.
struct TeilOrt
{
    qint64 id = 0;
    QString name;
    QString status;
    qint64 menge = 0;

    static TeilOrt fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static TeilOrt lies(const Sql::Leser &l, const Sql::Stellen &s);
};
