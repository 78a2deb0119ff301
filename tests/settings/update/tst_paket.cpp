/*
 * Tests UpdatePaket's unpacking, program search and signature check. entpacke unpacks a ZIP built
 * by baueZip into a folder, replacing existing files, and throws Fehler on entries that lead
 * outside the target or are links. findeQuelle finds the folder holding the program at top level
 * or one folder down. signaturGueltig checks a signature against the key set by setzeSchluessel,
 * for bytes in memory and for an open file. Tests that set a key reset it with setzeSchluessel({})
 * at the end.
 */
#include "Fehler.h"
#include "TestLauf.h"
#include "TestPaket.h"
#include "TestUmgebung.h"
#include "UpdatePaket.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets QFETCH carry a ZipEintrag in data rows.
Q_DECLARE_METATYPE(ZipEintrag)

class TestPaket : public QObject
{
    Q_OBJECT

private slots:
    // The entries show that backslashes count as separators, that "./" is dropped, and that an
    // entry ending in "/" makes an empty folder.
    void entpacktBaum()
    {
        TestUmgebung u;
        const QString zip = TestUmgebung::schreibeDatei(u.temp() + u"/u.zip"_s, baueZip({
            {u"Korvi/"_s, {}},
            {u"Korvi/Korvi.exe"_s, "MZ"_ba},
            {u"Korvi/lib/Qt6Core.dll"_s, "dll"_ba},
            {u"Korvi\\plugins\\tls.dll"_s, "tls"_ba},
            {u"Korvi/Korvi.exe"_s + u"x"_s, "zweite"_ba},
            {u"Korvi/./leer/"_s, {}},
        }));
        const QString neu = u.temp() + u"/neu"_s;
        // Longer old content proves the file is replaced whole, not overwritten only at the front.
        TestUmgebung::schreibeDatei(neu + u"/Korvi/lib/Qt6Core.dll"_s, "alt und laenger"_ba);
        Update::entpacke(zip, neu);
        QCOMPARE(baum(neu), (QStringList{u"Korvi"_s, u"Korvi/Korvi.exe"_s, u"Korvi/Korvi.exex"_s, u"Korvi/leer"_s,
                                         u"Korvi/lib"_s, u"Korvi/lib/Qt6Core.dll"_s, u"Korvi/plugins"_s,
                                         u"Korvi/plugins/tls.dll"_s}));
        QCOMPARE(TestUmgebung::leseDatei(neu + u"/Korvi/lib/Qt6Core.dll"_s), "dll"_ba);
        // With the program one folder down, that folder is the source.
        QCOMPARE(Update::findeQuelle(neu, u"Korvi.exe"_s), neu + u"/Korvi"_s);
    }

    // Each row is one entry that would leave the target: parent steps with either separator, one
    // level down or at top level; absolute paths with "/" or "\"; a drive-relative "C:x"; and a
    // link entry (third field true) whose target points out.
    void verweigertWegNachDraussen_data()
    {
        QTest::addColumn<ZipEintrag>("boese");
        QTest::newRow("../x") << ZipEintrag{u"../x"_s, "boese"_ba};
        QTest::newRow("..\\x") << ZipEintrag{u"..\\x"_s, "boese"_ba};
        QTest::newRow("deeper ../") << ZipEintrag{u"a/../../x"_s, "boese"_ba};
        QTest::newRow("absolute") << ZipEintrag{u"/tmp/x"_s, "boese"_ba};
        QTest::newRow("absolute backslash") << ZipEintrag{u"\\x"_s, "boese"_ba};
        QTest::newRow("drive") << ZipEintrag{u"C:x"_s, "boese"_ba};
        QTest::newRow("link") << ZipEintrag{u"lnk"_s, "../../x"_ba, true};
    }

    void verweigertWegNachDraussen()
    {
        QFETCH(ZipEintrag, boese);
        TestUmgebung u;
        const QString zip = TestUmgebung::schreibeDatei(
            u.temp() + u"/arbeit/u.zip"_s,
            baueZip({{u"Korvi.exe"_s, "MZ"_ba}, boese, {u"danach.txt"_s, "nie"_ba}}));
        const QString neu = u.temp() + u"/arbeit/neu"_s;
        QVERIFY_THROWS_EXCEPTION(Fehler, Update::entpacke(zip, neu));
        // What came before stays; the bad entry and everything after it are not written, nor anything outside.
        QCOMPARE(baum(u.temp()), (QStringList{u"arbeit"_s, u"arbeit/neu"_s, u"arbeit/neu/Korvi.exe"_s,
                                              u"arbeit/u.zip"_s}));
    }

    // Bytes that are no ZIP archive throw Fehler rather than unpacking nothing.
    void keinZip()
    {
        TestUmgebung u;
        const QString zip = TestUmgebung::schreibeDatei(u.temp() + u"/u.zip"_s, "kein zip"_ba);
        QVERIFY_THROWS_EXCEPTION(Fehler, Update::entpacke(zip, u.temp() + u"/neu"_s));
    }

