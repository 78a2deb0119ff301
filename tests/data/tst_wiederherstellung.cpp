// A restore or a backup cut off by a kill, and the next start: a program on the store (speicherkind) is killed
// with SIGKILL at a step of the swap or at a random moment; then this process opens the folder as the
// application's start does, and finds the old data or the new data whole, and nothing left behind.

#include "Dateisystem.h"
#include "Fehler.h"
#include "LaeuftBereits.h"
#include "Plattform.h"
#include "Repo.h"
#include "Sperre.h"
#include "Sql.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "ZipLeser.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The program on the store, in a process of its own.
class Kind
{
public:
    Kind(const QString &dokumente, const QString &temp, const QStringList &argumente)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral(SPEICHERKIND), QStringList{dokumente, temp} + argumente);
    }
    ~Kind()
    {
        if (m_p.state() != QProcess::NotRunning)
            toete();
    }

    // The next line it writes; empty when it ended first.
    QByteArray zeile(int ms = 120000)
    {
        QDeadlineTimer frist(ms);
        while (!m_p.canReadLine()) {
            if (m_p.state() == QProcess::NotRunning || frist.hasExpired())
                return m_p.canReadLine() ? m_p.readLine().trimmed() : QByteArray();
            m_p.waitForReadyRead(100);
        }
        return m_p.readLine().trimmed();
    }

    void toete()
    {
        m_p.kill();
        m_p.waitForFinished(60000);
    }

    int ende()
    {
        m_p.closeWriteChannel();
        m_p.waitForFinished(300000);
        return m_p.exitStatus() == QProcess::NormalExit ? m_p.exitCode() : -1;
    }

    QProcess &prozess() { return m_p; }

private:
    QProcess m_p;
};

// Runs one action to its end; returns its last line ("fertig" on success) after the ones before.
QList<QByteArray> laufe(const QString &dokumente, const QString &temp, const QStringList &argumente)
{
    Kind k(dokumente, temp, argumente);
    QList<QByteArray> zeilen;
    for (QByteArray z = k.zeile(); !z.isEmpty(); z = k.zeile())
        zeilen << z;
    k.ende();
    return zeilen;
}

QStringList namen(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// The data a start shows: the customers' names and every image with its content.
struct Datenstand
{
    QStringList kunden;
    QMap<QString, QByteArray> bilder;
    QString logo;
    bool operator==(const Datenstand &) const = default;
};

Datenstand stand(const TestUmgebung &u)
{
    Datenstand d;
    for (const Kunde &k : Repo::i().kunden())
        d.kunden << k.name;
    for (const QString &name : namen(u.bilder()))
        d.bilder.insert(name, TestUmgebung::leseDatei(u.bilder() + u'/' + name));
    d.logo = Repo::i().einstellung(u"firma_logo"_s);
    return d;
}

Datenstand erwartet(int kunden, const QString &bild, const QByteArray &inhalt)
{
    Datenstand d;
    for (int i = 1; i <= kunden; ++i)
        d.kunden << u"Kunde %1"_s.arg(i, 2, 10, QChar(u'0'));
    d.bilder.insert(bild, inhalt);
    d.logo = bild;
    return d;
}

char *toString(const Datenstand &d)
{
    return qstrdup(u"%1 Kunden, Bilder %2, Logo %3"_s.arg(d.kunden.size())
                       .arg(d.bilder.keys().join(u", "_s), d.logo)
                       .toUtf8()
                       .constData());
}

// The customers in the newest automatic backup.
int kundenImNeuestenBackup(const TestUmgebung &u)
{
    const QString ordner = u.dokumente() + u"/backups"_s;
    const QStringList zips = QDir(ordner).entryList({u"*.zip"_s}, QDir::Files, QDir::Name);
    if (zips.isEmpty())
        return -1;
    const ZipLeser archiv = ZipLeser::ausDatei(ordner + u'/' + zips.last());
    const QString db = u.temp() + u"/aus_backup.db"_s;
    {
        QFile f(db);
        f.open(QIODevice::WriteOnly);
        archiv.entpacke(*archiv.finde(u"korvi.db"_s), f);
    }
    int anzahl = -1;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"backup_pruefen"_s);
        d.setDatabaseName(db);
        if (d.open())
            anzahl = Sql::wert(d, u"SELECT COUNT(*) FROM kunden"_s).toInt();
        d.close();
    }
    QSqlDatabase::removeDatabase(u"backup_pruefen"_s);
    QFile::remove(db);
    return anzahl;
}

