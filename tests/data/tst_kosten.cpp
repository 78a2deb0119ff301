/*
 * Checks the cost figures Repo reports for a site: which booked parts count as material and with
 * what net quantity, how that quantity holds across closing and reopening the site, how material
 * and hours are priced, how hours add up per employee, and which expenses belong to a site. Each
 * test opens its own TestUmgebung, seeds rows through the Testbestand helpers or direct Repo
 * calls, and then compares what Repo::i() answers.
 */
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

class TestKosten : public QObject
{
    Q_OBJECT

private slots:
    void materialVorUndNachDemAbschluss()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // All three parts start with a stock of 50; sack and zurueck are made with true as second
        // argument, rahmen with false.
        const qint64 sack = teil(u"ZZ S"_s, true, 50);
        const qint64 rahmen = teil(u"ZZ R"_s, false, 50);
        const qint64 zurueck = teil(u"ZZ Z"_s, true, 50);
        const qint64 b = baustelle(u"Haus"_s);
        // Bookings net per part: sack 10 - 3 = 7, zurueck 4 - 4 = 0.
        Repo::i().buche(b, sack, 10);
        Repo::i().buche(b, sack, -3);
        Repo::i().buche(b, rahmen, 20);
        Repo::i().buche(b, zurueck, 4);
        Repo::i().buche(b, zurueck, -4);

        // Reads the material list anew on each call, so every check sees the store's current
        // state.
        auto mengen = [b] {
            QList<std::pair<QString, int>> m;
            for (const MaterialPosten &p : Repo::i().baustellenKosten(b).material)
                m.append({p.teil.kuerzel, p.m});
            return m;
        };
        using Liste = QList<std::pair<QString, int>>;
        // Only sack is listed: the part made with false is left out although 20 were booked, and
        // zurueck drops out because it nets to zero.
        QCOMPARE(mengen(), (Liste{{u"ZZ S"_s, 7}}));

        Repo::i().baustelleAbschliessen(b);
        QCOMPARE(mengen(), (Liste{{u"ZZ S"_s, 7}}));
        // Closing keeps the listed quantity and takes it from stock: 50 - 7 = 43.
        QCOMPARE(teilRecord(sack).bestand, 43);

