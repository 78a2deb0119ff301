// Pictures of the office tab, its pages and dialogs, in light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/office/buero/buero_bilder <folder>
// Not a test; it asserts nothing.

#include "AngebotDetailScreen.h"
#include "AngebotFormScreen.h"
#include "AusgabeFormScreen.h"
#include "Bilder.h"
#include "BueroScreen.h"
#include "LeistungsAuswahl.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TerminDialog.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

using Bilder::warte;

// Ids and records that `fuelle` hands back for pages that must open one particular entry: the open
// offer, the accepted one, and the travel expense with its id filled in.
struct Bestand
{
    qint64 angebot;
    qint64 angenommen;
    Ausgabe fahrt;
};

// Fills the store with firm data, two customers, two sites, three invoices (one paid), four offers
// in different states, three appointments and three expenses, so every tab has rows to show.
Bestand fuelle()
{
    Repo &r = Repo::i();
    // Reads the stored firm first and writes it back, so only the name and tax rate change and the
    // other fields keep their values.
    Firma firma = r.firma();
    firma.firma_name = u"Malerbetrieb Korvi GmbH"_s;
    firma.ust_satz = 19;
    r.speichereFirma(firma);
    Kunde k;
    k.name = u"Anna Berg"_s;
    const qint64 berg = r.speichereKunde(k);
    k.name = u"Stadt Freiburg, Hochbauamt"_s;
    const qint64 stadt = r.speichereKunde(k);
    const qint64 schule = r.speichereBaustelle(Baustelle{.name = u"Schulsanierung Weststadt"_s, .kunde_id = stadt});
    const qint64 garage = r.speichereBaustelle(Baustelle{.name = u"Garage Müller"_s, .kunde_id = berg});

    // Every invoice is stored as `offen`; the third one is then marked paid through
    // `setzeBezahlt`.
    const auto rechnung = [&](qint64 ba, double betrag, const QString &datum, const QString &faellig, const QString &typ) {
        return r.speichereRechnung(Bericht{.baustelle_id = ba, .typ = typ, .datum = datum, .betrag = betrag,
                                           .status = u"offen"_s, .faellig = faellig});
    };
    rechnung(schule, 2380, u"2026-02-10T10:00:00.000"_s, u"2026-02-24T10:00:00.000"_s, u"rechnung"_s);
    rechnung(garage, 714, u"2026-02-26T14:00:00.000"_s, u"2026-03-12T14:00:00.000"_s, u"abschlag"_s);
    const Bericht bezahlt = rechnung(garage, 1547.7, u"2026-01-12T09:00:00.000"_s, u"2026-01-26T09:00:00.000"_s, u"rechnung"_s);
    // Uses the id that `speichereRechnung` returned in the stored `Bericht`.
    r.setzeBezahlt(*bezahlt.id, true);

    // All four offers share these items; the lines multiply to 2988, 171, 150 and 210.
    const QList<AngebotPosten> posten{{u"Innenputz Gips, glatt gefilzt"_s, 124.5, u"m²"_s, 24},
                                      {u"Eckschienen setzen"_s, 38, u"m"_s, 4.5},
                                      {u"Baustelleneinrichtung"_s, 1, u"Psch."_s, 150},
                                      {u"Abdecken & Abkleben"_s, 60, u"m²"_s, 3.5}};
    const auto angebot = [&](const QString &nr, const QString &titel, std::optional<qint64> kunde, const QString &datum) {
        return r.speichereAngebot(Angebot{.nummer = nr, .datum = datum, .kunde_id = kunde, .bauvorhaben = titel,
                                          .adresse = u"Hauptstraße 1, 79098 Freiburg"_s,
                                          .notiz = u"Gern bieten wir Ihnen folgende Leistungen an:"_s},
                                  posten);
    };
    angebot(u"AN-2026-001"_s, u"Fassade Nord, Schulsanierung"_s, stadt, u"2026-02-01T09:00:00.000"_s);
    const qint64 angenommen = angebot(u"AN-2026-002"_s, u"Garage Müller"_s, berg, u"2026-02-12T09:00:00.000"_s);
    // Turns AN-2026-002 into a site, which the tests show also sets its status to `angenommen`.
    r.angebotZuBaustelle(angenommen);
    // Stored with no title and no customer, then set to `abgelehnt`, so the list also shows a row
    // without a title.
    const qint64 abgelehnt = angebot(u"AN-2026-003"_s, QString(), std::nullopt, u"2026-02-20T09:00:00.000"_s);
    r.setzeAngebotStatus(abgelehnt, u"abgelehnt"_s);
    // This open offer is the one returned as `b.angebot` for the detail and form pictures.
    const qint64 offen = angebot(u"AN-2026-004"_s, u"Innenputz EG Neubau Müller"_s, berg, u"2026-03-06T09:00:00.000"_s);

    r.speichereTermin(Termin{.titel = u"Gerüst abbauen"_s, .datum = u"2026-03-09"_s, .zeit = u"07:30"_s,
                             .baustelle_id = schule, .notiz = u"Kran ist bestellt"_s});
    r.speichereTermin(Termin{.titel = u"Rückruf Bauleiter"_s, .datum = u"2026-03-12"_s});
    // Marked done, so the appointment list has a finished entry next to two open ones.
    r.speichereTermin(Termin{.titel = u"Material abholen"_s, .datum = u"2026-03-02"_s, .erledigt = true});

    Mitarbeiter m;
    m.name = u"Jan Falk"_s;
    const qint64 jan = r.speichereMitarbeiter(m);
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-09"_s, .betrag = 86.4, .beschreibung = u"Silikon & Schrauben, Bauhaus"_s,
                               .kategorie = u"Material"_s, .baustelle_id = schule, .mitarbeiter_id = jan});
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-05"_s, .betrag = 72.1, .beschreibung = u"Diesel"_s,
                               .kategorie = u"Tanken"_s});
    // Kept as a struct with its id filled in, so `AusgabeFormScreen(b.fahrt)` opens an existing
    // travel entry.
    Ausgabe fahrt{.datum = u"2026-03-04"_s, .typ = u"fahrt"_s, .betrag = 37.5, .km = 125,
                  .beschreibung = u"Fahrt zur Baustelle Müller"_s, .kategorie = u"Fahrt"_s, .baustelle_id = garage};
    fahrt.id = r.speichereAusgabe(fahrt);
    return {offen, angenommen, fahrt};
}

