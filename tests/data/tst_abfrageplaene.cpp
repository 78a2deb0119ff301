#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int mitschreiben(unsigned, void *ziel, void *stmt, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
    static_cast<QStringList *>(ziel)->append(QString::fromUtf8(sql));
    sqlite3_free(sql);
    return 0;
}

// The plan of every statement the store runs for a call, one text per statement.
QStringList plaene(const std::function<void()> &aufruf)
{
    const QSqlDatabase db = Testbestand::storeVerbindung();
    sqlite3 *h = Sql::handle(db);
    QStringList sql;
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, mitschreiben, &sql);
    aufruf();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    QStringList ergebnis;
    for (const QString &s : std::as_const(sql)) {
        QStringList schritte;
        for (const QVariantMap &z : Sql::zeilen(db, u"EXPLAIN QUERY PLAN "_s + s))
            schritte << z.value(u"detail"_s).toString();
        ergebnis << schritte.join(u" | "_s);
    }
    return ergebnis;
}

} // namespace

class TestAbfragePlaene : public QObject
{
    Q_OBJECT

private slots:
    // The newest few hundred of many thousand rows are read off an index in order, not sorted from all of them.
    void neuesteZuerstOhneSortieren_data()
    {
        QTest::addColumn<int>("aufruf");
        QTest::newRow("ausgabenListe") << 0;
        QTest::newRow("ausgabenListe(100000)") << 1;
        QTest::newRow("stundenListe(500)") << 2;
        QTest::newRow("angeboteListe") << 3;
        QTest::newRow("forderungen(true)") << 4;
    }

    void neuesteZuerstOhneSortieren()
    {
        QFETCH(int, aufruf);
        TestUmgebung u;
        u.oeffneRepo();
        Repo &r = Repo::i();
        const QList<std::function<void()>> aufrufe = {
            [&] { r.ausgabenListe(); },
            [&] { r.ausgabenListe(100000); },
            [&] { r.stundenListe(500); },
            [&] { r.angeboteListe(); },
            [&] { r.forderungen(true); },
        };
        const QStringList p = plaene(aufrufe[aufruf]);
        QCOMPARE(p.size(), 1);
        QVERIFY2(!p.first().contains(u"TEMP B-TREE FOR ORDER BY"_s), qPrintable(p.first()));
    }

    // The office lists read a page at a time: each page walks an index in the list's order from where the
    // one before ended, an offer's sum and items come off their offer's entries, and the appointments read
    // are the open ones and the first done ones only.
    void seiteAusDemIndex_data()
    {
        QTest::addColumn<int>("aufruf");
        QTest::addColumn<QString>("index");
        QTest::newRow("angeboteListe(200)") << 0 << u"angebote_datum"_s;
        QTest::newRow("angeboteListe after a page") << 1 << u"angebote_datum"_s;
        QTest::newRow("forderungen(false, 200)") << 2 << u"berichte_datum"_s;
        QTest::newRow("forderungen(true) after a page") << 3 << u"berichte_status_datum"_s;
        QTest::newRow("angebotMengenUndPreise of a page") << 4 << u"angebot_posten_angebot"_s;
        QTest::newRow("termine(10)") << 5 << u"termine_erledigt"_s;
        QTest::newRow("wiedervorlagen, overdue payments") << 6 << u"berichte_offen"_s;
        QTest::newRow("wiedervorlagen, payments due") << 7 << u"berichte_offen"_s;
    }

    void seiteAusDemIndex()
    {
        QFETCH(int, aufruf);
        QFETCH(QString, index);
        TestUmgebung u;
        u.oeffneRepo();
        Repo &r = Repo::i();
        const auto vorlagen = [&](WiedervorlagenStelle::Gruppe g) {
            WiedervorlagenStelle ab{g, u"2026-03-01"_s, 5};
            r.wiedervorlagen(200, ab);
        };
        const QList<std::function<void()>> aufrufe = {
            [&] { r.angeboteListe(200); },
            [&] { r.angeboteListe(200, std::pair(u"2026-03-01"_s, 5)); },
            [&] { r.forderungen(false, 200); },
            [&] { r.forderungen(true, 200, std::pair(u"2026-03-01"_s, 5)); },
            [&] { r.angebotMengenUndPreise(QList<qint64>{3, 4}); },
            [&] { r.termine(10); },
            [&] { vorlagen(WiedervorlagenStelle::Gruppe::Ueberfaellig); },
            [&] { vorlagen(WiedervorlagenStelle::Gruppe::Zahlungen); },
        };
        const QStringList p = plaene(aufrufe[aufruf]);
        QVERIFY(!p.isEmpty());
        const QString alle = p.join(u" || "_s);
        QVERIFY2(alle.contains(u"USING INDEX "_s + index) || alle.contains(u"USING COVERING INDEX "_s + index),
                 qPrintable(alle));
        QVERIFY2(!alle.contains(u"TEMP B-TREE FOR ORDER BY"_s), qPrintable(alle));
        // The done appointments come after the open ones in their index, which the page passes over: it reads
        // those anyway.
        static const QRegularExpression ganz(u"(?:^|\\| )SCAN (?:p|t|angebot_posten|termine)(?: (?!USING)|$)"_s);
        QVERIFY2(!ganz.match(alle).hasMatch(), qPrintable(alle));
    }

