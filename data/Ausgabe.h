#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// An expense ("ausgabe") or a trip ("fahrt") of the firm (table ausgaben), perhaps booked to a site,
// perhaps paid out of pocket by an employee, perhaps with a photo of its receipt.
struct Ausgabe
{
    std::optional<qint64> id;
    // Day date, YYYY-MM-DD.
    QString datum;
    QString typ = QStringLiteral("ausgabe");
    double betrag = 0;
    double km = 0;
    QString beschreibung;
    QString kategorie;
    std::optional<qint64> baustelle_id;
    // Bare file name of the receipt photo in the image folder.
    std::optional<QString> beleg_datei;
    std::optional<qint64> mitarbeiter_id;
    // The employee who paid it has been paid back.
    bool erstattet = false;

    static Ausgabe fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Ausgabe lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool istFahrt() const { return typ == u"fahrt"; }

    bool operator==(const Ausgabe &) const = default;
};

// A row of the expense list, with the names of its site and of the employee who paid it.
struct AusgabeInfo
{
    Ausgabe ausgabe;
    std::optional<QString> ba_name;
    std::optional<QString> m_name;

    static AusgabeInfo fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static AusgabeInfo lies(const Sql::Leser &l, const Sql::Stellen &s);
};
