#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "Werte.h"

// One row of berichte: a final invoice ("rechnung"), a progress invoice ("abschlag") or an interim
// report ("zwischenbericht"). Invoices are open ("offen") until marked paid ("bezahlt").
struct Bericht
{
    std::optional<qint64> id;
    qint64 baustelle_id = 0;
    QString typ;
    QString nummer;
    QString datum;
    double material_kosten = 0;
    double stunden_kosten = 0;
    double betrag = 0;
    QString status;
    QString faellig;
    QString bezahlt_am;

    // Throws Fehler when baustelle_id is missing.
    static Bericht fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Bericht lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    // Open and due before now; an empty or unreadable due date is never overdue, nor is an invoice that
    // leaves the customer nothing to pay (a credit, or progress payments that came to the total).
    bool ueberfaellig() const;
    // The same against a moment read once for a whole list.
    bool ueberfaellig(const QDateTime &jetzt) const;
    // Whether the amount comes to a cent or more. A final invoice that its progress invoices exceeded
    // is a credit: there is nothing to ask the customer for.
    bool betragZuZahlen() const;
    // Whether the amount comes to a cent or more below zero: money the firm owes the customer.
    bool gutschrift() const;

    bool operator==(const Bericht &) const = default;
};

// A receivable as the office lists it, with the names of its site and the site's customer.
struct BerichtInfo
{
    Bericht bericht;
    QString ba_name;
    std::optional<QString> k_name;

    static BerichtInfo fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static BerichtInfo lies(const Sql::Leser &l, const Sql::Stellen &s);
};
