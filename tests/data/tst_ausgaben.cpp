/*
 * Tests how the store keeps expenses and their receipt photos. Each slot opens a fresh
 * TestUmgebung store, writes through the Repo singleton, then checks the rows it lists back, the
 * number of geaendert signals and which files are left in the image folder. The helpers turn an
 * empty test string into "no receipt" and write or look up image files by bare name in that
 * folder, so the data tables can name photos as plain strings. Beside saving and deleting, the
 * slots cover the order and default limit of the expense list, sums by a date prefix, and how
 * Ausgabe converts to and from a column map.
 */
#include "Fehler.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

namespace {

// Maps the data tables' empty string to an unset receipt, so one QString column can express both
// "no photo" and a file name.
std::optional<QString> name(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// Only the file's existence matters to the tests, so the bytes are a short placeholder rather than
// a real image.
void schreibeBild(const TestUmgebung &u, const QString &name)
{
    TestUmgebung::schreibeDatei(u.bilder() + u"/"_s + name, "jpeg"_ba);
}

bool bildDa(const TestUmgebung &u, const QString &name)
{
    return QFile::exists(u.bilder() + u"/"_s + name);
}

} // namespace

// Each slot builds its own TestUmgebung, so no store, file or signal spy carries over from one
// slot to the next.
class TestAusgaben : public QObject
{
    Q_OBJECT

private slots:
    // altBleibt is whether the old photo must survive the update: a different name or a cleared
    // receipt deletes it, and the same name keeps it. In the row without an old photo, altBleibt
    // is never checked.
    void belegErsetzen_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<bool>("altBleibt");
        QTest::newRow("a new photo") << u"beleg_1.jpg"_s << u"beleg_2.jpg"_s << false;
        QTest::newRow("photo removed") << u"beleg_1.jpg"_s << u""_s << false;
        QTest::newRow("same photo") << u"beleg_1.jpg"_s << u"beleg_1.jpg"_s << true;
        QTest::newRow("first photo") << u""_s << u"beleg_2.jpg"_s << true;
    }

    void belegErsetzen()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(bool, altBleibt);
        TestUmgebung u;
        u.oeffneRepo();
        // fremd.jpg is named by no record, so it shows that an update deletes at most the one
        // photo the record named before.
        for (const QString &n : {alt, neu, u"fremd.jpg"_s})
            if (!n.isEmpty())
                schreibeBild(u, n);

        // Saving a new expense never deletes a file, also one named by the record.
        Ausgabe a{.datum = u"2026-03-10"_s, .betrag = 12.5, .beleg_datei = name(alt)};
        // The first save has no id yet and returns the new one; the second save below must return
        // that same id.
        a.id = Repo::i().speichereAusgabe(a);
        QVERIFY(alt.isEmpty() || bildDa(u, alt));

