#include "TestLauf.h"
#include "ProzessSchicht.h"
#include "SelbstUpdate.h"
#include "TestPaket.h"
#include "UpdatePaket.h"
#include "UpdateTesthilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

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

// Into the environment that started processes inherit: the C runtime's copy and Windows's own.
void setzeUmgebung(const char *name, const QString &wert)
{
    qputenv(name, wert.toLocal8Bit());
#ifdef Q_OS_WIN
    SetEnvironmentVariableW(reinterpret_cast<const wchar_t *>(QString::fromLatin1(name).utf16()),
                            reinterpret_cast<const wchar_t *>(wert.utf16()));
#endif
}

} // namespace

// The whole installation as on Windows: the archive over https from a server trusted only here, its
// signature, unpacking, korvi_update.bat run by cmd.exe (ping, robocopy), and the program started again
// from its folder, where it finds the new version.
class TestWindowsUpdate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_probe;

private slots:
    void initTestCase()
    {
#ifndef Q_OS_WIN
        QSKIP("cmd.exe and robocopy run the update on Windows only");
#endif
        TestServer::vertraueTestCa();
#ifdef Q_OS_WIN
        // The machine's robocopy, asked to do what the batch file asks of it. Wine 8's is a stub that copies
        // nothing and answers 16; then cmd.exe finds the test's stand-in first, and the test says so.
        const QString probe = m_probe.path();
        TestUmgebung::schreibeDatei(probe + u"/von/unter/datei.txt"_s, "kopiert");
        QProcess robocopy;
        robocopy.setProgram(u"cmd.exe"_s);
        robocopy.setNativeArguments(u"/c robocopy \"%1\" \"%2\" /e /is /it /r:60 /w:1 >nul"_s.arg(
            QDir::toNativeSeparators(probe + u"/von"_s), QDir::toNativeSeparators(probe + u"/nach"_s)));
        robocopy.start();
        QVERIFY(robocopy.waitForFinished(60000));
        if (TestUmgebung::leseDatei(probe + u"/nach/unter/datei.txt"_s) != "kopiert") {
            qInfo("Stand-in for robocopy: the machine's robocopy copied nothing (exit code %d); the batch file "
                  "is unchanged, and cmd.exe finds robocopy_ersatz\\robocopy.exe first on its PATH",
                  robocopy.exitCode());
            setzeUmgebung("PATH", QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                                           + u"/robocopy_ersatz;"_s)
                                      + qEnvironmentVariable("PATH"));
        }
#endif
    }

    // The program has started the batch file and ends, after https requests as every start makes: it must be
    // gone, or its files stay locked against the copy.
    void endetNachDemStart()
    {
        QProcess programm;
        programm.start(QCoreApplication::applicationDirPath() + u"/update_ende.exe"_s,
                       {u"-platform"_s, u"offscreen"_s});
        const bool beendet = programm.waitForFinished(30000);
        if (!beendet)
            programm.kill();
        QVERIFY2(beendet, "still running 30 s after it was told to end");
        QCOMPARE(programm.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programm.exitCode(), 0);
    }

    void installiertUndStartetNeu_data()
    {
        QTest::addColumn<QString>("nutzer");
        QTest::newRow("ohne Umlaute") << u"Korvi Test"_s;
        // cmd.exe reads the batch file in the console's OEM code page, which has these letters
        QTest::newRow("Jürgen Größ") << u"Jürgen Größ"_s;
        // and lacks these on a German (850) or US (437) Windows: the paths go as their 8.3 names
        QTest::newRow("Łukasz Wójcik") << u"Łukasz Wójcik"_s;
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
        setzeUmgebung("KORVI_PROBE_MELDUNG", QDir::toNativeSeparators(meldung));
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
