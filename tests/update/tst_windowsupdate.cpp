#include "ProzessSchicht.h"
#include "SelbstUpdate.h"
#include "TestLauf.h"
#include "TestPaket.h"
#include "UpdatePaket.h"
#include "UpdateTesthilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The machine's own processes, only the program is the stand-in in a folder of the test's, and this one
// does not end.
struct WindowsProzesse : SystemProzesse
{
    QString programm;
    QList<int> beendet;
    QString programmDatei() const override { return programm; }
    void beende(int code) override { beendet << code; }
};

} // namespace

// The whole installation as on Windows: the archive over https from a server trusted only here, its
// signature, unpacking, korvi_update.bat run by cmd.exe (ping, robocopy), and the program started again
// from its folder, where it finds the new version.
class TestWindowsUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef Q_OS_WIN
        QSKIP("cmd.exe and robocopy run the update on Windows only");
#endif
        TestServer::vertraueTestCa();
    }

    void installiertUndStartetNeu_data()
    {
        QTest::addColumn<QString>("nutzer");
        QTest::newRow("ohne Umlaute") << u"Korvi Test"_s;
        // The batch file is UTF-8; cmd.exe would read it in the console's code page.
        QTest::newRow("Jürgen Größ") << u"Jürgen Größ"_s;
    }

    void installiertUndStartetNeu()
    {
        QFETCH(QString, nutzer);
        TestSchluessel schluessel;
        Update::setzeSchluessel(schluessel.oeffentlich());
        UpdateUmgebung e;
        const QString basis = e.u.temp() + u'/' + nutzer;
        const QString programm = basis + u"/Programme/Korvi"_s;
        const QString temp = basis + u"/AppData/Local/Temp"_s;
        QVERIFY(QDir().mkpath(programm));
        QVERIFY(QDir().mkpath(temp));
        Plattform::setzeTempPfad(QDir::toNativeSeparators(temp));

        const QByteArray probe =
            TestUmgebung::leseDatei(QCoreApplication::applicationDirPath() + u"/update_probe.exe"_s);
        QVERIFY(!probe.isEmpty());
        TestUmgebung::schreibeDatei(programm + u"/korvi.exe"_s, probe);
        TestUmgebung::schreibeDatei(programm + u"/version.txt"_s, "2.34.0");
        TestUmgebung::schreibeDatei(programm + u"/eigenes.txt"_s, "bleibt");
        const QByteArray zip = baueZip({{u"Korvi/"_s, {}},
                                        {u"Korvi/korvi.exe"_s, probe},
                                        {u"Korvi/version.txt"_s, "2.35.0"},
                                        {u"Korvi/plugins/"_s, {}},
                                        {u"Korvi/plugins/neu.dll"_s, "dll"}});
        e.server.antworte("/u.zip", {200, zip, "application/zip"});
        e.server.antworte("/u.zip.sig", {200, schluessel.signiere(zip)});

        const QString meldung = e.u.temp() + u"/gestartet.txt"_s;
        qputenv("KORVI_PROBE_MELDUNG", QDir::toNativeSeparators(meldung).toLocal8Bit());
        auto p = std::make_unique<WindowsProzesse>();
        p->programm = QDir::toNativeSeparators(programm + u"/korvi.exe"_s);
        WindowsProzesse *prozesse = p.get();
        ProzessSchicht::setze(std::move(p));
        const auto zurueck = qScopeGuard([] {
            ProzessSchicht::setze({});
            qunsetenv("KORVI_PROBE_MELDUNG");
        });

        Update::_windowsSelbstUpdate(&e.fenster, e.server.basis() + u"/u.zip"_s);
        QTRY_COMPARE_WITH_TIMEOUT(prozesse->beendet, QList<int>{0}, 30000);
        QCOMPARE(e.snack(), QString());
        // cmd.exe waits about two seconds for this program to end, copies and starts the new one.
        QTRY_COMPARE_WITH_TIMEOUT(TestUmgebung::leseDatei(meldung),
                                  (u"2.35.0|"_s + QDir::toNativeSeparators(programm)).toUtf8(), 60000);
        QCOMPARE(TestUmgebung::leseDatei(programm + u"/version.txt"_s), "2.35.0"_ba);
        QCOMPARE(TestUmgebung::leseDatei(programm + u"/plugins/neu.dll"_s), "dll"_ba);
        QCOMPARE(TestUmgebung::leseDatei(programm + u"/eigenes.txt"_s), "bleibt"_ba);
        // Then it removes the work folder and itself.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(temp + u"/korvi_update"_s), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(temp + u"/korvi_update.bat"_s), 20000);
    }
};

KORVI_TEST(TestWindowsUpdate)
#include "tst_windowsupdate.moc"
