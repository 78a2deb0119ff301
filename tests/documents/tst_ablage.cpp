/*
 * Tests where invoice PDFs and e-invoice XML files are stored and how the firm logo is found. Each
 * test makes a fresh TestUmgebung, renders a shared case from Faelle with setzeRechnung, and hands
 * it to _speichereTemp or erstelleXRechnung. It then checks the file's folder, name and content,
 * the exact German error text, and that no partial file is left behind. The disk tests need a
 * small drive from KleinesLaufwerk over the temp folder and skip when none can be had.
 * ordnerFehlerAufDeutsch points the temp path at a bad folder through Plattform::setzeTempPfad
 * before saving.
 */
#include "Dateisystem.h"
#include "Dokumentbild.h"
#include "Fehler.h"
#include "Formate.h"
#include "PdfDokument.h"
#include "Plattform.h"
#include "Rechnungsfaelle.h"
#include "RechnungPdf.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "XRechnung.h"

#include <QDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

class TestAblage : public QObject
{
    Q_OBJECT

private slots:
    // _speichereTemp must write into the temp folder under exactly the given name and carry the
    // subject, the e-invoice path and the list of missing firm data into the returned PdfDokument.
    void pdfLandetImTempOrdner()
    {
        TestUmgebung u;
        const Rechnungsdaten r = Faelle::tausend();
        auto pdf = setzeRechnung(r, {});
        // _dateiname turns each blank into an underscore and drops the slash and the dot, so the
        // two blanks around the slash leave the double underscore seen in the expected name.
        const QString name = u"Rechnung_"_s + r.nummer + u'_' + Dokument::_dateiname(u"Müller / Neubau 2.OG"_s) +
                             u".pdf"_s;
        QCOMPARE(name, u"Rechnung_RE-2026-001_Müller__Neubau_2OG.pdf"_s);
        const PdfDokument d = _speichereTemp(*pdf, name, u"Firma — Rechnung RE-2026-001"_s, u"/x.xml"_s,
                                             {u"Firmendaten: IBAN"_s});
        QCOMPARE(QFileInfo(d.datei).absolutePath(), QFileInfo(u.temp()).absoluteFilePath());
        QCOMPARE(d.dateiname(), name);
        QVERIFY(TestUmgebung::leseDatei(d.datei).startsWith("%PDF-"));
        QCOMPARE(d.betreff, u"Firma — Rechnung RE-2026-001"_s);
        QCOMPARE(d.eRechnung, std::optional(u"/x.xml"_s));
        QCOMPARE(d.eRechnungLuecken, QStringList{u"Firmendaten: IBAN"_s});

        // A later document of the same name replaces the first.
        TestUmgebung::schreibeDatei(d.datei, "alt");
        auto zweites = setzeRechnung(Faelle::abschlag(100), {});
        _speichereTemp(*zweites, name, {});
        // The marker "alt" written before must be gone, so the second save replaced the file
        // rather than keeping it, and the folder still holds that one file only.
        QVERIFY(TestUmgebung::leseDatei(d.datei).startsWith("%PDF-"));
        QCOMPARE(QDir(u.temp()).entryList(QDir::Files), QStringList{name});
    }

    // Names that climb out of the temp folder, reach into a subfolder, use a Windows separator or
    // a drive prefix, and the empty name; every one must be refused.
    void keinNameFuehrtAusDemOrdner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("hoch") << u"../x.pdf"_s;
        QTest::newRow("Unterordner") << u"a/b.pdf"_s;
        QTest::newRow("Windows") << u"..\\x.pdf"_s;
        QTest::newRow("Laufwerk") << u"C:x.pdf"_s;
        QTest::newRow("leer") << QString();
    }

    // Besides the thrown Fehler, neither the temp folder (hidden files counted too) nor its parent
    // may gain a file.
    void keinNameFuehrtAusDemOrdner()
    {
        QFETCH(QString, name);
        TestUmgebung u;
        auto pdf = setzeRechnung(Faelle::tausend(), {});
        QVERIFY_THROWS_EXCEPTION(Fehler, _speichereTemp(*pdf, name, {}));
        QCOMPARE(QDir(u.temp()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QCOMPARE(QDir(u.temp() + u"/.."_s).entryList({u"*.pdf"_s}, QDir::Files), QStringList{});
    }

    // A full disk under the temporary folder: the message names the cause, and no piece of the file is left.
    void volleFestplatte()
    {
        TestUmgebung u;
        // 256 << 10 is 262144 bytes, a 256 KiB drive over the temp folder, which the filler file
        // then takes up so the PDF cannot fit.
        KleinesLaufwerk temp(u.temp(), 256 << 10);
        if (!temp.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(temp.fehler())));
        KleinesLaufwerk::fuelle(u.temp() + u"/fuellung"_s);
        auto pdf = setzeRechnung(Faelle::tausend(), {});
        try {
            _speichereTemp(*pdf, u"Rechnung_RE-2026-001.pdf"_s, {});
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(),
                     u"Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (No space left on device)."_s);
        }
        // Only the filler remains: the failed save left neither the PDF nor a hidden piece of it.
        QCOMPARE(QDir(u.temp()).entryList(QDir::Files | QDir::Hidden), QStringList{u"fuellung"_s});
    }

    // The e-invoice is small enough to wait in Qt's buffer until it is put in place: a full disk is told all the
    // same, and no empty file is left under the name.
    void eRechnungAufVollerFestplatte()
    {
        TestUmgebung u;
        KleinesLaufwerk temp(u.temp(), 256 << 10);
        if (!temp.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(temp.fehler())));
        KleinesLaufwerk::fuelle(u.temp() + u"/fuellung"_s);
        try {
            // erstelleXRechnung writes into the same temp folder, so the full drive applies to it
            // as well.
            erstelleXRechnung(Faelle::tausend());
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(),
                     u"Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (No space left on device)."_s);
        }
        QCOMPARE(QDir(u.temp()).entryList(QDir::Files | QDir::Hidden), QStringList{u"fuellung"_s});
    }

    // What the system says of a folder that is missing or no folder reaches the user behind a German cause.
    void ordnerFehlerAufDeutsch_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("meldung");
