/*
 * Sets up, in the store its TestUmgebung opens, a firm with ust_satz taken from satz, one customer
 * and one site for that customer; the kunde and baustelle fields keep their ids for later calls.
 * mitarbeiter, stunden and material add employees, hours and booked consumables to that site, and
 * tausend and zweihundert fill it with fixed sets built from them. berichte reads the site's
 * reports back, and bezahleAbschlaege marks the open progress invoices among them paid.
 */
#pragma once

// A site of the firm for a customer in a store of its own, filled with hours and consumables, for the
// tests that make invoices from the store.

#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestUmgebung.h"

struct Baustellenfall
{
    TestUmgebung u;
    qint64 kunde = 0;
    qint64 baustelle = 0;

    // satz goes into the firm before the customer and site are written; name is the site's name.
    explicit Baustellenfall(double satz = 19, const QString &name = u"Neubau Schmidt"_s)
    {
        u.oeffneRepo();
        Repo &r = Repo::i();
        Firma f = Faelle::firma();
        f.ust_satz = satz;
        r.speichereFirma(f);
        Kunde k;
        k.name = u"Schmidt Wohnbau GmbH"_s;
        k.anrede = u"Firma"_s;
        k.firma = u"Schmidt Wohnbau GmbH"_s;
        k.strasse = u"Gartenweg 5"_s;
        k.plz = u"14467"_s;
        k.ort = u"Potsdam"_s;
        k.email = u"rechnung@schmidt-wohnbau.de"_s;
        k.kundennummer = u"K-1007"_s;
        kunde = r.speichereKunde(k);
        Baustelle b;
        b.name = name;
        b.adresse = u"Lindenallee 3, 14469 Potsdam"_s;
        b.kunde_id = kunde;
        baustelle = r.speichereBaustelle(b);
    }

    // Each call stores a new employee, even for a name already used.
    qint64 mitarbeiter(const QString &name, double satz)
    {
        Mitarbeiter m;
        m.name = name;
        m.verrechnungssatz = satz;
        return Repo::i().speichereMitarbeiter(m);
    }

    // stunden makes a fresh employee per call and books h hours on one fixed day.
    void stunden(const QString &name, double h, double satz)
    {
        Repo::i().erfasseStunden(StundenErfassung{
            .mitarbeiterId = mitarbeiter(name, satz), .baustelleId = baustelle, .datum = u"2026-03-02"_s, .stunden = h});
    }

    qint64 material(const QString &kuerzel, const QString &name, int menge, double preis, const QString &einheit = u"Stk."_s)
    {
        Teil t;
        t.kuerzel = kuerzel;
        t.name = name;
        t.einheit = einheit;
        t.verbrauch = true;
        // A stock of 5000 is above the largest quantity booked here, 1188 in zweihundert.
        t.bestand = 5000;
        t.preis_vk = preis;
        const qint64 id = Repo::i().speichereTeil(t);
        Repo::i().buche(baustelle, id, menge);
        return id;
    }

    void tausend()
    {
        stunden(u"Max Maurer"_s, 16, 40);
        // 16 h at 40 plus 40 pieces at 9 comes to 640 + 360 = 1000 net.
        material(u"GK-12"_s, u"Gipskartonplatte 12,5 mm"_s, 40, 9);
    }

    // 40 employees with quarter hours and times to the minute, 160 consumables at prices with up to four
    // decimals: 200 lines, most of which binary rounding would get a cent wrong.
    void zweihundert()
    {
        static const double saetze[] = {32.3, 38.73, 47.8, 45.55, 41.15};
        for (int i = 0; i < 40; ++i) {
            const qint64 id = mitarbeiter(u"Mitarbeiterin %1"_s.arg(i + 1), saetze[i % 5]);
            StundenErfassung e{.mitarbeiterId = id, .baustelleId = baustelle, .datum = u"2026-03-02"_s};
            if (i % 2 == 0) {
                // Even i books quarter hours: i = 0 books 0.25, i = 38 books 9.75.
                e.stunden = 0.25 * (i + 1);
            } else {
                e.startMin = 7 * 60;
                // Odd i books a span from 7:00: i = 1 ends at 7:50 for 50 minutes, and i = 3, a
                // multiple of 3, ends at 8:16 less a 30-minute pause, 46 minutes.
                e.endeMin = 7 * 60 + 37 + 13 * i;
                e.pauseMin = i % 3 == 0 ? 30 : 0;
            }
            Repo::i().erfasseStunden(e);
        }
        static const double preise[] = {1.445, 2.114, 0.0875, 12.3456, 1.005, 38.995, 0.333, 7.1234};
        static const QStringList einheiten{u"Stk."_s, u"m²"_s, u"kg"_s, u"Sack"_s};
        // The price rises by 0.0125 every eight parts, so i = 9 costs 2.114 + 0.0125 = 2.1265; the
        // quantity 1 + (i*37) % 1188 stays between 1 and 1188.
        for (int i = 0; i < 160; ++i)
            material(u"MAT-%1"_s.arg(i + 1, 3, 10, QChar(u'0')), u"Material Sorte %1"_s.arg(i % 12), 1 + (i * 37) % 1188,
                     preise[i % 8] + (i / 8) * 0.0125, einheiten[i % 4]);
    }

    QList<Bericht> berichte() const { return Repo::i().berichte(baustelle); }

    // The customer paid every progress invoice still open.
    void bezahleAbschlaege() const
    {
        // Only open progress invoices are marked; plain invoices and paid ones are left as they
        // are.
        for (const Bericht &b : berichte())
            if (b.typ == u"abschlag"_s && b.status == u"offen"_s)
                Repo::i().setzeBezahlt(*b.id, true);
    }
};
