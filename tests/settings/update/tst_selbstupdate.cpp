#include "TestLauf.h"
#include "OberflaechenTest.h"
#include "ProzessSchicht.h"
#include "SelbstUpdate.h"
#include "TestPaket.h"
#include "UpdateFortschritt.h"
#include "UpdatePaket.h"
#include "UpdateSuche.h"
#include "UpdateTesthilfe.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

// Records what the installation asks of the machine's processes instead of doing it.
struct TestProzesse : ProzessSchicht
{
    // A path with a blank and a percent sign; the batch file written from it is compared against a
    // golden file.
    QString programmDatei() const override { return u"C:/Programme/Korvi 100%/Korvi.exe"_s; }
    // Records the command and arguments instead of starting anything. startGelingt lets a test
    // make the start fail.
    bool starteLosgeloest(const QString &programm, const QStringList &argumente) override
    {
        gestartet << (QStringList{programm} + argumente);
        return startGelingt;
    }
    // Only records the exit code; the test process keeps running.
    void beende(int code) override { beendet << code; }

    QList<QStringList> gestartet;
    QList<int> beendet;
    bool startGelingt = true;
};

// The program lies one folder down, beside a library.
const QList<ZipEintrag> gutesPaket{
    {u"Korvi/"_s, {}},
    {u"Korvi/Korvi.exe"_s, "MZ neu"_ba},
    {u"Korvi/Qt6Core.dll"_s, "dll"_ba},
};

} // namespace

class TestSelbstUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<UpdateUmgebung> m_e;
    std::unique_ptr<TestSchluessel> m_schluessel;
    // Owned by ProzessSchicht after init hands it over; valid until cleanup.
    TestProzesse *m_prozesse = nullptr;
    QStringList m_fortschritt;
    QString m_temp;

    // Serves the archive and its signature at /u.zip and /u.zip.sig.
    QString biete(const QByteArray &zip, const QByteArray &sig, bool ohneLaenge = false)
    {
        m_e->server.antworte("/u.zip", {200, zip, "application/zip", ohneLaenge});
        m_e->server.antworte("/u.zip.sig", {200, sig});
        return m_e->server.basis() + u"/u.zip"_s;
    }

    QString bieteSigniert(const QByteArray &zip, bool ohneLaenge = false)
    {
        return biete(zip, m_schluessel->signiere(zip), ohneLaenge);
    }

    // Starts the installation and follows the progress dialog's texts.
    void installiere(const QString &adresse)
    {
        // The progress dialog exists once this returns. Its current text is taken before following
        // textGeaendert, so the first text is not lost.
        Update::_windowsSelbstUpdate(&m_e->fenster, adresse);
        auto *d = m_e->fenster.findChild<Update::UpdateFortschritt *>();
        QVERIFY(d);
        m_fortschritt << d->text();
        connect(d, &Update::UpdateFortschritt::textGeaendert, this, [this](const QString &t) { m_fortschritt << t; });
    }

    QString stapel() const { return m_temp + u"/korvi_update.bat"_s; }

    // The golden file's @TEMP@ stands for the path in backslash form.
    static QString fuerCmd(QString pfad) { return pfad.replace(u'/', u'\\'); }

#ifdef Q_OS_WIN
    // Decodes the batch file's bytes in the console's OEM code page. MB_ERR_INVALID_CHARS makes
    // invalid bytes yield 0 characters, so the compare fails. At most one UTF-16 character per
    // byte is produced, so the buffer is large enough.
    static QString ausOem(const QByteArray &b)
    {
        QString t(b.size(), Qt::Uninitialized);
        const int n = MultiByteToWideChar(GetOEMCP(), MB_ERR_INVALID_CHARS, b.constData(), int(b.size()),
                                          reinterpret_cast<wchar_t *>(t.data()), int(t.size()));
        t.truncate(n);
        return t;
    }
#endif