#ifdef Q_OS_WIN
        // Windows tells a file in the way of a folder no other way than a folder that is missing.
        const QString fehlt = u"Datei konnte nicht geschrieben werden: Die Datei oder der Ordner existiert nicht (%1)."_s
                                  .arg(qt_error_string(ERROR_PATH_NOT_FOUND));
        QTest::newRow("kein Ordner") << u"/datei.txt"_s << fehlt;
        QTest::newRow("fehlt") << u"/fehlt/noch"_s << fehlt;
#else
        // Elsewhere the two causes differ: a path through a plain file gives ENOTDIR, a missing
        // folder ENOENT, each with the system's English text in parentheses.
        QTest::newRow("kein Ordner") << u"/datei.txt"_s
                                     << u"Datei konnte nicht geschrieben werden: Ein Teil des Pfads ist kein Ordner "
                                        u"(Not a directory)."_s;
        QTest::newRow("fehlt") << u"/fehlt/noch"_s
                               << u"Datei konnte nicht geschrieben werden: Die Datei oder der Ordner existiert nicht "
                                  u"(No such file or directory)."_s;
#endif
    }
    void ordnerFehlerAufDeutsch()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, meldung);
        TestUmgebung u;
        // The plain file makes the "/datei.txt" row a temp path that runs through a file instead
        // of a folder.
        TestUmgebung::schreibeDatei(u.temp() + u"/datei.txt"_s, "x");
        Plattform::setzeTempPfad(u.temp() + ordner);
        auto pdf = setzeRechnung(Faelle::tausend(), {});
        try {
            _speichereTemp(*pdf, u"Rechnung_RE-2026-001.pdf"_s, {});
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(), meldung);
        }
    }

    void eRechnungsDatei()
    {
        TestUmgebung u;
        Rechnungsdaten r = Faelle::tausend();
        // Joined with the system's separator: a backslash on Windows.
        QCOMPARE(QDir::fromNativeSeparators(erstelleXRechnung(r)), u.temp() + u"/E-Rechnung_RE-2026-001.xml"_s);
        // The number's slashes are dropped for the file name, so "RE/../../2026" becomes
        // "RE....2026" and cannot leave the folder, while the XML's cbc:ID keeps the number
        // unchanged.
        r.nummer = u"RE/../../2026"_s;
        const QString pfad = erstelleXRechnung(r);
        QCOMPARE(QDir::fromNativeSeparators(pfad), u.temp() + u"/E-Rechnung_RE....2026.xml"_s);
        QVERIFY(TestUmgebung::leseDatei(pfad).contains("<cbc:ID>RE/../../2026</cbc:ID>"));
    }

    // _logo falls back to the built-in resource when the firm setting is unset, names a file that
    // holds no image, or points outside the pictures folder.
    void logo()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // Without a firm logo the application's own serves, when the build ships one.
        const bool mitStandard = !QImage(u":/assets/logo.png"_s).isNull();
        QCOMPARE(_logo().has_value(), mitStandard);

        QImage eigenes(30, 20, QImage::Format_RGB32);
        eigenes.fill(Qt::blue);
        QVERIFY(eigenes.save(u.bilder() + u"/firma_logo_1.png"_s));
        Repo::i().setzeEinstellung(u"firma_logo"_s, u"firma_logo_1.png"_s);
        QCOMPARE(_logo()->size(), QSize(30, 20));
        // Replaced under the same name, the next document has the new one.
        QImage neues(40, 20, QImage::Format_RGB32);
        neues.fill(Qt::red);
        QVERIFY(neues.save(u.bilder() + u"/firma_logo_1.png"_s));
        // The red pixel proves the file is read anew on each call, not kept from the earlier one.
        QCOMPARE(_logo()->pixel(0, 0), QColor(Qt::red).rgb());

        TestUmgebung::schreibeDatei(u.bilder() + u"/kaputt.png"_s, "kein Bild");
        Repo::i().setzeEinstellung(u"firma_logo"_s, u"kaputt.png"_s);
        QCOMPARE(_logo().has_value(), mitStandard);
        // A setting that climbs out of the pictures folder is not followed: the result equals
        // having no logo of one's own.
        Repo::i().setzeEinstellung(u"firma_logo"_s, u"../../geheim.png"_s);
        QCOMPARE(_logo().has_value(), mitStandard);
    }
};

KORVI_TEST(TestAblage)
#include "tst_ablage.moc"
