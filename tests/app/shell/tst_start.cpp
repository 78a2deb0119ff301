// What the start shows when it cannot go on: a damaged database, a second start beside a running one.

#include "Repo.h"
#include "Bericht.h"
#include "Start.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Meldung
{
    QString titel;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool waehlbar = false;
};

// Starts and reads the message box the start shows, then closes it by its button; none when the start
// goes through.
std::optional<Meldung> startMitMeldung(bool &gestartet)
{
    std::optional<Meldung> gesehen;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, &blick, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        gesehen = Meldung{box->accessibleName(), box->text(), box->textFormat(),
                          label && (label->textInteractionFlags() & Qt::TextSelectableByMouse)};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    blick.start(10);
    gestartet = bereiteStartVor();
    return gesehen;
}

// Starts, answers the question the start asks about a missing database with the button of that text, and
// reads every box shown; closes a message by its button.
QList<Meldung> startMitFrage(const QString &antwort, QStringList &knoepfe, bool &gestartet)
{
    QList<Meldung> gesehen;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, &blick, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("gesehen").toBool())
            return;
        box->setProperty("gesehen", true);
        gesehen << Meldung{box->accessibleName(), box->text(), box->textFormat(), true};
        if (box->objectName() != u"Startfrage"_s) {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        for (QAbstractButton *k : box->buttons()) {
            knoepfe << k->text();
            if (k->text() == antwort)
                QTest::mouseClick(k, Qt::LeftButton);
        }
    });
    blick.start(10);
    gestartet = bereiteStartVor();
    return gesehen;
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Repo::i().schliesse(); }

    void beschaedigteDatenbank()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const QString backup = u.dokumente() + u"/backups/korvi_backup_2026-03-09_09-30.zip"_s;
        TestUmgebung::schreibeDatei(backup, "gesichert");
        Repo::i().schliesse();
        const QString db = u.dokumente() + u"/korvi.db"_s;
        QByteArray bytes = TestUmgebung::leseDatei(db);
        for (qsizetype i = 100; i < 4096; ++i)
            bytes[i] = char(i * 7);
        TestUmgebung::schreibeDatei(db, bytes);

        bool gestartet = true;
        const std::optional<Meldung> m = startMitMeldung(gestartet);
        QVERIFY(!gestartet);
        QVERIFY(m);
        QCOMPARE(m->titel, u"Start fehlgeschlagen"_s);
        QCOMPARE(m->format, Qt::PlainText);
        QVERIFY(m->waehlbar);
        QVERIFY2(m->text.startsWith(u"Varlonde konnte nicht gestartet werden.\n\nDie Datenbank „%1“ lässt sich nicht "
                                    u"öffnen: Die Datenbankdatei ist beschädigt (database disk image is malformed). Die "
                                    u"Datei bleibt unverändert.\n\nDie neueste automatische Sicherung ist „%2“."_s
                                        .arg(QDir::toNativeSeparators(db), QDir::toNativeSeparators(backup))),
                 qPrintable(m->text));
        QCOMPARE(TestUmgebung::leseDatei(db), bytes);
        // The start stopped before its backup: the good one is still the newest.
        QCOMPARE(QDir(u.dokumente() + u"/backups"_s).entryList(QDir::Files), QStringList{QFileInfo(backup).fileName()});
    }

    // No English engine text alone under the German sentence: a file that cannot be opened, an upgrade that
    // fails on the file's tables (which also names where the newest automatic backup lies).
    void datenbankNichtBenutzbar_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("text");
        QTest::newRow("cannot be opened")
            << u"ordner"_s
            << u"Varlonde konnte nicht gestartet werden.\n\nDie Datenbank „%1“ lässt sich nicht öffnen: Das Programm "
               u"kann die Datei weder öffnen noch anlegen (unable to open database file)."_s;
        QTest::newRow("upgrade fails")
            << u"version2"_s
            << u"Varlonde konnte nicht gestartet werden.\n\nDie Datenbank „%1“ lässt sich nicht auf den Stand dieses "
               u"Programms bringen: Die Datenbank hat schon eine Spalte, die dieses Programm erst anlegen will "
               u"(duplicate column name: betrag). Die Datei bleibt unverändert.\n\nIm Ordner „%2“ liegt keine "
               u"automatische Sicherung."_s;
    }

    void datenbankNichtBenutzbar()
    {
        QFETCH(QString, fall);
        QFETCH(QString, text);
        TestUmgebung u;
        const QString db = u.dokumente() + u"/korvi.db"_s;
        if (fall == u"ordner"_s) {
            QVERIFY(QDir().mkpath(db));
        } else {
            u.oeffneRepo();
            Repo::i().schliesse();
            QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"alt"_s);
            d.setDatabaseName(db);
            QVERIFY(d.open());
            QVERIFY(QSqlQuery(d).exec(u"PRAGMA user_version = 2"_s));
            d.close();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"alt"_s);
        }

        bool gestartet = true;
        const std::optional<Meldung> m = startMitMeldung(gestartet);
        QVERIFY(!gestartet);
        QVERIFY(m);
        QCOMPARE(m->titel, u"Start fehlgeschlagen"_s);
        QCOMPARE(m->text, text.replace(u"%1"_s, QDir::toNativeSeparators(db))
                              .replace(u"%2"_s, QDir::toNativeSeparators(u.dokumente() + u"/backups"_s)));
    }

    // No database, or an empty file, where an automatic backup shows there were data: the start says so and
    // offers the newest backup; a new database it makes only when asked, and the automatic backup of such an
    // empty store never pushes the good backup out.
    void ohneDatenbank_data()
    {
        QTest::addColumn<bool>("nullBytes");
        QTest::addColumn<QString>("antwort");
        for (const bool leer : {false, true}) {
            const char *art = leer ? "empty file" : "missing";
            QTest::addRow("%s, newest backup", art) << leer << u"Neueste Sicherung einspielen"_s;
            QTest::addRow("%s, empty database", art) << leer << u"Mit leerer Datenbank beginnen"_s;
            QTest::addRow("%s, end", art) << leer << u"Beenden"_s;
        }
    }

    void ohneDatenbank()
    {
        QFETCH(bool, nullBytes);
        QFETCH(QString, antwort);
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().speichereKunde(Kunde{.name = u"Kundin"_s});
        const qint64 haus = Repo::i().speichereBaustelle(Baustelle{.name = u"Haus"_s});
        Repo::i().speichereRechnung(Bericht{.baustelle_id = haus, .typ = u"rechnung"_s});
        Repo::i().autoBackup();
        Repo::i().speichereRechnung(Bericht{.baustelle_id = haus, .typ = u"rechnung"_s});
        Repo::i().schliesse();
        const QString backup = u.dokumente() + u"/backups/korvi_backup_2026-03-10_09-30.zip"_s;
        {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 8), QTime(9, 0)), QFileDevice::FileModificationTime));
        }
        const QByteArray gesichert = TestUmgebung::leseDatei(backup);
        const QString db = u.dokumente() + u"/korvi.db"_s;
        QVERIFY(QFile::remove(db));
        if (nullBytes)
            TestUmgebung::schreibeDatei(db, {});

        QStringList knoepfe;
        bool gestartet = false;
        const QList<Meldung> m = startMitFrage(antwort, knoepfe, gestartet);
        QVERIFY(!m.isEmpty());
        QCOMPARE(m[0].titel, u"Keine Datenbank"_s);
        QCOMPARE(m[0].format, Qt::PlainText);
        QCOMPARE(m[0].text, (nullBytes ? u"Die Datenbank „%1“ ist leer (0 Bytes)"_s : u"Die Datenbank „%1“ fehlt"_s)
                                    .arg(QDir::toNativeSeparators(db))
                                + u", im Dokumente-Ordner liegen aber automatische Sicherungen: Hier gab es schon "
                                  u"Daten.\n\nDie neueste automatische Sicherung ist „%1“.\n\nWie soll Varlonde "
                                  u"starten?"_s.arg(QDir::toNativeSeparators(backup)));
        // In the platform's order of their roles.
        knoepfe.sort();
        QCOMPARE(knoepfe, (QStringList{u"Beenden"_s, u"Mit leerer Datenbank beginnen"_s,
                                       u"Neueste Sicherung einspielen"_s}));
        // The one good backup is still there, and no other beside it.
        QCOMPARE(QDir(u.dokumente() + u"/backups"_s).entryList(QDir::Files), QStringList{QFileInfo(backup).fileName()});
        if (antwort == u"Beenden"_s) {
            QVERIFY(!gestartet);
            QCOMPARE(m.size(), 1);
            QCOMPARE(QFileInfo(db).exists() ? QFileInfo(db).size() : -1, nullBytes ? 0 : -1);
            QCOMPARE(TestUmgebung::leseDatei(backup), gesichert);
            return;
        }
        QVERIFY(gestartet);
        if (antwort == u"Mit leerer Datenbank beginnen"_s) {
            QCOMPARE(m.size(), 1);
            QCOMPARE(TestUmgebung::leseDatei(backup), gesichert);
            QCOMPARE(Repo::i().kunden().size(), 0);
            QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-003"_s);
            return;
        }
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].text, u"Backup wurde wiederhergestellt. Nach dieser Sicherung wurden noch Nummern vergeben (bis "
                            u"RE-2026-002); die nächste Rechnung erhält RE-2026-003."_s);
        QCOMPARE(Repo::i().kunden().size(), 1);
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-003"_s);
    }

    // A newest backup that does not restore ends the start with the reason and leaves no database behind: the
    // next start asks again.
    void sicherungLaesstSichNichtEinspielen()
    {
        TestUmgebung u;
        const QString backup = u.dokumente() + u"/backups/korvi_backup_2026-03-09_09-30.zip"_s;
        TestUmgebung::schreibeDatei(backup, "keine ZIP-Datei");
        QStringList knoepfe;
        bool gestartet = true;
        QList<Meldung> m = startMitFrage(u"Neueste Sicherung einspielen"_s, knoepfe, gestartet);
        QVERIFY(!gestartet);
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].titel, u"Start fehlgeschlagen"_s);
        QVERIFY2(m[1].text.startsWith(u"Varlonde konnte nicht gestartet werden.\n\nKeine gültige Sicherung: "_s),
                 qPrintable(m[1].text));
        QVERIFY(!QFile::exists(u.dokumente() + u"/korvi.db"_s));
        Repo::i().schliesse();
        m = startMitFrage(u"Beenden"_s, knoepfe, gestartet);
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].titel, u"Keine Datenbank"_s);
    }

    // A new installation has neither backups nor images: it starts with a new database without a word.
    void neueInstallation()
    {
        TestUmgebung u;
        bool gestartet = false;
        QVERIFY(!startMitMeldung(gestartet));
        QVERIFY(gestartet);
        QVERIFY(QFile::exists(u.dokumente() + u"/korvi.db"_s));
    }

    void zweiterStart()
    {
        TestUmgebung u;
        QProcess erster;
        erster.start(QStringLiteral(SPEICHERKIND), {u.dokumente(), u.temp(), u"halten"_s});
        QVERIFY(erster.waitForReadyRead(60000));
        QCOMPARE(erster.readLine().trimmed(), "offen");

        bool gestartet = true;
        const std::optional<Meldung> m = startMitMeldung(gestartet);
        QVERIFY(!gestartet);
        QVERIFY(m);
        QCOMPARE(m->titel, u"Varlonde"_s);
        QCOMPARE(m->text, u"Varlonde läuft bereits."_s);

        // Killed, the first one holds nothing back.
        erster.kill();
        QVERIFY(erster.waitForFinished(60000));
        QVERIFY(!startMitMeldung(gestartet));
        QVERIFY(gestartet);
    }
};

KORVI_TEST(TestStart)
#include "tst_start.moc"