        Repo::i().setzeBaustellenStatus(b, u"aktiv"_s);
        Repo::i().buche(b, sack, 4);
        // Back in status aktiv the site takes bookings again, 7 + 4 = 11, and a second close
        // leaves the list at 11.
        QCOMPARE(mengen(), (Liste{{u"ZZ S"_s, 11}}));
        Repo::i().baustelleAbschliessen(b);
        QCOMPARE(mengen(), (Liste{{u"ZZ S"_s, 11}}));
    }

    void materialInTeilordnung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        // The parts are booked out of order; the expected list puts both putze parts first, ZZ 2
        // before ZZ 10 although plain text order would swap them, and the farben part last.
        for (const auto &[code, kategorie] : {std::pair{u"ZZ 9"_s, u"farben"_s}, std::pair{u"ZZ 10"_s, u"putze"_s},
                                              std::pair{u"ZZ 2"_s, u"putze"_s}})
            Repo::i().buche(b, teil(code, true, 10, kategorie), 1);
        QStringList codes;
        for (const MaterialPosten &p : Repo::i().materialVerbrauch(b))
            codes << p.teil.kuerzel;
        QCOMPARE(codes, (QStringList{u"ZZ 2"_s, u"ZZ 10"_s, u"ZZ 9"_s}));
    }

    void preise_data()
    {
        // Each row is 2 units and 3 hours: with vk 0 the ek counts, 2 × 4.5 = 9, and with satz 0
        // the lohn counts, 3 × 30 = 90.
        QTest::addColumn<double>("ek");
        QTest::addColumn<double>("vk");
        QTest::addColumn<double>("lohn");
        QTest::addColumn<double>("satz");
        QTest::addColumn<double>("material");
        QTest::addColumn<double>("stunden");
        // 2 units and 3 hours.
        QTest::newRow("no sales price, no rate") << 4.5 << 0.0 << 30.0 << 0.0 << 9.0 << 90.0;
        // Once set, vk and satz take the place of ek and lohn: 2 × 6 = 12 and 3 × 48 = 144.
        QTest::newRow("sales price and rate") << 4.5 << 6.0 << 30.0 << 48.0 << 12.0 << 144.0;
        QTest::newRow("nothing priced") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void preise()
    {
        QFETCH(double, ek);
        QFETCH(double, vk);
        QFETCH(double, lohn);
        QFETCH(double, satz);
        QFETCH(double, material);
        QFETCH(double, stunden);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 t = Repo::i().speichereTeil(
            Teil{.kuerzel = u"ZZ 1"_s, .name = u"Sack"_s, .verbrauch = true, .preis_ek = ek, .preis_vk = vk});
        Repo::i().buche(b, t, 2);
        const qint64 m = mitarbeiter(u"Jan"_s, lohn, satz);
        Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = b, .datum = u"2026-03-01"_s, .stunden = 1});
        Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = b, .datum = u"2026-03-02"_s, .stunden = 2});

        const BaustellenKosten k = Repo::i().baustellenKosten(b);
        QCOMPARE(k.materialKosten(), material);
        QCOMPARE(k.stundenKosten(), stunden);
        // stundenGesamt counts the hours themselves, so it is 3 in every row, priced or not.
        QCOMPARE(k.stundenGesamt(), 3.0);
        QCOMPARE(k.gesamt(), material + stunden);
    }

    void stundenJeMitarbeiter()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 andere = baustelle(u"Andere"_s);
        // The second employee is made inactive by the last argument; the third gets no hours.
        const qint64 carl = mitarbeiter(u"carl"_s, 20);
        const qint64 berta = mitarbeiter(u"Berta"_s, 25, 0, false);
        mitarbeiter(u"anton"_s);
        Repo::i().erfasseStunden({.mitarbeiterId = carl, .baustelleId = b, .datum = u"2026-03-01"_s, .stunden = 2});
        Repo::i().erfasseStunden({.mitarbeiterId = carl, .baustelleId = b, .datum = u"2026-03-02"_s, .stunden = 1.5});
        Repo::i().erfasseStunden({.mitarbeiterId = berta, .baustelleId = b, .datum = u"2026-03-01"_s, .stunden = 4});
        Repo::i().erfasseStunden({.mitarbeiterId = berta, .baustelleId = andere, .datum = u"2026-03-01"_s, .stunden = 9});

        const QList<StundenSumme> liste = Repo::i().stundenJeMitarbeiter(b);
        // The employee without hours is left out, the inactive one still appears, and the 9 hours
        // on the other site are not added; the first employee's sum is 2 + 1.5 = 3.5.
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].mitarbeiter.name, u"Berta"_s);
        QVERIFY(!liste[0].mitarbeiter.aktiv);
        QCOMPARE(liste[0].summe, 4.0);
        QCOMPARE(liste[1].mitarbeiter.name, u"carl"_s);
        QCOMPARE(liste[1].mitarbeiter.stundenlohn, 20.0);
        QCOMPARE(liste[1].summe, 3.5);
    }

    void leereBaustelle()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const BaustellenKosten k = Repo::i().baustellenKosten(b);
        QVERIFY(k.material.isEmpty());
        QVERIFY(k.stunden.isEmpty());
        QCOMPARE(k.materialKosten(), 0.0);
        QCOMPARE(k.stundenKosten(), 0.0);
        QCOMPARE(k.stundenGesamt(), 0.0);
        QCOMPARE(k.gesamt(), 0.0);
        // An empty site gives empty lists and 0 for every sum.
        QCOMPARE(Repo::i().ausgabenBaustelle(b), 0.0);
    }

    void ausgabenDerBaustelle()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 andere = baustelle(u"Andere"_s);
        Direkt d(u);
        d.ausgabe(12.5, b);
        d.ausgabe(30, b, std::nullopt, false, u"fahrt"_s);
        d.ausgabe(99, andere);
        d.ausgabe(7, std::nullopt);
        // Only the two expenses on this site count, 12.5 + 30 = 42.5; the 99 on the other site and
        // the 7 with no site are left out.
        QCOMPARE(Repo::i().ausgabenBaustelle(b), 42.5);
    }
};

KORVI_TEST_OHNE_GUI(TestKosten)
#include "tst_kosten.moc"
