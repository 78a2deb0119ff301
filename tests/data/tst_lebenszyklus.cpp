/*
 * Checks the store's lifecycle on disk: what init creates in a fresh documents folder, when a
 * missing or empty database makes init throw KeineDatenbank rather than create a new one, how the
 * demo_aktiv marker switches between the regular and the demo database, what allesLoeschen
 * removes, and which image names bildVollpfad accepts. Each test makes its own TestUmgebung with
 * its own folders and opens the store through oeffneRepo or a direct init. Several tests check
 * that after a failed step the store still answers from the regular database.
 */
#include "Fehler.h"
#include "KeineDatenbank.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestLebenszyklus : public QObject
{
    Q_OBJECT

private slots:
    void initLegtDateienAn()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QVERIFY(QFile::exists(u.dokumente() + u"/korvi.db"_s));
        QVERIFY(QDir(u.bilder()).exists());
        QVERIFY(!Repo::i().demoModus());
        // 306 is the part count every test here expects from a newly created database.
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    // Images without a database: the data were lost, so init asks before it makes a new database, which then
    // leaves them in place.
    void initLaesstBilderStehen()
    {
        TestUmgebung u;
        TestUmgebung::schreibeDatei(u.bilder() + u"/a.jpg"_s, "x");
        // A plain init throws and writes no database file.
        QVERIFY_THROWS_EXCEPTION(KeineDatenbank, Repo::i().init());
        QVERIFY(!QFile::exists(u.dokumente() + u"/korvi.db"_s));
        // NeuAnlegen makes init create the database anyway.
        Repo::i().init(Repo::OhneDatenbank::NeuAnlegen);
        QVERIFY(QFile::exists(u.bilder() + u"/a.jpg"_s));
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    // Which files beside a missing or empty database tell that there were data; a demo database is new on its
    // first start whatever lies beside it.
    void ohneDatenbank_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<bool>("fragt");
        QTest::newRow("nothing") << QStringList{} << false;
        // An empty database file counts as no database, and alone it does not make init ask.
        QTest::newRow("an empty database file") << QStringList{u"korvi.db"_s} << false;
        QTest::newRow("an image") << QStringList{u"bilder/foto.jpg"_s} << true;
        // Only zips named like the automatic backups count as earlier data; a zip with any other
        // name does not.
        QTest::newRow("an automatic backup") << QStringList{u"backups/korvi_backup_2026-03-01_08-00.zip"_s} << true;
        QTest::newRow("empty file beside a backup")
            << QStringList{u"korvi.db"_s, u"backups/korvi_backup_2026-03-01_08-00.zip"_s} << true;
        QTest::newRow("a zip of the user's own") << QStringList{u"backups/Alte Sicherung.zip"_s} << false;
        QTest::newRow("demo mode with an image") << QStringList{u"demo_aktiv"_s, u"bilder/foto.jpg"_s} << false;
    }

    void ohneDatenbank()
    {
        QFETCH(QStringList, dateien);
        QFETCH(bool, fragt);
        TestUmgebung u;
        for (const QString &d : std::as_const(dateien))
            TestUmgebung::schreibeDatei(u.dokumente() + u'/' + d, d.endsWith(u".db"_s) ? QByteArray() : "x"_ba);
        if (!fragt) {
            // Rows that must not ask need init to succeed; any throw fails the test.
            Repo::i().init();
            return;
        }
        try {
            Repo::i().init();
            QFAIL("opened");
        } catch (const KeineDatenbank &f) {
            const QString db = QDir::toNativeSeparators(u.dokumente() + u"/korvi.db"_s);
            QVERIFY2(f.text().startsWith(u"Die Datenbank „%1“ "_s.arg(db)), qPrintable(f.text()));
            // sicherung() is filled exactly when one of the written files lies under backups/.
            QCOMPARE(f.sicherung().isEmpty(), !dateien.join(u' ').contains(u"backups/"_s));
        }
        // size() is 0 both for an absent and for an empty file, so this shows only that no
        // database content was written.
        QCOMPARE(QFileInfo(u.dokumente() + u"/korvi.db"_s).size(), 0);
    }

    void demoMarkerWaehltDemoDatenbank()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ 1"_s, .name = u"Eigenes Teil"_s});
        // The regular database bytes are kept to show later that demo mode leaves them untouched.
        const QByteArray vorher = TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s);

        TestUmgebung::schreibeDatei(u.dokumente() + u"/demo_aktiv"_s, {});
        // Reopening with the marker present opens korvi_demo.db, which lacks the part just saved.
        u.oeffneRepo();
        QVERIFY(Repo::i().demoModus());
        QVERIFY(QFile::exists(u.dokumente() + u"/korvi_demo.db"_s));
        QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"ZZ 1"_s).size(), 0);
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s), vorher);
    }

    void demoModusUmschalten()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);

        // Switching off while already off emits nothing and writes no marker.
        Repo::i().setzeDemoModus(false);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!QFile::exists(u.dokumente() + u"/demo_aktiv"_s));

        Repo::i().setzeDemoModus(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(QFile::exists(u.dokumente() + u"/demo_aktiv"_s));
        Repo::i().speichereTeil(Teil{.kuerzel = u"DEMO 1"_s, .name = u"Nur in Demo"_s});

        // Switching on while already on still emits, unlike the off case above.
        Repo::i().setzeDemoModus(true);
        QCOMPARE(spy.count(), 2);

        Repo::i().setzeDemoModus(false);
        QCOMPARE(spy.count(), 3);
        QVERIFY(!QFile::exists(u.dokumente() + u"/demo_aktiv"_s));
        QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"DEMO 1"_s).size(), 0);

        // The demo database keeps its content between switches, so the demo part is back.
        Repo::i().setzeDemoModus(true);
        QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"DEMO 1"_s).size(), 1);
    }

    void demoModusFehlschlagStelltZurueck()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // A folder where the demo database should be makes the open fail after the marker was written.
        QDir(u.dokumente()).mkdir(u"korvi_demo.db"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().setzeDemoModus(true));
        // The failed switch emits nothing, removes the marker again and leaves the regular
        // database open.
        QCOMPARE(spy.count(), 0);
        QVERIFY(!Repo::i().demoModus());
        QVERIFY(!QFile::exists(u.dokumente() + u"/demo_aktiv"_s));
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    void demoMarkerNichtAnlegbar()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // A folder named like the marker makes writing it fail; demo mode stays off and stats()
        // still answers.
        QDir(u.dokumente()).mkdir(u"demo_aktiv"_s);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().setzeDemoModus(true));
        QVERIFY(!Repo::i().demoModus());
        QCOMPARE(Repo::i().stats().gesamtBestand, 0);
    }

    void allesLoeschen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto.jpg"_s, "x");
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ 1"_s, .name = u"Eigen"_s});
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().allesLoeschen();
        // One signal; the parts return to the fresh count and the image folder is kept but
        // emptied.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
        QVERIFY(QDir(u.bilder()).exists());
        QVERIFY(QDir(u.bilder()).isEmpty());
    }

    void allesLoeschenImDemoModusLoeschtNurDemoBilder()
    {
        TestUmgebung u;
        u.oeffneRepo();
        TestUmgebung::schreibeDatei(u.bilder() + u"/echt.jpg"_s, "x");
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ 1"_s, .name = u"Echt"_s, .bild_datei = u"echt.jpg"_s});
        const QByteArray echteDb = TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s);

        Repo::i().setzeDemoModus(true);
        TestUmgebung::schreibeDatei(u.bilder() + u"/demo.jpg"_s, "x");
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ 2"_s, .name = u"Demo"_s, .bild_datei = u"demo.jpg"_s});
        // In demo mode only the demo side is reset: the demo image goes, the regular image and
        // database bytes stay, and demo mode stays on.
        Repo::i().allesLoeschen();

        QVERIFY(Repo::i().demoModus());
        QVERIFY(!QFile::exists(u.bilder() + u"/demo.jpg"_s));
        QVERIFY(QFile::exists(u.bilder() + u"/echt.jpg"_s));
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi.db"_s), echteDb);
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    void allesLoeschenFehlschlagHinterlaesstVerbindung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QDir(u.bilder()).removeRecursively();
        // A file in place of the image folder: the folder cannot be made again.
        TestUmgebung::schreibeDatei(u.bilder(), "kein Ordner");
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().allesLoeschen());
        // Even after the throw the store answers with 306 parts.
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    void bildVollpfad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gueltig");
        // Only a bare file name is accepted; empty names, either separator, a drive prefix, . and
        // .., and absolute paths give no path.
        QTest::newRow("bare") << u"teil_1.jpg"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("parent") << u"../x.jpg"_s << false;
        QTest::newRow("subfolder") << u"a/b.jpg"_s << false;
        QTest::newRow("backslash") << u"a\\b.jpg"_s << false;
        QTest::newRow("drive") << u"C:x"_s << false;
        QTest::newRow("dotdot") << u".."_s << false;
        QTest::newRow("dot") << u"."_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
    }

    void bildVollpfad()
    {
        QFETCH(QString, name);
        QFETCH(bool, gueltig);
        TestUmgebung u;
        u.oeffneRepo();
        const auto pfad = Repo::i().bildVollpfad(name);
        QCOMPARE(pfad.has_value(), gueltig);
        if (gueltig)
            QCOMPARE(QDir::fromNativeSeparators(*pfad), u.bilder() + u"/"_s + name);
        QVERIFY(!Repo::i().bildVollpfad(std::nullopt));
    }

    void ungueltigeBildnamenLoeschenNichts_data() { bildVollpfad_data(); }

    void ungueltigeBildnamenLoeschenNichts()
    {
        QFETCH(QString, name);
        QFETCH(bool, gueltig);
        // Only the invalid relative names run here.
        if (gueltig || name.isEmpty() || name == u"/etc/passwd"_s)
            return;
        TestUmgebung u;
        u.oeffneRepo();
        // Files that the bad names would reach from the image folder.
        const QString aussen = u.dokumente() + u"/x.jpg"_s;
        const QString unter = u.bilder() + u"/a/b.jpg"_s;
        TestUmgebung::schreibeDatei(aussen, "aussen");
        TestUmgebung::schreibeDatei(unter, "unter");
        const qint64 id = Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ 9"_s, .name = u"Pfad"_s, .bild_datei = name});
        Teil t = Repo::i().teilMitBestand(id)->teil;
        // Deleting the part with the bad image name must remove none of these files or folders.
        Repo::i().loescheTeil(t);
        QVERIFY(QFile::exists(aussen));
        QVERIFY(QFile::exists(unter));
        QVERIFY(QDir(u.bilder()).exists());
        QVERIFY(QFile::exists(u.dokumente() + u"/korvi.db"_s));
    }

    void jetztTextform()
    {
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2026, 3, 10), QTime(9, 5, 7, 42)));
        // _jetzt prints the set time with three fraction digits for milliseconds.
        QCOMPARE(Repo::_jetzt(), u"2026-03-10T09:05:07.042"_s);
        u.setzeMikrosekunden(QDateTime(QDate(2026, 3, 10), QTime(9, 5, 7, 42)).toMSecsSinceEpoch() * 1000 + 7);
        // With a microsecond clock the fraction has six digits: 42 ms × 1000 + 7 µs gives 042007.
        QCOMPARE(Repo::_jetzt(), u"2026-03-10T09:05:07.042007"_s);
    }

    void ohneVerbindungFehler()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QDir(u.dokumente()).mkdir(u"korvi_demo.db"_s);
        // The thrown Fehler is swallowed so that only the state after the failure is checked.
        try {
            Repo::i().setzeDemoModus(true);
        } catch (const Fehler &) {
        }
        // The store reopened the regular database and answers.
        QCOMPARE(Repo::i().stats().aktiveBaustellen, 0);
    }
};

KORVI_TEST_OHNE_GUI(TestLebenszyklus)
#include "tst_lebenszyklus.moc"
