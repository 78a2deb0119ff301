// Invoice and offer numbers outlive the database: whatever way the data come back (a damaged database moved
// away and the newest backup restored, "Alle Daten löschen", a new installation), the series counts on above
// the highest number ever issued, and a restore says when numbers issued since its archive was made may exist.
// Numbers that this program never issues are refused with the archive, and no counting overflows.

#include "Fehler.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

namespace {

QString fehlerVon(const std::function<void()> &tu)
{
    try {
        tu();
    } catch (const Fehler &f) {
        return f.text();
    }
    return u"kein Fehler"_s;
}

QString rechnungAuf(qint64 baustelleId, const QString &typ = u"rechnung"_s)
{
    // Issued whole, as if its documents were written: an unfinished one is taken back at the next start.
    const Bericht b = Repo::i().speichereRechnung(Bericht{.baustelle_id = baustelleId, .typ = typ});
    Repo::i().rechnungFertig(*b.id);
    return b.nummer;
}

QString angebot()
{
    const QString nummer = Repo::i().naechsteAngebotsnummer();
    Repo::i().speichereAngebot(Angebot{.nummer = nummer}, {});
    return nummer;
}

// The archive a backup made now would be, kept beside the test's folders.
QString sichere(const TestUmgebung &u, const QString &name)
{
    const QString ziel = u.temp() + u"/"_s + name;
    QFile::remove(ziel);
    if (!QFile::copy(Repo::i().erstelleBackup(), ziel))
        qFatal("backup not copied");
    return ziel;
}

} // namespace

class TestNummern : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Repo::i().schliesse(); }

    // RE-2026-001 and 002 and AN-2026-001 are in the archive; 003 to 005 and AN-2026-002 went to customers
    // afterwards, and the site of 003 to 005 was deleted since.
    void zaehltUeberDerHoechstenWeiter_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("hinweis");
        const QString bekannt =
            u"Nach dieser Sicherung wurden noch Nummern vergeben (bis AN-2026-002, RE-2026-005); die nächste Rechnung "
            u"erhält RE-2026-006."_s;
        QTest::newRow("damaged database moved away, newest backup") << u"beschaedigt"_s << bekannt;
        QTest::newRow("Alle Daten löschen, then the backup") << u"allesLoeschen"_s << bekannt;
        QTest::newRow("new installation in the carried documents folder") << u"neuerRechner"_s << bekannt;
        QTest::newRow("new installation from the newest backup alone")
            << u"nurSicherung"_s
            << u"Nummern, die nach dieser Sicherung vergeben wurden, kennt Varlonde hier nicht; die nächste Rechnung "
               u"erhält RE-2026-006."_s;
    }

    void zaehltUeberDerHoechstenWeiter()
    {
        QFETCH(QString, fall);
        QFETCH(QString, hinweis);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        rechnungAuf(haus);
        rechnungAuf(haus, u"abschlag"_s);
        angebot();
        QString archiv = sichere(u, u"archiv_frueh.zip"_s);
        const qint64 anbau = baustelle(u"Anbau"_s);
        rechnungAuf(anbau, u"abschlag"_s);
        rechnungAuf(anbau);
        QCOMPARE(rechnungAuf(anbau), u"RE-2026-005"_s);
        QCOMPARE(angebot(), u"AN-2026-002"_s);
        Repo::i().loescheBaustelle(anbau);

        const QString db = u.dokumente() + u"/korvi.db"_s;
        if (fall == u"beschaedigt"_s) {
            // The start's own advice: the damaged file moved away, the newest automatic backup played back in.
            Repo::i().schliesse();
            QByteArray bytes = TestUmgebung::leseDatei(db);
            for (qsizetype i = 100; i < bytes.size(); ++i)
                bytes[i] = char(i * 7);
            TestUmgebung::schreibeDatei(db, bytes);
            QVERIFY(QFile::rename(db, u.dokumente() + u"/korvi_beschaedigt.db"_s));
            u.oeffneRepo();
        } else if (fall == u"allesLoeschen"_s) {
            Repo::i().allesLoeschen();
            QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-006"_s);
        } else if (fall == u"neuerRechner"_s) {
            // The documents folder came along (synced or copied), the database did not.
            Repo::i().schliesse();
            QVERIFY(QFile::remove(db));
            u.oeffneRepo();
        } else {
            archiv = sichere(u, u"archiv_neu.zip"_s);
            Repo::i().schliesse();
            for (const QString &name : QDir(u.dokumente()).entryList(QDir::Files | QDir::Hidden))
                QVERIFY(QFile::remove(u.dokumente() + u"/"_s + name));
            u.oeffneRepo();
        }
        Repo::i().importiereBackupDatei(archiv);
        QCOMPARE(Repo::i().nummernHinweis(), hinweis);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-006"_s);
        QCOMPARE(Repo::i().naechsteAngebotsnummer(), u"AN-2026-003"_s);
        QCOMPARE(rechnungAuf(haus), u"RE-2026-006"_s);

        // And so on the next start, and after the same archive once more.
        Repo::i().schliesse();
        u.oeffneRepo();
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-007"_s);
        Repo::i().importiereBackupDatei(archiv);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-007"_s);
    }

    // The numbers file open in another program as a number is issued: Windows replaces no file that is open,
    // so the invoice is refused with the reason and no number is issued; once the file is closed the same
    // number follows. Elsewhere it is issued at once.
    void dateiOffenBeimVergeben()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        QCOMPARE(rechnungAuf(haus), u"RE-2026-001"_s);
        const QString datei = u.dokumente() + u"/korvi_nummern"_s;
        QFile offen(datei);
        QVERIFY(offen.open(QIODevice::ReadOnly));