// The start of the application, as far as the store goes: open, then the day's backup.
void starte()
{
    Repo::i().init();
    Repo::i().autoBackup();
}

} // namespace

class TestWiederherstellung : public QObject
{
    Q_OBJECT

    // A second documents folder whose store has 5 customers and the image "neu.png", as an archive.
    static QString neuesArchiv(const TestUmgebung &u)
    {
        const QString neu = u.temp() + u"/neu"_s;
        QDir().mkpath(neu);
        if (laufe(neu, u.temp(), {u"fuellen"_s, u"5"_s, u"neu.png"_s, u"neues Bild"_s}).value(0) != "fertig")
            return {};
        const QList<QByteArray> aus = laufe(neu, u.temp(), {u"sichern"_s});
        const QString archiv = u.temp() + u"/neu.zip"_s;
        if (aus.size() != 2 || !QFile::rename(QString::fromUtf8(aus[0]), archiv))
            return {};
        QDir(neu).removeRecursively();
        return archiv;
    }

    static bool fuelleAlt(const TestUmgebung &u)
    {
        return laufe(u.dokumente(), u.temp(), {u"fuellen"_s, u"20"_s, u"alt.png"_s, u"altes Bild"_s}).value(0)
               == "fertig";
    }

private slots:
    void cleanup()
    {
        Repo::setzeTauschHaken({});
        Repo::i().schliesse();
    }

