// Two installations in two folders on one machine: this process sends, a second process receives (the store
// is one per process), and afterwards the receiver's data are the sender's.

#include "SyncSender.h"
#include "SyncTesthilfe.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace SyncTesthilfe;

namespace {

// Every row of every table, in row order, as text.
QMap<QString, QStringList> inhalt(const QString &datei)
{
    // Each table name maps to a list of its rows. Each row's values are joined with \x1f, so a row
    // (1, "A") becomes "1\x1fA", and values containing commas or spaces cannot run together.
    QMap<QString, QStringList> tabellen;
    // The connection name is built from the file path, so the sender's file and the receiver's
    // file get separate connections.
    const QString name = u"vergleich_"_s + datei;
    {
        // The database handle and its queries live in this inner scope. They are destroyed before
        // removeDatabase runs, and otherwise Qt reports that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(datei);
        // The file is opened read-only, so the comparison cannot change either database.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(datei));
        QStringList namen;
        // sqlite_master lists all tables on both sides, including SQLite's own tables.
        QSqlQuery q(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s, db);
        while (q.next())
            namen << q.value(0).toString();
        for (const QString &t : std::as_const(namen)) {
            // There is no ORDER BY, so rows come in the order SQLite returns them. The lists are
            // later compared element by element, so the copy must give the same order.
            QSqlQuery zeilen(u"SELECT * FROM \"%1\""_s.arg(t), db);
            QStringList &liste = tabellen[t];
            while (zeilen.next()) {
                QStringList werte;
                for (int i = 0; i < zeilen.record().count(); ++i)
                    werte << zeilen.value(i).toString();
                liste << werte.join(u'\x1f');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tabellen;
}

} // namespace

class TestZweiInstallationen : public QObject
{
    Q_OBJECT

private slots:
    void empfaengerHatDanachDenDatenstandDesSenders()
    {
        // The sender's store is the one of this process. freieNetze runs before any network use.
        TestUmgebung sender;
        sender.oeffneRepo();
        freieNetze();
        // The data cover two customers, one construction site, a stock of 40 for the first part
        // with 12 booked to the site, and two image files, one of them 300000 bytes.
        for (const QString &name : {u"Bäckerei Huber"_s, u"Autohaus Meier"_s}) {
            Kunde k;
            k.name = name;
            k.ort = u"Freiburg"_s;
            Repo::i().speichereKunde(k);
        }
        Baustelle b;
        b.name = u"Fassade Huber"_s;
        const qint64 baustelle = Repo::i().speichereBaustelle(b);
        const TeilMitBestand teil = Repo::i().teileMitBestand().first();
        Repo::i().setzeBestand(*teil.teil.id, 40);
        Repo::i().buche(baustelle, *teil.teil.id, 12);
        schreibe(sender.bilder() + u"/foto_1.jpg"_s, QByteArray(300000, 'x'));
        schreibe(sender.bilder() + u"/unterschrift_2.png"_s, "png");

        // The receiver's folders lie in a temporary directory that is removed when the test ends.
        QTemporaryDir empfaengerOrdner;
        QString dokumente = empfaengerOrdner.filePath(u"Dokumente"_s);
        const QString temp = empfaengerOrdner.filePath(u"tmp"_s);
        QDir().mkpath(dokumente);
        QDir().mkpath(temp);
        // Data of its own, which the transfer replaces.
        schreibe(dokumente + u"/bilder/alt.jpg"_s, "alt");

        // The receiver of another system's build (scripts/windows/lan-test.sh): KORVI_GEGENSTELLE is the command
        // that starts it; KORVI_GEGENSTELLE_LAEUFT is "<port> <PIN> <documents folder>" of one already running,
        // which a Windows program under Wine cannot start with pipes of its own when it is a Linux program.
        const QStringList laeuft = qEnvironmentVariable("KORVI_GEGENSTELLE_LAEUFT").split(u' ', Qt::SkipEmptyParts);
        QProcess gegenstelle;
        QString pin;
        // An already running receiver gives its port, PIN and documents folder, and dokumente is
        // switched to that folder. Only the HTTP port is set; the search port stays 0.
        if (laeuft.size() == 3) {
            zielPorts(laeuft[0].toUShort(), 0);
            pin = laeuft[1];
            dokumente = laeuft[2];
        } else {
            // Only stderr is forwarded, because the receiver's stdout is read line by line below.
            gegenstelle.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The command comes from the environment and is split into program and arguments. The
            // GEGENSTELLE macro is the fallback. The two folders are appended as the last
            // arguments.
            QStringList befehl = QProcess::splitCommand(qEnvironmentVariable("KORVI_GEGENSTELLE"));
            if (befehl.isEmpty())
                befehl = {QStringLiteral(GEGENSTELLE)};
            const QString programm = befehl.takeFirst();
            gegenstelle.start(programm, befehl + QStringList{dokumente, temp});
            QVERIFY(gegenstelle.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(gegenstelle.canReadLine(), 30000);
            // The first line must hold exactly two fields, the port and the PIN. For example,
            // "51234 4821" gives port 51234 and PIN "4821".
            const QList<QByteArray> anfang = gegenstelle.readLine().trimmed().split(' ');
            QCOMPARE(anfang.size(), 2);
            zielPorts(quint16(anfang[0].toUInt()), 0);
            pin = QString::fromLatin1(anfang[1]);
        }

        auto *s = new SyncSender(u"127.0.0.1"_s, u"127.0.0.1"_s, pin);
        // The spy is attached before starte, so a fertig signal emitted early is not missed.
        QSignalSpy fertig(s, &SyncSender::fertig);
        s->starte();
        QVERIFY(fertig.wait(60000));
        // The first argument of the first emission is the result text.
        QCOMPARE(fertig.constFirst().constFirst().toString(), u"Übertragen — „127.0.0.1“ hat jetzt deinen Datenbestand."_s);
        if (laeuft.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(gegenstelle.canReadLine(), 10000);
            // The receiver's next line must report that it took over the data of this host.
            QVERIFY(gegenstelle.readLine().startsWith("Datenbestand von „" + SyncProtokoll::hostName().toUtf8()
                                                      + "“ übernommen — "));
            gegenstelle.closeWriteChannel();
            // The started receiver must finish on its own within 30 s with exit code 0.
            QVERIFY(gegenstelle.waitForFinished(30000));
            QCOMPARE(gegenstelle.exitCode(), 0);
        }

        const QMap<QString, QStringList> gesendet = inhalt(sender.dokumente() + u"/korvi.db"_s);
        const QMap<QString, QStringList> empfangen = inhalt(dokumente + u"/korvi.db"_s);
        // These checks on the sender's side make sure the comparison below is not done between two
        // empty databases.
        QVERIFY(gesendet.value(u"kunden"_s).size() == 2);
        QVERIFY(!gesendet.value(u"buchungen"_s).isEmpty());
        QCOMPARE(empfangen.keys(), gesendet.keys());
        for (auto t = gesendet.cbegin(); t != gesendet.cend(); ++t)
            QVERIFY2(empfangen.value(t.key()) == t.value(), qPrintable(t.key()));
        // The receiver's image folder holds only the two files that were sent, so its own alt.jpg
        // is gone.
        QCOMPARE(QDir(dokumente + u"/bilder"_s).entryList(QDir::Files),
                 (QStringList{u"foto_1.jpg"_s, u"unterschrift_2.png"_s}));
        QMap<QString, QByteArray> bilderGesendet = stand(sender.dokumente());
        QMap<QString, QByteArray> bilderEmpfangen = stand(dokumente);
        // The database file is left out here because it was already compared table by table above.
        bilderGesendet.remove(u"korvi.db"_s);
        bilderEmpfangen.remove(u"korvi.db"_s);
        QCOMPARE(bilderEmpfangen, bilderGesendet);
    }
};

KORVI_TEST_OHNE_GUI(TestZweiInstallationen)
#include "tst_zweiInstallationen.moc"