private slots:
    void initTestCase()
    {
        TestServer::vertraueTestCa();
        m_schluessel = std::make_unique<TestSchluessel>();
        Update::setzeSchluessel(m_schluessel->oeffentlich());
    }

    void init()
    {
        m_e = std::make_unique<UpdateUmgebung>();
        // A user folder with an umlaut, as on C:\Users\Jürgen.
        m_temp = m_e->u.temp() + u"/Jürgen"_s;
        QDir().mkpath(m_temp);
        // Update files go under this folder for the test.
        Plattform::setzeTempPfad(m_temp);
        auto p = std::make_unique<TestProzesse>();
        m_prozesse = p.get();
        // Hands ownership to ProzessSchicht; only the raw pointer is kept for the checks.
        ProzessSchicht::setze(std::move(p));
        m_fortschritt.clear();
    }

    void cleanup()
    {
        // Removes the recording layer before the environment and its window are destroyed.
        ProzessSchicht::setze({});
        m_e.reset();
    }

    void installiert()
    {
        const QByteArray zip = baueZip(gutesPaket);
        installiere(bieteSigniert(zip));
        // Success ends the program with code 0.
        QTRY_COMPARE(m_prozesse->beendet, QList<int>{0});

        // Exactly one start: cmd.exe /c with the batch file in native form.
        QCOMPARE(m_prozesse->gestartet,
                 (QList<QStringList>{{u"cmd.exe"_s, u"/c"_s, QDir::toNativeSeparators(stapel())}}));
        QByteArray golden = TestUmgebung::leseDatei(QStringLiteral(KORVI_TESTDATEN "/korvi_update.bat"));
        golden.replace("@TEMP@", fuerCmd(m_temp).toUtf8());
#ifdef Q_OS_WIN
        // In the console's OEM code page, as cmd.exe reads it (C:\Users\Jürgen); it has no "—" for the title.
        QCOMPARE(ausOem(TestUmgebung::leseDatei(stapel())), QString::fromUtf8(golden).replace(u'—', u'-'));
#else
        QCOMPARE(TestUmgebung::leseDatei(stapel()), golden);
#endif

        const QString arbeit = m_temp + u"/korvi_update"_s;
        // The work folder keeps the downloaded archive and the unpacked tree for the batch file to
        // copy.
        QCOMPARE(baum(arbeit), (QStringList{u"neu"_s, u"neu/Korvi"_s, u"neu/Korvi/Korvi.exe"_s,
                                            u"neu/Korvi/Qt6Core.dll"_s, u"update.zip"_s}));
        QCOMPARE(TestUmgebung::leseDatei(arbeit + u"/update.zip"_s), zip);
        // The archive is fetched before its signature.
        QCOMPARE(m_e->server.anfragen.size(), 2);
        QCOMPARE(m_e->server.anfragen[0].pfad, "/u.zip"_ba);
        QCOMPARE(m_e->server.anfragen[1].pfad, "/u.zip.sig"_ba);

        QCOMPARE(m_fortschritt.first(), u"Update wird heruntergeladen …"_s);
        QCOMPARE(m_fortschritt.mid(m_fortschritt.size() - 3),
                 (QStringList{u"Herunterladen … 100 %"_s, u"Entpacken …"_s,
                              u"Update wird angewendet — die App startet gleich neu …"_s}));
        // The dialog stays until the program ends.
        QVERIFY(m_e->fenster.findChild<Update::UpdateFortschritt *>()->isVisible());
    }

    void ausDemAngebot()
    {
        const QString adresse = bieteSigniert(baueZip(gutesPaket));
        // An offer with a Windows address leads through sucheUpdate's dialog into the same
        // installation.
        m_e->manifest(u"{\"version\":\"2.35.0\",\"windows\":\"%1\"}"_s.arg(adresse).toUtf8());
        sucheUpdate(&m_e->fenster);
        QTRY_VERIFY(dialog(&m_e->fenster));
        klicke(knopf(dialog(&m_e->fenster), u"Jetzt installieren"_s));
        QTRY_COMPARE(m_prozesse->beendet, QList<int>{0});
        QVERIFY(QFile::exists(stapel()));
    }

    void fortschritt_data()
    {
        QTest::addColumn<bool>("ohneLaenge");
        QTest::addColumn<QString>("muster");
        QTest::newRow("announced length: whole percent") << false << u"^Herunterladen … \\d{1,3} %$"_s;
        QTest::newRow("no length: megabytes") << true << u"^Herunterladen … \\d+\\.\\d MB$"_s;
    }

    void fortschritt()
    {
        QFETCH(bool, ohneLaenge);
        QFETCH(QString, muster);
        // Random bytes keep the archive large whatever the compression, so several progress texts
        // appear.
        QByteArray gross(3 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(gross.data()), gross.size() / 4);
        const QByteArray zip = baueZip({{u"Korvi.exe"_s, "MZ"_ba}, {u"daten.bin"_s, gross}});
        installiere(bieteSigniert(zip, ohneLaenge));
        QTRY_COMPARE(m_prozesse->beendet, QList<int>{0});
        const QStringList laden = m_fortschritt.filter(u"Herunterladen"_s);
        QVERIFY2(laden.size() > 1, qPrintable(laden.join(u" | "_s)));
        for (const QString &t : laden)
            QVERIFY2(QRegularExpression(muster).match(t).hasMatch(), qPrintable(t));
        // The last text is for the full size; -1 as the total stands for an unknown length.
        QCOMPARE(laden.last(), Update::fortschrittsText(zip.size(), ohneLaenge ? -1 : zip.size()));
    }

    void fehlschlag_data()
    {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<QByteArray>("sig");
        QTest::addColumn<int>("zipStatus");
        QTest::addColumn<int>("sigStatus");
        QTest::addColumn<QString>("meldung");

        TestSchluessel fremd;
        const QByteArray gut = baueZip(gutesPaket);
        const QByteArray sig = m_schluessel->signiere(gut);
        QByteArray falsch = sig;
        // Flips a bit in byte 3, inside R.
        falsch[3] = char(falsch[3] ^ 0x40);
        QByteArray veraendert = gut;
        veraendert[veraendert.size() / 2] = char(veraendert[veraendert.size() / 2] ^ 1);
        auto signiert = [this](const QList<ZipEintrag> &e) {
            const QByteArray z = baueZip(e);
            return std::pair{z, m_schluessel->signiere(z)};
        };
        const QString ungueltig = u"Update fehlgeschlagen: Exception: Die Signatur des Updates ist ungültig."_s;
        const QString keineExe = u"Update fehlgeschlagen: Exception: Das ZIP enthält keine Korvi.exe — falsches Paket?"_s;

        QTest::newRow("archive 404") << gut << sig << 404 << 200
                                     << u"Update fehlgeschlagen: Exception: Download fehlgeschlagen (HTTP 404)"_s;
        QTest::newRow("signature missing") << gut << sig << 200 << 404 << ungueltig;
        QTest::newRow("signature tampered") << gut << falsch << 200 << 200 << ungueltig;
        QTest::newRow("package tampered") << veraendert << sig << 200 << 200 << ungueltig;
        QTest::newRow("signed by another key") << gut << fremd.signiere(gut) << 200 << 200 << ungueltig;
        // A valid signature followed by 2048 extra bytes must also fail.
        QTest::newRow("signature too long") << gut << sig + QByteArray(2048, 'x') << 200 << 200 << ungueltig;
        QTest::newRow("signature empty") << gut << QByteArray() << 200 << 200 << ungueltig;
        // A correctly signed non-ZIP passes the signature and only fails at unpacking.
        const auto [keinZip, keinZipSig] = std::pair{"kein zip"_ba, m_schluessel->signiere("kein zip"_ba)};
        QTest::newRow("no ZIP") << keinZip << keinZipSig << 200 << 200
                                << u"Update fehlgeschlagen: Exception: Die ZIP-Datei ist nicht lesbar"_s;
        const auto [raus, rausSig] = signiert({{u"Korvi.exe"_s, "MZ"_ba}, {u"../x"_s, "boese"_ba}});
        QTest::newRow("../x") << raus << rausSig << 200 << 200
                              << u"Update fehlgeschlagen: Exception: Das ZIP enthält einen unzulässigen Pfad: „../x“"_s;
        const auto [rausWin, rausWinSig] = signiert({{u"Korvi.exe"_s, "MZ"_ba}, {u"..\\x"_s, "boese"_ba}});
        QTest::newRow("..\\x") << rausWin << rausWinSig << 200 << 200
                               << u"Update fehlgeschlagen: Exception: Das ZIP enthält einen unzulässigen Pfad: „..\\x“"_s;
        const auto [link, linkSig] = signiert({{u"Korvi.exe"_s, "MZ"_ba}, {u"lnk"_s, "/etc"_ba, true}});
        QTest::newRow("link") << link << linkSig << 200 << 200
                              << u"Update fehlgeschlagen: Exception: Das ZIP enthält eine Verknüpfung: „lnk“"_s;
        const auto [ohne, ohneSig] = signiert({{u"Korvi/Korvi.dll"_s, "x"_ba}});
        QTest::newRow("no program") << ohne << ohneSig << 200 << 200 << keineExe;
        const auto [tief, tiefSig] = signiert({{u"a/b/Korvi.exe"_s, "MZ"_ba}});
        QTest::newRow("program two folders down") << tief << tiefSig << 200 << 200 << keineExe;
    }

    void fehlschlag()
    {
        QFETCH(QByteArray, zip);
        QFETCH(QByteArray, sig);
        QFETCH(int, zipStatus);
        QFETCH(int, sigStatus);
        QFETCH(QString, meldung);
        m_e->server.antworte("/u.zip", {zipStatus, zip, "application/zip"});
        m_e->server.antworte("/u.zip.sig", {sigStatus, sig});
        installiere(m_e->server.basis() + u"/u.zip"_s);
        // startsWith, because the snack may add more after the message.
        QTRY_VERIFY2(m_e->snack().startsWith(meldung), qPrintable(m_e->snack()));
        QTRY_VERIFY(!m_e->fenster.findChild<Update::UpdateFortschritt *>());
        QVERIFY(!QFile::exists(stapel()));
        QVERIFY(m_prozesse->gestartet.isEmpty());
        QVERIFY(m_prozesse->beendet.isEmpty());
        // What was downloaded or unpacked is gone again, and nothing was ever written outside the work folder.
        QCOMPARE(baum(m_temp), QStringList());
        // The test temp folder must gain no file from the "../x" entry.
        QVERIFY(!QFile::exists(m_e->u.temp() + u"/x"_s));
    }

    // More than any package of this program: the download stops there, announced or not, and leaves nothing.
    void zuGross_data()
    {
        QTest::addColumn<bool>("ohneLaenge");
        QTest::newRow("announced") << false;
        QTest::newRow("not announced") << true;
    }

    void zuGross()
    {
        QFETCH(bool, ohneLaenge);
        // downloadGrenze returns a reference; it is lowered to 3 MiB here and set back after the
        // message.
        const qint64 vorher = Update::downloadGrenze();
        Update::downloadGrenze() = 3 * 1024 * 1024;
        // 4 MiB of random bytes exceeds the 3 MiB limit whether or not the length is announced.
        QByteArray riesig(4 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(riesig.data()), riesig.size() / 4);
        installiere(bieteSigniert(baueZip({{u"Korvi.exe"_s, riesig}}), ohneLaenge));
        QTRY_COMPARE(m_e->snack(), u"Update fehlgeschlagen: Exception: Das Update ist größer als 3 MB; so groß ist "
                                   u"kein Paket dieses Programms."_s);
        Update::downloadGrenze() = vorher;
        QTRY_VERIFY(!m_e->fenster.findChild<Update::UpdateFortschritt *>());
        QCOMPARE(baum(m_temp), QStringList());
        QVERIFY(m_prozesse->gestartet.isEmpty());
    }

    void cmdStartetNicht()
    {
        // cmd.exe failing to start gives its own message, and the program is not ended.
        m_prozesse->startGelingt = false;
        installiere(bieteSigniert(baueZip(gutesPaket)));
        QTRY_COMPARE(m_e->snack(),
                     u"Update fehlgeschlagen: Exception: Der Befehlsinterpreter cmd.exe konnte nicht gestartet werden."_s);
        QVERIFY(m_prozesse->beendet.isEmpty());
        QTRY_VERIFY(!m_e->fenster.findChild<Update::UpdateFortschritt *>());
    }

    void zweiteInstallationBeginntLeer()
    {
        // alt.dll from the first installation must be gone after the second.
        installiere(bieteSigniert(baueZip({{u"Korvi.exe"_s, "MZ"_ba}, {u"alt.dll"_s, "alt"_ba}})));
        QTRY_COMPARE(m_prozesse->beendet.size(), 1);
        TestUmgebung::schreibeDatei(m_temp + u"/korvi_update/liegengeblieben.txt"_s, "x"_ba);
        // After success the dialog stays open, so it is closed before the second run.
        m_e->fenster.findChild<Update::UpdateFortschritt *>()->schliessen();
        QTRY_VERIFY(!m_e->fenster.findChild<Update::UpdateFortschritt *>());
        installiere(bieteSigniert(baueZip({{u"Korvi.exe"_s, "MZ 2"_ba}})));
        QTRY_COMPARE(m_prozesse->beendet.size(), 2);
        // The stray file and alt.dll are gone: the second installation starts from an empty work
        // folder.
        QCOMPARE(baum(m_temp + u"/korvi_update"_s), (QStringList{u"neu"_s, u"neu/Korvi.exe"_s, u"update.zip"_s}));
    }

    void dialogBleibt()
    {
        auto *d = new Update::UpdateFortschritt(&m_e->fenster);
        d->open();
        QTRY_VERIFY(d->isVisible());
        // Neither Escape nor a click into the dialog closes it.
        QTest::keyClick(d, Qt::Key_Escape);
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::qWait(100);
        QVERIFY(d->isVisible());
        QSignalSpy geaendert(d, &Update::UpdateFortschritt::textGeaendert);
        d->setzeText(u"Entpacken …"_s);
        d->setzeText(u"Entpacken …"_s);
        // The same text twice emits textGeaendert once, since only a change is signalled.
        QCOMPARE(geaendert.size(), 1);
        d->schliessen();
        QTRY_VERIFY(!m_e->fenster.findChild<Update::UpdateFortschritt *>());
    }
};

KORVI_TEST(TestSelbstUpdate)
#include "tst_selbstupdate.moc"