    // The store's own archive of its own data, restored with a kill at each step of the swap: every start
    // after shows the 20 customers and the image, and the day's backup holds them too.
    void killBeiJedemSchritt_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("aktion");
        for (const QString &aktion : {u"einspielen"_s, u"einspielenBytes"_s})
            for (int schritt = 1; schritt <= 5; ++schritt)
                QTest::addRow("%s, step %d", qPrintable(aktion), schritt) << schritt << aktion;
    }

    void killBeiJedemSchritt()
    {
        QFETCH(int, schritt);
        QFETCH(QString, aktion);
        TestUmgebung u;
        QCOMPARE(laufe(u.dokumente(), u.temp(), {u"fuellen"_s, u"20"_s, u"logo_1.png"_s, u"Firmenlogo"_s}).value(0),
                 "fertig");
        const QList<QByteArray> gesichert = laufe(u.dokumente(), u.temp(), {u"sichern"_s});
        QCOMPARE(gesichert.size(), 2);
        const QString archiv = QString::fromUtf8(gesichert[0]);

        Kind k(u.dokumente(), u.temp(), {aktion, archiv, QString::number(schritt)});
        QCOMPARE(k.zeile(), "schritt " + QByteArray::number(schritt));
        k.toete();

        starte();
        QCOMPARE(stand(u), erwartet(20, u"logo_1.png"_s, "Firmenlogo"));
        QCOMPARE(kundenImNeuestenBackup(u), 20);
        // Neither the staging folder nor the archive's copy of a restore from bytes is left.
        QCOMPARE(namen(u.dokumente()), (QStringList{u"backups"_s, u"bilder"_s, u"korvi.db"_s, u"korvi_laeuft"_s}));
    }

    // Old and new data differ: a restore killed before it was done comes back as the old data, the database
    // and the images together, also when the start itself is killed while it puts them back.
    void killZeigtAltenStandGanz_data()
    {
        QTest::addColumn<int>("schritt");
        for (int schritt = 1; schritt <= 5; ++schritt)
            QTest::addRow("step %d", schritt) << schritt;
    }

    void killZeigtAltenStandGanz()
    {
        QFETCH(int, schritt);
        TestUmgebung u;
        const QString archiv = neuesArchiv(u);
        QVERIFY(!archiv.isEmpty());
        QVERIFY(fuelleAlt(u));

        Kind k(u.dokumente(), u.temp(), {u"einspielen"_s, archiv, QString::number(schritt)});
        QCOMPARE(k.zeile(), "schritt " + QByteArray::number(schritt));
        k.toete();
        // A start that only gets as far as putting things back, killed there: it takes up where it was cut off.
        Kind start(u.dokumente(), u.temp(), {u"halten"_s});
        QCOMPARE(start.zeile(), "offen");
        start.toete();

        starte();
        QCOMPARE(stand(u), erwartet(20, u"alt.png"_s, "altes Bild"));
        QCOMPARE(namen(u.dokumente()), (QStringList{u"backups"_s, u"bilder"_s, u"korvi.db"_s, u"korvi_laeuft"_s}));

        // The same archive then goes in whole.
        Repo::i().importiereBackupDatei(archiv);
        QCOMPARE(stand(u), erwartet(5, u"neu.png"_s, "neues Bild"));
    }

    // Killed at any moment of a restore, and the next start killed at any moment too: the following start
    // shows the old or the new data, each whole.
    void killZuZufaelligerZeit()
    {
        TestUmgebung u;
        const QString archiv = neuesArchiv(u);
        QVERIFY(!archiv.isEmpty());
        QVERIFY(fuelleAlt(u));
        const Datenstand alt = erwartet(20, u"alt.png"_s, "altes Bild");
        const Datenstand neu = erwartet(5, u"neu.png"_s, "neues Bild");
        const QString ordner = u.dokumente();

        // From the moment the staging folder is there; the restore may also finish first.
        const auto wartetAufStufe = [](Kind &k, const QString &dokumente) {
            QDeadlineTimer frist(60000);
            while (k.prozess().state() == QProcess::Running && !frist.hasExpired()
                   && QDir(dokumente).entryList({u"korvi_wiederherstellung_*"_s}, QDir::Dirs).isEmpty())
                QThread::usleep(200);
        };
        // How long a restore runs from there on this machine now, so that the kills fall all over it.
        const QString kopie = u.temp() + u"/kopie"_s;
        QVERIFY(QDir().mkpath(kopie));
        QVERIFY(QFile::copy(ordner + u"/korvi.db"_s, kopie + u"/korvi.db"_s));
        QElapsedTimer uhr;
        {
            Kind ganz(kopie, u.temp(), {u"einspielen"_s, archiv, u"0"_s});
            wartetAufStufe(ganz, kopie);
            uhr.start();
            QCOMPARE(ganz.zeile(), "fertig");
        }
        const int dauer = int(qMax<qint64>(20, uhr.elapsed()));

        QRandomGenerator zufall(29);
        QMap<QString, int> gesehen;
        for (int runde = 0; runde < 12; ++runde) {
            {
                Kind k(ordner, u.temp(), {u"einspielen"_s, archiv, u"0"_s});
                wartetAufStufe(k, ordner);
                QThread::msleep(zufall.bounded(dauer + dauer / 5));
                k.toete();
            }
            {
                Kind start(ordner, u.temp(), {u"halten"_s});
                QThread::usleep(zufall.bounded(20000));
                start.toete();
            }
            starte();
            const Datenstand jetzt = stand(u);
            // QTest frees what toString gives only inside QCOMPARE; here it is ours.
            QVERIFY2(jetzt == alt || jetzt == neu, std::unique_ptr<char[]>(toString(jetzt)).get());
            gesehen[jetzt == alt ? u"alt"_s : u"neu"_s]++;
            QCOMPARE(namen(ordner), (QStringList{u"backups"_s, u"bilder"_s, u"korvi.db"_s, u"korvi_laeuft"_s}));
            // Back to the old data for the next round.
            Repo::i().schliesse();
            if (jetzt == neu) {
                QDir(ordner).removeRecursively();
                QDir().mkpath(ordner);
                QVERIFY(fuelleAlt(u));
            }
        }
        qInfo("a restore takes %d ms here; old data %d times, new data %d times", dauer, gesehen.value(u"alt"_s),
              gesehen.value(u"neu"_s));
    }

    // libzip's file beside the archive it writes, up to the whole archive, goes at the next start; an archive
    // made for sharing stays.
    void abgebrochenesBackupLaesstNichtsZurueck()
    {
        TestUmgebung u;
        QVERIFY(fuelleAlt(u));
        for (int i = 0; i < 30; ++i)
            TestUmgebung::schreibeDatei(u.bilder() + u"/foto_%1.jpg"_s.arg(i), QByteArray(100000, char('a' + i % 26)));
        const QString geteilt = TestUmgebung::schreibeDatei(u.temp() + u"/korvi_backup_2026-03-01_08-00.zip"_s, "geteilt");

        Kind k(u.dokumente(), u.temp(), {u"sichernAnhalten"_s});
        QCOMPARE(k.zeile(), "schreibt");
        k.toete();
        const QStringList reste = QDir(u.temp()).entryList({u"korvi_backup_*.zip.*"_s}, QDir::Files);
        QCOMPARE(reste.size(), 1);

        Repo::i().init();
        QCOMPARE(namen(u.temp()), QStringList{QFileInfo(geteilt).fileName()});
        QCOMPARE(Repo::i().kunden().size(), 20);
    }

    // A start killed during its automatic backup, the temporary folder on a disk of its own (so an archive
    // made there would be copied over, not moved): the next start finds no archive of it in either folder.
    void abgebrochenesStartBackupLaesstNichtsZurueck()
    {
        TestUmgebung u;
        KleinesLaufwerk temp(u.temp(), 256 << 20);
        if (!temp.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(temp.fehler())));
        QVERIFY(fuelleAlt(u));
        QRandomGenerator zufall(5);
        QByteArray foto(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < 40; ++i) {
            zufall.fillRange(reinterpret_cast<quint32 *>(foto.data()), foto.size() / 4);
            TestUmgebung::schreibeDatei(u.bilder() + u"/foto_%1.jpg"_s.arg(i), foto);
        }
        const QString backups = u.dokumente() + u"/backups"_s;
        static const QRegularExpression archiv(u"^korvi_backup_.*\\.zip"_s);
        static const QRegularExpression ganzesArchiv(u"^korvi_backup_.*\\.zip$"_s);
        // Killed at the first archive whole in the temporary folder, or at the first file in the backups folder.
        const auto geschrieben = [&] {
            return !QDir(u.temp()).entryList(QDir::Files).filter(ganzesArchiv).isEmpty()
                   || !QDir(backups).entryList(QDir::Files).isEmpty();
        };

        {
            Kind k(u.dokumente(), u.temp(), {u"autoSichern"_s});
            QDeadlineTimer frist(120000);
            while (k.prozess().state() != QProcess::NotRunning && !geschrieben() && !frist.hasExpired())
                QThread::usleep(100);
            k.toete();
        }
        starte();
        Repo::i().schliesse();
        QCOMPARE(QDir(u.temp()).entryList(QDir::Files).filter(archiv), QStringList());
        for (const QString &name : QDir(backups).entryList(QDir::Files))
            QVERIFY2(name.endsWith(u".zip"_s) && ZipLeser::ausDatei(backups + u'/' + name).anzahl() == 42,
                     qPrintable(name));
    }

    // What other cut-off runs leave: an automatic backup not yet under its name, a transfer not yet restored.
    void andereResteGehenBeimStart()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().schliesse();
        TestUmgebung::schreibeDatei(u.dokumente() + u"/backups/korvi_backup_2026-03-10_09-30.zip.teil"_s, "halb");
        // Where a copy from another disk cannot use an unnamed file (Windows), Qt names it after the target.
        TestUmgebung::schreibeDatei(u.dokumente() + u"/backups/korvi_backup_2026-03-10_09-30.zip.teil.Ab12Cd"_s, "halb");
        const QString ganz = TestUmgebung::schreibeDatei(u.dokumente() + u"/backups/korvi_backup_2026-03-09_09-30.zip"_s, "ganz");
        TestUmgebung::schreibeDatei(u.temp() + u"/korvi_empfang_a1B2c3.zip"_s, "empfangen");
        const QString fremd = TestUmgebung::schreibeDatei(u.temp() + u"/korvi_empfang.txt"_s, "fremd");

        u.oeffneRepo();
        QCOMPARE(namen(u.dokumente() + u"/backups"_s), QStringList{QFileInfo(ganz).fileName()});
        QCOMPARE(namen(u.temp()), QStringList{QFileInfo(fremd).fileName()});
    }

    // A second program on the same folder does not start, and touches nothing: not even the half-done restore
    // of the first one.
    void zweiteInstanzStartetNicht()
    {
        TestUmgebung u;
        const QString archiv = neuesArchiv(u);
        QVERIFY(fuelleAlt(u));

        Kind erste(u.dokumente(), u.temp(), {u"einspielen"_s, archiv, u"2"_s});
        QCOMPARE(erste.zeile(), "schritt 2");
        const QStringList vorher = namen(u.dokumente());
        try {
            Repo::i().init();
            QFAIL("no error");
        } catch (const LaeuftBereits &f) {
            QCOMPARE(f.text(), u"Varlonde läuft bereits."_s);
        }
        QCOMPARE(namen(u.dokumente()), vorher);
        QCOMPARE(Kind(u.dokumente(), u.temp(), {u"halten"_s}).zeile(), "fehler");

        // The first one ends for good; its lock does not hold the next start back.
        erste.toete();
        starte();
        QCOMPARE(stand(u), erwartet(20, u"alt.png"_s, "altes Bild"));

        // While this process has the folder, the program cannot have it; once it gives it up, it can.
        QCOMPARE(laufe(u.dokumente(), u.temp(), {u"halten"_s}).value(0), "fehler");
        Repo::i().schliesse();
        Kind danach(u.dokumente(), u.temp(), {u"halten"_s});
        QCOMPARE(danach.zeile(), "offen");
    }

    // A start killed between making its lock file and writing itself into it leaves the file empty: that holds
    // the next start back no more than a dead program's lock does. A running program's lock stays its own,
    // even emptied.
    void sperreOhneBesitzer()
    {
        TestUmgebung u;
        const QString sperre = u.dokumente() + u"/korvi_laeuft"_s;
        TestUmgebung::schreibeDatei(sperre, QByteArray());
        starte();
        Repo::i().speichereKunde(Kunde{.name = u"Kunde 01"_s});
        Repo::i().schliesse();

        Kind erste(u.dokumente(), u.temp(), {u"halten"_s});
        QCOMPARE(erste.zeile(), "offen");
#ifdef Q_OS_WIN
        // Windows lets nobody empty, rename or remove the lock file while its owner holds it open.
        const QByteArray inhalt = TestUmgebung::leseDatei(sperre);
        QVERIFY(!inhalt.isEmpty());
        QVERIFY(!QFile(sperre).resize(0));
        QVERIFY(!QFile::rename(sperre, sperre + u".alt"_s));
        QVERIFY(!QFile::remove(sperre));
#else
        const QByteArray inhalt;
        QVERIFY(QFile(sperre).resize(0));
#endif
        QVERIFY_THROWS_EXCEPTION(LaeuftBereits, Repo::i().init());
        erste.toete();
        QCOMPARE(TestUmgebung::leseDatei(sperre), inhalt);
        starte();
        QCOMPARE(stand(u).kunden, QStringList{u"Kunde 01"_s});
        QCOMPARE(laufe(u.dokumente(), u.temp(), {u"halten"_s}).value(0), "fehler");
    }

    // A start killed while it took over a dead program's lock leaves the helper lock of that takeover, empty
    // when cut off before writing itself in: that holds the next start back no more than the dead lock does.
    void abgebrocheneUebernahme()
    {
        TestUmgebung u;
        {
            Kind erste(u.dokumente(), u.temp(), {u"halten"_s});
            QCOMPARE(erste.zeile(), "offen");
            erste.toete();
        }
        TestUmgebung::schreibeDatei(u.dokumente() + u"/korvi_laeuft.rmlock"_s, QByteArray());
        starte();
        QVERIFY(!QFile::exists(u.dokumente() + u"/korvi_laeuft.rmlock"_s));
    }

    // A folder named as the lock file is nobody's lock: the start goes on, and a second start on this computer
    // is still kept out.
    void ordnerStattSperre_data()
    {
        QTest::addColumn<bool>("mitInhalt");
        QTest::newRow("empty folder") << false;
        QTest::newRow("folder with a file") << true;
    }

    void ordnerStattSperre()
    {
        QFETCH(bool, mitInhalt);
        TestUmgebung u;
        const QString sperre = u.dokumente() + u"/korvi_laeuft"_s;
        QVERIFY(QDir().mkpath(sperre));
        if (mitInhalt)
            TestUmgebung::schreibeDatei(sperre + u"/notiz.txt"_s, "meins");
        starte();
        Repo::i().speichereKunde(Kunde{.name = u"Kunde 01"_s});
        QCOMPARE(laufe(u.dokumente(), u.temp(), {u"halten"_s}).value(0), "fehler");
        if (mitInhalt) {
            QCOMPARE(TestUmgebung::leseDatei(sperre + u"/notiz.txt"_s), "meins"_ba);
        } else {
            qint64 pid = 0;
            QString rechner;
            QString programm;
            QVERIFY(QLockFile(sperre).getLockInfo(&pid, &rechner, &programm));
            QCOMPARE(pid, QCoreApplication::applicationPid());
        }
        Repo::i().schliesse();
        starte();
        QCOMPARE(stand(u).kunden, QStringList{u"Kunde 01"_s});
    }

    // A dead program's lock whose number the system has given again to a running program of the same name
    // (Wine gives the first program of a session the same number every time): no program on this computer
    // holds the folder, so it holds the start back no more than any dead program's lock.
    void sperreMitWiederVergebenerNummer()
    {
        TestUmgebung u;
        const QString sperre = u.dokumente() + u"/korvi_laeuft"_s;
        TestUmgebung::schreibeDatei(sperre, QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                                + QCoreApplication::applicationName().toUtf8() + '\n'
                                                + QSysInfo::machineHostName().toUtf8() + '\n');
        starte();
        QCOMPARE(laufe(u.dokumente(), u.temp(), {u"halten"_s}).value(0), "fehler");
    }

    // A lock written on another computer (the folder synced or copied there, the computer renamed after a
    // power cut) holds the start back only while its owner refreshes it.
    void sperreEinesAnderenRechners_data()
    {
        QTest::addColumn<int>("alterMinuten");
        QTest::addColumn<bool>("startet");
        QTest::newRow("refreshed a moment ago") << 0 << false;
        QTest::newRow("not refreshed for 10 minutes") << 10 << true;
    }

    void sperreEinesAnderenRechners()
    {
        QFETCH(int, alterMinuten);
        QFETCH(bool, startet);
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().schliesse();
        const QString sperre = u.dokumente() + u"/korvi_laeuft"_s;
        TestUmgebung::schreibeDatei(sperre, "4242\nkorvi\nanderer-rechner\n");
        {
            QFile f(sperre);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * alterMinuten),
                                  QFileDevice::FileModificationTime));
        }
        if (!startet) {
            QVERIFY_THROWS_EXCEPTION(LaeuftBereits, Repo::i().init());
            QCOMPARE(TestUmgebung::leseDatei(sperre), "4242\nkorvi\nanderer-rechner\n"_ba);
            return;
        }
        starte();
        qint64 pid = 0;
        QString rechner;
        QString programm;
        QVERIFY(QLockFile(sperre).getLockInfo(&pid, &rechner, &programm));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        // Taken over, it keeps the next start out as any running program's does.
        QCOMPARE(laufe(u.dokumente(), u.temp(), {u"halten"_s}).value(0), "fehler");
    }

    // A running program refreshes its lock, so that another computer never takes it for stale; one on this
    // computer keeps a second start out even when its lock has not been refreshed for a long time.
    void laufendesProgrammFrischtAuf()
    {
        TestUmgebung u;
        Sperre::setzeTakt(std::chrono::milliseconds(20));
        starte();
        Sperre::setzeTakt(std::chrono::milliseconds(0));
        const QString sperre = u.dokumente() + u"/korvi_laeuft"_s;
        // In UTC: under Wine the C library's zone (TZ as Linux spells it, which it cannot read) and the
        // system's differ, and a local time would be taken in the one and read in the other.
        const auto setzeAlt = [&sperre] {
            QFile f(sperre);
            return f.open(QIODevice::ReadOnly)
                   && f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-600), QFileDevice::FileModificationTime);
        };
        QVERIFY(setzeAlt());
        QTRY_VERIFY(QFileInfo(sperre).lastModified().secsTo(QDateTime::currentDateTimeUtc()) < 60);
        Repo::i().schliesse();

        Kind erste(u.dokumente(), u.temp(), {u"halten"_s});
        QCOMPARE(erste.zeile(), "offen");
        QVERIFY(setzeAlt());
        QVERIFY_THROWS_EXCEPTION(LaeuftBereits, Repo::i().init());
    }

    // On a full disk no lock file can be written: a second start on the same folder is kept out all the same,
    // and once the first one has ended the folder opens.
    void vollePlatteStartetNurEinmal()
    {
        TestUmgebung u;
        KleinesLaufwerk laufwerk(u.dokumente(), 4 << 20);
        if (!laufwerk.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(laufwerk.fehler())));
        u.oeffneRepo();
        Repo::i().speichereKunde(Kunde{.name = u"Kunde 01"_s});
        Repo::i().schliesse();
        KleinesLaufwerk::fuelle(u.dokumente() + u"/fuellung"_s);

        Kind erste(u.dokumente(), u.temp(), {u"halten"_s});
        QCOMPARE(erste.zeile(), "offen");
        QVERIFY(!QFile::exists(u.dokumente() + u"/korvi_laeuft"_s));
        QVERIFY_THROWS_EXCEPTION(LaeuftBereits, Repo::i().init());
        erste.toete();
        Repo::i().init();
        QCOMPARE(stand(u).kunden, QStringList{u"Kunde 01"_s});
    }
};

KORVI_TEST_OHNE_GUI(TestWiederherstellung)
#include "tst_wiederherstellung.moc"
