#pragma once

#include "Bericht.h"

#include <QString>
#include <optional>

// Something the office has to follow up: a payment falling due or overdue, a rework deadline, an offer
// left open. Computed on each call, never stored.
struct Wiedervorlage
{
    QString titel;
    QString text;
    // An overdue payment or an expired rework deadline.
    bool dringend = false;
    // The invoice of a payment follow-up.
    std::optional<Bericht> bericht;
    // The site of a payment or rework follow-up.
    std::optional<qint64> baustelleId;
    // The offer of an offer follow-up.
    std::optional<qint64> angebotId;

    bool operator==(const Wiedervorlage &) const = default;
};

// Nothing in it points into itself: a growing list moves its follow-ups as bytes.
Q_DECLARE_TYPEINFO(Wiedervorlage, Q_RELOCATABLE_TYPE);

// Where a page of follow-ups ends: the group it stopped in, in the order the list shows them, and the last
// row it took of it (none at the group's start).
struct WiedervorlagenStelle
{
    enum class Gruppe { Ueberfaellig, Abgelaufen, Zahlungen, Fristen, Angebote, Ende };

    Gruppe gruppe = Gruppe::Ueberfaellig;
    // Date and id of an invoice; the id of an acceptance or an offer.
    QString datum;
    qint64 id = 0;

    bool ende() const { return gruppe == Gruppe::Ende; }
    bool operator==(const WiedervorlagenStelle &) const = default;
};
