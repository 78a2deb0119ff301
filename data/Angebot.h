#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <span>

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

// The items of many offers in one list, offer by offer and each offer's in item order, and where each
// offer's lie in it: one block for hundreds of thousands of items instead of a list per offer.
struct AngebotPostenListe
{
    QList<AngebotPosten> posten;
    // The offer's id to its first item's place and its number of items; offers without items are absent.
    QHash<qint64, std::pair<qsizetype, qsizetype>> lage;

    std::span<const AngebotPosten> von(qint64 angebotId) const
    {
        const auto [ab, anzahl] = lage.value(angebotId);
        return {posten.constData() + ab, static_cast<size_t>(anzahl)};
    }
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
