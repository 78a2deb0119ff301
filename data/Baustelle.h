#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// A construction site (table baustellen). A new site is "aktiv" and gets its created_at when stored.
struct Baustelle
{
    std::optional<qint64> id;
    QString name;
    QString adresse;
    std::optional<qint64> kunde_id;
    QString status = QStringLiteral("aktiv");
    QString notizen;
    QString created_at;

    // Throws Fehler when name is missing.
    static Baustelle fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Baustelle lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool aktiv() const { return status == u"aktiv"; }

    bool operator==(const Baustelle &) const = default;
};

// A row of the site list: the site with its customer's name and its running figures.
struct BaustelleInfo
{
    Baustelle baustelle;
    std::optional<QString> kunde_name;
    // Units of parts on the site (sum of its bookings).
    qint64 teile = 0;
    // Working hours booked to the site.
    double std = 0;
    // Open invoices and progress invoices of the site, gross euros.
    double offen = 0;

    static BaustelleInfo fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static BaustelleInfo lies(const Sql::Leser &l, const Sql::Stellen &s);
};