    // Only the top level and one folder down are searched, and only the exact file name counts:
    // Korvi.txt is ignored.
    void quelle()
    {
        TestUmgebung u;
        const QString neu = u.temp() + u"/neu"_s;
        TestUmgebung::schreibeDatei(neu + u"/a/b/Korvi.exe"_s, "MZ"_ba);
        TestUmgebung::schreibeDatei(neu + u"/a/Korvi.txt"_s, "kein Programm"_ba);
        try {
            Update::findeQuelle(neu, u"Korvi.exe"_s);
            QFAIL("two folders down is not found");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(), u"Das ZIP enthält keine Korvi.exe — falsches Paket?"_s);
        }
        TestUmgebung::schreibeDatei(neu + u"/Korvi.exe"_s, "MZ"_ba);
        QCOMPARE(Update::findeQuelle(neu, u"Korvi.exe"_s), neu);
    }

    void signatur()
    {
        TestSchluessel schluessel;
        Update::setzeSchluessel(schluessel.oeffentlich());
        const QByteArray paket = "PK ein Paket"_ba;
        const QByteArray sig = schluessel.signiere(paket);
        QVERIFY(Update::signaturGueltig(paket, sig));
        QVERIFY(!Update::signaturGueltig(paket + 'x', sig));
        QByteArray kaputt = sig;
        // One bit flipped inside the signature.
        kaputt[10] = char(kaputt[10] ^ 1);
        QVERIFY(!Update::signaturGueltig(paket, kaputt));
        // The signature one byte short must fail, as must an empty one.
        QVERIFY(!Update::signaturGueltig(paket, sig.left(63)));
        QVERIFY(!Update::signaturGueltig(paket, {}));
        TestSchluessel anderer;
        QVERIFY(!Update::signaturGueltig(paket, anderer.signiere(paket)));
        // The built-in key is the provider's, not a test key.
        Update::setzeSchluessel({});
        // After the reset, a test key's signature no longer passes.
        QVERIFY(!Update::signaturGueltig(paket, sig));
    }

    // The check on a file decides as the check of the message in memory: for many keys and
    // messages of all sizes, their signatures and each of them with one bit changed, in the message, in R or
    // in S, and with S raised by the group order.
    void signaturImStromWieImGanzen()
    {
        // A fixed seed makes every run check the same messages and bit positions.
        QRandomGenerator zufall(4711);
        // The group order L, little-endian.
        const QByteArray ordnung = QByteArray::fromHex(
            "edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
        int gueltige = 0;
        for (int runde = 0; runde < 24; ++runde) {
            TestSchluessel schluessel;
            Update::setzeSchluessel(schluessel.oeffentlich());
            // Round 0 checks the empty message, rounds 1 to 19 messages under 3000 bytes, and
            // rounds 20 to 23 messages up to 3 MiB.
            const int laenge = runde == 0 ? 0 : int(zufall.bounded(runde < 20 ? 3000 : 3 * 1024 * 1024));
            QByteArray paket(laenge, Qt::Uninitialized);
            for (char &c : paket)
                c = char(zufall.bounded(256));
            const QByteArray sig = schluessel.signiere(paket);
            QList<std::pair<QByteArray, QByteArray>> faelle{{paket, sig}};
            if (!paket.isEmpty()) {
                QByteArray anders = paket;
                anders[zufall.bounded(paket.size())] ^= char(1 << zufall.bounded(8));
                faelle.append({anders, sig});
            }
            // One position in the first 32 bytes (R) and one in the last 32 (S).
            for (const int stelle : {int(zufall.bounded(32)), 32 + int(zufall.bounded(32))}) {
                QByteArray falsch = sig;
                falsch[stelle] = char(falsch[stelle] ^ (1 << zufall.bounded(8)));
                faelle.append({paket, falsch});
            }
            // S + L: the same point, refused by both as a second form of the signature.
            QByteArray plusL = sig;
            int uebertrag = 0;
            // Adds L to S as 32-byte little-endian numbers with carry, dropping the final carry.
            // For example, bytes 0xF0 and 0xED sum to 0x1DD, so the byte becomes 0xDD and 1
            // carries into the next byte.
            for (int k = 0; k < 32; ++k) {
                const int summe = quint8(plusL[32 + k]) + quint8(ordnung[k]) + uebertrag;
                plusL[32 + k] = char(summe & 0xff);
                uebertrag = summe >> 8;
            }
            faelle.append({paket, plusL});
            for (const auto &[daten, signatur] : faelle) {
                // The file stays open while checked and is flushed first, so its content is on
                // disk.
                QTemporaryFile datei;
                QVERIFY(datei.open());
                QCOMPARE(datei.write(daten), daten.size());
                QVERIFY(datei.flush());
                const bool ganz = Update::signaturGueltig(daten, signatur);
                QCOMPARE(Update::signaturGueltig(datei, signatur), ganz);
                // Counts the cases accepted in memory; the file check must agree on every case.
                gueltige += ganz;
            }
        }
        // Exactly the unchanged signatures hold.
        QCOMPARE(gueltige, 24);
        Update::setzeSchluessel({});
    }
};

KORVI_TEST_OHNE_GUI(TestPaket)
#include "tst_paket.moc"
