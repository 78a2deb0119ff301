/*
 * Tests the site documentation kept by Repo: photos, acceptance reports (Abnahme) and sketches
 * (Skizze). Each slot opens a fresh repo whose clock, as the expectations show, starts at
 * 2026-03-10T09:30:00.000 and is moved forward with schiebeZeit. The slots check which timestamps
 * a save fills in and which it keeps, the order lists come back in, and that each save or delete
 * emits geaendert once. On delete, the image file is removed only after its row is gone, and a
 * failure to remove the file does not stop the delete. fromMap rejects rows without a site id.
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

class TestDoku : public QObject
{
    Q_OBJECT

private slots:
    void fotoDatum_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("gespeichert");
        // An empty date is filled with the clock's now; a date that is passed in is stored
        // unchanged.
        QTest::newRow("new photo gets now") << u""_s << u"2026-03-10T09:30:00.000"_s;
        QTest::newRow("carried date stays") << u"2025-01-02T03:04:05.006"_s << u"2025-01-02T03:04:05.006"_s;
    }

    void fotoDatum()
    {
        QFETCH(QString, datum);
        QFETCH(QString, gespeichert);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        BaustellenFoto f{.baustelle_id = b, .datei = u"foto_1.jpg"_s, .notiz = u"Nordseite"_s, .datum = datum};
        f.id = Repo::i().speichereBaustellenFoto(f);
        QCOMPARE(spy.count(), 1);
        // Only the date was filled in; every other field comes back exactly as it was saved.
        f.datum = gespeichert;
        QCOMPARE(Repo::i().baustellenFotos(b), QList<BaustellenFoto>{f});

        // Changing the note keeps file and date.
        u.schiebeZeit(60);
        f.notiz = u"Südseite"_s;
        QCOMPARE(Repo::i().speichereBaustellenFoto(f), *f.id);
        QCOMPARE(Repo::i().baustellenFotos(b), QList<BaustellenFoto>{f});
    }

    void fotoOrdnung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        // The first two photos get the same clock time; the third carries an older date of its
        // own.
        const qint64 erstes = Repo::i().speichereBaustellenFoto({.baustelle_id = b, .datei = u"a.jpg"_s});
        const qint64 zweites = Repo::i().speichereBaustellenFoto({.baustelle_id = b, .datei = u"b.jpg"_s});
        const qint64 aelter = Repo::i().speichereBaustellenFoto(
            {.baustelle_id = b, .datei = u"c.jpg"_s, .datum = u"2026-01-01T00:00:00.000"_s});
        Repo::i().speichereBaustellenFoto({.baustelle_id = baustelle(u"Andere"_s), .datei = u"d.jpg"_s});
        QList<qint64> ids;
        for (const BaustellenFoto &f : Repo::i().baustellenFotos(b))
            ids << *f.id;
        // Newest date first. Between equal dates the higher id comes first, so the second save
        // precedes the first, and the photo at the other site is left out.
        QCOMPARE(ids, (QList<qint64>{zweites, erstes, aelter}));
    }

    void abnahmeZeit()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        Abnahme a{.baustelle_id = b, .datum = u"2026-03-10"_s, .leistung = u"Gerüst"_s, .maengel = u"Riss"_s,
                  .nachbesserung_bis = u"2026-03-20"_s, .unterzeichner = u"Falk"_s,
                  .unterschrift_datei = u"unterschrift_1.png"_s};
        a.id = Repo::i().speichereAbnahme(a);
        // On insert, created_at is set from the clock.
        a.created_at = u"2026-03-10T09:30:00.000"_s;
        QCOMPARE(Repo::i().abnahmen(b), QList<Abnahme>{a});

        u.schiebeZeit(3600);
        a.maengel = u""_s;
        // An update an hour later returns the same id and keeps created_at.
        QCOMPARE(Repo::i().speichereAbnahme(a), *a.id);
        QCOMPARE(Repo::i().abnahmen(b), QList<Abnahme>{a});

        // Unlike sketches, an Abnahme keeps a created_at that is passed in.
        const Abnahme mitZeit{.baustelle_id = b, .datum = u"2026-03-09"_s, .created_at = u"2026-03-09T08:00:00.000"_s};
        const qint64 id = Repo::i().speichereAbnahme(mitZeit);
        QCOMPARE(Repo::i().abnahmen(b).last().created_at, u"2026-03-09T08:00:00.000"_s);
        // The record with the older created_at comes last in the list.
        QCOMPARE(*Repo::i().abnahmen(b).last().id, id);
    }

    void skizzeZeiten()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        // The given created_at and updated_at are ignored on insert; both are set to now.
        Skizze eg{.baustelle_id = b, .name = u"EG"_s, .daten = u"{\"v\":2}"_s, .created_at = u"x"_s,
                  .updated_at = u"y"_s};
        eg.id = Repo::i().speichereSkizze(eg);
        u.schiebeZeit(60);
        const qint64 og = Repo::i().speichereSkizze(Skizze{.baustelle_id = b, .name = u"OG"_s});
        QList<Skizze> liste = Repo::i().skizzen(b);
        // The sketch saved a minute later sorts first, which fits ordering by newest update.
        QCOMPARE(*liste[0].id, og);
        QCOMPARE(liste[1].created_at, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(liste[1].updated_at, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(liste[1].daten, u"{\"v\":2}"_s);

        u.schiebeZeit(60);
        Skizze gespeichert = liste[1];
        gespeichert.daten = u"{\"v\":2,\"e\":[]}"_s;
        // The update keeps created_at, sets updated_at to the clock (09:32 after two one-minute
        // steps) and moves this sketch back to the front.
        QCOMPARE(Repo::i().speichereSkizze(gespeichert), *eg.id);
        liste = Repo::i().skizzen(b);
        QCOMPARE(*liste[0].id, *eg.id);
        QCOMPARE(liste[0].created_at, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(liste[0].updated_at, u"2026-03-10T09:32:00.000"_s);
        QCOMPARE(liste[0].daten, gespeichert.daten);
    }

    void abnahmeLoeschen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::newRow("with signature") << u"unterschrift_1.png"_s;
        QTest::newRow("without signature") << u""_s;
    }

    void abnahmeLoeschen()
    {
        QFETCH(QString, datei);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        TestUmgebung::schreibeDatei(u.bilder() + u"/unterschrift_1.png"_s, "u");
        TestUmgebung::schreibeDatei(u.bilder() + u"/andere.png"_s, "a");
        Abnahme a{.baustelle_id = b, .unterschrift_datei = datei};
        a.id = Repo::i().speichereAbnahme(a);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().loescheAbnahme(a);
        QCOMPARE(spy.count(), 1);
        QVERIFY(Repo::i().abnahmen(b).isEmpty());
        // Only the named signature file is deleted. With an empty name nothing is removed, and the
        // other image and the site survive.
        QCOMPARE(QFile::exists(u.bilder() + u"/unterschrift_1.png"_s), datei.isEmpty());
        QVERIFY(QFile::exists(u.bilder() + u"/andere.png"_s));
        QVERIFY(Repo::i().baustelleInfo(b));
    }

    void fotoLoeschen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto_1.jpg"_s, "f");
        BaustellenFoto f{.baustelle_id = b, .datei = u"foto_1.jpg"_s};
        f.id = Repo::i().speichereBaustellenFoto(f);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().loescheBaustellenFoto(f);
        QCOMPARE(spy.count(), 1);
        QVERIFY(Repo::i().baustellenFotos(b).isEmpty());
        // Deleting the row also deletes its image file.
        QVERIFY(!QFile::exists(u.bilder() + u"/foto_1.jpg"_s));
    }

    void fotoBleibtWennZeileBleibt()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto_1.jpg"_s, "f");
        BaustellenFoto f{.baustelle_id = b, .datei = u"foto_1.jpg"_s};
        f.id = Repo::i().speichereBaustellenFoto(f);
        {
            Direkt d(u);
            d.sql(u"CREATE TRIGGER kein_loeschen BEFORE DELETE ON baustellen_fotos "
                  u"BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
        }
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // The trigger makes the row delete throw. No signal follows, and the file is still there,
        // because the file is removed only after the row is gone.
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().loescheBaustellenFoto(f));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Repo::i().baustellenFotos(b).size(), 1);
        QVERIFY(QFile::exists(u.bilder() + u"/foto_1.jpg"_s));
    }

    void zeileGehtAuchWennDateiBleibt()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 b = baustelle(u"Haus"_s);
        // A folder with content named foto_1.jpg cannot be removed as a file. The row still goes
        // and the signal still fires.
        QDir(u.bilder()).mkpath(u"foto_1.jpg/x"_s);
        BaustellenFoto f{.baustelle_id = b, .datei = u"foto_1.jpg"_s};
        f.id = Repo::i().speichereBaustellenFoto(f);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().loescheBaustellenFoto(f);
        QCOMPARE(spy.count(), 1);
        QVERIFY(Repo::i().baustellenFotos(b).isEmpty());
    }

    void zeilenOhneBaustelle()
    {
        const QVariantMap ohne = {{u"id"_s, 1}, {u"datei"_s, u"a.jpg"_s}, {u"name"_s, u"EG"_s}};
        // All three fromMap functions throw Fehler when baustelle_id is missing.
        QVERIFY_THROWS_EXCEPTION(Fehler, Abnahme::fromMap(ohne));
        QVERIFY_THROWS_EXCEPTION(Fehler, BaustellenFoto::fromMap(ohne));
        QVERIFY_THROWS_EXCEPTION(Fehler, Skizze::fromMap(ohne));
        QVariantMap mit = ohne;
        mit.insert(u"baustelle_id"_s, 4);
        mit.insert(u"notiz"_s, QVariant());
        const BaustellenFoto f = BaustellenFoto::fromMap(mit);
        // A null notiz becomes an empty string, and toMap/fromMap round-trip to an equal photo.
        QCOMPARE(f.notiz, u""_s);
        QCOMPARE(BaustellenFoto::fromMap(f.toMap()), f);
        // QVariantMap keys come back sorted. The unrelated key datei is dropped, which leaves
        // exactly six keys for a sketch.
        QCOMPARE(Skizze::fromMap(mit).toMap().keys(),
                 (QStringList{u"baustelle_id"_s, u"created_at"_s, u"daten"_s, u"id"_s, u"name"_s, u"updated_at"_s}));
    }
};

KORVI_TEST_OHNE_GUI(TestDoku)
#include "tst_doku.moc"
