#pragma once

// A small firm's data set in which every one of the business figures has a value of its own, for the
// tests of the statistics screen and the business overview. The store must be open and the clock stand
// at 2026-03-10 09:30 (TestUmgebung's start).

#include "Repo.h"

namespace Geschaeftsfall {

using namespace Qt::Literals::StringLiterals;

struct Ids
{
    qint64 hausFalk = 0;
    qint64 lagerSued = 0;
    qint64 ueberfaellig = 0;
};

// Paid 1.000,00 € last year and 2.380,00 € this year; open 595,00 € (overdue, Falk) and 1.190,00 €
// (due later, a site without customer); stock worth 590,00 € with two parts below their minimum;
// 15,5 h at 20 € this month; expenses 58,50 € this month and 158,50 € this year; three active sites,
// two open offers, three customers.
inline Ids fuelle()
{
    Repo &r = Repo::i();
    Firma f = r.firma();
    f.firma_name = u"Malerei Falkner"_s;
    r.speichereFirma(f);

    Ids ids;
    const qint64 falk = r.speichereKunde(Kunde{.name = u"Bauherr Falk"_s});
    const qint64 kern = r.speichereKunde(Kunde{.name = u"Kern GmbH"_s});
    r.speichereKunde(Kunde{.name = u"Lenz"_s});
    ids.hausFalk = r.speichereBaustelle(Baustelle{.name = u"Haus Falk"_s, .kunde_id = falk});
    const qint64 anbau = r.speichereBaustelle(Baustelle{.name = u"Anbau Kern"_s, .kunde_id = kern});
    ids.lagerSued = r.speichereBaustelle(Baustelle{.name = u"Lager Süd"_s});
    const qint64 garage = r.speichereBaustelle(Baustelle{.name = u"Garage"_s});
    r.setzeBaustellenStatus(garage, u"abgeschlossen"_s);

    const auto rechnung = [&r](qint64 baustelle, const QString &nummer, double betrag, const QString &datum,
                               const QString &status, const QString &faellig, const QString &bezahlt) {
        return r.speichereBericht(Bericht{.baustelle_id = baustelle, .typ = u"rechnung"_s, .nummer = nummer,
                                          .datum = datum, .betrag = betrag, .status = status, .faellig = faellig,
                                          .bezahlt_am = bezahlt});
    };
    rechnung(anbau, u"RE-2025-007"_s, 1000, u"2025-11-20T10:00:00.000"_s, u"bezahlt"_s,
             u"2025-12-04T10:00:00.000"_s, u"2025-12-20T10:00:00.000"_s);
    rechnung(anbau, u"RE-2026-001"_s, 2380, u"2026-01-30T10:00:00.000"_s, u"bezahlt"_s,
             u"2026-02-13T10:00:00.000"_s, u"2026-02-14T11:00:00.000"_s);
    ids.ueberfaellig = rechnung(ids.hausFalk, u"RE-2026-002"_s, 595, u"2026-02-15T10:00:00.000"_s, u"offen"_s,
                                u"2026-03-01T10:00:00.000"_s, u""_s);
    rechnung(ids.lagerSued, u"RE-2026-003"_s, 1190, u"2026-03-10T08:00:00.000"_s, u"offen"_s,
             u"2026-03-24T08:00:00.000"_s, u""_s);

    r.speichereTeil(Teil{.kuerzel = u"GK-12"_s, .name = u"Gipskartonplatte 12,5 mm"_s, .bestand = 20,
                         .einheit = u"Platten"_s, .preis_ek = 4.5, .mindestbestand = 30});
    const qint64 spachtel = r.speichereTeil(Teil{.kuerzel = u"SP-1"_s, .name = u"Spritzmaschine"_s, .bestand = 5,
                                                 .preis_ek = 100, .mindestbestand = 2});
    r.buche(ids.hausFalk, spachtel, 4);

    const qint64 anton = r.speichereMitarbeiter(Mitarbeiter{.name = u"Anton"_s, .stundenlohn = 20,
                                                            .verrechnungssatz = 48});
    const QList<std::pair<QString, double>> stunden{{u"2026-03-02"_s, 8}, {u"2026-03-09"_s, 7.5}, {u"2026-02-27"_s, 6}};
    for (const auto &[tag, h] : stunden)
        r.erfasseStunden(StundenErfassung{.mitarbeiterId = anton, .baustelleId = ids.hausFalk, .datum = tag,
                                          .stunden = h});

    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-01"_s, .betrag = 45.9, .beschreibung = u"Abdeckfolie"_s});
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-09"_s, .typ = u"fahrt"_s, .betrag = 12.6, .km = 42});
    r.speichereAusgabe(Ausgabe{.datum = u"2026-01-15"_s, .betrag = 100, .beschreibung = u"Leiter"_s});
    r.speichereAusgabe(Ausgabe{.datum = u"2025-12-30"_s, .betrag = 999, .beschreibung = u"Vorjahr"_s});

    for (const QString &status : {u"offen"_s, u"offen"_s, u"abgelehnt"_s})
        r.speichereAngebot(Angebot{.datum = u"2026-03-01T10:00:00.000"_s, .status = status}, {});
    return ids;
}

} // namespace Geschaeftsfall
