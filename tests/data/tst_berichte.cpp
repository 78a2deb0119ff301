/*
 * Exercises the store's reports and invoices through Repo::i() against a fresh database opened by
 * TestUmgebung for each test. The tests cover yearly invoice numbering, numbers kept after
 * deletions, backups and failed saves, the geaendert signal, the null rules of Bericht::fromMap,
 * the overdue rule, and the receivables list with its keyset paging. Every test builds its own
 * data through the Testbestand helpers, so no test depends on another. The expected dates show the
 * test clock standing at 2026-03-10T09:30:00 unless setzeZeit or schiebeZeit moves it.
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

class TestBerichte : public QObject
{
    Q_OBJECT

private slots:
    // Each row lists the numbers already stored, the ones deleted again, and the number the next
    // invoice must get.
    void naechsteNummer_data()
    {
        QTest::addColumn<QStringList>("gespeichert");
        QTest::addColumn<QStringList>("geloescht");
        QTest::addColumn<QString>("erwartet");
        // With nothing stored, the series starts at 001 in the clock's year, 2026.
        QTest::newRow("first of the year") << QStringList{} << QStringList{} << u"RE-2026-001"_s;
        // A number from the year before does not carry over, because each year's series counts on
        // its own.
        QTest::newRow("last year ended at 057")
            << QStringList{u"RE-2025-057"_s} << QStringList{} << u"RE-2026-001"_s;
        QTest::newRow("after one") << QStringList{u"RE-2026-001"_s} << QStringList{} << u"RE-2026-002"_s;
        // The counter is not limited to three digits: after 999 comes 1000, not a wrap to 000.
        QTest::newRow("after 999") << QStringList{u"RE-2026-999"_s} << QStringList{} << u"RE-2026-1000"_s;
        // The highest number is found as a number, not as text. Sorted as text, RE-2026-999 would
        // come after RE-2026-1000 and give 1000 again.
        QTest::newRow("1000 follows 999 as a number")
            << QStringList{u"RE-2026-1000"_s, u"RE-2026-999"_s} << QStringList{} << u"RE-2026-1001"_s;
        // A gap below the highest number is never filled: with 003 still stored, the next is 004,
        // not 002.
        QTest::newRow("an earlier one deleted")
            << QStringList{u"RE-2026-001"_s, u"RE-2026-002"_s, u"RE-2026-003"_s} << QStringList{u"RE-2026-002"_s}
            << u"RE-2026-004"_s;
        // With 001 deleted, 002 is still the highest, so the next is 003.
        QTest::newRow("the first one deleted")
            << QStringList{u"RE-2026-001"_s, u"RE-2026-002"_s} << QStringList{u"RE-2026-001"_s} << u"RE-2026-003"_s;
        // Numbers of another prefix and the empty number of an interim report are ignored when the
        // highest RE number is looked for.
        QTest::newRow("other series and interim reports")
            << QStringList{u"AN-2026-007"_s, u""_s, u"RE-2026-002"_s} << QStringList{} << u"RE-2026-003"_s;
    }

    void naechsteNummer()
    {
        QFETCH(QStringList, gespeichert);
        QFETCH(QStringList, geloescht);
        QFETCH(QString, erwartet);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        QHash<QString, qint64> ids;
        // An empty number in the row stands for an interim report; every other entry is stored as
        // an open invoice with that number.
        for (const QString &nummer : gespeichert)
            ids.insert(nummer, rechnung(b, nummer.isEmpty() ? u"zwischenbericht"_s : u"rechnung"_s, 1, u"offen"_s,
                                        u"2026-03-01T10:00:00.000"_s, nummer));
        // The ids are looked up by number, so each deleted entry must also appear in gespeichert.
        for (const QString &nummer : geloescht)
            Repo::i().loescheBericht(ids.value(nummer));
        // The number shown in advance must be the one the following save really takes.
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), erwartet);

        const Bericht neu = Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"rechnung"_s});
        QCOMPARE(neu.nummer, erwartet);
        Direkt d(u);
        // Exactly one row must carry the number, so the save did not duplicate an existing one.
        QCOMPARE(d.anzahl(u"berichte"_s, u"nummer = ?"_s, {erwartet}), 1);
    }

    // Deleting a site deletes its invoices; their numbers, which customers hold, are not given again.
    void nummerNachGeloeschterBaustelle()
    {
        // Three invoices take 001 to 003. Deleting the second site removes 002 and 003, yet 004
        // follows.
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 bleibt = baustelle(u"Haus"_s);
        const qint64 geht = baustelle(u"Anbau"_s);
        Repo::i().speichereRechnung(Bericht{.baustelle_id = bleibt, .typ = u"rechnung"_s});
        Repo::i().speichereRechnung(Bericht{.baustelle_id = geht, .typ = u"abschlag"_s});
        Repo::i().speichereRechnung(Bericht{.baustelle_id = geht, .typ = u"rechnung"_s});
        Repo::i().loescheBaustelle(geht);
        // The highest number given so far is kept apart from the reports, so removing their rows
        // does not lower it.
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-004"_s);
        QCOMPARE(Repo::i().speichereRechnung(Bericht{.baustelle_id = bleibt, .typ = u"rechnung"_s}).nummer,
                 u"RE-2026-004"_s);
        // Kept in the settings table: the schema stays as it is.
        Direkt d(u);
        // After 004 is taken, the stored counter for the RE-2026 series reads 4.
        QCOMPARE(d.anzahl(u"einstellungen"_s, u"schluessel = ? AND wert = ?"_s, {u"hoechste_nummer_RE-2026"_s, u"4"_s}), 1);
    }

    // A backup made before the last invoices and offers, played back in, takes none of their numbers again.
    void nummernNachAelteremBackup()
    {
        // The backup holds RE-2026-001 and one offer; after it, RE-002, RE-003 and a second offer
        // are taken before the backup is played back.
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"rechnung"_s});
        Repo::i().speichereAngebot(Angebot{.nummer = Repo::i().naechsteAngebotsnummer()}, {});
        const QByteArray archiv = TestUmgebung::leseDatei(Repo::i().erstelleBackup());
        Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"abschlag"_s});
        Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"rechnung"_s});
        Repo::i().speichereAngebot(Angebot{.nummer = Repo::i().naechsteAngebotsnummer()}, {});
        Repo::i().importiereBackup(archiv);
        // The import restores the older state, with one report on the site.
        QCOMPARE(Repo::i().berichte(b).size(), 1);
        // The counters still remember what was given after the backup, so the next numbers are
        // RE-004 and AN-003 rather than RE-002 and AN-002.
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-004"_s);
        QCOMPARE(Repo::i().naechsteAngebotsnummer(), u"AN-2026-003"_s);
    }

    // An invoice taken back because its document failed gives its number back, and its rate with it.
    void zurueckgenommeneRechnung()
    {
        // The optional second argument of speichereRechnung is the VAT rate stored with the
        // number, here 19 and 7.
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"rechnung"_s}, 19);
        const Bericht zweite = Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"abschlag"_s}, 7);
        QCOMPARE(Repo::i().ustSatzDerRechnung(zweite.nummer), std::optional<double>(7));
        // Deleting the newest invoice by id returns its number: its rate is gone, while the rate
        // of 001 stays.
        Repo::i().loescheBericht(*zweite.id);
        QCOMPARE(Repo::i().ustSatzDerRechnung(zweite.nummer), std::nullopt);
        QCOMPARE(Repo::i().ustSatzDerRechnung(u"RE-2026-001"_s), std::optional<double>(19));
        // Saved without a rate, the reissued 002 has no rate; the 7 of the deleted invoice is not
        // carried over.
        const Bericht wieder = Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"abschlag"_s});
        QCOMPARE(wieder.nummer, u"RE-2026-002"_s);
        QCOMPARE(Repo::i().ustSatzDerRechnung(wieder.nummer), std::nullopt);
    }

    // Any number in the template is ignored: speichereRechnung assigns the next one from the
    // series.
    void rechnungMitNummer()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // Both saves share this template and differ only in typ, so progress payments and final
        // invoices draw from the same RE series.
        const Bericht vorlage{.baustelle_id = b, .typ = u"rechnung"_s, .nummer = u"egal"_s,
                              .datum = u"2026-03-10T09:30:00.000"_s, .material_kosten = 10, .stunden_kosten = 20,
                              .betrag = 35.7, .status = u"offen"_s, .faellig = u"2026-03-24T09:30:00.000"_s};
        const Bericht erste = Repo::i().speichereRechnung(vorlage);
        Bericht abschlag = vorlage;
        abschlag.typ = u"abschlag"_s;
        const Bericht zweite = Repo::i().speichereRechnung(abschlag);
        // One geaendert signal is emitted for each saved invoice.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(erste.nummer, u"RE-2026-001"_s);
        QCOMPARE(zweite.nummer, u"RE-2026-002"_s);
        QVERIFY(erste.id && zweite.id && *erste.id != *zweite.id);

        // Both have the same date, so the later save comes first: the list runs newest first.
        const QList<Bericht> alle = Repo::i().berichte(b);
        QCOMPARE(alle.size(), 2);
        QCOMPARE(alle[0], zweite);
        QCOMPARE(alle[1], erste);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-003"_s);
    }

    // Site id 4711 does not exist in the fresh database, so the save must fail.
    void rechnungOhneBaustelleSpeichertNichts()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler,
                                 Repo::i().speichereRechnung(Bericht{.baustelle_id = 4711, .typ = u"rechnung"_s}));
        // The failed save emits no signal, uses up no number and leaves nothing behind in the
        // receivables.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-001"_s);
        QVERIFY(Repo::i().forderungen().isEmpty());
    }

    // The year of the number comes from the clock at the moment of saving, not from the time the
    // store was opened.
    void neuesJahrBeginntNeu()
    {
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2025, 12, 31), QTime(23, 0)));
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        QCOMPARE(Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"rechnung"_s}).nummer,
                 u"RE-2025-001"_s);
        // An hour later in the new year, the series starts again at 001.
        u.setzeZeit(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
        QCOMPARE(Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"abschlag"_s}).nummer,
                 u"RE-2026-001"_s);
    }

    // An id already set on the report is ignored on insert; the database assigns a new one.
    void speichern()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const Bericht bericht{.id = 999, .baustelle_id = b, .typ = u"zwischenbericht"_s,
                              .datum = u"2026-03-10T09:30:00.000"_s, .material_kosten = 12.5,
                              .stunden_kosten = 80};
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        const qint64 id = Repo::i().speichereBericht(bericht);
        QCOMPARE(spy.count(), 1);
        QVERIFY(id != 999);
        Bericht erwartet = bericht;
        erwartet.id = id;
        QCOMPARE(Repo::i().berichte(b), QList<Bericht>{erwartet});
        // toMap and fromMap must round-trip every field, the new id included.
        QCOMPARE(Bericht::fromMap(erwartet.toMap()), erwartet);
        // Site b + 1 does not exist, so the save throws and no second signal follows.
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereBericht(Bericht{.baustelle_id = b + 1}));
        QCOMPARE(spy.count(), 1);
    }

    // A null QVariant becomes an empty string or 0.0, and a missing id stays unset.
    void nullRegeln()
    {
        const Bericht b = Bericht::fromMap(QVariantMap{{u"baustelle_id"_s, 3}, {u"typ"_s, QVariant()}, {u"betrag"_s, QVariant()},
                                            {u"faellig"_s, QVariant()}});
        QCOMPARE(b.baustelle_id, 3);
        QCOMPARE(b.typ, u""_s);
        QCOMPARE(b.betrag, 0.0);
        QCOMPARE(b.faellig, u""_s);
        QVERIFY(!b.id);
        // baustelle_id is required, so a map without it throws Fehler.
        QVERIFY_THROWS_EXCEPTION(Fehler, Bericht::fromMap(QVariantMap{{u"typ"_s, u"rechnung"_s}}));
    }

    // A report is overdue only if it is open, owes more than zero and its due time parses and lies
    // strictly before now.
    void ueberfaellig_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("faellig");
        QTest::addColumn<bool>("erwartet");
        QTest::addColumn<double>("betrag");
        QTest::newRow("open, due yesterday") << u"offen"_s << u"2026-03-09T09:30:00.000"_s << true << 100.0;
        // The customer owes nothing: a credit, or progress payments that came to the total.
        QTest::newRow("credit, due yesterday") << u"offen"_s << u"2026-03-09T09:30:00.000"_s << false << -40.0;
        QTest::newRow("nothing to pay, due yesterday") << u"offen"_s << u"2026-03-09T09:30:00.000"_s << false << 0.0;
        QTest::newRow("a cent, due yesterday") << u"offen"_s << u"2026-03-09T09:30:00.000"_s << true << 0.01;
        QTest::newRow("open, due a second ago") << u"offen"_s << u"2026-03-10T09:29:59.000"_s << true << 100.0;
        // Due at exactly the current time is not yet overdue: the comparison is strict.
        QTest::newRow("open, due now") << u"offen"_s << u"2026-03-10T09:30:00.000"_s << false << 100.0;
        QTest::newRow("open, due tomorrow") << u"offen"_s << u"2026-03-11T09:30:00.000"_s << false << 100.0;
        // A date with no time still parses and counts as overdue.
        QTest::newRow("open, date only") << u"offen"_s << u"2026-03-01"_s << true << 100.0;
        // Six fractional digits are accepted as well.
        QTest::newRow("open, microseconds") << u"offen"_s << u"2026-03-01T10:00:00.000123"_s << true << 100.0;
        QTest::newRow("paid") << u"bezahlt"_s << u"2026-03-09T09:30:00.000"_s << false << 100.0;
        // An interim report has an empty status, so it is never overdue.
        QTest::newRow("interim report") << u""_s << u"2026-03-09T09:30:00.000"_s << false << 100.0;
        QTest::newRow("empty") << u"offen"_s << u""_s << false << 100.0;
        // Text that does not parse as a date is treated like a missing due date.
        QTest::newRow("unparsable") << u"offen"_s << u"bald"_s << false << 100.0;
    }

    void ueberfaellig()
    {
        QFETCH(QString, status);
        QFETCH(QString, faellig);
        QFETCH(bool, erwartet);
        QFETCH(double, betrag);
        // Constructing TestUmgebung fixes the clock that ueberfaellig compares against; no
        // database is needed.
        TestUmgebung u;
        QCOMPARE((Bericht{.betrag = betrag, .status = status, .faellig = faellig}.ueberfaellig()), erwartet);
    }

    void forderungen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        const qint64 mit = baustelle(u"Mit Kunde"_s, k);
        const qint64 ohne = baustelle(u"Ohne Kunde"_s);
        // r1 and r3 share a date. The interim report is not a receivable and must not appear.
        const qint64 r1 = rechnung(mit, u"rechnung"_s, 100, u"bezahlt"_s, u"2026-03-01T10:00:00.000"_s);
        const qint64 r2 = rechnung(ohne, u"abschlag"_s, 50, u"offen"_s, u"2026-03-05T10:00:00.000"_s);
        const qint64 r3 = rechnung(mit, u"abschlag"_s, 25, u"offen"_s, u"2026-03-01T10:00:00.000"_s);
        rechnung(mit, u"zwischenbericht"_s, 0, u""_s, u"2026-03-09T10:00:00.000"_s);

        const QList<BerichtInfo> alle = Repo::i().forderungen();
        QList<qint64> ids;
        for (const BerichtInfo &i : alle)
            ids << *i.bericht.id;
        // Order is by date, newest first; on the tie between r3 and r1, the higher id comes first.
        QCOMPARE(ids, (QList<qint64>{r2, r3, r1}));
        QCOMPARE(alle[0].ba_name, u"Ohne Kunde"_s);
        // A site without a customer gives an empty k_name.
        QVERIFY(!alle[0].k_name);
        QCOMPARE(alle[1].k_name, u"Falk"_s);

        // With true, only open items remain: r2 and r3. offenerBetragGesamt sums them, 50 + 25 =
        // 75.
        const QList<BerichtInfo> offen = Repo::i().forderungen(true);
        QCOMPARE(offen.size(), 2);
        QCOMPARE(*offen[0].bericht.id, r2);
        QCOMPARE(*offen[1].bericht.id, r3);
        QCOMPARE(Repo::i().offenerBetragGesamt(), 75.0);
    }

    // Page after page from where the one before ended gives the whole list, ties of a date in id order too.
    void forderungenSeitenweise_data()
    {
        // Every page size runs both with all receivables and with only the open ones. 100 fits the
        // whole list on one page.
        QTest::addColumn<bool>("nurOffen");
        QTest::addColumn<int>("seite");
        for (const bool nurOffen : {false, true})
            for (const int seite : {1, 2, 3, 100})
                QTest::addRow("%s, %d a page", nurOffen ? "open" : "all", seite) << nurOffen << seite;
    }

    void forderungenSeitenweise()
    {
        QFETCH(bool, nurOffen);
        QFETCH(int, seite);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s, kunde(u"Falk"_s));
        // Of these seven, the interim report is never listed, leaving 6; four of those are open.
        // Several share 2026-03-01, which tests the tie rule.
        for (const auto &[typ, status, datum] :
             {std::tuple(u"rechnung"_s, u"offen"_s, u"2026-03-01T10:00:00.000"_s),
              std::tuple(u"abschlag"_s, u"bezahlt"_s, u"2026-03-01T10:00:00.000"_s),
              std::tuple(u"zwischenbericht"_s, u""_s, u"2026-03-02T10:00:00.000"_s),
              std::tuple(u"abschlag"_s, u"offen"_s, u"2026-03-01T10:00:00.000"_s),
              std::tuple(u"rechnung"_s, u"offen"_s, u"2026-03-04T10:00:00.000"_s),
              std::tuple(u"rechnung"_s, u"bezahlt"_s, u"2026-02-01T10:00:00.000"_s),
              std::tuple(u"abschlag"_s, u"offen"_s, u"2026-03-09T10:00:00.000"_s)})
            rechnung(b, typ, 10, status, datum);
        const QList<BerichtInfo> alle = Repo::i().forderungen(nurOffen);
        QCOMPARE(alle.size(), nurOffen ? 4 : 6);
        QList<BerichtInfo> seiten = Repo::i().forderungen(nurOffen, seite);
        // The next page starts after the (datum, id) of the last row. Paging stops on an empty
        // page or a short page, and ten rounds cap the loop if paging never ends.
        for (int n = 0; n < 10 && !seiten.isEmpty() && seiten.size() % seite == 0; ++n) {
            const Bericht &letzte = seiten.last().bericht;
            const QList<BerichtInfo> naechste =
                Repo::i().forderungen(nurOffen, seite, std::pair(letzte.datum, *letzte.id));
            // No page may be longer than the size asked for.
            QVERIFY(naechste.size() <= seite);
            if (naechste.isEmpty())
                break;
            seiten << naechste;
        }
        // Joined, the pages must equal the single full read row for row: nothing repeated, nothing
        // skipped.
        QCOMPARE(seiten.size(), alle.size());
        for (qsizetype i = 0; i < alle.size(); ++i) {
            QCOMPARE(seiten[i].bericht, alle[i].bericht);
            QCOMPARE(seiten[i].k_name, alle[i].k_name);
        }
    }

    // The due date 2026-03-01 lies before the test clock, so the open invoice is overdue from the
    // start.
    void bezahltUndZurueck()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const Bericht r = Repo::i().speichereRechnung(Bericht{.baustelle_id = b, .typ = u"rechnung"_s,
                                                              .betrag = 100, .status = u"offen"_s,
                                                              .faellig = u"2026-03-01T00:00:00.000"_s});
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // The clock moves 5 seconds, and the payment time must show it.
        u.schiebeZeit(5);
        Repo::i().setzeBezahlt(*r.id, true);
        Bericht gelesen = Repo::i().berichte(b).first();
        QCOMPARE(gelesen.status, u"bezahlt"_s);
        QCOMPARE(gelesen.bezahlt_am, u"2026-03-10T09:30:05.000"_s);
        // Marking an invoice paid keeps its due date, so taking the payment back restores the
        // overdue state.
        QCOMPARE(gelesen.faellig, u"2026-03-01T00:00:00.000"_s);
        QVERIFY(!gelesen.ueberfaellig());
        QCOMPARE(Repo::i().offenerBetragGesamt(), 0.0);

        Repo::i().setzeBezahlt(*r.id, false);
        gelesen = Repo::i().berichte(b).first();
        QCOMPARE(gelesen.status, u"offen"_s);
        // Taking the payment back clears bezahlt_am to an empty string and returns the 100 to the
        // open total.
        QCOMPARE(gelesen.bezahlt_am, u""_s);
        QVERIFY(gelesen.ueberfaellig());
        QCOMPARE(Repo::i().offenerBetragGesamt(), 100.0);
        QCOMPARE(spy.count(), 2);

        // An unknown id throws nothing and still emits geaendert, raising the count to 3.
        Repo::i().setzeBezahlt(*r.id + 10, true);
        QCOMPARE(spy.count(), 3);
    }

    void abschlaegeUndLetzterBericht()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 andere = baustelle(u"Andere"_s);
        rechnung(b, u"abschlag"_s, 30, u"offen"_s);
        rechnung(b, u"abschlag"_s, 20, u"bezahlt"_s);
        rechnung(b, u"rechnung"_s, 500, u"offen"_s);
        rechnung(andere, u"abschlag"_s, 7, u"offen"_s);
        // The sum counts progress payments whether open or paid (30 + 20), but leaves out final
        // invoices and other sites.
        QCOMPARE(Repo::i().summeAbschlaege(b), 50.0);
        QCOMPARE(Repo::i().summeAbschlaege(baustelle(u"Leer"_s)), 0.0);
        // Invoices and progress payments are not reports here, so with none of type
        // zwischenbericht the result is empty.
        QVERIFY(!Repo::i().letzterBericht(b));

        rechnung(b, u"zwischenbericht"_s, 0, u""_s, u"2026-03-02T10:00:00.000"_s);
        // Two interim reports share a date, so the later id wins. An earlier date, or a newer
        // report on another site, does not count.
        const qint64 neuester = rechnung(b, u"zwischenbericht"_s, 0, u""_s, u"2026-03-02T10:00:00.000"_s);
        rechnung(b, u"zwischenbericht"_s, 0, u""_s, u"2026-03-01T10:00:00.000"_s);
        rechnung(andere, u"zwischenbericht"_s, 0, u""_s, u"2026-03-09T10:00:00.000"_s);
        QCOMPARE(Repo::i().letzterBericht(b)->id, neuester);
    }
};

KORVI_TEST_OHNE_GUI(TestBerichte)
#include "tst_berichte.moc"