    // What a page or a figure shows is found through an index, never by reading a whole table of bookings,
    // hours, reports, expenses or sites: those grow with the years.
    void nurWasGezeigtWird_data()
    {
        QTest::addColumn<int>("aufruf");
        QTest::addColumn<QStringList>("nichtGanz");
        const QStringList alle{u"buchungen"_s, u"stunden"_s, u"berichte"_s, u"ausgaben"_s, u"baustellen"_s};
        QTest::newRow("baustellenListe") << 0 << QStringList{u"buchungen"_s, u"stunden"_s, u"berichte"_s};
        QTest::newRow("kundenUmsatz") << 1 << alle;
        QTest::newRow("baustellenVonKunde") << 2 << alle;
        QTest::newRow("stundenListe eines Mitarbeiters") << 3 << alle;
        QTest::newRow("stundenSummeMonat") << 4 << alle;
        QTest::newRow("ausgabenSumme") << 5 << alle;
        QTest::newRow("gfStatistik") << 6 << QStringList{u"stunden"_s, u"ausgaben"_s, u"berichte"_s};
        QTest::newRow("berichte einer Baustelle") << 7 << alle;
        QTest::newRow("ausgabenBaustelle") << 8 << alle;
        QTest::newRow("offeneAuslagen") << 9 << alle;
        QTest::newRow("baustellenMitZahlen") << 10 << alle;
    }

    void nurWasGezeigtWird()
    {
        QFETCH(int, aufruf);
        QFETCH(QStringList, nichtGanz);
        TestUmgebung u;
        u.oeffneRepo();
        Repo &r = Repo::i();
        const QList<std::function<void()>> aufrufe = {
            [&] { r.baustellenListe(true); },
            [&] { r.kundenUmsatz(1); },
            [&] { r.baustellenVonKunde(1); },
            [&] { r.stundenListe(20, std::nullopt, 1); },
            [&] { r.stundenSummeMonat(1, QDate(2026, 3, 10)); },
            [&] { r.ausgabenSumme(u"2026-03"_s); },
            [&] { r.gfStatistik(); },
            [&] { r.berichte(1); },
            [&] { r.ausgabenBaustelle(1); },
            [&] { r.offeneAuslagen(1); },
            [&] { r.baustellenMitZahlen({1, 2}); },
        };
        const QStringList p = plaene(aufrufe[aufruf]);
        QVERIFY(!p.isEmpty());
        // A SCAN reads the whole table (or a whole index of it); the plan names a table by its alias where
        // the statement gives one.
        static const QRegularExpression ganz(u"(?:^|\\| )SCAN (\\w+)"_s);
        static const QHash<QString, QString> namen{{u"bu"_s, u"buchungen"_s}, {u"s"_s, u"stunden"_s},
                                                   {u"b"_s, u"berichte"_s}, {u"be"_s, u"berichte"_s},
                                                   {u"ba"_s, u"baustellen"_s}, {u"a"_s, u"ausgaben"_s}};
        for (const QString &plan : p) {
            for (auto it = ganz.globalMatch(plan); it.hasNext();) {
                const QString tabelle = namen.value(it.peekNext().captured(1), it.peekNext().captured(1));
                it.next();
                QVERIFY2(!nichtGanz.contains(tabelle), qPrintable(plan));
            }
        }
    }

    // What an invoice reads of the reports, its site's earlier documents and the year's highest number,
    // comes off an index, so its time does not grow with all the reports the firm ever made.
    void rechnungLiestNurIhreBerichte_data()
    {
        QTest::addColumn<int>("aufruf");
        QTest::newRow("berichte") << 0;
        QTest::newRow("summeAbschlaege") << 1;
        QTest::newRow("letzterBericht") << 2;
        QTest::newRow("naechsteRechnungsnummer") << 3;
    }

    void rechnungLiestNurIhreBerichte()
    {
        QFETCH(int, aufruf);
        TestUmgebung u;
        u.oeffneRepo();
        Repo &r = Repo::i();
        const QList<std::function<void()>> aufrufe = {
            [&] { r.berichte(1); },
            [&] { r.summeAbschlaege(1); },
            [&] { r.letzterBericht(1); },
            [&] { r.naechsteRechnungsnummer(); },
        };
        const QString p = plaene(aufrufe[aufruf]).join(u" || "_s);
        QVERIFY2(p.contains(u"SEARCH berichte USING"_s) && !p.contains(u"SCAN berichte"_s), qPrintable(p));
    }
};

KORVI_TEST_OHNE_GUI(TestAbfragePlaene)
#include "tst_abfrageplaene.moc"
