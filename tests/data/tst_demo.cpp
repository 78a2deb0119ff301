/*
 * Tests the demo mode of the Repo singleton. Switching it on fills a separate data set with fixed
 * customers, sites, hours, bookings, invoices, offers, appointments, expenses and follow-ups, all
 * dated relative to the platform clock. Each slot builds a fresh TestUmgebung, opens the repo and
 * checks what Repo's query methods return. The helpers reach around Repo: DemoDb opens a named
 * SQLite connection of its own on the demo file, zeit builds expected timestamps from the clock,
 * and leereDemoDb yields a demo database that was filled once and then emptied.
 */
#include "Fehler.h"
#include "Plattform.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

namespace {

// A connection of the test's own to the demo database.
class DemoDb
{
public:
    // Registers a named SQLite connection on korvi_demo.db in the environment's documents folder;
    // if the file cannot be opened, qFatal stops the whole test run instead of just this slot.
    explicit DemoDb(const TestUmgebung &u)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"demo_test"_s);
        db.setDatabaseName(u.dokumente() + u"/korvi_demo.db"_s);
        if (!db.open())
            qFatal("cannot open the demo database");
    }
    // Closes the connection, then unregisters it by name. The tests scope each DemoDb in its own
    // block, so the connection is gone before Repo works on the file again.
    ~DemoDb()
    {
        QSqlDatabase::database(u"demo_test"_s, false).close();
        QSqlDatabase::removeDatabase(u"demo_test"_s);
    }
    // Passing false to database() looks up the registered connection without opening it again.
    void sql(const QString &s) const { Sql::ausfuehren(QSqlDatabase::database(u"demo_test"_s, false), s); }
    int anzahl(const QString &tabelle) const
    {
        // The count arrives as the first value of SELECT COUNT(*) and is converted to int.
        return Sql::wert(QSqlDatabase::database(u"demo_test"_s, false), u"SELECT COUNT(*) FROM "_s + tabelle).toInt();
    }
};

// The store's time text of now plus whole days of 24 hours.
QString zeit(qint64 tage)
{
    // Steps are whole 24-hour blocks of milliseconds, not calendar days. With the clock at
    // 2026-05-20 16:45:12.250, zeit(-30) gives "2026-04-20T16:45:12.250", and left(10) on the
    // result gives the date alone.
    return QDateTime::fromMSecsSinceEpoch(Plattform::jetzt().toMSecsSinceEpoch() + tage * 86'400'000)
        .toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
}

// A demo database without customers: filled once, then emptied by deleting all data.
void leereDemoDb(TestUmgebung &u)
{
    // Opening and then switching demo mode on fills the data; allesLoeschen then removes every
    // row, so later opens start from a demo database without customers.
    u.oeffneRepo();
    Repo::i().setzeDemoModus(true);
    Repo::i().allesLoeschen();
}

} // namespace

