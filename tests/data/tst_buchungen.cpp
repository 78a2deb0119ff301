/*
 * Checks how the Repo singleton books parts onto building sites. Each test opens a fresh
 * repository through TestUmgebung and creates parts and sites with the Testbestand helpers teil
 * and baustelle. It then books with buche, bucheMehrere or alleZurueckbuchen and checks the
 * per-site totals, the sites of a part, the booking history and how often Repo::geaendert fired.
 * The rules proven here: a quantity of zero books nothing, a batch with a bad entry leaves nothing
 * behind, and a total of zero takes a part off a site while its history stays. The last
 * data-driven pair checks Buchung::fromMap on complete and incomplete rows.
 */
#include "Fehler.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

// Qt Test class: every private slot runs as its own test function, and each one builds its own
// TestUmgebung so no state carries over between tests.
class TestBuchungen : public QObject
{
    Q_OBJECT

private slots:
    // Books 5 and then returns 2. The site keeps the net 3, and the history lists the newest
    // booking first.
    void hinUndZurueck()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // The third argument acts as the stock: with 20 in stock and 3 on the site, verfuegbar()
        // gives 20 - 3 = 17.
        const qint64 t = teil(u"ZZ 1"_s, false, 20);
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().buche(b, t, 5);
        // Moving the test clock gives the two bookings different time stamps, so their order in
        // the history comes from time and not from insert order.
        u.schiebeZeit(60);
        Repo::i().buche(b, t, -2);

        const QList<BaustellenTeil> auf = Repo::i().teileAufBaustelle(b);
        QCOMPARE(auf.size(), 1);
        QCOMPARE(auf[0].teil.kuerzel, u"ZZ 1"_s);
        QCOMPARE(auf[0].menge, 3);
        QCOMPARE(Repo::i().teilMitBestand(t)->verbaut, 3);
        QCOMPARE(Repo::i().teilMitBestand(t)->verfuegbar(), 17);

