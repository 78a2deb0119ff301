// A final invoice of 200 lines (40 employees' hours in quarter hours and minutes, 160 consumables at
// prices of up to four decimals): PDF laid out and written, XRechnung written. Goal: under 200 ms for both.
// With factors of the large store on the command line ("1 4 16"): the same invoice from a site of a store
// that many times the large one, its half on the user-interface thread (the store's reads and the stored
// invoice) beside each read on its own, and the half in the worker, which should not grow with the store.

#include "GrosserBestand.h"
#include "PdfDatei.h"
#include "RechnungPdf.h"
#include "Rechnungen.h"
#include "Repo.h"
#include "TestUmgebung.h"
#include "XRechnung.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed invoice, so every run lays out and writes the same 200 lines.
Rechnungsdaten rechnung()
{
    Rechnungsdaten r;
    r.nummer = u"RE-2026-017"_s;
    r.datum = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    r.faellig = r.datum.addDays(14);
    r.leistungsbeginn = u"2026-01-05T07:00:00.000"_s;
    r.periodeVon = QDate(2026, 1, 5);
    r.periodeBis = r.datum.date();
    r.firma.firma_name = u"Malerbetrieb Korvi GmbH"_s;
    r.firma.firma_strasse = u"Hauptstraße 12"_s;
    r.firma.firma_plz = u"10115"_s;
    r.firma.firma_ort = u"Berlin"_s;
    r.firma.firma_telefon = u"+49 30 1234567"_s;
    r.firma.firma_email = u"info@korvi-maler.de"_s;
    r.firma.firma_iban = u"DE89 3704 0044 0532 0130 00"_s;
    r.firma.firma_ustid = u"DE123456789"_s;
    r.firma.firma_maps = u"https://maps.example/korvi"_s;
    r.kunde = RechnungsKunde{.name = u"Schmidt Wohnbau GmbH"_s,
                             .anschriftZeilen = {u"Gartenweg 5"_s, u"14467 Potsdam"_s},
                             .strasse = u"Gartenweg 5"_s,
                             .plz = u"14467"_s,
                             .ort = u"Potsdam"_s,
                             .email = u"rechnung@schmidt-wohnbau.de"_s};
    r.baustelle = u"Neubau Schmidt, Haus 2"_s;
    r.satz = 19;
    // Odd i gives quarter hours: i = 1 gives 0.5 h. Even i gives minutes: i = 0 gives 37 / 60 ≈
    // 0.6167 h and i = 2 gives 63 / 60 = 1.05 h. The rate is 38.73 plus 0 to 4.
    for (int i = 0; i < 40; ++i)
        r.arbeit << ERechnungPosten{.bezeichnung = u"Arbeitslohn Mitarbeiter %1"_s.arg(i + 1),
                                    .menge = i % 2 ? 0.25 * (i + 1) : (37 + 13 * i) / 60.0,
                                    .einheit = u"h"_s,
                                    .einzelpreis = 38.73 + i % 5};
    // Eight base prices with up to four decimals.
    static const double preise[] = {1.445, 2.114, 0.0875, 12.3456, 1.005, 38.995, 0.333, 7.1234};
    for (int i = 0; i < 160; ++i) {
        const QString kuerzel = u"MAT-%1"_s.arg(i + 1);
        const QString name = u"Dispersionsfarbe seidenmatt, Eimer %1 l"_s.arg(5 + i % 10);
        // The quantity runs from 1 to 1188. anzeige joins code and name with " · ", which
        // fuelleBaustelle splits apart again. The unit price is the base plus (i / 8) × 0.0125 in
        // integer steps, so i = 9 gives 2.114 + 0.0125 = 2.1265.
        r.material << ERechnungPosten{.bezeichnung = kuerzel + u' ' + name,
                                      .menge = double(1 + (i * 37) % 1188),
                                      .einheit = u"Stk."_s,
                                      .einzelpreis = preise[i % 8] + (i / 8) * 0.0125,
                                      .anzeige = kuerzel + u" · "_s + name};
    }
    r.rechneSchluss({{1500, r.satz}});
    return r;
}

struct Lauf
{
    // Time to layout alone, measured within pdf.
    double setzen = 0; // layout alone, within pdf
    double pdf = 0;
    double xml = 0;
    int seiten = 0;
    qsizetype bytes = 0;
};

Lauf einmal(const Rechnungsdaten &r, const Dokumentbild &bild)
{
    Lauf l;
    QElapsedTimer uhr;
    uhr.start();
    // setzen stops after layout. pdf also counts bytes() and seiten() on the same clock.
    const auto pdf = setzeRechnung(r, bild);
    l.setzen = uhr.nsecsElapsed() / 1e6;
    l.bytes = pdf->bytes().size();
    l.seiten = pdf->seiten();
    l.pdf = uhr.nsecsElapsed() / 1e6;
    // The clock restarts, so the XML time excludes the PDF. The XML goes into a memory buffer, not
    // a file.
    uhr.restart();
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    XRechnung::schreibe(r, b);
    l.xml = uhr.nsecsElapsed() / 1e6;
    return l;
}

