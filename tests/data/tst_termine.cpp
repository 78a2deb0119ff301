/*
 * Tests the appointment part of the store: the order in which appointments are listed, saving,
 * updating, marking done and deleting them with the change signal they emit, and reading them from
 * maps that hold nulls. Each test opens a fresh store through TestUmgebung and works on the shared
 * Repo::i() instance. Appointments are compared by title or as whole values, so field order and
 * defaults matter.
 */
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

class TestTermine : public QObject
{
    Q_OBJECT

private slots:
    // Open before done whatever the day; within a day an appointment without a time comes first.
    void reihenfolge()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const auto termin = [](const QString &titel, const QString &datum, const QString &zeit, bool erledigt) {
            return Repo::i().speichereTermin(Termin{.titel = titel, .datum = datum, .zeit = zeit,
                                                    .erledigt = erledigt});
        };
        // Entered out of order on purpose, so that the listing's order cannot come from the order
        // of insertion.
        termin(u"nachmittags"_s, u"2026-03-12"_s, u"14:30"_s, false);
        termin(u"längst erledigt"_s, u"2026-01-02"_s, u""_s, true);
        termin(u"ohne Zeit"_s, u"2026-03-12"_s, u""_s, false);
        termin(u"früh"_s, u"2026-03-12"_s, u"08:00"_s, false);
        termin(u"erledigt"_s, u"2026-03-11"_s, u"08:00"_s, true);
        termin(u"tags zuvor"_s, u"2026-03-11"_s, u"18:00"_s, false);
        termin(u"auch ohne Zeit"_s, u"2026-03-12"_s, u""_s, false);

        QStringList titel;
        for (const TerminInfo &t : Repo::i().termine())
            titel << t.termin.titel;
        QCOMPARE(titel, (QStringList{u"tags zuvor"_s, u"ohne Zeit"_s, u"auch ohne Zeit"_s, u"früh"_s,
                                     u"nachmittags"_s, u"längst erledigt"_s, u"erledigt"_s}));

        // With a bound on the done ones: every open one, then the first done ones in the same order.
        for (int erledigte : {0, 1, 2, 5}) {
            QStringList begrenzt;
            for (const TerminInfo &t : Repo::i().termine(erledigte))
                begrenzt << t.termin.titel;
            // Five appointments are open, so the expected length is 5 plus at most the two done
            // ones: for a bound of 1 the list is the first 6 titles, and for 5 it is min(5, 2) = 2
            // more, all 7.
            QCOMPARE(begrenzt, titel.mid(0, 5 + qMin(erledigte, 2)));
        }
    }

    void schreiben()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Dachausbau"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Termin t{.titel = u"Gerüst abnehmen"_s, .datum = u"2026-03-12"_s, .zeit = u"08:00"_s, .baustelle_id = b,
                 .notiz = u"Kran bestellt"_s};
        t.id = Repo::i().speichereTermin(t);
        // One signal per save; the count is cumulative through the rest of the test.
        QCOMPARE(spy.count(), 1);
        QList<TerminInfo> liste = Repo::i().termine();
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.first().termin, t);
        QCOMPARE(liste.first().ba_name, u"Dachausbau"_s);

        t.zeit = u""_s;
        t.titel = u"Gerüst abnehmen (verschoben)"_s;
        // Saving an appointment that already has an id returns that same id, so it updates rather
        // than adds.
        QCOMPARE(Repo::i().speichereTermin(t), *t.id);
        Repo::i().setzeTerminErledigt(*t.id, true);
        t.erledigt = true;
        QCOMPARE(Repo::i().termine().first().termin, t);
        Repo::i().setzeTerminErledigt(*t.id, false);
        QVERIFY(!Repo::i().termine().first().termin.erledigt);
        // Four signals: the first save, the second save, and each of the two done changes.
        QCOMPARE(spy.count(), 4);

        // Deleting the site keeps the appointment, without its name.
        Repo::i().loescheBaustelle(b);
        liste = Repo::i().termine();
        QVERIFY(!liste.first().ba_name && !liste.first().termin.baustelle_id);

        Repo::i().loescheTermin(*t.id);
        QVERIFY(Repo::i().termine().isEmpty());
        Repo::i().loescheTermin(*t.id);
        // Three more signals: deleting the site, deleting the appointment, and deleting it again,
        // which the test expects to emit even though nothing is left.
        QCOMPARE(spy.count(), 7);
    }

    void nullRegeln_data()
    {
        QTest::addColumn<QVariant>("erledigt");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        // Only the value 1 counts as done; 2 and null give false, as 0 does.
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("null") << QVariant() << false;
    }

    void nullRegeln()
    {
        QFETCH(QVariant, erledigt);
        QFETCH(bool, erwartet);
        const Termin t = Termin::fromMap(QVariantMap{{u"titel"_s, QVariant()}, {u"zeit"_s, QVariant()},
                                                     {u"erledigt"_s, erledigt}});
        QCOMPARE(t.erledigt, erwartet);
        QCOMPARE(t.titel, u""_s);
        QCOMPARE(t.zeit, u""_s);
        // The round trip through toMap must give back an equal appointment, and the map always has
        // seven keys even though only three were given.
        QCOMPARE(Termin::fromMap(t.toMap()), t);
        QCOMPARE(t.toMap().size(), 7);
    }
};

KORVI_TEST_OHNE_GUI(TestTermine)
#include "tst_termine.moc"
