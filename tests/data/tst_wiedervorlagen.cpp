/*
 * Checks how the store turns open invoices, rework deadlines from acceptances and open offers into
 * follow-ups: which ones appear, with what title, text and urgency, in what order, and that
 * reading them page by page gives the same list. The date readers Datum::tag and Datum::uhrzeit
 * are tested on their own first. Each store test builds a TestUmgebung, sets its clock where a row
 * needs one, opens a store and writes records through Repo and the Testbestand helpers before
 * reading Repo::wiedervorlagen. The zone is fixed in initMain and checked in initTestCase, so
 * every day count is in calendar days of Berlin time.
 */
#include "Datum.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QTest>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

namespace {

// The follow-ups read page after page, each from where the one before ended, until the store says there
// are no more; a page that overruns its size or that never ends shows as one follow-up too many.
QList<Wiedervorlage> seitenweise(int seite)
{
    QList<Wiedervorlage> alle;
    WiedervorlagenStelle ab;
    // The cap of 1000 pages stops a store whose position never reaches its end from looping
    // forever; the check after the loop then adds a marker row, so the comparison fails instead of
    // the test hanging.
    for (int n = 0; n < 1000 && !ab.ende(); ++n) {
        const QList<Wiedervorlage> naechste = Repo::i().wiedervorlagen(seite, ab);
        alle << naechste;
        // A page longer than asked for still has all its rows kept, and the extra marker makes the
        // result differ from the unpaged list.
        if (naechste.size() > seite)
            alle << Wiedervorlage{.titel = u"zu viele"_s};
    }
    if (!ab.ende())
        alle << Wiedervorlage{.titel = u"ohne Ende"_s};
    return alle;
}

} // namespace

// Runs in the time zone Europe/Berlin (set in main, before any time is read), so that the rows across the
// changes to and from summer time (2026-03-29 and 2026-10-25) fail when days are counted as 24-hour spans.
class TestWiedervorlagen : public QObject
{
    Q_OBJECT

public:
    // Calendar days are counted in Berlin time, summer time included, whatever the machine's zone.
    static void initMain()
    {
#ifdef Q_OS_WIN
        // Windows reads TZ in a form of its own; the zone is the system's (scripts/windows/wine-umgebung.sh).
        qunsetenv("TZ");
        // _tzset makes the C runtime take the emptied TZ, so local time falls back to the system
        // zone.
        _tzset();
#else
        qputenv("TZ", "Europe/Berlin");
        // tzset makes the C library re-read TZ at once, before anything converts a time to local.
        tzset();
#endif
    }

private slots:
    void initTestCase()
    {
        // Berlin summer time is 7200 seconds ahead of UTC and winter time 3600; if the zone did
        // not take, the rows that count days across a change would prove nothing, so the run stops
        // here.
        QCOMPARE(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
        QCOMPARE(QDateTime(QDate(2026, 1, 1), QTime(12, 0)).offsetFromUtc(), 3600);
    }

    void tag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("tag");
        QTest::newRow("day") << u"2026-03-10"_s << QDate(2026, 3, 10);
        QTest::newRow("store time") << u"2026-03-10T23:59:59.999"_s << QDate(2026, 3, 10);
        QTest::newRow("microseconds") << u"2026-03-10T09:30:00.000123"_s << QDate(2026, 3, 10);
        QTest::newRow("minutes, blank") << u"2026-03-10 09:30"_s << QDate(2026, 3, 10);
        // 02:30 does not exist on the day the clocks jump forward, yet the day is still returned.
        QTest::newRow("an hour summer time skips") << u"2026-03-29T02:30:00.000"_s << QDate(2026, 3, 29);
        // A zone is applied before the day is taken: 23:30 UTC in winter is 00:30 in Berlin, the
        // next day, while +01:00 matches Berlin's winter offset and keeps the day.
        QTest::newRow("UTC, the local day after") << u"2026-03-10T23:30:00Z"_s << QDate(2026, 3, 11);
        QTest::newRow("offset") << u"2026-03-10T23:30:00+01:00"_s << QDate(2026, 3, 10);
        // 24:00 is read as the midnight that ends the day, so it yields the following day.
        QTest::newRow("24:00 ends the day") << u"2026-03-10T24:00:00"_s << QDate(2026, 3, 11);
        // Impossible dates and hours, a day-first order and empty text all yield no day.
        QTest::newRow("no such day") << u"2026-02-30"_s << QDate();
        QTest::newRow("no such hour") << u"2026-03-10T25:00"_s << QDate();
        QTest::newRow("day first") << u"10.03.2026"_s << QDate();
        QTest::newRow("empty") << u""_s << QDate();
    }

