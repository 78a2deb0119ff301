#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// A customer (table kunden): the display name, the person or company behind it, a structured address
// or, for older records, a free-text one, and the data an e-invoice needs.
struct Kunde
{
    std::optional<qint64> id;
    QString name;
    QString anrede;
    QString titel;
    QString vorname;
    QString nachname;
    QString firma;
    QString zusatz;
    QString strasse;
    QString plz;
    QString ort;
    QString land = QStringLiteral("DE");
    QString adresse;
    QString telefon;
    QString mobil;
    QString email;
    QString website;
    QString ustid;
    QString leitweg_id;
    QString iban;
    QString kundennummer;
    // 0: the firm's payment term applies.
    int zahlungsziel_tage = 0;
    QString notizen;

    // Throws Fehler when name is missing.
    static Kunde fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Kunde lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    bool hatStrukturierteAdresse() const;
    // Company and person ("Falk Bau, Herr Dr. Jan Falk"), falling back to the display name.
    QString vollerName() const;
    QStringList anschriftZeilen() const;
    QString adresseKomplett() const;

    bool operator==(const Kunde &) const = default;
};
