/*
 * Exercises the Repo's handling of sites: saving and reading them back, the null rules of
 * Baustelle::fromMap, the site lists with their figures (parts, hours, open invoice sums), index
 * checks on opening, closing a site and deleting it with its rows and image files. Each test slot
 * builds its own TestUmgebung, opens the repo and seeds records through the Testbestand helpers.
 * Writes are checked through the count of Repo::geaendert signals and through direct SQL via
 * Direkt. The failure cases install SQLite triggers that raise ABORT, to show that a failing
 * statement leaves no partial change and no signal.
 */
#include "Fehler.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

namespace {

// Gathers the site names in list order, so that a whole ordering can be compared in one QCOMPARE;
// an empty list gives an empty QStringList.
QStringList namen(const QList<BaustelleInfo> &liste)
{
    QStringList n;
    for (const BaustelleInfo &i : liste)
        n << i.baustelle.name;
    return n;
}

} // namespace

// Each private slot is an independent Qt Test case; none relies on data left by another, since
// each opens a fresh environment.
class TestBaustellen : public QObject
{
    Q_OBJECT

private slots:
    void speichern()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // The spy is attached before the insert, so a count of 1 shows that one save emits exactly
        // one geaendert.
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // The created_at given here is not kept on insert: the read-back value is the
        // environment's clock time. The status is left unset and reads back as "aktiv".
        Baustelle b{.name = u"Haus"_s, .adresse = u"Weg 1"_s, .notizen = u"n"_s, .created_at = u"alt"_s};
        b.id = Repo::i().speichereBaustelle(b);
        QCOMPARE(spy.count(), 1);
        const Baustelle gelesen = Repo::i().baustelleInfo(*b.id)->baustelle;
        QCOMPARE(gelesen.created_at, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(gelesen.status, u"aktiv"_s);
        QVERIFY(gelesen.aktiv());
        QVERIFY(!gelesen.kunde_id);

        // An update writes every column back as the record holds it.
        Baustelle geaendert = gelesen;
        geaendert.status = u"abgeschlossen"_s;
        geaendert.created_at = u"2020-01-01T00:00:00.000"_s;
        geaendert.kunde_id = kunde(u"Falk"_s);
        // With an id present the save updates that row and returns the same id. Unlike the insert,
        // status, created_at and kunde_id are all written as the record holds them.
        QCOMPARE(Repo::i().speichereBaustelle(geaendert), *b.id);
        QCOMPARE(Repo::i().baustelleInfo(*b.id)->baustelle, geaendert);
        // toMap followed by fromMap must give back an equal record.
        QCOMPARE(Baustelle::fromMap(geaendert.toMap()), geaendert);
    }

    void nullRegeln()
    {
        // Null values fall back: status becomes "aktiv", kunde_id stays unset and created_at
        // becomes an empty string.
        const Baustelle b = Baustelle::fromMap(QVariantMap{{u"name"_s, u"B"_s}, {u"status"_s, QVariant()},
                                                {u"kunde_id"_s, QVariant()}, {u"created_at"_s, QVariant()}});
        QCOMPARE(b.status, u"aktiv"_s);
        QVERIFY(!b.kunde_id);
        QCOMPARE(b.created_at, u""_s);
        // A map without a name throws Fehler even though the status is valid.
        QVERIFY_THROWS_EXCEPTION(Fehler, Baustelle::fromMap(QVariantMap{{u"status"_s, u"aktiv"_s}}));
    }

    void listeMitZahlen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        const qint64 alt = baustelle(u"Alt"_s, k);
        // Alt is created before the clock moves and the others after, so the newest-first order of
        // the active list can be checked.
        u.schiebeZeit(60);
        const qint64 neu = baustelle(u"Neu"_s);
        const qint64 zu = baustelle(u"Zu"_s);
        const qint64 anders = baustelle(u"Anders"_s);
        Repo::i().setzeBaustellenStatus(zu, u"abgeschlossen"_s);
        // "pausiert" puts Anders in neither list: true gives only "aktiv" sites and false only
        // "abgeschlossen" ones.
        Repo::i().setzeBaustellenStatus(anders, u"pausiert"_s);

