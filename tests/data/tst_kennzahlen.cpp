#include "BestandKopie.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

namespace {

// Every figure with something to count, and things beside each that must not count.
void fuelleAlleZwoelf(TestUmgebung &u)
{
    Direkt d(u);
    const qint64 k = kunde(u"Falk"_s);
    kunde(u"Kern"_s);
    const qint64 b = baustelle(u"Haus"_s, k);
    const qint64 zu = baustelle(u"Garage"_s);
    Repo::i().setzeBaustellenStatus(zu, u"abgeschlossen"_s);

    const auto bericht = [&](const QString &typ, double betrag, const QString &status, const QString &datum,
                             const QString &faellig, const QString &bezahlt) {
        Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = typ, .datum = datum, .betrag = betrag,
                                           .status = status, .faellig = faellig, .bezahlt_am = bezahlt});
    };
    // Paid last year: ever, not this year. Written last year and paid this year: both.
    bericht(u"rechnung"_s, 1000, u"bezahlt"_s, u"2025-11-02T10:00:00.000"_s, u""_s, u"2025-12-20T10:00:00.000"_s);
    bericht(u"abschlag"_s, 200, u"bezahlt"_s, u"2025-12-15T10:00:00.000"_s, u""_s, u"2026-01-03T10:00:00.000"_s);
    // Open: without due date never overdue; due earlier today is overdue; due tomorrow is not.
    bericht(u"rechnung"_s, 30, u"offen"_s, u"2026-03-01T10:00:00.000"_s, u""_s, u""_s);
    bericht(u"abschlag"_s, 4, u"offen"_s, u"2026-03-01T10:00:00.000"_s, u"2026-03-10T09:29:59.999"_s, u""_s);
    bericht(u"rechnung"_s, 500, u"offen"_s, u"2026-03-01T10:00:00.000"_s, u"2026-03-11T08:00:00.000"_s, u""_s);
    // A credit still to pay out, long due, is owed to the customer: it lowers the open sum, and is never
    // overdue.
    bericht(u"rechnung"_s, -80, u"offen"_s, u"2026-01-01T10:00:00.000"_s, u"2026-01-15T10:00:00.000"_s, u""_s);
    // Interim reports count in no sum.
    bericht(u"zwischenbericht"_s, 7777, u"offen"_s, u"2026-03-01T10:00:00.000"_s, u"2026-01-01"_s, u""_s);

    // Stock is valued whole, units on sites included, at purchase price.
    Teil t{.kuerzel = u"X1"_s, .name = u"X1"_s, .bestand = 10, .preis_ek = 2.5, .preis_vk = 9};
    const qint64 x1 = Repo::i().speichereTeil(t);
    Repo::i().buche(b, x1, 4);

    // Hours at the wage, never at the rate billed; only this month's.
    const qint64 m = mitarbeiter(u"Anton"_s, 20, 50);
    const auto stunden = [&](const QString &datum, double h) {
        Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = m, .baustelleId = b, .datum = datum,
                                                  .stunden = h});
    };
    stunden(u"2026-03-02"_s, 8);
    stunden(u"2026-03-31"_s, 1.5);
    stunden(u"2026-02-28"_s, 6);
    stunden(u"2025-03-10"_s, 4);

    // Expenses and trips alike.
    const auto ausgabe = [&](const QString &datum, double betrag, const QString &typ) {
        Repo::i().speichereAusgabe(Ausgabe{.datum = datum, .typ = typ, .betrag = betrag});
    };
    ausgabe(u"2026-03-01"_s, 10, u"ausgabe"_s);
    ausgabe(u"2026-03-09"_s, 12.6, u"fahrt"_s);
    ausgabe(u"2026-01-15"_s, 100, u"ausgabe"_s);
    ausgabe(u"2025-03-05"_s, 1000, u"ausgabe"_s);

    const auto angebot = [&](const QString &status) {
        Repo::i().speichereAngebot(Angebot{.datum = u"2026-03-01T10:00:00.000"_s, .status = status}, {});
    };
    angebot(u"offen"_s);
    angebot(u"offen"_s);
    angebot(u"abgelehnt"_s);
    angebot(u"angenommen"_s);
}

// The overview's result, once the store's thread has heard it.
GfUebersicht uebersicht()
{
    QFuture<GfUebersicht> f = Repo::i().gfUebersicht(8);
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 10000))
        qFatal("the overview did not finish");
    return f.result();
}

