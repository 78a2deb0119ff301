// Pictures of every list of cards in the whole window at a phone's width (412) and at 1280, light and
// dark ("_dunkel"), with long names before the state each card ends in, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/shell/shell_bilder_kartenlisten <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "Bildstart.h"
#include "BueroScreen.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills the open database so every card list has several entries: long names, names that begin
// with an umlaut or a lower-case letter, and entries left in different states. It stores a firm
// name, four customers, three building sites, four invoices, three offers, four employees, three
// expenses and two appointments.
void fuelle()
{
    Repo &r = Repo::i();
    Firma f = r.firma();
    f.firma_name = u"Malerbetrieb Korvi GmbH"_s;
    r.speichereFirma(f);
    const qint64 stadt = r.speichereKunde(Kunde{.name = u"Stadt Freiburg, Hochbauamt Abteilung Schulbau"_s,
                                                .adresse = u"Fehrenbachallee 12, 79106 Freiburg"_s});
    // The returned ids link sites to customers below. The last two customers are saved without
    // keeping their ids, so no site or offer refers to them.
    const qint64 berg = r.speichereKunde(Kunde{.name = u"Anna-Katharina Bergmann-Schönfeld"_s});
    r.speichereKunde(Kunde{.name = u"ännchen Wohnbau"_s});
    r.speichereKunde(Kunde{.name = u"Ömer Yılmaz"_s});
    const qint64 schule = r.speichereBaustelle(
        Baustelle{.name = u"Schulsanierung Weststadt – Fassade Nord und Turnhalle"_s,
                  .adresse = u"Lehener Straße 88, 79106 Freiburg im Breisgau"_s, .kunde_id = stadt});
    const qint64 garage = r.speichereBaustelle(
        Baustelle{.name = u"Garage und Carport Bergmann-Schönfeld"_s, .adresse = u"Am Bach 3, 79111 Freiburg"_s,
                  .kunde_id = berg});
    // A site with neither address nor customer, beside the two that have both.
    r.speichereBaustelle(Baustelle{.name = u"Lager Süd"_s});

    // Every invoice carries the same date, 10 February. Its status is "offen" and its paid date is
    // empty unless the caller passes both.
    const auto rechnung = [&r](qint64 ba, const QString &nummer, double betrag, const QString &faellig,
                               const QString &status = u"offen"_s, const QString &bezahlt = {}) {
        r.speichereBericht(Bericht{.baustelle_id = ba, .typ = u"rechnung"_s, .nummer = nummer,
                                   .datum = u"2026-02-10T10:00:00.000"_s, .betrag = betrag, .status = status,
                                   .faellig = faellig, .bezahlt_am = bezahlt});
    };
    // Open, 23800, due 24 February.
    rechnung(schule, u"RE-2026-004"_s, 23800, u"2026-02-24T10:00:00.000"_s);
    // Open, due 12 March, with cents in the amount.
    rechnung(garage, u"RE-2026-005"_s, 1547.7, u"2026-03-12T10:00:00.000"_s);
    // Paid on 19 February, one day before it was due, so its card ends as paid rather than open.
    rechnung(garage, u"RE-2026-006"_s, 714, u"2026-02-20T10:00:00.000"_s, u"bezahlt"_s, u"2026-02-19T11:00:00.000"_s);
    // A negative amount (-40), still open.
    rechnung(schule, u"RE-2026-007"_s, -40, u"2026-03-05T10:00:00.000"_s);

    // Each offer gets the same date and one position (124.5 at 24 per m²). The saving call takes
    // no status, so any status other than "offen" is set by a second call with the new id.
    const auto angebot = [&r](const QString &nr, const QString &titel, std::optional<qint64> kunde,
                              const QString &status) {
        const qint64 id = r.speichereAngebot(
            Angebot{.nummer = nr, .datum = u"2026-02-01T09:00:00.000"_s, .kunde_id = kunde, .bauvorhaben = titel},
            {{u"Innenputz Gips, glatt gefilzt"_s, 124.5, u"m²"_s, 24}});
        if (status != u"offen")
            r.setzeAngebotStatus(id, status);
    };
    angebot(u"AN-2026-001"_s, u"Fassade Nord, Schulsanierung Weststadt"_s, stadt, u"offen"_s);
    angebot(u"AN-2026-002"_s, u"Innenputz EG Neubau"_s, berg, u"angenommen"_s);
    angebot(u"AN-2026-003"_s, u"Treppenhaus streichen"_s, stadt, u"abgelehnt"_s);

    const qint64 jan = r.speichereMitarbeiter(Mitarbeiter{.name = u"Jan-Hendrik Falkenberg"_s, .stundenlohn = 21});
    r.speichereMitarbeiter(Mitarbeiter{.name = u"ännchen Roth"_s, .stundenlohn = 19});
    // The only employee given a verrechnungssatz besides a wage.
    r.speichereMitarbeiter(Mitarbeiter{.name = u"Ömer Demir"_s, .stundenlohn = 20, .verrechnungssatz = 48});
    r.speichereMitarbeiter(Mitarbeiter{.name = u"anton Kurz"_s, .stundenlohn = 18});
    // Three expenses: one with a receipt, linked to Jan, not marked as refunded; one with a
    // receipt, linked to Jan, marked erstattet; and a trip of 125 km with neither receipt nor
    // employee.
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-09"_s, .betrag = 86.4, .beschreibung = u"Silikon & Schrauben"_s,
                               .kategorie = u"Miete/Leihgerät"_s, .baustelle_id = schule, .beleg_datei = u"beleg_1.jpg"_s,
                               .mitarbeiter_id = jan});
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-08"_s, .betrag = 59.9, .beschreibung = u"Abdeckfolie"_s,
                               .kategorie = u"Material"_s, .baustelle_id = garage, .beleg_datei = u"beleg_2.jpg"_s,
                               .mitarbeiter_id = jan, .erstattet = true});
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-04"_s, .typ = u"fahrt"_s, .betrag = 37.5, .km = 125,
                               .beschreibung = u"Fahrt zur Baustelle"_s, .kategorie = u"Fahrt"_s,
                               .baustelle_id = garage});

    // One appointment with a time, a site and a long note; the next has only a title and a date.
    r.speichereTermin(Termin{.titel = u"Gerüst abbauen"_s, .datum = u"2026-03-09"_s, .zeit = u"07:30"_s,
                             .baustelle_id = schule, .notiz = u"Kran ist bestellt, Zufahrt über den Schulhof"_s});
    r.speichereTermin(Termin{.titel = u"Rückruf Bauleiter"_s, .datum = u"2026-03-12"_s});
}

} // namespace