        const QList<Buchung> verlauf = Repo::i().buchungen(b);
        QCOMPARE(verlauf.size(), 2);
        QCOMPARE(verlauf[0].menge, -2);
        QCOMPARE(verlauf[0].t_kuerzel, u"ZZ 1"_s);
        QCOMPARE(verlauf[0].ba_name, u"Haus"_s);
        // A plain buche writes an empty note and no consumption flag.
        QCOMPARE(verlauf[0].notiz, u""_s);
        QVERIFY(!verlauf[0].verbrauch);
        // The older booking sits at index 1 and carries the test clock's start time in the stored
        // form with milliseconds, unaffected by the later shift.
        QCOMPARE(verlauf[1].datum, u"2026-03-10T09:30:00.000"_s);
    }

    // Books +4 and -4. A total of zero hides the part from both views, teileAufBaustelle and
    // teilAufBaustellen, while both rows stay in the filtered history.
    void summeNullIstNirgends()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().buche(b, t, 4);
        Repo::i().buche(b, t, -4);
        QVERIFY(Repo::i().teileAufBaustelle(b).isEmpty());
        QVERIFY(Repo::i().teilAufBaustellen(t).isEmpty());
        QCOMPARE(Repo::i().buchungen(b, t).size(), 2);
    }

    // A zero booking is dropped before anything is written, so no change notification goes out
    // either.
    void nullWirdNichtGebucht()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().buche(b, t, 0);
        QCOMPARE(spy.count(), 0);
        QVERIFY(Repo::i().buchungen(b).isEmpty());
    }

    // bucheMehrere skips the zero entry, writes the other two and emits geaendert once for the
    // whole batch, not once per entry.
    void mehrereInReihenfolge()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t7 = teil(u"ZZ 7"_s);
        const qint64 t9 = teil(u"ZZ 9"_s);
        const qint64 t4 = teil(u"ZZ 4"_s);
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().bucheMehrere(b, {{t7, 3}, {t9, 0}, {t4, -1}});
        QCOMPARE(spy.count(), 1);

        // Same time stamp: the history shows the later insert first.
        const QList<Buchung> verlauf = Repo::i().buchungen(b);
        QCOMPARE(verlauf.size(), 2);
        QCOMPARE(verlauf[0].t_kuerzel, u"ZZ 4"_s);
        QCOMPARE(verlauf[0].menge, -1);
        QCOMPARE(verlauf[1].t_kuerzel, u"ZZ 7"_s);
        QCOMPARE(verlauf[1].menge, 3);

        // A batch made only of zero entries still raises one notification (count 1 to 2) but adds
        // no booking.
        Repo::i().bucheMehrere(b, {{t9, 0}});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Repo::i().buchungen(b).size(), 2);
    }

    // The second entry names a part id that does not exist. The whole batch throws Fehler, and the
    // valid first entry is not kept either, so verbaut stays 0 and no signal fires.
    void mehrereScheitertGanz()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().bucheMehrere(b, {{t, 3}, {999999, 2}}));
        QCOMPARE(spy.count(), 0);
        QVERIFY(Repo::i().buchungen(b).isEmpty());
        QCOMPARE(Repo::i().teilMitBestand(t)->verbaut, 0);
    }

    // A site id that does not exist makes buche throw, and no notification goes out.
    void unbekannteBaustelle()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().buche(424242, t, 1));
        QCOMPARE(spy.count(), 0);
    }

    // alleZurueckbuchen writes one counter-booking per part on the site and notifies once. The
    // part booked on the neighbouring site must stay where it is.
    void allesZurueck()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 a = teil(u"ZZ 1"_s, false, 30);
        const qint64 c = teil(u"ZZ 2"_s, true, 8);
        const qint64 andere = teil(u"ZZ 3"_s, false, 5);
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 nachbar = baustelle(u"Nachbar"_s);
        Repo::i().buche(b, a, 10);
        Repo::i().buche(b, c, 4);
        Repo::i().buche(nachbar, andere, 5);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().alleZurueckbuchen(b);
        QCOMPARE(spy.count(), 1);

        QVERIFY(Repo::i().teileAufBaustelle(b).isEmpty());
        QCOMPARE(Repo::i().teileAufBaustelle(nachbar).size(), 1);
        const QList<Buchung> verlauf = Repo::i().buchungen(b);
        // There are 2 original bookings plus 2 counter-bookings. The counter-bookings are the
        // newest, so they come first in the history.
        QCOMPARE(verlauf.size(), 4);
        QList<int> mengen;
        // The two returns share a time stamp, so their relative order is not fixed. The quantities
        // are therefore sorted before the comparison.
        for (const Buchung &x : verlauf.mid(0, 2)) {
            mengen << x.menge;
            QCOMPARE(x.notiz, u""_s);
            QVERIFY(!x.verbrauch);
        }
        std::sort(mengen.begin(), mengen.end());
        QCOMPARE(mengen, (QList<int>{-10, -4}));
        // Returning parts changes only what sits on the site; the stored stock of each part is
        // untouched.
        QCOMPARE(teilRecord(a).bestand, 30);
        QCOMPARE(teilRecord(c).bestand, 8);

        // Nothing on the site: still one notification, no booking.
        Repo::i().alleZurueckbuchen(b);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Repo::i().buchungen(b).size(), 4);
    }

    // A negative total of -3 is balanced by a +3 booking, which leaves the site empty.
    void negativeSummeWirdAusgeglichen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().buche(b, t, -3);
        Repo::i().alleZurueckbuchen(b);
        QCOMPARE(Repo::i().buchungen(b).first().menge, 3);
        QVERIFY(Repo::i().teileAufBaustelle(b).isEmpty());
    }

    // The order of parts on a site: both rahmen parts come before the werkzeug part, although ZZ 2
    // would sort first by code. Within rahmen, ZZ 2a precedes ZZ 10, so numbers in codes compare
    // by value.
    void teileInTeilordnung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 werkzeug = teil(u"ZZ 2"_s, false, 0, u"werkzeug"_s);
        const qint64 zehn = teil(u"ZZ 10"_s, false, 0, u"rahmen"_s);
        const qint64 zwei = teil(u"ZZ 2a"_s, false, 0, u"rahmen"_s);
        // Every part is booked once, so only the order is under test.
        for (const qint64 t : {werkzeug, zehn, zwei})
            Repo::i().buche(b, t, 1);
        QStringList codes;
        for (const BaustellenTeil &bt : Repo::i().teileAufBaustelle(b))
            codes << bt.teil.kuerzel;
        QCOMPARE(codes, (QStringList{u"ZZ 2a"_s, u"ZZ 10"_s, u"ZZ 2"_s}));
    }

    // teilAufBaustellen lists only sites with a nonzero total. The Acker site nets 0 and is
    // missing. A closed site is still listed, with its status.
    void orteEinesTeils()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 klein = baustelle(u"berg"_s);
        const qint64 gross = baustelle(u"Zaun"_s);
        const qint64 leer = baustelle(u"Acker"_s);
        Repo::i().buche(klein, t, 2);
        Repo::i().buche(gross, t, 7);
        Repo::i().buche(leer, t, 1);
        Repo::i().buche(leer, t, -1);
        // Closing a site does not remove the parts booked there from the part's locations.
        Repo::i().setzeBaustellenStatus(gross, u"abgeschlossen"_s);

        const QList<TeilOrt> orte = Repo::i().teilAufBaustellen(t);
        QCOMPARE(orte.size(), 2);
        // Letter case counts: upper case sorts before lower case.
        QCOMPARE(orte[0].id, gross);
        QCOMPARE(orte[0].name, u"Zaun"_s);
        QCOMPARE(orte[0].status, u"abgeschlossen"_s);
        QCOMPARE(orte[0].menge, 7);
        QCOMPARE(orte[1].name, u"berg"_s);
        QCOMPARE(orte[1].status, u"aktiv"_s);
    }

    // Books quantities 1 to 31 on one site and part, then one booking each on another site and
    // another part. This tests the filters and the cap of 30 rows on the history.
    void verlaufFilterUndGrenze()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 t2 = teil(u"ZZ 2"_s);
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 b2 = baustelle(u"Hof"_s);
        for (int i = 1; i <= 31; ++i) {
            Repo::i().buche(b, t, i);
            // A one-second step per booking gives distinct time stamps, so "newest first" is well
            // defined.
            u.schiebeZeit(1);
        }
        Repo::i().buche(b2, t, 100);
        Repo::i().buche(b, t2, 200);

        const QList<Buchung> site = Repo::i().buchungen(b, t);
        // 31 matching rows are capped at 30 and sorted newest first: 31 down to 2, and booking 1
        // drops off.
        QCOMPARE(site.size(), 30);
        QCOMPARE(site.first().menge, 31);
        QCOMPARE(site.last().menge, 2);
        // Without a site, the filter is by part only. The booking of 100 on Hof is the newest one
        // for that part.
        QCOMPARE(Repo::i().buchungen(std::nullopt, t).first().menge, 100);
        QCOMPARE(Repo::i().buchungen(b).first().menge, 200);
        // Unfiltered there are 33 rows, still capped at 30.
        QCOMPARE(Repo::i().buchungen().size(), 30);
    }

    // Deleting a part also deletes its bookings. The site then shows no parts and counts zero in
    // baustelleInfo.
    void teilLoeschenNimmtBuchungenMit()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().buche(b, t, 4);
        Repo::i().loescheTeil(teilRecord(t));
        QVERIFY(Repo::i().teileAufBaustelle(b).isEmpty());
        QVERIFY(Repo::i().buchungen(b).isEmpty());
        QCOMPARE(Repo::i().baustelleInfo(b)->teile, 0);
    }

    // One complete row, then one row per required key with that key removed. Each incomplete row
    // must be rejected.
    void buchungAusZeile_data()
    {
        QTest::addColumn<QVariantMap>("zeile");
        QTest::addColumn<bool>("gueltig");
        // The menge of 4.9 is expected to come out as 4, so fromMap drops the fraction rather than
        // rounding it.
        const QVariantMap voll = {{u"id"_s, 1}, {u"teil_id"_s, 2}, {u"baustelle_id"_s, 3}, {u"menge"_s, 4.9}};
        QTest::newRow("complete") << voll << true;
        for (const QString &fehlt : {u"id"_s, u"teil_id"_s, u"baustelle_id"_s, u"menge"_s}) {
            QVariantMap z = voll;
            z.remove(fehlt);
            QTest::newRow(qPrintable(u"without "_s + fehlt)) << z << false;
        }
    }

    // An incomplete row throws Fehler. A complete row without the joined text columns falls back
    // to "?" for the part code and the site name, an empty part name and no consumption flag.
    void buchungAusZeile()
    {
        QFETCH(QVariantMap, zeile);
        QFETCH(bool, gueltig);
        if (!gueltig) {
            QVERIFY_THROWS_EXCEPTION(Fehler, Buchung::fromMap(zeile));
            return;
        }
        const Buchung b = Buchung::fromMap(zeile);
        QCOMPARE(b.menge, 4);
        QCOMPARE(b.t_kuerzel, u"?"_s);
        QCOMPARE(b.ba_name, u"?"_s);
        QCOMPARE(b.t_name, u""_s);
        QVERIFY(!b.verbrauch);
    }
};

KORVI_TEST_OHNE_GUI(TestBuchungen)
#include "tst_buchungen.moc"
