#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// An appointment (table termine): a title on a day, with an optional time of day and site, open or done.
struct Termin
{
    std::optional<qint64> id;
    QString titel;
    // Day date, YYYY-MM-DD.
    QString datum;
    // "08:00", or "" for none.
    QString zeit;
    std::optional<qint64> baustelle_id;
    QString notiz;
    bool erledigt = false;

    static Termin fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Termin lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool operator==(const Termin &) const = default;
};

// A row of the appointment list, with the name of its site.
struct TerminInfo
{
    Termin termin;
    std::optional<QString> ba_name;

    static TerminInfo fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static TerminInfo lies(const Sql::Leser &l, const Sql::Stellen &s);
};