// The same invoice from the store: a site with a customer, 160 consumables used and 40 employees'
// hours, so erstelleRechnung reads, stores and writes everything.
qint64 fuelleBaustelle(const Rechnungsdaten &vorlage)
{
    // Stores one customer, one site, one employee per hour line with its hours, and one consumable
    // per material line with its booking. Returns the site's id.
    Repo &repo = Repo::i();
    repo.speichereFirma(vorlage.firma);
    Kunde k;
    k.name = vorlage.kunde->name;
    k.strasse = vorlage.kunde->strasse;
    k.plz = vorlage.kunde->plz;
    k.ort = vorlage.kunde->ort;
    k.email = vorlage.kunde->email;
    Baustelle b;
    b.name = vorlage.baustelle;
    b.kunde_id = repo.speichereKunde(k);
    const qint64 id = repo.speichereBaustelle(b);
    for (const ERechnungPosten &p : vorlage.arbeit) {
        Mitarbeiter m;
        // mid(12) drops "Arbeitslohn " (twelve characters), so the employee is named "Mitarbeiter
        // 1" and so on.
        m.name = p.bezeichnung.mid(12);
        m.verrechnungssatz = p.einzelpreis;
        repo.erfasseStunden(StundenErfassung{
            .mitarbeiterId = repo.speichereMitarbeiter(m), .baustelleId = id, .datum = u"2026-03-02"_s, .stunden = p.menge});
    }
    for (int i = 0; i < vorlage.material.size(); ++i) {
        const ERechnungPosten &p = vorlage.material[i];
        Teil t;
        t.kuerzel = u"MAT-%1"_s.arg(i + 1);
        // section(" · ", 1) takes the name after the code, undoing the join in rechnung().
        t.name = p.anzeige.section(u" · "_s, 1);
        t.verbrauch = true;
        // A stock of 2000 is above the largest quantity of 1188. The quantity is a whole number,
        // so int() loses nothing.
        t.bestand = 2000;
        t.preis_vk = p.einzelpreis;
        repo.buche(id, repo.speichereTeil(t), int(p.menge));
    }
    return id;
}

// Takes the vector by value, so sorting leaves the caller's list unchanged. With nine values the
// median is at index 4.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double ms(F &&f)
{
    QElapsedTimer uhr;
    uhr.start();
    f();
    return uhr.nsecsElapsed() / 1e6;
}

// The same invoice on a site of the large store at each factor.
void imGrossenBestand(const Rechnungsdaten &r, const QList<int> &faktoren)
{
    // Each factor gets a new environment filled to that size, with the invoice's site added on
    // top.
    for (const int faktor : faktoren) {
        TestUmgebung umgebung;
        umgebung.oeffneRepo();
        const GrosserBestand::Groesse g = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(umgebung.dokumente() + u"/korvi.db"_s, g);
        const qint64 baustelle = fuelleBaustelle(r);
        Repo &repo = Repo::i();
        std::vector<double> info, kosten, berichte, speichern, halb, worker;
        for (int i = 0; i < 9; ++i) {
            info.push_back(ms([&] { repo.baustelleInfo(baustelle); }));
            kosten.push_back(ms([&] { repo.baustellenKosten(baustelle); }));
            berichte.push_back(ms([&] { repo.berichte(baustelle); }));
            Dokumentauftrag auftrag;
            // rechnungsauftrag is the user-interface half and schreibe the worker half. Only the
            // first one reads the store.
            halb.push_back(ms([&] { auftrag = rechnungsauftrag(baustelle); }));
            worker.push_back(ms([&] { auftrag.schreibe({}); }));
            // Each run stores a new invoice row. Later runs therefore read a store with the rows
            // of earlier runs added.
            Bericht b{.baustelle_id = baustelle, .typ = u"rechnung"_s, .datum = u"2026-03-10T09:30:00.000"_s,
                      .status = u"offen"_s};
            speichern.push_back(ms([&] { repo.speichereRechnung(b); }));
        }
        std::printf("At %dx the large store (%d reports, %d bookings): on the user-interface thread %.1f ms "
                    "(baustelleInfo %.2f, baustellenKosten %.2f, berichte %.2f, speichereRechnung %.2f), "
                    "in the worker %.1f ms; medians of 9\n",
                    faktor, g.berichte, g.buchungen, median(halb), median(info), median(kosten), median(berichte),
                    median(speichern), median(worker));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const Rechnungsdaten r = rechnung();
    // Any argument switches to the store mode and ends there, without the standalone timings.
    if (argc > 1) {
        imGrossenBestand(r, GrosserBestand::faktoren(app.arguments()));
        return 0;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Fonts are loaded and timed once, apart from the documents that use them.
    const Dokumentbild bild{.schriften = ladeSchriften()};
    const double schriften = uhr.nsecsElapsed() / 1e6;

    // The first document is reported apart from the nine that follow.
    const Lauf erster = einmal(r, bild);
    std::vector<double> pdf, xml, gesamt;
    Lauf l;
    for (int i = 0; i < 9; ++i) {
        // l keeps the last run, whose page count and size are printed.
        l = einmal(r, bild);
        pdf.push_back(l.pdf);
        xml.push_back(l.xml);
        gesamt.push_back(l.pdf + l.xml);
    }
    std::printf("final invoice, 160 material lines + 40 hour lines: %d pages, %lld bytes PDF\n", l.seiten,
                static_cast<long long>(l.bytes));
    std::printf("loading the fonts (once per process): %.1f ms\n", schriften);
    std::printf("first document: PDF %.1f ms (layout %.1f ms), XML %.1f ms, together %.1f ms\n", erster.pdf,
                erster.setzen, erster.xml, erster.pdf + erster.xml);
    std::printf("median of 9: PDF %.1f ms, XML %.1f ms, together %.1f ms\n", median(pdf), median(xml),
                median(gesamt));

    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    // This store holds only the one site, with no large store filled around it.
    const qint64 baustelle = fuelleBaustelle(r);
    std::vector<double> ganz;
    for (int i = 0; i < 9; ++i)
        ganz.push_back(ms([&] { erstelleRechnung(baustelle); }));
    std::printf("erstelleRechnung from the store (read, store the row, PDF and XML files): median of 9 %.1f ms\n",
                median(ganz));
    std::printf("goal: together under 200 ms\n");
    return 0;
}