// The application must exist before any widget. The repo is opened and the first-start state
// applied before fuelle() writes, and fuelle() runs before any screen is built.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Bildstart::nachErstemStart(umgebung);
    fuelle();

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        // Both passes use the same colour value; only the mode changes.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        // A window of its own for each: one that was as wide as a desktop does not become 412 again.
        Navigation fenster;
        auto *haupt = new HauptScreen;
        fenster.push(haupt);
        fenster.resize(412, 860);
        fenster.show();
        // Gives the newly shown window time to lay itself out before the first resize.
        QTest::qWait(300);
        // Each picture waits 350 ms, so the resize or tab change can settle, then saves the whole
        // window as <folder>/<name>.png.
        const auto bild = [&](const QString &name) {
            QTest::qWait(350);
            fenster.grab().save(ziel + u'/' + name + u".png"_s);
        };

        const QStringList buero{u"termine"_s, u"angebote"_s, u"rechnungen"_s, u"ausgaben"_s};
        // Within one theme the same window goes from 412 to 1280, which is why each theme starts
        // with a new window.
        for (const int breite : {412, 1280}) {
            fenster.resize(breite, 860);
            // For example, 412 in light gives "_412" and 1280 in dark gives "_1280_dunkel".
            const QString nachsatz = u"_%1"_s.arg(breite) + (modus == ThemaModus::Dunkel ? u"_dunkel"_s : QString());
            // Tab 2 holds the BueroScreen. Its sub-tabs 0 to 3 are shown in the order of the names
            // in buero, so index i names picture i.
            haupt->rahmen()->setzeTab(2);
            auto *b = qobject_cast<BueroScreen *>(haupt->rahmen()->tabScreen(2));
            for (int i = 0; i < buero.size(); ++i) {
                b->zeigeTab(i);
                bild(buero[i] + nachsatz);
            }
            // Tab 1 is pictured as baustellen and tab 3 as kunden.
            haupt->rahmen()->setzeTab(1);
            bild(u"baustellen"_s + nachsatz);
            haupt->rahmen()->setzeTab(3);
            bild(u"kunden"_s + nachsatz);
            // The employee page is pushed over the main screen and closed again, so the next width
            // starts from the main screen.
            auto *mitarbeiter = new MitarbeiterScreen;
            fenster.push(mitarbeiter);
            bild(u"mitarbeiter"_s + nachsatz);
            fenster.schliesse(mitarbeiter);
        }
    }
    return 0;
}