#ifdef Q_OS_WIN
        const QString fehler = fehlerVon([haus] { rechnungAuf(haus); });
        QVERIFY2(fehler.startsWith(u"Die Datei „korvi_nummern“ konnte nicht geschrieben werden: "_s), qPrintable(fehler));
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-002"_s);
        QCOMPARE(TestUmgebung::leseDatei(datei), "RE-2026-001\n"_ba);
        offen.close();
#endif
        QCOMPARE(rechnungAuf(haus), u"RE-2026-002"_s);
        QCOMPARE(TestUmgebung::leseDatei(datei), "RE-2026-002\n"_ba);
    }

    // An archive of the same numbers as this folder's, or of higher ones, has nothing to say about them.
    void sicherungOhneSpaetereNummern()
    {
        TestUmgebung u;
        u.oeffneRepo();
        rechnungAuf(baustelle(u"Haus"_s));
        const QString archiv = sichere(u, u"a.zip"_s);
        Repo::i().importiereBackupDatei(archiv);
        QCOMPARE(Repo::i().nummernHinweis(), QString());
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-002"_s);
    }

    // Numbers this program never issues, in an archive: refused with the reason, and nothing has changed.
    void fremdeNummernImArchiv_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("grund");
        QTest::newRow("kept at the largest integer")
            << u"hoechste_nummer_RE-2026"_s << u"9223372036854775807"_s << QString()
            << u"In „korvi.db“ steht als höchste vergebene Nummer der Reihe „RE-2026“ der Wert „9223372036854775807“, "
               u"den dieses Programm nie vergibt."_s;
        QTest::newRow("kept above the largest integer")
            << u"hoechste_nummer_AN-2026"_s << u"99999999999999999999999"_s << QString()
            << u"In „korvi.db“ steht als höchste vergebene Nummer der Reihe „AN-2026“ der Wert "
               u"„99999999999999999999999“, den dieses Programm nie vergibt."_s;
        QTest::newRow("kept negative") << u"hoechste_nummer_RE-2026"_s << u"-5"_s << QString()
                                       << u"In „korvi.db“ steht als höchste vergebene Nummer der Reihe „RE-2026“ der "
                                          u"Wert „-5“, den dieses Programm nie vergibt."_s;
        QTest::newRow("kept one above the last one")
            << u"hoechste_nummer_RE-2026"_s << u"1000000000"_s << QString()
            << u"In „korvi.db“ steht als höchste vergebene Nummer der Reihe „RE-2026“ der Wert „1000000000“, den "
               u"dieses Programm nie vergibt."_s;
        QTest::newRow("an invoice of 17 digits")
            << QString() << QString() << u"RE-2026-12345678901234567"_s
            << u"In „korvi.db“ steht die Rechnungsnummer „RE-2026-12345678901234567“, die dieses Programm nie "
               u"vergibt."_s;
    }

    void fremdeNummernImArchiv()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QString, nummer);
        QFETCH(QString, grund);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        rechnungAuf(haus);
        angebot();
        if (!schluessel.isEmpty())
            Repo::i().setzeEinstellung(schluessel, wert);
        std::optional<qint64> zeile;
        if (!nummer.isEmpty())
            zeile = rechnung(haus, u"rechnung"_s, 10, u"offen"_s, u"2026-03-01T10:00:00.000"_s, nummer);
        const QString archiv = sichere(u, u"fremd.zip"_s);
        if (!schluessel.isEmpty())
            Repo::i().setzeEinstellung(schluessel, u"1"_s);
        if (zeile) {
            Direkt d(u);
            d.sql(u"DELETE FROM berichte WHERE id = ?"_s, {*zeile});
        }
        rechnungAuf(haus);

        QCOMPARE(fehlerVon([&] { Repo::i().importiereBackupDatei(archiv); }), u"Keine gültige Sicherung: "_s + grund);
        QCOMPARE(Repo::i().berichte(haus).size(), 2);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-003"_s);
        QCOMPARE(Repo::i().naechsteAngebotsnummer(), u"AN-2026-002"_s);
    }

    // Numbers this program never issues that are already here (from an earlier version's restore, or the file
    // edited): left out, so the series goes on from its own highest, and a good archive restores as it is.
    void fremdeNummernHierWerdenUebergangen_data()
    {
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("wert");
        QTest::newRow("settings table, largest integer") << u"einstellung"_s << u"9223372036854775807"_s;
        QTest::newRow("settings table, above it") << u"einstellung"_s << u"99999999999999999999"_s;
        QTest::newRow("settings table, negative") << u"einstellung"_s << u"-9223372036854775808"_s;
        QTest::newRow("stored row of 19 digits") << u"zeile"_s << u"RE-2026-9223372036854775807"_s;
        QTest::newRow("stored row of 25 digits") << u"zeile"_s << u"RE-2026-1234567890123456789012345"_s;
        QTest::newRow("file, largest integer") << u"datei"_s << u"RE-2026-9223372036854775807"_s;
        QTest::newRow("file, no number") << u"datei"_s << u"RE-2026-zwölf"_s;
    }

    void fremdeNummernHierWerdenUebergangen()
    {
        QFETCH(QString, ort);
        QFETCH(QString, wert);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        rechnungAuf(haus);
        const QString gut = sichere(u, u"gut.zip"_s);
        rechnungAuf(haus);
        if (ort == u"einstellung"_s) {
            Repo::i().setzeEinstellung(u"hoechste_nummer_RE-2026"_s, wert);
        } else if (ort == u"zeile"_s) {
            rechnung(haus, u"rechnung"_s, 10, u"offen"_s, u"2026-03-01T10:00:00.000"_s, wert);
        } else {
            Repo::i().schliesse();
            TestUmgebung::schreibeDatei(u.dokumente() + u"/korvi_nummern"_s, wert.toUtf8() + "\nRE-2026-002\n");
            u.oeffneRepo();
        }
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-003"_s);
        QCOMPARE(rechnungAuf(haus), u"RE-2026-003"_s);
        Repo::i().importiereBackupDatei(gut);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-004"_s);
    }

    // The last number of a series: the next one is refused in German, nothing counts past it.
    void letzteNummerDerReihe()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        Repo::i().setzeEinstellung(u"hoechste_nummer_RE-2026"_s, u"999999998"_s);
        QCOMPARE(rechnungAuf(haus), u"RE-2026-999999999"_s);
        const QString text = u"Die Nummern der Reihe „RE-2026“ sind aufgebraucht: Mehr als 999999999 Nummern vergibt "
                             u"dieses Programm in einem Jahr nicht."_s;
        QCOMPARE(fehlerVon([] { Repo::i().naechsteRechnungsnummer(); }), text);
        QCOMPARE(fehlerVon([haus] { rechnungAuf(haus); }), text);
        QCOMPARE(Repo::i().berichte(haus).size(), 1);
    }

    // A number is issued only when the file beside the database keeps it too: a folder where the file cannot
    // be written refuses the invoice, and the series has not moved.
    void dateiNichtSchreibbar()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        rechnungAuf(haus);
        const QString datei = u.dokumente() + u"/korvi_nummern"_s;
        QCOMPARE(TestUmgebung::leseDatei(datei), "RE-2026-001\n"_ba);
        QVERIFY(QFile::remove(datei));
        QVERIFY(QDir().mkdir(datei));
        QVERIFY(fehlerVon([haus] { rechnungAuf(haus); })
                    .startsWith(u"Die Datei „korvi_nummern“ konnte nicht geschrieben werden: "_s));
        QCOMPARE(Repo::i().berichte(haus).size(), 1);
        QVERIFY(QDir().rmdir(datei));
        QCOMPARE(rechnungAuf(haus), u"RE-2026-002"_s);
        QCOMPARE(TestUmgebung::leseDatei(datei), "RE-2026-002\n"_ba);
    }

    // A folder from before the file: the first open writes it from the settings table and the year's rows.
    void dateiEntstehtBeimOeffnen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = baustelle(u"Haus"_s);
        rechnungAuf(haus);
        angebot();
        Repo::i().schliesse();
        QVERIFY(QFile::remove(u.dokumente() + u"/korvi_nummern"_s));
        {
            // A row an earlier version stored without keeping its number.
            Direkt d(u);
            d.sql(u"INSERT INTO berichte (baustelle_id, typ, nummer, datum) VALUES (?, 'rechnung', 'RE-2026-007', "
                  u"'2026-03-01T10:00:00.000')"_s,
                  {haus});
        }
        u.oeffneRepo();
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi_nummern"_s), "AN-2026-001\nRE-2026-007\n"_ba);
    }

    // Demo data number a series of their own: the regular file never hears of them.
    void demoHatEigeneDatei()
    {
        TestUmgebung u;
        u.oeffneRepo();
        rechnungAuf(baustelle(u"Haus"_s));
        Repo::i().setzeDemoModus(true);
        rechnungAuf(baustelle(u"Demo"_s));
        Repo::i().setzeDemoModus(false);
        QCOMPARE(TestUmgebung::leseDatei(u.dokumente() + u"/korvi_nummern"_s), "RE-2026-001\n"_ba);
        QVERIFY(QFile::exists(u.dokumente() + u"/korvi_demo_nummern"_s));
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-002"_s);
    }
};

KORVI_TEST_OHNE_GUI(TestNummern)
#include "tst_nummern.moc"
