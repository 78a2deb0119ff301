#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// An employee (table mitarbeiter) with the wage the firm pays and the rate it bills per hour.
struct Mitarbeiter
{
    std::optional<qint64> id;
    QString name;
    QString telefon;
    double stundenlohn = 0;
    // Site costs bill this rate when it is above 0, else the wage.
    double verrechnungssatz = 0;
    QString notizen;
    bool aktiv = true;

    // Throws Fehler when name is missing.
    static Mitarbeiter fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Mitarbeiter lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    // The rate an hour of this employee is billed at on a site.
    double satzBaustelle() const { return verrechnungssatz > 0 ? verrechnungssatz : stundenlohn; }

    bool operator==(const Mitarbeiter &) const = default;
};

// One hours entry as listed, with the names of its employee and site. Written only by erfasseStunden.
struct StundenEintrag
{
    qint64 id = 0;
    QString datum;
    double stunden = 0;
    std::optional<int> start_min;
    std::optional<int> ende_min;
    int pause_min = 0;
    QString notiz;
    QString m_name = QStringLiteral("?");
    QString ba_name = QStringLiteral("?");

    // Throws Fehler when id, mitarbeiter_id or baustelle_id is missing.
    static StundenEintrag fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static StundenEintrag lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    // "08:00 – 17:00", or "" when start or end is not recorded.
    QString zeitspanne() const;
    // Minutes after midnight as hours:minutes of the day, wrapping past 24 hours.
    static QString _hhmm(int minuten);

    bool operator==(const StundenEintrag &) const = default;
};

// What the hours dialog records: start, end and pause, or the hours typed directly.
struct StundenErfassung
{
    qint64 mitarbeiterId = 0;
    qint64 baustelleId = 0;
    QString datum;
    std::optional<int> startMin;
    std::optional<int> endeMin;
    int pauseMin = 0;
    std::optional<double> stunden;
    QString notiz;

    // From start, end and pause when both times are given, else the typed hours; unrounded.
    double berechneteStunden() const;
};
