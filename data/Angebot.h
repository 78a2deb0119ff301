#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// An offer to a customer (table angebote): open ("offen") until it is accepted ("angenommen", which makes
// a site of it) or rejected ("abgelehnt").
struct Angebot
{
    std::optional<qint64> id;
    QString nummer;
    QString datum;
    std::optional<qint64> kunde_id;
    // The site made from the offer; cleared when that site is deleted.
    std::optional<qint64> baustelle_id;
    QString bauvorhaben;
    QString adresse;
    QString status = QStringLiteral("offen");
    QString notiz;

    static Angebot fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Angebot lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool operator==(const Angebot &) const = default;
};

// One priced item of an offer. Its offer and position come from the list it is saved with.
struct AngebotPosten
{
    QString bezeichnung;
    double menge = 0;
    QString einheit;
    // Net euros per unit.
    double einzelpreis = 0;

    static AngebotPosten fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static AngebotPosten lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    double netto() const { return menge * einzelpreis; }

    bool operator==(const AngebotPosten &) const = default;
};

// A row of the offers list: the offer with its customer's name and its net sum.
struct AngebotInfo
{
    Angebot angebot;
    std::optional<QString> k_name;
    double summe = 0;

    static AngebotInfo fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static AngebotInfo lies(const Sql::Leser &l, const Sql::Stellen &s);
};