// Shows `seite` alone in a new `Navigation` of the given size and saves a picture to `datei`; when
// `danach` is given it runs after the page is shown, and the picture is then taken from the screen
// instead of the widget.
void bild(QWidget *seite, const QSize &groesse, const QString &datei, const std::function<void(QWidget *)> &danach = {})
{
    Navigation nav;
    nav.resize(groesse);
    nav.push(seite);
    nav.show();
    warte();
    if (danach) {
        // Dialogs and sheets are windows of their own: the screen shows them over the page.
        danach(seite);
        // A longer wait than usual, so the dialog opened by `danach` has appeared before the
        // screen is grabbed.
        warte(40);
        const QRect r(nav.mapToGlobal(QPoint(0, 0)), nav.size());
        // Takes the screen area that the window covers, so anything lying over it is in the
        // picture too.
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(datei);
        return;
    }
    nav.grab().save(datei);
}

} // namespace

// Fills the store once and then saves each picture twice, once per theme mode, with `hell` or
// `dunkel` in the file name.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    const Bestand b = fuelle();
    const QSize telefon(412, 860);

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        // Switches the theme through the notifier; the short wait lets the pages built afterwards
        // pick up the new mode.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        warte(5);
        // Tabs 0 to 3 at phone width, each on a new `BueroScreen`, saved as `tab<n>_<mode>.png`.
        for (int tab = 0; tab < 4; ++tab) {
            auto *buero = new BueroScreen;
            buero->zeigeTab(tab);
            bild(buero, telefon, ziel + u"/tab%1_%2.png"_s.arg(tab).arg(name));
        }
        // Tab 2 once more at desktop width.
        auto *breit = new BueroScreen;
        breit->zeigeTab(2);
        bild(breit, QSize(1280, 860), ziel + u"/tab2_desktop_%1.png"_s.arg(name));
        bild(new AngebotDetailScreen(b.angebot), telefon, ziel + u"/angebot_%1.png"_s.arg(name));
        bild(new AngebotDetailScreen(b.angenommen), telefon, ziel + u"/angebot_angenommen_%1.png"_s.arg(name));
        // The form opens with the stored open offer; `*` assumes `angebot` found it.
        bild(new AngebotFormScreen(*Repo::i().angebot(b.angebot)), telefon, ziel + u"/angebot_form_%1.png"_s.arg(name));
        // An empty form whose catalogue sheet is opened by `ausKatalog` after the page is shown.
        bild(new AngebotFormScreen, telefon, ziel + u"/katalog_%1.png"_s.arg(name),
             [](QWidget *s) { static_cast<AngebotFormScreen *>(s)->ausKatalog(); });
        bild(new AusgabeFormScreen(b.fahrt), telefon, ziel + u"/fahrt_%1.png"_s.arg(name));
        bild(new AusgabeFormScreen, telefon, ziel + u"/ausgabe_%1.png"_s.arg(name));
        // The appointment dialog for the first entry of `termine()`; `first()` needs the list to
        // be non-empty, and `fuelle` stored three.
        bild(new BueroScreen, telefon, ziel + u"/termin_dialog_%1.png"_s.arg(name),
             [](QWidget *s) { terminDialog(s, Repo::i().termine().first().termin); });
    }
    return 0;
}
