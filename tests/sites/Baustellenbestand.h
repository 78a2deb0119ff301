/*
 * Short helpers that write test records (parts, customers, sites, workers, hours and an open
 * invoice) through Repo::i(). Most of them return the id the store gives back. Only teil reads: it
 * looks up a catalogue part by its code.
 */
#pragma once

// Sites, customers, parts and hours for the site screen tests and pictures, in a few words each.

#include "Repo.h"

#include <QList>
#include <utility>

namespace Baustellenbestand {

using namespace Qt::Literals::StringLiterals;

// The id of a part of the standard catalogue by its code.
inline qint64 teil(const QString &kuerzel)
{
    // Scans every part with its stock. A code missing from the catalogue ends the whole run
    // through qFatal rather than returning an id.
    for (const TeilMitBestand &t : Repo::i().teileMitBestand())
        if (t.teil.kuerzel == kuerzel)
            return *t.teil.id;
    qFatal("no part %s", qPrintable(kuerzel));
}

inline qint64 eigenesTeil(const QString &kuerzel, const QString &name, bool verbrauch, int bestand, double ek = 0,
                          double vk = 0, const QString &einheit = u"Stk."_s)
{
    return Repo::i().speichereTeil(Teil{.kuerzel = kuerzel, .name = name, .bestand = bestand, .verbrauch = verbrauch,
                                        .einheit = einheit, .preis_ek = ek, .preis_vk = vk});
}

inline qint64 kunde(const QString &name) { return Repo::i().speichereKunde(Kunde{.name = name}); }

// With the default kundeId of nullopt, the site is stored without a customer.
inline qint64 baustelle(const QString &name, const QString &adresse = {}, std::optional<qint64> kundeId = std::nullopt,
                        const QString &notizen = {})
{
    return Repo::i().speichereBaustelle(Baustelle{.name = name, .adresse = adresse, .kunde_id = kundeId, .notizen = notizen});
}

inline qint64 mitarbeiter(const QString &name, double lohn, double satz = 0)
{
    return Repo::i().speichereMitarbeiter(Mitarbeiter{.name = name, .stundenlohn = lohn, .verrechnungssatz = satz});
}

inline void stunden(qint64 mitarbeiterId, qint64 baustelleId, const QString &datum, double stunden)
{
    Repo::i().erfasseStunden({.mitarbeiterId = mitarbeiterId, .baustelleId = baustelleId, .datum = datum, .stunden = stunden});
}

inline void offeneRechnung(qint64 baustelleId, double betrag)
{
    // The invoice number and dates are fixed. The status "offen" with a due date makes it an open
    // invoice for the given amount.
    Repo::i().speichereBericht(Bericht{.baustelle_id = baustelleId, .typ = u"rechnung"_s, .nummer = u"RE-2026-001"_s,
                                       .datum = u"2026-02-01T10:00:00.000"_s, .betrag = betrag, .status = u"offen"_s,
                                       .faellig = u"2026-02-15T10:00:00.000"_s});
}

} // namespace Baustellenbestand
