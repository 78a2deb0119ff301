/*
 * Tests how working hours and employees are stored and read back through Repo. It covers hours
 * derived from start, end and pause minutes, entries that are silently refused, list filters and
 * order, monthly sums, deletion, and how Mitarbeiter and StundenEintrag convert from row maps. The
 * Testbestand helpers mitarbeiter, baustelle and Direkt create the rows each test needs after
 * oeffneRepo. A QSignalSpy on Repo::geaendert counts how often a change is announced.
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

using OptGanz = std::optional<int>;
using OptZahl = std::optional<double>;
// QTest data columns need registered metatypes, so the optional types are declared here to carry
// missing values through the tables.
Q_DECLARE_METATYPE(OptGanz)
Q_DECLARE_METATYPE(OptZahl)

class TestStunden : public QObject
{
    Q_OBJECT

private slots:
    // Rows give start, end and pause in minutes, any typed hours, the hours expected to be stored
    // (empty means nothing is saved), and the expected time-span text.
    void erfassen_data()
    {
        QTest::addColumn<OptGanz>("start");
        QTest::addColumn<OptGanz>("ende");
        QTest::addColumn<int>("pause");
        QTest::addColumn<OptZahl>("stunden");
        QTest::addColumn<OptZahl>("gespeichert");
        QTest::addColumn<QString>("zeitspanne");
        // 480 to 1020 is 540 minutes. Minus a 30-minute pause that leaves 510 minutes, or 8.5
        // hours.
        QTest::newRow("working day") << OptGanz(480) << OptGanz(1020) << 30 << OptZahl() << OptZahl(8.5)
                                     << u"08:00 – 17:00"_s;
        // 980 - 480 = 500 minutes, stored unrounded as 500/60 = 8.333… hours.
        QTest::newRow("unrounded") << OptGanz(480) << OptGanz(980) << 0 << OptZahl() << OptZahl(500 / 60.0)
                                   << u"08:00 – 16:20"_s;
        // 30 minutes of work minus 30 minutes of pause is zero, so nothing is stored.
        QTest::newRow("pause eats it all") << OptGanz(480) << OptGanz(510) << 30 << OptZahl() << OptZahl()
                                           << u""_s;
        // An end before the start refuses the entry even though 5 hours are typed. Typed hours do
        // not override an invalid span.
        QTest::newRow("end before start") << OptGanz(600) << OptGanz(480) << 0 << OptZahl(5.0) << OptZahl()
                                          << u""_s;
        // With only a start there is no span, so the typed 6 hours are stored. The start is kept
        // and the span text stays empty.
        QTest::newRow("start only, hours typed") << OptGanz(480) << OptGanz() << 0 << OptZahl(6.0) << OptZahl(6.0)
                                                 << u""_s;
        QTest::newRow("hours typed") << OptGanz() << OptGanz() << 0 << OptZahl(7.25) << OptZahl(7.25) << u""_s;
        // Typed zero hours count as no hours and are not stored.
        QTest::newRow("zero hours") << OptGanz() << OptGanz() << 0 << OptZahl(0.0) << OptZahl() << u""_s;
        QTest::newRow("no hours") << OptGanz() << OptGanz() << 0 << OptZahl() << OptZahl() << u""_s;
    }

    // Records one entry on a fresh database. Expects either one stored entry and one geaendert
    // signal, or neither. A refused entry must return normally, because a throw here would fail
    // the test.
    void erfassen()
    {
        QFETCH(OptGanz, start);
        QFETCH(OptGanz, ende);
        QFETCH(int, pause);
        QFETCH(OptZahl, stunden);
        QFETCH(OptZahl, gespeichert);
        QFETCH(QString, zeitspanne);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 m = mitarbeiter(u"Jan"_s);
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = b, .datum = u"2026-03-09"_s, .startMin = start,
                                  .endeMin = ende, .pauseMin = pause, .stunden = stunden, .notiz = u"Gerüst"_s});
        const QList<StundenEintrag> liste = Repo::i().stundenListe(10);
        // Nothing stored means nothing announced either.
        QCOMPARE(spy.count(), gespeichert ? 1 : 0);
        QCOMPARE(liste.size(), gespeichert ? 1 : 0);
        if (!gespeichert)
            return;
        const StundenEintrag &e = liste[0];
        QCOMPARE(e.stunden, *gespeichert);
        // Start and end are stored as given, including the case where only one of them is set.
        QCOMPARE(e.start_min, start);
        QCOMPARE(e.ende_min, ende);
        QCOMPARE(e.pause_min, pause);
        QCOMPARE(e.datum, u"2026-03-09"_s);
        QCOMPARE(e.notiz, u"Gerüst"_s);
        QCOMPARE(e.m_name, u"Jan"_s);
        QCOMPARE(e.ba_name, u"Haus"_s);
        // The span text is empty unless both start and end are set.
        QCOMPARE(e.zeitspanne(), zeitspanne);
    }

    // An employee id with no row must throw Fehler, and no change may be announced.
    void unbekannterMitarbeiter()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // 77 is simply an id that the fresh database does not contain.
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().erfasseStunden({.mitarbeiterId = 77, .baustelleId = b,
                                                                    .datum = u"2026-03-09"_s, .stunden = 2}));
        QCOMPARE(spy.count(), 0);
    }

    // Converts minutes since midnight to HH:MM text.
    void hhmm_data()
    {
        QTest::addColumn<int>("minuten");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << 0 << u"00:00"_s;
        QTest::newRow("last minute") << 1439 << u"23:59"_s;
        QTest::newRow("morning") << 480 << u"08:00"_s;
        // Values of a day or more wrap around: 1505 - 1440 = 65 minutes, shown as 01:05.
        QTest::newRow("past midnight") << 1505 << u"01:05"_s;
    }

    void hhmm()
    {
        QFETCH(int, minuten);
        QFETCH(QString, text);
        QCOMPARE(StundenEintrag::_hhmm(minuten), text);
    }

    // Row-map rules. For Mitarbeiter, a null aktiv means active, a null wage means 0, a missing
    // name throws, and toMap writes aktiv as integer 0. For StundenEintrag, minutes are truncated,
    // null times stay empty or 0, missing names become "?", and a missing employee id throws.
    void mitarbeiterNullRegeln()
    {
        const Mitarbeiter a = Mitarbeiter::fromMap(QVariantMap{{u"name"_s, u"Jan"_s}, {u"aktiv"_s, QVariant()},
                                                    {u"stundenlohn"_s, QVariant()}, {u"verrechnungssatz"_s, 42}});
        QVERIFY(a.aktiv);
        QCOMPARE(a.stundenlohn, 0.0);
        QCOMPARE(a.verrechnungssatz, 42.0);
        QVERIFY(!Mitarbeiter::fromMap(QVariantMap{{u"name"_s, u"Jan"_s}, {u"aktiv"_s, 0}}).aktiv);
        QVERIFY_THROWS_EXCEPTION(Fehler, Mitarbeiter::fromMap(QVariantMap{{u"aktiv"_s, 1}}));
        QCOMPARE(Mitarbeiter{.aktiv = false}.toMap().value(u"aktiv"_s), QVariant(0));

        const StundenEintrag e = StundenEintrag::fromMap(QVariantMap{{u"id"_s, 1}, {u"mitarbeiter_id"_s, 2},
                                                          {u"baustelle_id"_s, 3}, {u"start_min"_s, 480.7},
                                                          {u"ende_min"_s, QVariant()}, {u"pause_min"_s, QVariant()}});
        // 480.7 is truncated to 480, not rounded to 481.
        QCOMPARE(e.start_min, OptGanz(480));
        QVERIFY(!e.ende_min);
        QCOMPARE(e.pause_min, 0);
        QCOMPARE(e.m_name, u"?"_s);
        QCOMPARE(e.ba_name, u"?"_s);
        QVERIFY_THROWS_EXCEPTION(Fehler, StundenEintrag::fromMap(QVariantMap{{u"id"_s, 1}, {u"baustelle_id"_s, 3}}));
    }

    // Saving a new employee returns its id and announces once. Reading it back gives an equal
    // record. Saving it again under the same id updates the row in place.
    void mitarbeiterSpeichernUndListe()
    {
        TestUmgebung u;
        u.oeffneRepo();
        mitarbeiter(u"carl"_s);
        // Berta is the one left out of the active-only list below.
        mitarbeiter(u"Berta"_s, 30, 0, false);
        Mitarbeiter anton{.name = u"anton"_s, .telefon = u"0123"_s, .stundenlohn = 22.5, .verrechnungssatz = 45,
                          .notizen = u"Vorarbeiter"_s};
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        anton.id = Repo::i().speichereMitarbeiter(anton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(Repo::i().mitarbeiter(*anton.id), anton);

        QStringList namen;
        for (const Mitarbeiter &m : Repo::i().mitarbeiterListe())
            namen << m.name;
        // Names are sorted without regard to letter case: anton, Berta, carl.
        QCOMPARE(namen, (QStringList{u"anton"_s, u"Berta"_s, u"carl"_s}));
        namen.clear();
        for (const Mitarbeiter &m : Repo::i().mitarbeiterListe(true))
            namen << m.name;
        QCOMPARE(namen, (QStringList{u"anton"_s, u"carl"_s}));

        anton.aktiv = false;
        anton.stundenlohn = 24;
        QCOMPARE(Repo::i().speichereMitarbeiter(anton), *anton.id);
        QCOMPARE(Repo::i().mitarbeiter(*anton.id), anton);
        // An unknown id returns an empty result instead of throwing.
        QVERIFY(!Repo::i().mitarbeiter(*anton.id + 100));
    }

    // Checks list order, the limit and the site and employee filters.
    void listeFilterUndOrdnung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 jan = mitarbeiter(u"Jan"_s);
        const qint64 eva = mitarbeiter(u"Eva"_s);
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 andere = baustelle(u"Andere"_s);
        auto erfasse = [](qint64 m, qint64 s, const QString &tag, double h) {
            Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = s, .datum = tag, .stunden = h});
        };
        for (int tag = 1; tag <= 12; ++tag)
            erfasse(tag % 2 ? jan : eva, b, u"2026-03-%1"_s.arg(tag, 2, 10, QChar(u'0')), tag);
        erfasse(jan, b, u"2026-03-12"_s, 100);
        erfasse(jan, andere, u"2026-03-20"_s, 200);

        // The site has 13 entries but the limit is 10. Newest first this gives 100, 12, 11, … 4,
        // so index 9 holds 4.
        const QList<StundenEintrag> site = Repo::i().stundenListe(10, b);
        QCOMPARE(site.size(), 10);
        // On one day the entry recorded last comes first.
        QCOMPARE(site[0].stunden, 100.0);
        QCOMPARE(site[1].stunden, 12.0);
        QCOMPARE(site[9].stunden, 4.0);

        const QList<StundenEintrag> janAufB = Repo::i().stundenListe(40, b, jan);
        // Jan on this site: days 1, 3, 5, 7, 9 and 11, plus the extra 100-hour entry, makes 7.
        QCOMPARE(janAufB.size(), 7);
        for (const StundenEintrag &e : janAufB) {
            QCOMPARE(e.m_name, u"Jan"_s);
            QCOMPARE(e.ba_name, u"Haus"_s);
        }
        // Without a site filter, Jan's newest entry is the one dated the 20th on the other site.
        QCOMPARE(Repo::i().stundenListe(40, std::nullopt, jan).first().stunden, 200.0);
        // 12 daily entries plus 2 extra ones gives 14.
        QCOMPARE(Repo::i().stundenListe(500).size(), 14);
    }

    // Only Jan's hours within the calendar month of the given date count.
    void summeImMonat()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 jan = mitarbeiter(u"Jan"_s);
        const qint64 eva = mitarbeiter(u"Eva"_s);
        const qint64 b = baustelle(u"Haus"_s);
        const std::pair<QString, double> eintraege[] = {
            {u"2025-02-28"_s, 1}, {u"2025-03-01"_s, 2}, {u"2025-03-31"_s, 4}, {u"2025-04-01"_s, 8}, {u"2024-03-15"_s, 16},
        };
        for (const auto &[tag, h] : eintraege)
            Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = b, .datum = tag, .stunden = h});
        Repo::i().erfasseStunden({.mitarbeiterId = eva, .baustelleId = b, .datum = u"2025-03-10"_s, .stunden = 32});
        // Worked sum: 2 + 4 = 6. February 28, April 1, the 2024 entry and Eva's 32 hours all fall
        // outside.
        QCOMPARE(Repo::i().stundenSummeMonat(jan, QDate(2025, 3, 17)), 6.0);
        QCOMPARE(Repo::i().stundenSummeMonat(jan, QDate(2025, 1, 1)), 0.0);
    }

    // Deleting an employee removes their hours but keeps their outlays with the employee link
    // cleared. Deleting hours announces a change every time, even for an id that is already gone.
    void loeschen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 jan = mitarbeiter(u"Jan"_s);
        const qint64 eva = mitarbeiter(u"Eva"_s);
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 andere = baustelle(u"Andere"_s);
        Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = b, .datum = u"2026-03-01"_s, .stunden = 2});
        Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = andere, .datum = u"2026-03-01"_s, .stunden = 3});
        Repo::i().erfasseStunden({.mitarbeiterId = eva, .baustelleId = b, .datum = u"2026-03-02"_s, .stunden = 4});
        Direkt d(u);
        const qint64 auslage = d.ausgabe(20, b, jan);
        // The outlay created with a trailing true is left out of offeneAuslagen below, which
        // counts only Jan's 20.
        d.ausgabe(5, b, jan, true);
        d.ausgabe(9, b, eva);
        QCOMPARE(Repo::i().offeneAuslagen(jan), 20.0);

        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().loescheMitarbeiter(jan);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!Repo::i().mitarbeiter(jan));
        // Of three entries, only Eva's remains.
        QCOMPARE(Repo::i().stundenListe(10).size(), 1);
        QVERIFY(Repo::i().stundenJeMitarbeiter(andere).isEmpty());
        // All three outlays still exist after the employee is deleted.
        QCOMPARE(d.anzahl(u"ausgaben"_s), 3);
        QVERIFY(d.wert(u"SELECT mitarbeiter_id FROM ausgaben WHERE id = ?"_s, {auslage}).isNull());
        // Once the link is cleared, none of the outlays count as Jan's.
        QCOMPARE(Repo::i().offeneAuslagen(jan), 0.0);
        QCOMPARE(Repo::i().offeneAuslagen(eva), 9.0);

        const qint64 eintrag = Repo::i().stundenListe(1).first().id;
        Repo::i().loescheStunden(eintrag);
        QCOMPARE(spy.count(), 2);
        QVERIFY(Repo::i().stundenListe(10).isEmpty());
        // Deleting the same id again changes nothing but still emits geaendert.
        Repo::i().loescheStunden(eintrag);
        QCOMPARE(spy.count(), 3);
    }
};

KORVI_TEST_OHNE_GUI(TestStunden)
#include "tst_stunden.moc"