        // The spy is made after the first save, so it counts only the update.
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        a.beleg_datei = name(neu);
        QCOMPARE(Repo::i().speichereAusgabe(a), *a.id);
        QCOMPARE(spy.count(), 1);
        // The record is the only one in the store, so the first list entry is it and must equal
        // the updated value field by field.
        QCOMPARE(Repo::i().ausgabenListe().first().ausgabe, a);
        // With no old photo there is nothing that could have been deleted, so the check is
        // skipped.
        if (!alt.isEmpty())
            QCOMPARE(bildDa(u, alt), altBleibt);
        QVERIFY(neu.isEmpty() || bildDa(u, neu));
        QVERIFY(bildDa(u, u"fremd.jpg"_s));
    }

    // A stored name that is not a bare file name names no image: nothing outside the image folder goes.
    void fremderPfadBleibt()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // The images folder lies inside the documents folder, so "../draussen.jpg" taken from the
        // images folder points at this file.
        const QString draussen = TestUmgebung::schreibeDatei(u.dokumente() + u"/draussen.jpg"_s, "x"_ba);
        Ausgabe a{.datum = u"2026-03-10"_s, .beleg_datei = u"../draussen.jpg"_s};
        a.id = Repo::i().speichereAusgabe(a);
        // Clearing the receipt on update and then deleting the record with the name set again
        // tries both ways a photo can be removed.
        a.beleg_datei.reset();
        Repo::i().speichereAusgabe(a);
        a.beleg_datei = u"../draussen.jpg"_s;
        Repo::i().loescheAusgabe(a);
        QVERIFY(QFile::exists(draussen));
    }

    // The row goes first: when it cannot be written, the photo it names is still there.
    void zeileZuerst()
    {
        TestUmgebung u;
        u.oeffneRepo();
        schreibeBild(u, u"beleg_1.jpg"_s);
        Ausgabe a{.datum = u"2026-03-10"_s, .betrag = 12.5, .beleg_datei = u"beleg_1.jpg"_s};
        a.id = Repo::i().speichereAusgabe(a);
        const Ausgabe gespeichert = a;
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);

        // The copy clears the receipt, which on success would delete the photo, and sets a
        // baustelle_id that the test expects the store to reject. The photo surviving shows the
        // row is written before any file goes.
        Ausgabe kaputt = a;
        kaputt.beleg_datei.reset();
        kaputt.baustelle_id = 4711;
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereAusgabe(kaputt));
        QVERIFY(bildDa(u, u"beleg_1.jpg"_s));

        Direkt d(u);
        // The trigger aborts every delete on ausgaben, so loescheAusgabe fails at the row step
        // after the photo has been found.
        d.sql(u"CREATE TRIGGER bleibt BEFORE DELETE ON ausgaben BEGIN SELECT RAISE(ABORT, 'bleibt'); END"_s);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().loescheAusgabe(a));
        QVERIFY(bildDa(u, u"beleg_1.jpg"_s));
        // Neither failed call may notify, and the listed record is still the one saved before
        // them.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Repo::i().ausgabenListe().first().ausgabe, gespeichert);
    }

    void loeschen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        schreibeBild(u, u"beleg_1.jpg"_s);
        schreibeBild(u, u"fremd.jpg"_s);
        Ausgabe mit{.datum = u"2026-03-10"_s, .beleg_datei = u"beleg_1.jpg"_s};
        mit.id = Repo::i().speichereAusgabe(mit);
        Ausgabe ohne{.datum = u"2026-03-11"_s};
        ohne.id = Repo::i().speichereAusgabe(ohne);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);

        // Deleting the expense that names a photo removes that file, while fremd.jpg, which no
        // record names, stays.
        Repo::i().loescheAusgabe(mit);
        QVERIFY(!bildDa(u, u"beleg_1.jpg"_s));
        Repo::i().loescheAusgabe(ohne);
        QVERIFY(Repo::i().ausgabenListe().isEmpty());
        QVERIFY(bildDa(u, u"fremd.jpg"_s));
        // An id without a row changes nothing and still notifies.
        Repo::i().loescheAusgabe(ohne);
        // Three calls and three signals: two real deletes plus the repeat on an id whose row is
        // already gone.
        QCOMPARE(spy.count(), 3);
    }

    void liste()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // baustelle() and mitarbeiter() come from Testbestand and return the ids of new rows, so
        // the expense can name both.
        const qint64 b = baustelle(u"Dachausbau"_s);
        const qint64 m = mitarbeiter(u"Anton"_s);
        const qint64 frueh = Repo::i().speichereAusgabe(Ausgabe{.datum = u"2026-03-01"_s});
        const qint64 mitNamen = Repo::i().speichereAusgabe(
            Ausgabe{.datum = u"2026-03-05"_s, .baustelle_id = b, .mitarbeiter_id = m});
        const qint64 gleicherTag = Repo::i().speichereAusgabe(Ausgabe{.datum = u"2026-03-05"_s});

        QList<AusgabeInfo> liste = Repo::i().ausgabenListe();
        QList<qint64> ids;
        for (const AusgabeInfo &i : liste)
            ids << *i.ausgabe.id;
        // The list is newest date first, and within one date the later-saved row comes first:
        // gleicherTag and mitNamen share a date, and gleicherTag was saved last.
        QCOMPARE(ids, (QList<qint64>{gleicherTag, mitNamen, frueh}));
        QCOMPARE(liste[1].ba_name, u"Dachausbau"_s);
        QCOMPARE(liste[1].m_name, u"Anton"_s);
        // An expense without site or employee lists neither name.
        QVERIFY(!liste[0].ba_name && !liste[0].m_name);

        // Deleting the site and the employee keeps the expense, without their names.
        Repo::i().loescheBaustelle(b);
        Repo::i().loescheMitarbeiter(m);
        liste = Repo::i().ausgabenListe();
        QCOMPARE(liste.size(), 3);
        QVERIFY(!liste[1].ba_name && !liste[1].m_name);
        // Besides the names, the ids themselves come back unset on the expense.
        QVERIFY(!liste[1].ausgabe.baustelle_id && !liste[1].ausgabe.mitarbeiter_id);
    }

    void grenze()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Direkt d(u);
        // Inserts 305 rows with betrag = i, dated day start + i / 2. Integer division gives two
        // rows per date: i = 2 and 3 share day 1, and i = 304 and 305 share the last day.
        d.sql(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 305) "
              u"INSERT INTO ausgaben (datum, betrag) SELECT date('2026-01-01', '+' || (i / 2) || ' days'), i FROM n"_s);
        const QList<AusgabeInfo> liste = Repo::i().ausgabenListe();
        // With no argument the list stops at 300. Newest date first, higher id first within a
        // date, gives betrag 305 down to 6 (305 − 299 = 6).
        QCOMPARE(liste.size(), 300);
        QCOMPARE(liste.first().ausgabe.betrag, 305.0);
        QCOMPARE(liste.last().ausgabe.betrag, 6.0);
        // An explicit limit replaces the default both ways: 2 cuts shorter, and a large value
        // returns all 305 rows.
        QCOMPARE(Repo::i().ausgabenListe(2).size(), 2);
        QCOMPARE(Repo::i().ausgabenListe(100000).size(), 305);
    }

    void summe_data()
    {
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<double>("summe");
        // A prefix matches the start of the date text: the year row adds both entries of that
        // year, 12.6 + 100 = 112.6, and a prefix no date starts with sums to 0.
        QTest::newRow("year") << u"2025"_s << 112.6;
        QTest::newRow("month") << u"2025-03"_s << 12.6;
        QTest::newRow("another month") << u"2025-04"_s << 100.0;
        QTest::newRow("nothing") << u"2024"_s << 0.0;
    }

    void summe()
    {
        QFETCH(QString, praefix);
        QFETCH(double, summe);
        TestUmgebung u;
        u.oeffneRepo();
        // A trip with km set is still summed by its betrag; the 42 km do not enter the sum.
        Repo::i().speichereAusgabe(Ausgabe{.datum = u"2025-03-31"_s, .typ = u"fahrt"_s, .betrag = 12.6, .km = 42});
        Repo::i().speichereAusgabe(Ausgabe{.datum = u"2025-04-01"_s, .betrag = 100});
        Repo::i().speichereAusgabe(Ausgabe{.datum = u"2026-03-01"_s, .betrag = 7});
        QCOMPARE(Repo::i().ausgabenSumme(praefix), summe);
    }

    void nullRegeln()
    {
        // Null columns act like missing ones: typ falls back to "ausgabe", and km, beleg_datei and
        // erstattet stay unset or false. That is why the record equals one built from id and
        // betrag alone.
        const Ausgabe a = Ausgabe::fromMap(QVariantMap{{u"id"_s, 4}, {u"typ"_s, QVariant()}, {u"betrag"_s, 3},
                                                       {u"km"_s, QVariant()}, {u"beleg_datei"_s, QVariant()},
                                                       {u"erstattet"_s, QVariant()}});
        QCOMPARE(a, (Ausgabe{.id = 4, .betrag = 3}));
        QCOMPARE(a.typ, u"ausgabe"_s);
        // Any non-zero erstattet reads as true, not only 1.
        QVERIFY(Ausgabe::fromMap(QVariantMap{{u"erstattet"_s, 2}}).erstattet);
        QVERIFY(!Ausgabe::fromMap(QVariantMap{{u"erstattet"_s, 0}}).erstattet);

        const Ausgabe voll{.id = 9, .datum = u"2026-03-10"_s, .typ = u"fahrt"_s, .betrag = 12.6, .km = 42,
                           .beschreibung = u"Lager"_s, .kategorie = u"Fahrt"_s, .baustelle_id = 2,
                           .beleg_datei = u"b.jpg"_s, .mitarbeiter_id = 3, .erstattet = true};
        const QVariantMap zeile = voll.toMap();
        // toMap gives one key per field, 11 in all, and writes erstattet as the integer 1, so a
        // full record goes through toMap and fromMap unchanged.
        QCOMPARE(zeile.size(), 11);
        QCOMPARE(zeile.value(u"erstattet"_s), QVariant(1));
        QCOMPARE(Ausgabe::fromMap(zeile), voll);
    }
};

KORVI_TEST_OHNE_GUI(TestAusgaben)
#include "tst_ausgaben.moc"