GfStatistik imArbeiter()
{
    return Repo::i().imHintergrund<GfStatistik>([] { return Repo::i().gfStatistik(); }).result();
}

using Teile = QList<std::pair<int, double>>;

} // namespace

class TestKennzahlen : public QObject
{
    Q_OBJECT

private slots:
    void leer()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QCOMPARE(Repo::i().gfStatistik(), GfStatistik{});
    }

    void alleZwoelf()
    {
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        u.oeffneRepo();
        fuelleAlleZwoelf(u);
        const GfStatistik s = Repo::i().gfStatistik();
        QCOMPARE(s.umsatzGesamt, 1200.0);
        QCOMPARE(s.umsatzJahr, 200.0);
        QCOMPARE(s.offeneForderungen, 454.0);
        QCOMPARE(s.ueberfaellig, 4.0);
        // One sum of the open rows wherever it is shown: the receivables tab, the site list, the customer.
        QCOMPARE(Repo::i().offenerBetragGesamt(), s.offeneForderungen);
        double stellen = 0;
        for (const bool aktiv : {true, false})
            for (const BaustelleInfo &i : Repo::i().baustellenListe(aktiv))
                stellen += i.offen;
        QCOMPARE(stellen, s.offeneForderungen);
        double kunden = 0;
        for (const Kunde &k : Repo::i().kunden())
            kunden += Repo::i().kundenUmsatz(*k.id).second;
        QCOMPARE(kunden, s.offeneForderungen);
        QCOMPARE(s.lagerwert, 25.0);
        QCOMPARE(s.stundenMonat, 9.5);
        QCOMPARE(s.lohnkostenMonat, 190.0);
        QCOMPARE(s.ausgabenMonat, 22.6);
        QCOMPARE(s.ausgabenJahr, 122.6);
        QCOMPARE(s.aktiveBaustellen, 1);
        QCOMPARE(s.offeneAngebote, 2);
        QCOMPARE(s.kundenAnzahl, 2);
    }

    // The stock's value is every part's units × its price as typed, summed exact and rounded once: the same
    // from the kept stock list, read in a worker and in the overview.
    void lagerwertExakt_data()
    {
        QTest::addColumn<Teile>("teile");
        QTest::addColumn<double>("lagerwert");
        QTest::newRow("1 × 1,005 €") << Teile{{1, 1.005}} << 1.01;
        QTest::newRow("7 × 1,005 €") << Teile{{7, 1.005}} << 7.04;
        QTest::newRow("Bruchteile von Cent") << Teile{{1, 0.004}, {1, 0.004}} << 0.01;
        QTest::newRow("Binärreste") << Teile{{3, 0.1}, {3, 0.2}, {1, 1234.5678}} << 1235.47;
        QTest::newRow("ohne Preis") << Teile{{5, 0}} << 0.0;
    }

    void lagerwertExakt()
    {
        QFETCH(Teile, teile);
        QFETCH(double, lagerwert);
        TestUmgebung u;
        u.oeffneRepo();
        int n = 0;
        for (const auto &[bestand, preis] : teile)
            Repo::i().speichereTeil(Teil{.kuerzel = u"L%1"_s.arg(++n), .name = u"Teil"_s, .bestand = bestand,
                                         .preis_ek = preis});
        QCOMPARE(imArbeiter().lagerwert, lagerwert);
        QCOMPARE(uebersicht().zahlen.lagerwert, lagerwert);
        QVERIFY(!BestandKopie::store().aktuell(storeVerbindung()));
        Repo::i().teileMitBestand();
        QVERIFY(BestandKopie::store().aktuell(storeVerbindung()));
        QCOMPARE(Repo::i().gfStatistik().lagerwert, lagerwert);
        QCOMPARE(uebersicht().zahlen.lagerwert, lagerwert);
    }

    // The kept list follows the parts written after it was read.
    void lagerwertNachAenderung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 id = Repo::i().speichereTeil(Teil{.kuerzel = u"A"_s, .name = u"A"_s, .bestand = 3, .preis_ek = 2});
        Repo::i().teileMitBestand();
        QCOMPARE(uebersicht().zahlen.lagerwert, 6.0);
        Repo::i().setzeBestand(id, 5);
        Teil t = teilRecord(id);
        t.preis_ek = 1.005;
        Repo::i().speichereTeil(t);
        Repo::i().speichereTeil(Teil{.kuerzel = u"B"_s, .name = u"B"_s, .bestand = 1, .preis_ek = 0.5});
        QVERIFY(BestandKopie::store().aktuell(storeVerbindung()));
        QCOMPARE(uebersicht().zahlen.lagerwert, 5.53);
        Repo::i().loescheTeil(teilRecord(id));
        QCOMPARE(uebersicht().zahlen.lagerwert, 0.5);
        QCOMPARE(Repo::i().gfStatistik().lagerwert, 0.5);
    }

    // A price no amount can hold fails the figures, on every way they are read, instead of showing a value.
    void lagerwertOhneBetrag_data()
    {
        QTest::addColumn<bool>("kopie");
        QTest::newRow("kept stock list") << true;
        QTest::newRow("read in the workers") << false;
    }

    void lagerwertOhneBetrag()
    {
        QFETCH(bool, kopie);
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().speichereTeil(Teil{.kuerzel = u"X"_s, .name = u"X"_s, .bestand = 1, .preis_ek = 1e300});
        if (kopie)
            Repo::i().teileMitBestand();
        QVERIFY_THROWS_EXCEPTION(Fehler, kopie ? Repo::i().gfStatistik() : imArbeiter());
        QFuture<GfUebersicht> f = Repo::i().gfUebersicht(8);
        QTRY_VERIFY(f.isFinished());
        QVERIFY_THROWS_EXCEPTION(Fehler, f.result());
    }

    // The overview reads in parts side by side and puts them together: all of it as read one by one.
    void uebersichtWieEinzeln_data()
    {
        QTest::addColumn<bool>("kopie");
        QTest::newRow("kept stock list") << true;
        QTest::newRow("read in the workers") << false;
    }

    void uebersichtWieEinzeln()
    {
        QFETCH(bool, kopie);
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        u.oeffneRepo();
        fuelleAlleZwoelf(u);
        // One part to re-order, one at its minimum.
        Repo::i().speichereTeil(Teil{.kuerzel = u"K1"_s, .name = u"Knapp"_s, .bestand = 2, .preis_ek = 1.005,
                                     .mindestbestand = 3});
        Repo::i().speichereTeil(Teil{.kuerzel = u"K2"_s, .name = u"Genug"_s, .bestand = 3, .mindestbestand = 3});
        for (int i = 0; i < 10; ++i)
            rechnung(baustelle(u"B%1"_s.arg(i)), u"rechnung"_s, 10 + i, u"offen"_s,
                     u"2026-02-%1T10:00:00.000"_s.arg(10 + i));
        if (kopie)
            Repo::i().teileMitBestand();
        QCOMPARE(BestandKopie::store().aktuell(storeVerbindung()), kopie);
        const GfUebersicht a = uebersicht();
        QCOMPARE(a.zahlen, Repo::i().gfStatistik());
        QCOMPARE(a.zahlen.lagerwert, 27.01);
        const auto ids = [](const QList<BerichtInfo> &liste) {
            QList<std::optional<qint64>> i;
            for (const BerichtInfo &b : liste)
                i << b.bericht.id;
            return i;
        };
        QCOMPARE(a.forderungen.size(), 8);
        QCOMPARE(ids(a.forderungen), ids(Repo::i().forderungen(true, 8)));
        QCOMPARE(a.nachbestellen.size(), 1);
        QCOMPARE(a.nachbestellen, Repo::i().nachbestellen());
    }

    // Year and month are those of the local date: a minute after midnight on New Year the old year is over.
    void jahreswechsel()
    {
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
        u.oeffneRepo();
        Repo::i().speichereAusgabe(Ausgabe{.datum = u"2025-12-31"_s, .betrag = 5});
        QCOMPARE(Repo::i().gfStatistik().ausgabenMonat, 5.0);
        u.setzeZeit(QDateTime(QDate(2026, 1, 1), QTime(0, 1)));
        const GfStatistik s = Repo::i().gfStatistik();
        QCOMPARE(s.ausgabenMonat, 0.0);
        QCOMPARE(s.ausgabenJahr, 0.0);
    }
};

KORVI_TEST_OHNE_GUI(TestKennzahlen)
#include "tst_kennzahlen.moc"