        const qint64 t = teil(u"ZZ 1"_s);
        Repo::i().buche(alt, t, 6);
        // Parts on site are the sum of bookings: 6 + (-2) = 4.
        Repo::i().buche(alt, t, -2);
        const qint64 m = mitarbeiter(u"Jan"_s);
        Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = alt, .datum = u"2026-03-01"_s, .stunden = 2.5});
        // Hours add up: 2.5 + 4 = 6.5.
        Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = alt, .datum = u"2026-03-02"_s, .stunden = 4});
        rechnung(alt, u"rechnung"_s, 100, u"offen"_s);
        rechnung(alt, u"abschlag"_s, 40, u"offen"_s);
        // The open sum takes only "offen" rechnung and abschlag rows, 100 + 40 = 140. The paid
        // 1000 is left out.
        rechnung(alt, u"abschlag"_s, 1000, u"bezahlt"_s);
        // A zwischenbericht does not count toward the open sum, even while "offen".
        rechnung(alt, u"zwischenbericht"_s, 5000, u"offen"_s);

        const QList<BaustelleInfo> aktiv = Repo::i().baustellenListe(true);
        QCOMPARE(namen(aktiv), (QStringList{u"Neu"_s, u"Alt"_s}));
        QCOMPARE(aktiv[1].kunde_name, u"Falk"_s);
        QCOMPARE(aktiv[1].teile, 4);
        QCOMPARE(aktiv[1].std, 6.5);
        QCOMPARE(aktiv[1].offen, 140.0);
        // Neu has no customer, so kunde_name is an empty optional, not an empty string.
        QVERIFY(!aktiv[0].kunde_name);
        QCOMPARE(aktiv[0].teile, 0);
        QCOMPARE(aktiv[0].std, 0.0);
        QCOMPARE(aktiv[0].offen, 0.0);
        QCOMPARE(namen(Repo::i().baustellenListe(false)), QStringList{u"Zu"_s});

        // The list read in two: the sites in the same order without figures, then the figures by id.
        const QList<BaustelleInfo> ohne = Repo::i().baustellenOhneZahlen(true);
        // Same sites in the same order as the full list, with customer name and status filled but
        // every figure left at zero.
        QCOMPARE(namen(ohne), namen(aktiv));
        QCOMPARE(ohne[1].kunde_name, u"Falk"_s);
        QCOMPARE(ohne[1].baustelle.status, u"aktiv"_s);
        QCOMPARE(ohne[1].teile, 0);
        QCOMPARE(namen(Repo::i().baustellenOhneZahlen(false)), QStringList{u"Zu"_s});
        // neu + 100 names no site and is dropped, giving 2 results. Zu is included although it is
        // closed, so the ids alone choose the rows. The order is not fixed, so the loop checks
        // each row by its id.
        const QList<BaustelleInfo> mit = Repo::i().baustellenMitZahlen({alt, neu + 100, zu});
        QCOMPARE(mit.size(), 2);
        for (const BaustelleInfo &b : mit) {
            QCOMPARE(b.teile, *b.baustelle.id == alt ? 4 : 0);
            QCOMPARE(b.std, *b.baustelle.id == alt ? 6.5 : 0.0);
            QCOMPARE(b.offen, *b.baustelle.id == alt ? 140.0 : 0.0);
            QCOMPARE(b.baustelle.status, *b.baustelle.id == alt ? u"aktiv"_s : u"abgeschlossen"_s);
        }
        // An empty id list returns an empty list.
        QVERIFY(Repo::i().baustellenMitZahlen({}).isEmpty());

        const BaustelleInfo info = *Repo::i().baustelleInfo(alt);
        QCOMPARE(info.kunde_name, u"Falk"_s);
        QCOMPARE(info.teile, 4);
        // The single-site info carries the parts count but leaves hours and open sum at zero.
        QCOMPARE(info.std, 0.0);
        QCOMPARE(info.offen, 0.0);
        // An unknown id gives an empty optional rather than throwing.
        QVERIFY(!Repo::i().baustelleInfo(neu + 100));
    }

    // More ids than one statement binds: every site comes once, with its own figures.
    void zahlenVielerBaustellen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s);
        QList<qint64> ids;
        for (int i = 0; i < 1100; ++i)
            ids << Repo::i().speichereBaustelle(Baustelle{.name = u"B%1"_s.arg(i)});
        Repo::i().buche(ids[0], t, 1);
        Repo::i().buche(ids[500], t, 2);
        Repo::i().buche(ids[1099], t, 3);
        QHash<qint64, qint64> teile;
        for (const BaustelleInfo &b : Repo::i().baustellenMitZahlen(ids))
            teile.insert(*b.baustelle.id, b.teile);
        // 1100 distinct keys show that no site is lost or returned twice across the statements.
        QCOMPARE(teile.size(), 1100);
        QCOMPARE(teile.value(ids[0]), 1);
        QCOMPARE(teile.value(ids[500]), 2);
        QCOMPARE(teile.value(ids[1099]), 3);
        // A site with no booking still appears, with 0 parts.
        QCOMPARE(teile.value(ids[499]), 0);
    }

    void listenIndizesBeiJedemOeffnen_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("erwartet");
        // For the current user_version both dropped indexes are created again on opening; for a
        // newer version the file is left as it is and 0 are found.
        QTest::newRow("current file") << 12 << 2;
        QTest::newRow("file of a newer version") << 13 << 0;
    }

    void listenIndizesBeiJedemOeffnen()
    {
        QFETCH(int, version);
        QFETCH(int, erwartet);
        TestUmgebung u;
        u.oeffneRepo();
        const QString zaehle = u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                               u"AND name IN ('buchungen_baustelle', 'stunden_baustelle')"_s;
        {
            Direkt d(u);
            d.sql(u"DROP INDEX buchungen_baustelle"_s);
            d.sql(u"DROP INDEX stunden_baustelle"_s);
            d.sql(u"PRAGMA user_version = %1"_s.arg(version));
        }
        // Reopening is where the indexes are checked and recreated.
        u.oeffneRepo();
        Direkt d(u);
        QCOMPARE(d.wert(zaehle).toInt(), erwartet);
    }

    void abschliessen_data()
    {
        QTest::addColumn<int>("bestandVorher");
        QTest::addColumn<int>("bestandNachher");
        // The consumable had 5 used. Its stock drops by that amount but not below zero: 3 gives 0,
        // 8 gives 3.
        QTest::newRow("less stock than used") << 3 << 0;
        QTest::newRow("more stock than used") << 8 << 3;
    }

    void abschliessen()
    {
        QFETCH(int, bestandVorher);
        QFETCH(int, bestandNachher);
        TestUmgebung u;
        u.oeffneRepo();
        // The first part is not a consumable; its stock of 40 is unchanged by closing, and all 40
        // are available again afterwards.
        const qint64 rahmen = teil(u"ZZ R"_s, false, 40, u"rahmen"_s);
        const qint64 sack = teil(u"ZZ S"_s, true, bestandVorher, u"putze"_s);
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().buche(b, rahmen, 10);
        Repo::i().buche(b, sack, 5);
        // The closing bookings get a time one minute after the opening ones, so they sort ahead of
        // them.
        u.schiebeZeit(60);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().baustelleAbschliessen(b);
        QCOMPARE(spy.count(), 1);

        const QList<Buchung> verlauf = Repo::i().buchungen(b);
        // Two original bookings plus one closing booking per part on site.
        QCOMPARE(verlauf.size(), 4);
        // Both closing bookings carry the same time; the consumable was booked second.
        QCOMPARE(verlauf[0].t_kuerzel, u"ZZ S"_s);
        QCOMPARE(verlauf[0].menge, -5);
        QCOMPARE(verlauf[0].notiz, u"Verbraucht (Baustelle abgeschlossen)"_s);
        QVERIFY(verlauf[0].verbrauch);
        QCOMPARE(verlauf[0].datum, u"2026-03-10T09:31:00.000"_s);
        QCOMPARE(verlauf[1].t_kuerzel, u"ZZ R"_s);
        QCOMPARE(verlauf[1].menge, -10);
        QCOMPARE(verlauf[1].notiz, u"Baustelle abgeschlossen"_s);
        QVERIFY(!verlauf[1].verbrauch);

        // Only the consumable's stock changes; the frame part returns to availability without a
        // stock change.
        QCOMPARE(teilRecord(sack).bestand, bestandNachher);
        QCOMPARE(teilRecord(rahmen).bestand, 40);
        QCOMPARE(Repo::i().teilMitBestand(rahmen)->verfuegbar(), 40);
        QVERIFY(Repo::i().teileAufBaustelle(b).isEmpty());
        QVERIFY(Repo::i().baustellenListe(true).isEmpty());
        const QList<BaustelleInfo> zu = Repo::i().baustellenListe(false);
        QCOMPARE(zu.size(), 1);
        QCOMPARE(zu[0].baustelle.status, u"abgeschlossen"_s);
        QCOMPARE(zu[0].teile, 0);

        // A second closing finds nothing and only sets the status again.
        Repo::i().baustelleAbschliessen(b);
        QCOMPARE(Repo::i().buchungen(b).size(), 4);
        QCOMPARE(spy.count(), 2);

        // Reopening changes the status only.
        Repo::i().setzeBaustellenStatus(b, u"aktiv"_s);
        QCOMPARE(namen(Repo::i().baustellenListe(true)), QStringList{u"Haus"_s});
        // Reopening does not bring the parts back and does not restore the consumable's stock.
        QCOMPARE(Repo::i().baustellenListe(true)[0].teile, 0);
        QCOMPARE(teilRecord(sack).bestand, bestandNachher);
    }

    void abschliessenScheitertGanz()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 rahmen = teil(u"ZZ R"_s, false, 40);
        const qint64 sack = teil(u"ZZ S"_s, true, 9);
        const qint64 b = baustelle(u"Haus"_s);
        Repo::i().buche(b, rahmen, 10);
        Repo::i().buche(b, sack, 5);
        {
            // The last statement of the closing, the status, fails.
            Direkt d(u);
            // The trigger aborts the status update; it fires only after the bookings and stock
            // changes have run.
            d.sql(u"CREATE TRIGGER kein_abschluss BEFORE UPDATE OF status ON baustellen "
                  u"BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
        }
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().baustelleAbschliessen(b));
        // The whole close is rolled back: no signal, still 2 bookings, stock 9, both parts on
        // site, status "aktiv".
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Repo::i().buchungen(b).size(), 2);
        QCOMPARE(teilRecord(sack).bestand, 9);
        QCOMPARE(Repo::i().teileAufBaustelle(b).size(), 2);
        QCOMPARE(Repo::i().baustelleInfo(b)->baustelle.status, u"aktiv"_s);
    }

    void loeschenMitAllem()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 t = teil(u"ZZ 1"_s, false, 10);
        const qint64 m = mitarbeiter(u"Jan"_s);
        const qint64 b = baustelle(u"Haus"_s);
        const qint64 nachbar = baustelle(u"Nachbar"_s);
        Repo::i().buche(b, t, 4);
        Repo::i().erfasseStunden({.mitarbeiterId = m, .baustelleId = b, .datum = u"2026-03-01"_s, .stunden = 3});
        rechnung(b, u"rechnung"_s, 100, u"offen"_s);
        Repo::i().speichereSkizze(Skizze{.baustelle_id = b, .name = u"EG"_s});
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto_1.jpg"_s, "f");
        TestUmgebung::schreibeDatei(u.bilder() + u"/unterschrift_1.png"_s, "u");
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto_2.jpg"_s, "nachbar");
        TestUmgebung::schreibeDatei(u.bilder() + u"/teil_1.jpg"_s, "teil");
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = b, .datei = u"foto_1.jpg"_s});
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = b, .unterschrift_datei = u"unterschrift_1.png"_s});
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = b});
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = nachbar, .datei = u"foto_2.jpg"_s});
        Direkt d(u);
        // An expense tied to the site, used to check that deleting detaches it rather than
        // removing it.
        const qint64 ausgabe = d.ausgabe(12.5, b);

        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // Deleting removes the site's rows in the six tables below, sets ausgaben.baustelle_id to
        // null, returns the booked parts to availability and removes the image files of this site
        // only.
        Repo::i().loescheBaustelle(b);
        QCOMPARE(spy.count(), 1);

        QVERIFY(!Repo::i().baustelleInfo(b));
        for (const QString &tabelle : {u"buchungen"_s, u"stunden"_s, u"berichte"_s, u"skizzen"_s,
                                       u"baustellen_fotos"_s, u"abnahmen"_s})
            QVERIFY2(d.anzahl(tabelle, u"baustelle_id = ?"_s, {b}) == 0, qPrintable(tabelle));
        QCOMPARE(d.anzahl(u"ausgaben"_s), 1);
        QVERIFY(d.wert(u"SELECT baustelle_id FROM ausgaben WHERE id = ?"_s, {ausgabe}).isNull());
        QCOMPARE(Repo::i().teilMitBestand(t)->verfuegbar(), 10);
        QVERIFY(!QFile::exists(u.bilder() + u"/foto_1.jpg"_s));
        QVERIFY(!QFile::exists(u.bilder() + u"/unterschrift_1.png"_s));
        QVERIFY(QFile::exists(u.bilder() + u"/foto_2.jpg"_s));
        // Files of the neighbour site and of a part are not touched.
        QVERIFY(QFile::exists(u.bilder() + u"/teil_1.jpg"_s));
        QCOMPARE(Repo::i().baustellenFotos(nachbar).size(), 1);

        // No such site: nothing changes, the listeners still hear of it.
        Repo::i().loescheBaustelle(b);
        QCOMPARE(spy.count(), 2);
    }

    void loeschenScheitertVorDenBildern()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto_1.jpg"_s, "f");
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = b, .datei = u"foto_1.jpg"_s});
        {
            Direkt d(u);
            // The trigger blocks the row delete, so the call throws before any image is removed:
            // no signal, the site and its photo row remain and the file stays.
            d.sql(u"CREATE TRIGGER kein_loeschen BEFORE DELETE ON baustellen "
                  u"BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
        }
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().loescheBaustelle(b));
        QCOMPARE(spy.count(), 0);
        QVERIFY(Repo::i().baustelleInfo(b));
        QCOMPARE(Repo::i().baustellenFotos(b).size(), 1);
        QVERIFY(QFile::exists(u.bilder() + u"/foto_1.jpg"_s));
    }

    void bildBleibtLiegenWennEsNichtGeht()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        // A folder under the photo's name cannot be deleted as a file.
        QDir(u.bilder()).mkpath(u"foto_1.jpg/x"_s);
        TestUmgebung::schreibeDatei(u.bilder() + u"/unterschrift_1.png"_s, "u");
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = b, .datei = u"foto_1.jpg"_s});
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = b, .unterschrift_datei = u"unterschrift_1.png"_s});
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().loescheBaustelle(b);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!Repo::i().baustelleInfo(b));
        QVERIFY(QFileInfo::exists(u.bilder() + u"/foto_1.jpg"_s));
        QVERIFY(!QFile::exists(u.bilder() + u"/unterschrift_1.png"_s));
    }
};

KORVI_TEST_OHNE_GUI(TestBaustellen)
#include "tst_baustellen.moc"