    void tag()
    {
        QFETCH(QString, text);
        QFETCH(QDate, tag);
        // value_or(QDate()) turns an empty optional into an invalid QDate, which is what the rows
        // without a day expect.
        QCOMPARE(Datum::tag(text).value_or(QDate()), tag);
    }

    void uhrzeit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("erwartet");
        const QDate tag(2026, 3, 10);
        QTest::newRow("store time") << u"2026-03-10T09:30:15.250"_s << QDateTime(tag, QTime(9, 30, 15, 250));
        QTest::newRow("no milliseconds") << u"2026-03-10T09:30:15"_s << QDateTime(tag, QTime(9, 30, 15));
        // Leading and trailing blanks are dropped, and a blank may stand in for the T.
        QTest::newRow("blank, padded") << u" 2026-03-10 09:30:15 "_s << QDateTime(tag, QTime(9, 30, 15));
        // A day alone yields midnight of that day.
        QTest::newRow("day alone") << u"2026-03-10"_s << QDateTime(tag, QTime(0, 0));
        QTest::newRow("no such minute") << u"2026-03-10T09:61:00"_s << QDateTime();
        QTest::newRow("no such month") << u"2026-13-10T09:30:00"_s << QDateTime();
        QTest::newRow("other separator") << u"2026-03-10X09:30:00"_s << QDateTime();
        // The letter O in place of a zero is rejected, as is X as the separator.
        QTest::newRow("letter for a digit") << u"2026-03-1OT09:30:00"_s << QDateTime();
    }

    void uhrzeit()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, erwartet);
        const auto u = Datum::uhrzeit(text);
        // uhrzeit yields a date and a time, joined here into a local QDateTime; no value maps to
        // an invalid QDateTime to match the failing rows.
        QCOMPARE(u ? QDateTime(u->first, u->second) : QDateTime(), erwartet);
    }

    void leer()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // A store with no records yields no follow-ups.
        QVERIFY(Repo::i().wiedervorlagen().isEmpty());
    }

    void eine_data()
    {
        // Each row describes one record in an otherwise empty store: the clock, what kind of
        // record, its day (due day, rework deadline or offer day), amount and customer, and the
        // single follow-up expected of it.
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("kunde");
        QTest::addColumn<QString>("titel"); // empty: no follow-up
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dringend");

        const QDateTime dienstag(QDate(2026, 3, 10), QTime(9, 30));
        const QString r = u"RE-2026-001"_s;
        const QString dach = u"Dachausbau · 612,40 €"_s;
        // zahlung defaults to 612.4 and no customer, so the expected text starts with the site
        // name; an empty title means the row expects nothing listed.
        const auto zahlung = [&](const char *name, const QDateTime &jetzt, const QString &faellig,
                                 const QString &titel, const QString &text = {}, bool dringend = false,
                                 double betrag = 612.4, const QString &kunde = {}) {
            QTest::newRow(name) << jetzt << u"zahlung"_s << faellig << betrag << kunde << titel << text << dringend;
        };
        zahlung("payment due today", dienstag, u"2026-03-10T18:00:00.000"_s, u"Zahlung fällig heute: "_s + r, dach);
        zahlung("payment due earlier today", dienstag, u"2026-03-10T08:00:00.000"_s,
                u"Zahlung fällig heute: "_s + r, dach);
        // Counting is by calendar day, not elapsed time: at 9:30 a payment due at 7:00 next
        // morning, under 22 hours away, is in 1 day, and one due earlier the same day is still
        // today, not overdue.
        zahlung("payment due in 1 day", dienstag, u"2026-03-11T07:00:00.000"_s,
                u"Zahlung fällig in 1 Tag: "_s + r, dach);
        zahlung("payment due in 3 days", dienstag, u"2026-03-13T23:00:00.000"_s,
                u"Zahlung fällig in 3 Tagen: "_s + r, dach);
        // Payments are listed up to 3 days ahead; the midnight that starts the fourth day is
        // already outside.
        zahlung("payment due in 4 days", dienstag, u"2026-03-14T00:00:00.000"_s, {});
        // Once past its day a payment is overdue and urgent, and the text adds how long.
        zahlung("payment due yesterday", dienstag, u"2026-03-09T23:59:00.000"_s, u"Zahlung überfällig: "_s + r,
                dach + u" · seit 1 Tag"_s, true);
        // With a customer the text starts with the customer instead of the site; amounts show two
        // decimals after a comma with no thousands separator, as 12345,50.
        zahlung("overdue, with customer, a large amount", dienstag, u"2026-02-08T10:00:00.000"_s,
                u"Zahlung überfällig: "_s + r, u"Falk Bau · 12345,50 € · seit 30 Tagen"_s, true, 12345.5,
                u"Falk Bau"_s);
        // Amounts on the half between two cents and past it, as stored (binary) and as the conversion rounds them.
        for (const auto &[betrag, text] : {std::pair(1.005, u"1,00"_s), std::pair(2.675, u"2,67"_s),
                                           std::pair(0.125, u"0,13"_s), std::pair(0.015, u"0,01"_s),
                                           std::pair(8.345, u"8,35"_s), std::pair(19.999, u"20,00"_s),
                                           std::pair(1234567.895, u"1234567,90"_s),
                                           std::pair(1000000000.5, u"1000000000,50"_s)})
            zahlung(qPrintable(u"amount "_s + text), dienstag, u"2026-03-10T18:00:00.000"_s,
                    u"Zahlung fällig heute: "_s + r, u"Dachausbau · "_s + text + u" €"_s, false, betrag);
        // Progress payments that came to the total leave nothing to pay and nothing to pay out.
        zahlung("nothing to pay, due today", dienstag, u"2026-03-10T18:00:00.000"_s, {}, {}, false, 0);
        // An amount under half a cent, 0.004, counts like zero: no follow-up even past its due
        // day.
        zahlung("nothing to pay, past its due day", dienstag, u"2026-03-05T10:00:00.000"_s, {}, {}, false, 0.004);
        // A credit (a final invoice its progress invoices exceeded) is owed by the firm: listed, never urgent.
        const QString gut = u"Gutschrift auszahlen: "_s + r;
        // A negative amount is a credit: it shows as a positive 40,00, carries its due wording in
        // the text rather than the title, and stays not urgent when late.
        zahlung("credit past its due day", dienstag, u"2026-03-05T10:00:00.000"_s, gut,
                u"Dachausbau · 40,00 € · fällig seit 5 Tagen"_s, false, -40);
        zahlung("credit due today", dienstag, u"2026-03-10T08:00:00.000"_s, gut, u"Dachausbau · 40,00 € · fällig heute"_s,
                false, -40);
        zahlung("credit due in 2 days", dienstag, u"2026-03-12T08:00:00.000"_s, gut,
                u"Falk Bau · 1234,56 € · fällig in 2 Tagen"_s, false, -1234.56, u"Falk Bau"_s);
        // Credits share the 3-day window of payments.
        zahlung("credit due in 4 days", dienstag, u"2026-03-14T08:00:00.000"_s, {}, {}, false, -40);
        // A due day without a time is taken as that day.
        zahlung("a due day without time", dienstag, u"2026-03-12"_s, u"Zahlung fällig in 2 Tagen: "_s + r, dach);
        // Days written otherwise than the store writes them: with a zone, at 24:00, after a space.
        zahlung("due with a zone, today here", dienstag, u"2026-03-09T24:00:00-10:00"_s,
                u"Zahlung fällig heute: "_s + r, dach);
        // 09:00 at +13:00 is 20:00 UTC, 21:00 in Berlin the evening before, so overdue by 1 day;
        // in the row above, 24:00 at -10:00 is 10:00 UTC the next day, 11:00 in Berlin, today.
        zahlung("due with a zone, yesterday here", dienstag, u"2026-03-10T09:00:00+13:00"_s,
                u"Zahlung überfällig: "_s + r, dach + u" · seit 1 Tag"_s, true);
        // 24:00 UTC is 01:00 in Berlin on the day after, which makes 4 days and no follow-up.
        zahlung("due at 24:00, in 4 days", dienstag, u"2026-03-13T24:00:00Z"_s, {});
        zahlung("credit due with a zone in 3 days", dienstag, u"2026-03-12T24:00:00-10:00"_s, gut,
                u"Dachausbau · 40,00 € · fällig in 3 Tagen"_s, false, -40);
        zahlung("due date after a space", dienstag, u" 2026-03-08T10:00:00.000"_s, u"Zahlung überfällig: "_s + r,
                dach + u" · seit 2 Tagen"_s, true);
        // Empty and unreadable due days give no follow-up.
        zahlung("no due date", dienstag, u""_s, {});
        zahlung("due date unreadable", dienstag, u"bald"_s, {});
        // Only 31 minutes away, but on the next calendar day, so 1 day.
        zahlung("at 23:59, due 00:30 tomorrow", QDateTime(QDate(2026, 3, 10), QTime(23, 59)),
                u"2026-03-11T00:30:00.000"_s, u"Zahlung fällig in 1 Tag: "_s + r, dach);
        // From noon to 11:00 two days later is 47 hours on the clock and 46 elapsed, since the
        // night loses an hour; 24-hour spans would give 1 day, calendar days give 2.
        zahlung("47 hours across the spring change", QDateTime(QDate(2026, 3, 28), QTime(12, 0)),
                u"2026-03-30T11:00:00.000"_s, u"Zahlung fällig in 2 Tagen: "_s + r, dach);
        // Due in an hour that does not exist locally, and still today.
        zahlung("an hour the spring change skips", QDateTime(QDate(2026, 3, 29), QTime(0, 30)),
                u"2026-03-29T02:30:00.000"_s, u"Zahlung fällig heute: "_s + r, dach);
        // From 23:45 to 00:30 two days later is 23 hours 45 elapsed after the lost hour, yet two
        // calendar days overdue.
        zahlung("overdue by under 24 hours across the spring change", QDateTime(QDate(2026, 3, 30), QTime(0, 30)),
                u"2026-03-28T23:45:00.000"_s, u"Zahlung überfällig: "_s + r, dach + u" · seit 2 Tagen"_s, true);
        // The autumn night gains an hour: 23:30 to 00:15 three days later is just over two 24-hour
        // spans elapsed, yet 3 calendar days.
        zahlung("49 hours across the autumn change", QDateTime(QDate(2026, 10, 24), QTime(23, 30)),
                u"2026-10-27T00:15:00.000"_s, u"Zahlung fällig in 3 Tagen: "_s + r, dach);

        // abnahme writes an acceptance with defects unless art is ohne Mängel; the text is fixed
        // and only the title carries the deadline.
        const auto abnahme = [&](const char *name, const QDateTime &jetzt, const QString &bis, const QString &titel,
                                 bool dringend = false, const QString &art = u"nachbesserung"_s) {
            QTest::newRow(name) << jetzt << art << bis << 0.0 << QString() << titel
                                << (titel.isEmpty() ? QString() : u"Dachausbau · Mängel aus der Abnahme beheben"_s)
                                << dringend;
        };
        abnahme("rework in 7 days", dienstag, u"2026-03-17"_s, u"Nachbesserung bis in 7 Tagen"_s);
        // Rework is listed up to 7 days ahead.
        abnahme("rework in 8 days", dienstag, u"2026-03-18"_s, {});
        abnahme("rework today", dienstag, u"2026-03-10"_s, u"Nachbesserung bis heute"_s);
        // A passed deadline is urgent, with a title of its own and no day count.
        abnahme("rework expired yesterday", dienstag, u"2026-03-09"_s, u"Nachbesserungsfrist abgelaufen"_s, true);
        // From 23:30 to the deadline a week later is six days and an hour and a half elapsed with
        // the autumn hour, yet 7 calendar days.
        abnahme("rework in 7 days across the autumn change", QDateTime(QDate(2026, 10, 20), QTime(23, 30)),
                u"2026-10-27"_s, u"Nachbesserung bis in 7 Tagen"_s);
        // A day-first deadline is not read and gives no follow-up.
        abnahme("rework date unreadable", dienstag, u"17.03.2026"_s, {});
        abnahme("rework with a zone, today here", dienstag, u"2026-03-09T24:00:00-10:00"_s,
                u"Nachbesserung bis heute"_s);
        abnahme("rework with a zone, expired here", dienstag, u"2026-03-10T09:00:00+13:00"_s,
                u"Nachbesserungsfrist abgelaufen"_s, true);
        abnahme("rework after a space, in 7 days", dienstag, u" 2026-03-17"_s, u"Nachbesserung bis in 7 Tagen"_s);
        // Without defects there is nothing to rework, even with the deadline past.
        abnahme("acceptance without defects", dienstag, u"2026-03-09"_s, {}, false, u"ohne Mängel"_s);

        // angebot expects a title naming the offer whenever text is given; offers are never urgent
        // in these rows.
        const auto angebot = [&](const char *name, const QDateTime &jetzt, const QString &datum, const QString &text,
                                 const QString &kunde = {}, const QString &art = u"angebot"_s) {
            QTest::newRow(name) << jetzt << art << datum << 0.0 << kunde
                                << (text.isEmpty() ? QString() : u"Angebot nachfassen: AN-2026-001"_s) << text
                                << false;
        };
        // An offer is followed up once it has been open 14 calendar days; the hour it was written
        // does not matter, so 23:59 counts like 09:30, while 13 days is too few.
        angebot("offer open 14 days", dienstag, u"2026-02-24T09:30:00.000"_s,
                u"WDVS Bürogebäude · offen seit 14 Tagen"_s);
        angebot("offer open 14 days, written late in the day", dienstag, u"2026-02-24T23:59:00.000"_s,
                u"WDVS Bürogebäude · offen seit 14 Tagen"_s);
        angebot("offer open 13 days", dienstag, u"2026-02-25T00:00:00.000"_s, {});
        angebot("offer with a zone, open 14 days here", dienstag, u"2026-02-23T24:00:00-10:00"_s,
                u"WDVS Bürogebäude · offen seit 14 Tagen"_s);
        angebot("offer after a space, open 14 days", dienstag, u" 2026-02-24T09:30:00.000"_s,
                u"WDVS Bürogebäude · offen seit 14 Tagen"_s);
        angebot("offer with customer", dienstag, u"2026-02-08T10:00:00.000"_s, u"Falk Bau · offen seit 30 Tagen"_s,
                u"Falk Bau"_s);
        // From 23:45 to 00:30 fourteen days later with the spring hour lost is 12 days 23 hours 45
        // elapsed, yet 14 calendar days.
        angebot("offer open 14 days across the spring change", QDateTime(QDate(2026, 4, 6), QTime(0, 30)),
                u"2026-03-23T23:45:00.000"_s, u"WDVS Bürogebäude · offen seit 14 Tagen"_s);
        angebot("offer date unreadable", dienstag, u"gestern"_s, {});
        // Offers no longer open, accepted or rejected, are not followed up.
        angebot("accepted offer", dienstag, u"2026-01-01T10:00:00.000"_s, {}, {}, u"angenommen"_s);
        angebot("rejected offer", dienstag, u"2026-01-01T10:00:00.000"_s, {}, {}, u"abgelehnt"_s);
    }

    void eine()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(QString, art);
        QFETCH(QString, datum);
        QFETCH(double, betrag);
        QFETCH(QString, kunde);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(bool, dringend);
        TestUmgebung u;
        // Each row gets its own environment and store, with the row's clock.
        u.setzeZeit(jetzt);
        u.oeffneRepo();
        // A customer is only created when the row names one, so the other rows test the site-name
        // text.
        const std::optional<qint64> kundeId =
            kunde.isEmpty() ? std::nullopt : std::optional(Testbestand::kunde(kunde));

        Wiedervorlage erwartet{.titel = titel, .text = text, .dringend = dringend};
        if (art == u"zahlung"_s) {
            const qint64 b = baustelle(u"Dachausbau"_s, kundeId);
            const Bericht r{.baustelle_id = b, .typ = u"rechnung"_s, .nummer = u"RE-2026-001"_s,
                            .datum = u"2026-01-05T10:00:00.000"_s, .betrag = betrag, .status = u"offen"_s,
                            .faellig = datum};
            // The expected follow-up carries the invoice as written plus the id the store gave it,
            // so the full comparison also checks the invoice read back.
            erwartet.bericht = r;
            erwartet.bericht->id = Repo::i().speichereBericht(r);
            erwartet.baustelleId = b;
        } else if (art == u"nachbesserung"_s || art == u"ohne Mängel"_s) {
            const qint64 b = baustelle(u"Dachausbau"_s);
            // nachbesserung writes a defect, ohne Mängel an empty one; the deadline is the row's
            // day either way.
            Repo::i().speichereAbnahme(Abnahme{.baustelle_id = b, .datum = u"2026-01-05"_s,
                                               .maengel = art == u"nachbesserung"_s ? u"Fuge offen"_s : u""_s,
                                               .nachbesserung_bis = datum});
            erwartet.baustelleId = b;
        } else {
            // The offer's status is offen for the angebot rows, otherwise the row's kind itself,
            // angenommen or abgelehnt.
            erwartet.angebotId = Repo::i().speichereAngebot(
                Angebot{.nummer = u"AN-2026-001"_s, .datum = datum, .kunde_id = kundeId,
                        .bauvorhaben = u"WDVS Bürogebäude"_s,
                        .status = art == u"angebot"_s ? u"offen"_s : art},
                {});
        }

        const QList<Wiedervorlage> liste = Repo::i().wiedervorlagen();
        // A page reads only the rows that can be of its group: none falls out of it, none joins it.
        QCOMPARE(seitenweise(1), liste);
        // An empty title expects no follow-up at all.
        if (titel.isEmpty()) {
            QCOMPARE(liste.size(), 0);
            return;
        }
        QCOMPARE(liste.size(), 1);
        // Title and text are compared alone first, so a mismatch prints the two strings before the
        // whole follow-up is compared.
        QCOMPARE(liste.first().titel, erwartet.titel);
        QCOMPARE(liste.first().text, erwartet.text);
        QCOMPARE(liste.first(), erwartet);
    }

    // Paid invoices, interim reports and a closed site's defects: only the open invoice and the rework count.
    void nurOffenes()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Dachausbau"_s);
        // A paid invoice is not listed.
        rechnung(b, u"rechnung"_s, 100, u"bezahlt"_s);
        // An interim report has a due day but no amount or status, and is not listed.
        Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"zwischenbericht"_s,
                                           .datum = u"2026-03-01T10:00:00.000"_s, .faellig = u"2026-03-01"_s});
        // An open progress invoice is listed like an invoice.
        Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"abschlag"_s, .nummer = u"RE-2026-002"_s,
                                           .datum = u"2026-03-01T10:00:00.000"_s, .betrag = 50,
                                           .status = u"offen"_s, .faellig = u"2026-03-11T10:00:00.000"_s});
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = b, .datum = u"2026-01-05"_s, .maengel = u"Fuge"_s,
                                           .nachbesserung_bis = u"2026-03-12"_s});
        Repo::i().baustelleAbschliessen(b);
        QStringList titel;
        for (const Wiedervorlage &w : Repo::i().wiedervorlagen())
            titel << w.titel;
        // The payment comes before the rework.
        QCOMPARE(titel, (QStringList{u"Zahlung fällig in 1 Tag: RE-2026-002"_s, u"Nachbesserung bis in 2 Tagen"_s}));
    }

    // Urgent ones first; otherwise the order of making: payments newest first, rework, offers.
    void reihenfolge()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Dachausbau"_s);
        // offen stores an open invoice of 10 with a number, an invoice day and a due day.
        const auto offen = [&](const QString &nummer, const QString &datum, const QString &faellig) {
            Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"rechnung"_s, .nummer = nummer,
                                               .datum = datum, .betrag = 10, .status = u"offen"_s,
                                               .faellig = faellig});
        };
        offen(u"RE-2026-001"_s, u"2026-03-01T10:00:00.000"_s, u"2026-03-10T12:00:00.000"_s);
        offen(u"RE-2026-003"_s, u"2026-03-03T10:00:00.000"_s, u"2026-03-12T12:00:00.000"_s);
        // Stored out of date order: the expected list puts 003, 002, 001, following invoice day
        // newest first, not the order of saving.
        offen(u"RE-2026-002"_s, u"2026-03-02T10:00:00.000"_s, u"2026-03-11T12:00:00.000"_s);
        // Read last of the payments, overdue: ahead of them and of the rework.
        offen(u"RE-2025-099"_s, u"2026-02-01T10:00:00.000"_s, u"2026-03-01T12:00:00.000"_s);
        const auto frist = [&](const QString &baustelle, const QString &bis) {
            Repo::i().speichereAbnahme(Abnahme{.baustelle_id = Testbestand::baustelle(baustelle),
                                               .datum = u"2026-01-05"_s, .maengel = u"Fuge"_s,
                                               .nachbesserung_bis = bis});
        };
        // Both deadlines have passed, so both are urgent; the overdue payment still leads them,
        // and the two reworks keep the order they were made in.
        frist(u"Garage"_s, u"2026-03-08"_s);
        frist(u"Keller"_s, u"2026-03-09"_s);
        Repo::i().speichereAngebot(Angebot{.nummer = u"AN-2026-001"_s, .datum = u"2026-01-10T10:00:00.000"_s,
                                           .bauvorhaben = u"Fassade"_s},
                                   {});

        QStringList zeilen;
        for (const Wiedervorlage &w : Repo::i().wiedervorlagen())
            zeilen << w.titel + u" | "_s + w.text;
        // The day counts are against the environment's clock: 9 days since the overdue due day,
        // and 59 since the offer day, well past the 14-day threshold.
        QCOMPARE(zeilen, (QStringList{
                             u"Zahlung überfällig: RE-2025-099 | Dachausbau · 10,00 € · seit 9 Tagen"_s,
                             u"Nachbesserungsfrist abgelaufen | Garage · Mängel aus der Abnahme beheben"_s,
                             u"Nachbesserungsfrist abgelaufen | Keller · Mängel aus der Abnahme beheben"_s,
                             u"Zahlung fällig in 2 Tagen: RE-2026-003 | Dachausbau · 10,00 €"_s,
                             u"Zahlung fällig in 1 Tag: RE-2026-002 | Dachausbau · 10,00 €"_s,
                             u"Zahlung fällig heute: RE-2026-001 | Dachausbau · 10,00 €"_s,
                             u"Angebot nachfassen: AN-2026-001 | Fassade · offen seit 59 Tagen"_s,
                         }));
    }

    // Page after page gives the whole list in its order whatever the page's size, across the groups and
    // past the rows of one group that belong to another.
    void seitenweiseWieAlle_data()
    {
        QTest::addColumn<int>("seite");
        // 1 gives one row a page and 100 puts all 13 on one page; the sizes between end pages
        // inside a group.
        for (const int seite : {1, 2, 3, 4, 5, 8, 100})
            QTest::addRow("%d a page", seite) << seite;
    }

    void seitenweiseWieAlle()
    {
        QFETCH(int, seite);
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        u.oeffneRepo();
        const qint64 b = baustelle(u"Dachausbau"_s, kunde(u"Falk"_s));
        int nummer = 0;
        const auto offen = [&](const QString &datum, const QString &faellig, double betrag = 10) {
            // Numbers count up per call, zero-padded to three digits, so the invoices run from
            // RE-2026-001 to RE-2026-008 in order of saving.
            Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"rechnung"_s,
                                               .nummer = u"RE-2026-%1"_s.arg(++nummer, 3, 10, QChar(u'0')),
                                               .datum = datum, .betrag = betrag, .status = u"offen"_s,
                                               .faellig = faellig});
        };
        // Urgent and later ones taking turns in the order of reading, one date shared by three of them.
        offen(u"2026-03-05T10:00:00.000"_s, u"2026-03-11T12:00:00.000"_s);
        // Three invoices share an invoice day, so paging must keep their order where the date
        // alone cannot decide it.
        offen(u"2026-03-04T10:00:00.000"_s, u"2026-03-01T12:00:00.000"_s);
        offen(u"2026-03-04T10:00:00.000"_s, u"2026-03-12T12:00:00.000"_s);
        offen(u"2026-03-04T10:00:00.000"_s, u"2026-03-02T12:00:00.000"_s);
        offen(u"2026-03-03T10:00:00.000"_s, u"2026-03-20T12:00:00.000"_s);
        // A credit past its due day sits among the payments but not among the urgent ones.
        offen(u"2026-03-02T10:00:00.000"_s, u"2026-02-20T12:00:00.000"_s, -25);
        // 24:00 at -10:00 is 11:00 the next morning in Berlin: 1 day ahead, not today.
        offen(u"2026-03-01T10:00:00.000"_s, u"2026-03-10T24:00:00-10:00"_s);
        offen(u"2026-02-28T10:00:00.000"_s, u"2026-02-25T12:00:00.000"_s);
        const auto frist = [&](const QString &bis) {
            Repo::i().speichereAbnahme(
                Abnahme{.baustelle_id = b, .datum = u"2026-01-05"_s, .maengel = u"Fuge"_s, .nachbesserung_bis = bis});
        };
        // Deadlines 2 and 7 days ahead and the two passed ones are listed; the one 20 days ahead
        // is not.
        for (const QString &bis : {u"2026-03-12"_s, u"2026-03-08"_s, u"2026-03-30"_s, u"2026-03-17"_s, u"2026-03-01"_s})
            frist(bis);
        for (const QString &datum : {u"2026-01-10T10:00:00.000"_s, u"2026-03-01T10:00:00.000"_s,
                                     u"2026-02-01T10:00:00.000"_s, u"gestern"_s})
            Repo::i().speichereAngebot(Angebot{.nummer = u"AN-"_s + datum.left(10), .datum = datum}, {});

        const QList<Wiedervorlage> alle = Repo::i().wiedervorlagen();
        // Seven of the eight invoices (all but the one due in ten days), four rework deadlines and
        // the two offers open 37 and 59 days make 13.
        QCOMPARE(alle.size(), 13);
        QCOMPARE(seitenweise(seite), alle);
    }
};

KORVI_TEST_OHNE_GUI(TestWiedervorlagen)

#include "tst_wiedervorlagen.moc"
