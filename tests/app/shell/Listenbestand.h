#pragma once

// A row or two in every list of the application, for the tests of the lists' keyboard, focus and
// accessibility: two parts in stock, a site with its customer (who has a telephone), an offer, an
// appointment, an invoice due later and one overdue, an employee. The store must be open and the clock
// stand at 2026-03-10 09:30 (TestUmgebung's start).

#include "Repo.h"

namespace Listenbestand {

using namespace Qt::Literals::StringLiterals;

struct Ids
{
    qint64 kunde = 0;
    qint64 baustelle = 0;
    qint64 teilA = 0;
    qint64 teilB = 0;
    qint64 termin = 0;
    qint64 rechnung = 0;
};

inline Ids fuelle()
{
    Repo &r = Repo::i();
    Ids ids;
    Kunde k;
    k.name = u"Musterbau GmbH"_s;
    k.telefon = u"0341 123456"_s;
    ids.kunde = r.speichereKunde(k);
    ids.baustelle = r.speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s, .kunde_id = ids.kunde});
    ids.teilA = r.speichereTeil(Teil{.kuerzel = u"ZT 1"_s, .name = u"Zugangstafel"_s, .bestand = 10});
    ids.teilB = r.speichereTeil(Teil{.kuerzel = u"ZT 2"_s, .name = u"Zugangsbohle"_s, .bestand = 6});
    Angebot a;
    a.nummer = u"AN-2026-001"_s;
    a.datum = u"2026-03-01T10:00:00.000"_s;
    a.bauvorhaben = u"Dachsanierung"_s;
    r.speichereAngebot(a, {});
    Termin t;
    t.titel = u"Gerüst abbauen"_s;
    t.datum = u"2026-03-12"_s;
    ids.termin = r.speichereTermin(t);
    ids.rechnung = r.speichereBericht(Bericht{.baustelle_id = ids.baustelle, .typ = u"rechnung"_s,
                                              .nummer = u"RE-2026-004"_s, .datum = u"2026-03-02T10:00:00.000"_s,
                                              .betrag = 595, .status = u"offen"_s,
                                              .faellig = u"2026-03-16T10:00:00.000"_s});
    r.speichereBericht(Bericht{.baustelle_id = ids.baustelle, .typ = u"rechnung"_s, .nummer = u"RE-2026-001"_s,
                               .datum = u"2026-02-02T10:00:00.000"_s, .betrag = 238, .status = u"offen"_s,
                               .faellig = u"2026-02-16T10:00:00.000"_s});
    r.speichereMitarbeiter(Mitarbeiter{.name = u"Jonas Falk"_s, .stundenlohn = 22});
    return ids;
}

} // namespace Listenbestand
