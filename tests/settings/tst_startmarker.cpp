/*
 * Checks the two start markers in the documents folder. A file's mere presence counts as the
 * marker, whatever it holds. Each setter writes the current time into its own file and replaces
 * what was there. A failing write throws Fehler and leaves both queries false. Each test builds
 * its own TestUmgebung, and the setters take the time set on it.
 */
#include "Fehler.h"
#include "Plattform.h"
#include "StartMarker.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestStartMarker : public QObject
{
    Q_OBJECT

private slots:
    void markerZaehltAuchLeer_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("agb leer") << u"korvi_agb_ok"_s << QByteArray();
        QTest::newRow("agb beliebig") << u"korvi_agb_ok"_s << "irgendwas"_ba;
        QTest::newRow("einrichtung leer") << u"korvi_einrichtung_ok"_s << QByteArray();
    }

    // Only the file named in the row turns its own query true, and the other marker stays false,
    // so the two files are not confused.
    void markerZaehltAuchLeer()
    {
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        TestUmgebung u;
        QVERIFY(!agbAkzeptiert());
        QVERIFY(!einrichtungErledigt());
        TestUmgebung::schreibeDatei(u.dokumente() + u'/' + datei, inhalt);
        QCOMPARE(agbAkzeptiert(), datei == u"korvi_agb_ok"_s);
        QCOMPARE(einrichtungErledigt(), datei == u"korvi_einrichtung_ok"_s);
    }

    void setzenSchreibtDieZeit()
    {
        TestUmgebung u;
        // The milliseconds since the epoch times 1000, plus 678, give a time whose fraction is
        // .345678, which the marker keeps to six digits. The whole-minute time below is written
        // with three digits, .000.
        u.setzeMikrosekunden(QDateTime(QDate(2026, 7, 14), QTime(9, 30, 12, 345)).toMSecsSinceEpoch() * 1000 + 678);
        setzeEinrichtungErledigt();
        QVERIFY(einrichtungErledigt());
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi_einrichtung_ok"_s), "2026-07-14T09:30:12.345678"_ba);

        // The old content is longer than the new stamp, so the exact comparison below also shows
        // that the file is truncated, not overwritten in place.
        TestUmgebung::schreibeDatei(u.dokumente() + u"/korvi_agb_ok"_s, "alt und viel laenger"_ba);
        u.setzeZeit(QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
        setzeAgbAkzeptiert();
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi_agb_ok"_s), "2026-03-11T08:00:00.000"_ba);
    }

    void schreibfehlerWirdGemeldet()
    {
        TestUmgebung u;
        // This folder does not exist, so both writes below fail.
        Plattform::setzeDokumentePfad(u.dokumente() + u"/fehlt"_s);
        QVERIFY_THROWS_EXCEPTION(Fehler, setzeAgbAkzeptiert());
        QVERIFY_THROWS_EXCEPTION(Fehler, setzeEinrichtungErledigt());
        QVERIFY(!agbAkzeptiert());
        QVERIFY(!einrichtungErledigt());
    }
};

KORVI_TEST_OHNE_GUI(TestStartMarker)
#include "tst_startmarker.moc"
