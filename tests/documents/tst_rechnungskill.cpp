// An invoice cut off by a kill: a program making it (rechnungskind) is killed with SIGKILL at each step, then
// this process opens the folder as the application's start does. An invoice whose files were not all written
// is gone with its number, and the progress invoices it settled are open again; a whole one stays with its
// files. Never an open receivable without its document, never one counted twice.

#include "Baustellenfall.h"
#include "Rechnungen.h"
#include "Repo.h"
#include "TestLauf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The next line the program writes; empty when it ended first.
QByteArray zeile(QProcess &p)
{
    QDeadlineTimer frist(120000);
    while (!p.canReadLine()) {
        if (p.state() == QProcess::NotRunning || frist.hasExpired())
            return p.canReadLine() ? p.readLine().trimmed() : QByteArray();
        p.waitForReadyRead(100);
    }
    return p.readLine().trimmed();
}

QStringList marker(const QString &dokumente)
{
    return QDir(dokumente).entryList({u"korvi_entsteht_*"_s}, QDir::Files);
}

} // namespace

class TestRechnungsKill : public QObject
{
    Q_OBJECT

private slots:
    void killBeiJedemSchritt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("schritt");
        for (const QString &art : {u"rechnung"_s, u"abschlag"_s})
            for (int schritt = 1; schritt <= 4; ++schritt)
                QTest::addRow("%s, step %d", qPrintable(art), schritt) << art << schritt;
    }
    void killBeiJedemSchritt()
    {
        QFETCH(QString, art);
        QFETCH(int, schritt);
        Baustellenfall f;
        f.tausend();
        // An open progress invoice, which a final invoice settles.
        erstelleAbschlag(f.baustelle, 700);
        const qint64 abschlag = *f.berichte().first().id;
        Repo::i().schliesse();

        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(umgebung);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(RECHNUNGSKIND),
                {f.u.dokumente(), f.u.temp(), art, QString::number(f.baustelle), QString::number(schritt)});
        const QByteArray gesagt = zeile(p);
        QVERIFY2(gesagt.startsWith("schritt " + QByteArray::number(schritt)), gesagt.constData());
        p.kill();
        QVERIFY(p.waitForFinished(60000));

        f.u.oeffneRepo();
        QCOMPARE(marker(f.u.dokumente()), QStringList());
        const QList<Bericht> berichte = f.berichte();
        const bool ganz = schritt == 4;
        QCOMPARE(berichte.size(), ganz ? 2 : 1);
        const Bericht alt = *std::find_if(berichte.cbegin(), berichte.cend(),
                                          [&](const Bericht &b) { return b.id == abschlag; });
        QCOMPARE(alt.status, ganz && art == u"rechnung"_s ? u"verrechnet"_s : u"offen"_s);
        if (ganz) {
            // The whole invoice keeps its number, with both its files in the temporary folder.
            const Bericht neu = berichte.first();
            QCOMPARE(neu.nummer, u"RE-2026-002"_s);
            const QString datei = QString::fromUtf8(gesagt.mid(QByteArrayView("schritt 4 ").size()));
            QVERIFY(QFile::exists(f.u.temp() + u'/' + datei));
            QVERIFY(QFile::exists(f.u.temp() + u"/E-Rechnung_RE-2026-002.xml"_s));
        }
        const double offen = Repo::i().offenerBetragGesamt();
        QCOMPARE(offen, ganz ? (art == u"rechnung"_s ? 1190.0 : 950.0) : 700.0);

        // Made again, it takes the number the lost one had, and the receivable counts once.
        const PdfDokument d = art == u"abschlag"_s ? erstelleAbschlag(f.baustelle, 250) : erstelleRechnung(f.baustelle);
        QVERIFY(d.dateiname().contains(ganz ? u"RE-2026-003"_s : u"RE-2026-002"_s));
        QCOMPARE(marker(f.u.dokumente()), QStringList());
        if (!ganz)
            QCOMPARE(Repo::i().offenerBetragGesamt(), art == u"rechnung"_s ? 1190.0 : 950.0);
    }

    // A marker left by a kill before its row was committed names no row; one whose row was replaced since
    // (a restore) names another. The start takes back neither, and removes both.
    void markerOhneSeineZeile()
    {
        Baustellenfall f;
        f.tausend();
        erstelleRechnung(f.baustelle);
        Repo::i().schliesse();
        const QString vorne = f.u.dokumente() + u"/korvi_entsteht_korvi.db_"_s;
        TestUmgebung::schreibeDatei(vorne + u"2"_s, "korvi.db\nRE-2026-002\n2026-03-10T09:30:00.000\n");
        TestUmgebung::schreibeDatei(vorne + u"1"_s, "korvi.db\nRE-2026-001\n2026-01-01T08:00:00.000\n");
        f.u.oeffneRepo();
        QCOMPARE(marker(f.u.dokumente()), QStringList());
        QCOMPARE(f.berichte().size(), 1);
        QCOMPARE(f.berichte().first().nummer, u"RE-2026-001"_s);
    }
};

KORVI_TEST(TestRechnungsKill)
#include "tst_rechnungskill.moc"
