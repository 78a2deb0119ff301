#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// The records that document the work on a site. Images are bare file names in the image folder;
// each fromMap throws Fehler when the row has no baustelle_id.

// An acceptance of the work, signed on screen by the client.
struct Abnahme
{
    std::optional<qint64> id;
    qint64 baustelle_id = 0;
    QString datum;
    QString leistung;
    // "" when accepted without defects.
    QString maengel;
    QString nachbesserung_bis;
    QString unterzeichner;
    QString unterschrift_datei;
    QString created_at;

    static Abnahme fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Abnahme lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool operator==(const Abnahme &) const = default;
};

// A site photo with its note.
struct BaustellenFoto
{
    std::optional<qint64> id;
    qint64 baustelle_id = 0;
    QString datei;
    QString notiz;
    QString datum;

    static BaustellenFoto fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static BaustellenFoto lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool operator==(const BaustellenFoto &) const = default;
};

// A floor-plan sketch; daten is the sketch document's JSON text, kept as it is.
struct Skizze
{
    std::optional<qint64> id;
    qint64 baustelle_id = 0;
    QString name;
    QString daten;
    QString created_at;
    QString updated_at;

    static Skizze fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Skizze lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool operator==(const Skizze &) const = default;
};