class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void neuerDemoBestand()
    {
        TestUmgebung u;
        // A fixed clock makes every zeit() value and the year in invoice and offer numbers
        // deterministic.
        u.setzeZeit(QDateTime(QDate(2026, 5, 20), QTime(16, 45, 12, 250)));
        u.oeffneRepo();
        // The spy is created before the switch, so the count shows that switching on and filling
        // emits geaendert exactly once.
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().setzeDemoModus(true);
        QCOMPARE(spy.count(), 1);
        Repo &r = Repo::i();

        QStringList kunden;
        for (const Kunde &k : r.kunden())
            kunden << k.name + u" "_s + k.kundennummer;
        // The expected order shows that customers sort by name, not by customer number.
        QCOMPARE(kunden, (QStringList{u"Erika Beispiel K-1003"_s, u"Max Mustermann K-1002"_s,
                                      u"Musterbau GmbH K-1001"_s}));

        // Active sites come back newest first: index 0 was created 14 days ago, index 1 30 days
        // ago.
        const QList<BaustelleInfo> aktiv = r.baustellenListe(true);
        QCOMPARE(aktiv.size(), 2);
        const Baustelle a = aktiv[1].baustelle;
        const Baustelle b = aktiv[0].baustelle;
        QCOMPARE(a.name, u"EFH Musterweg 3"_s);
        QCOMPARE(a.created_at, zeit(-30));
        QCOMPARE(aktiv[1].kunde_name, u"Max Mustermann"_s);
        QCOMPARE(b.name, u"Fassade Industriestraße"_s);
        QCOMPARE(b.created_at, zeit(-14));
        const QList<BaustelleInfo> zu = r.baustellenListe(false);
        QCOMPARE(zu.size(), 1);
        QCOMPARE(zu[0].baustelle.name, u"Garage Beispielallee (fertig)"_s);
        // The finished site is closed and has no customer.
        QVERIFY(!zu[0].baustelle.kunde_id);

        // Hours: 24 on A and 16 on B; Anton 16, Bernd 24.
        QCOMPARE(aktiv[1].std, 24.0);
        QCOMPARE(aktiv[0].std, 16.0);
        // The newest entry, from yesterday, comes first; datum holds only the date.
        const QList<StundenEintrag> stunden = r.stundenListe(10);
        QCOMPARE(stunden.size(), 5);
        QCOMPARE(stunden[0].datum, zeit(-1).left(10));
        QCOMPARE(stunden[0].m_name, u"Bernd Bauer"_s);
        QCOMPARE(stunden[0].zeitspanne(), u"07:00 – 15:30"_s);
        const QList<Mitarbeiter> leute = r.mitarbeiterListe();
        // leute[0] has 16 hours in the current month.
        QCOMPARE(r.stundenSummeMonat(*leute[0].id, Plattform::jetzt().date()), 16.0);
        QCOMPARE(leute[0].stundenlohn, 28.0);
        QCOMPARE(leute[1].verrechnungssatz, 45.0);

        // 8 bookings of 6 to 13 units, 76 in all; the first catalogue part runs short.
        QCOMPARE(r.buchungen().size(), 8);
        const Stats s = r.stats();
        QCOMPARE(s.gesamtBestand, 282);
        QCOMPARE(s.aufBaustellen, 76);
        QCOMPARE(s.aktiveBaustellen, 2);
        // imLager is the total stock minus the units out on sites: 282 − 76 = 206.
        QCOMPARE(s.imLager(), 206);
        const QList<TeilMitBestand> kurz = r.nachbestellen();
        QCOMPARE(kurz.size(), 1);
        QCOMPARE(kurz[0].teil.kuerzel, u"VR 200"_s);
        // verfuegbar() is negative when more units are out than are held: VR 200 is 4 short.
        QCOMPARE(kurz[0].verfuegbar(), -4);
        QCOMPARE(r.teileAufBaustelle(*a.id).size(), 4);

        const QString jahr = QString::number(Plattform::jetzt().date().year());
        // Index 0 is the paid instalment numbered 002 and index 1 is the open invoice numbered
        // 001.
        const QList<BerichtInfo> rechnungen = r.forderungen();
        QCOMPARE(rechnungen.size(), 2);
        const Bericht &abschlag = rechnungen[0].bericht;
        const Bericht &rechnung = rechnungen[1].bericht;
        QCOMPARE(rechnung.nummer, u"RE-"_s + jahr + u"-001"_s);
        QCOMPARE(rechnung.typ, u"rechnung"_s);
        QCOMPARE(rechnung.status, u"offen"_s);
        QCOMPARE(rechnung.betrag, 5438.3);
        QCOMPARE(rechnung.faellig, zeit(-6));
        // The invoice was due 6 days ago and is still open, so it counts as overdue.
        QVERIFY(rechnung.ueberfaellig());
        QCOMPARE(abschlag.nummer, u"RE-"_s + jahr + u"-002"_s);
        QCOMPARE(abschlag.typ, u"abschlag"_s);
        QCOMPARE(abschlag.status, u"bezahlt"_s);
        QCOMPARE(abschlag.betrag, 2000.0);
        QCOMPARE(abschlag.bezahlt_am, zeit(-2));
        // The next number counts on from the highest one used this year, 002, to give 003.
        QCOMPARE(r.naechsteRechnungsnummer(), u"RE-"_s + jahr + u"-003"_s);

        const QList<AngebotInfo> angebote = r.angeboteListe();
        QCOMPARE(angebote.size(), 1);
        QCOMPARE(angebote[0].angebot.nummer, u"AN-"_s + jahr + u"-001"_s);
        QCOMPARE(angebote[0].angebot.datum, zeit(-21));
        QCOMPARE(angebote[0].k_name, u"Musterbau GmbH"_s);
        // The offer's sum comes from one line of 240 m² at 145.00, which is 34 800.
        QCOMPARE(angebote[0].summe, 240 * 145.0);
        QCOMPARE(r.angebotPosten(*angebote[0].angebot.id).first().einheit, u"m²"_s);
        QCOMPARE(r.naechsteAngebotsnummer(), u"AN-"_s + jahr + u"-002"_s);

        const QList<TerminInfo> termine = r.termine();
        QCOMPARE(termine.size(), 2);
        QCOMPARE(termine[0].termin.titel, u"Gerüst B1 aufstocken"_s);
        // Appointments run by date ascending: today's comes first, then tomorrow's.
        QCOMPARE(termine[0].termin.datum, zeit(0).left(10));
        QCOMPARE(termine[0].ba_name, u"EFH Musterweg 3"_s);
        QCOMPARE(termine[1].termin.datum, zeit(1).left(10));

        const QList<AusgabeInfo> ausgaben = r.ausgabenListe();
        QCOMPARE(ausgaben.size(), 2);
        QCOMPARE(ausgaben[0].ausgabe.typ, u"fahrt"_s);
        QCOMPARE(ausgaben[0].ausgabe.km, 42.0);
        QCOMPARE(ausgaben[0].ausgabe.datum, zeit(-2).left(10));
        QCOMPARE(ausgaben[1].ausgabe.beschreibung, u"Schrauben & Dübel Baumarkt"_s);
        // The second expense has no receipt file.
        QVERIFY(!ausgaben[1].ausgabe.beleg_datei);

        QStringList folgen;
        for (const Wiedervorlage &w : r.wiedervorlagen())
            folgen << w.titel + u" | "_s + w.text;
        // Follow-up texts write the amount with a decimal comma and €, and count days from the due
        // date (6) or the offer date (21).
        QCOMPARE(folgen, (QStringList{u"Zahlung überfällig: RE-"_s + jahr + u"-001 | Max Mustermann · 5438,30 € · seit 6 Tagen"_s,
                                      u"Angebot nachfassen: AN-"_s + jahr + u"-001 | Musterbau GmbH · offen seit 21 Tagen"_s}));
    }

    void ausUndWiederAn()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().setzeDemoModus(true);
        // This customer joins the three demo customers while demo mode is on.
        kunde(u"Neu im Demo"_s);
        Repo::i().setzeDemoModus(false);
        // With demo mode off, the ordinary data is shown and it holds no customers.
        QVERIFY(Repo::i().kunden().isEmpty());
        Repo::i().setzeDemoModus(true);
        // 4 means the three demo customers plus the one added earlier: the demo data was kept and
        // not filled a second time.
        QCOMPARE(Repo::i().kunden().size(), 4);
        QCOMPARE(Repo::i().baustellenListe(true).size(), 2);
        QCOMPARE(Repo::i().forderungen().size(), 2);
        u.oeffneRepo();
        QCOMPARE(Repo::i().kunden().size(), 4);
    }

    // Only customers count: one customer and nothing else gets no demo data; other rows without customers do.
    void nurKundenZaehlen()
    {
        TestUmgebung u;
        leereDemoDb(u);
        kunde(u"Einzig"_s);
        // Reopening does not fill, because one customer exists.
        u.oeffneRepo();
        QCOMPARE(Repo::i().kunden().size(), 1);
        QVERIFY(Repo::i().baustellenListe(true).isEmpty());

        Repo::i().allesLoeschen();
        baustelle(u"Übrig"_s);
        u.oeffneRepo();
        // Customers are missing, so reopening fills: 3 demo customers, and the leftover site joins
        // the 2 demo sites to make 3.
        QCOMPARE(Repo::i().kunden().size(), 3);
        QCOMPARE(Repo::i().baustellenListe(true).size(), 3);
    }

    void ohneTeile()
    {
        TestUmgebung u;
        leereDemoDb(u);
        // With an empty catalogue the fill still creates customers but books no parts.
        Repo::i().leereKatalog();
        u.oeffneRepo();
        QCOMPARE(Repo::i().kunden().size(), 3);
        QVERIFY(Repo::i().buchungen().isEmpty());
        QCOMPARE(Repo::i().stats().gesamtBestand, 0);
    }

    // A fill that fails leaves nothing behind, so the next start fills again; the switch itself stands.
    void fehlschlagLaesstNichts()
    {
        TestUmgebung u;
        leereDemoDb(u);
        // Switching off first makes the next switch-on run a new fill.
        Repo::i().setzeDemoModus(false);
        {
            DemoDb d(u);
            // The trigger aborts every insert into termine, so the fill fails partway through.
            d.sql(u"CREATE TRIGGER kein_termin BEFORE INSERT ON termine BEGIN SELECT RAISE(ABORT, 'kein Termin'); END"_s);
        }
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        try {
            Repo::i().setzeDemoModus(true);
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(), u"kein Termin"_s);
        }
        // The demo flag stays on and geaendert is emitted once, even though the fill threw.
        QVERIFY(Repo::i().demoModus());
        QCOMPARE(spy.count(), 1);
        // The whole fill was rolled back: no customers, sites, bookings or stock remain.
        QVERIFY(Repo::i().kunden().isEmpty());
        QVERIFY(Repo::i().baustellenListe(true).isEmpty());
        QVERIFY(Repo::i().buchungen().isEmpty());
        QCOMPARE(Repo::i().stats().gesamtBestand, 0);

        // The trigger is still in place, so reopening tries to fill again and throws again.
        QVERIFY_THROWS_EXCEPTION(Fehler, u.oeffneRepo());
        {
            DemoDb d(u);
            // Counting over the test's own connection confirms from outside Repo that no customer
            // row remains.
            QCOMPARE(d.anzahl(u"kunden"_s), 0);
            d.sql(u"DROP TRIGGER kein_termin"_s);
        }
        // Once the trigger is gone, reopening fills completely, including both appointments.
        u.oeffneRepo();
        QCOMPARE(Repo::i().kunden().size(), 3);
        QCOMPARE(Repo::i().termine().size(), 2);
    }
};

KORVI_TEST_OHNE_GUI(TestDemo)
#include "tst_demo.moc"
