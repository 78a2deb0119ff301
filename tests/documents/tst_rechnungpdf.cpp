/*
 * Tests the invoice PDF renderer end to end. Each case builds invoice data with the Faelle
 * helpers, renders it through schreibe into a temporary folder, and reads the file back with the
 * pdftotext, pdfinfo and pdffonts command-line tools. The checks cover extracted text, text inside
 * given page regions, page count and page breaks, embedded fonts and document metadata.
 * initTestCase must pass first, because every later check depends on pdftotext and on the fonts
 * loading. The data functions pair each invoice with the strings that must or must not appear.
 */
#include "Fehler.h"
#include "Rechnungsfaelle.h"
#include "RechnungPdf.h"
#include "TestLauf.h"
#include "Werkzeug.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// m_dir lives as long as the test object, so every PDF written by any test stays readable until
// all tests have finished.
class TestRechnungPdf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Renders r, writes it to m_dir as name plus ".pdf" and returns that path. The data tag
    // becomes the file name, so the "19 %" row is written as "19 %.pdf". bild is taken by value,
    // so filling in its fonts never changes the caller's copy.
    QString schreibe(const Rechnungsdaten &r, const QString &name, Dokumentbild bild = {})
    {
        // ladeSchriften is called again on every render that brings no fonts of its own;
        // initTestCase has already checked that it returns a value.
        if (!bild.schriften)
            bild.schriften = ladeSchriften();
        const auto pdf = setzeRechnung(r, bild);
        const QString pfad = m_dir.filePath(name + u".pdf"_s);
        QFile f(pfad);
        // qFatal stops the whole test run here rather than letting later checks read a file that
        // does not exist.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(pfad));
        f.write(pdf->bytes());
        f.close();
        // If KORVI_PDF_ANSEHEN is set, each PDF is also copied into the folder it names so it can
        // be opened by hand. QFile::copy does not overwrite, so an older copy with the same name
        // stays.
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(pfad, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u'/' + name + u".pdf"_s);
        return pfad;
    }

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
        // Fails early if the fonts cannot be loaded, before any render relies on them.
        QVERIFY(ladeSchriften().has_value());
    }

    // Each row gives an invoice, substrings the extracted text must contain, and substrings it
    // must not contain.
    void inhalt_data()
    {
        QTest::addColumn<Rechnungsdaten>("rechnung");
        QTest::addColumn<QStringList>("enthalten");
        QTest::addColumn<QStringList>("fehlt");

        // § 35a shows the labour share with VAT: 640,00 × 1,19 = 761,60.
        QTest::newRow("19 %") << Faelle::tausend()
                              << QStringList{u"RECHNUNG"_s, u"Rechnungs-Nr.: RE-2026-001"_s, u"Datum: 10.03.2026"_s,
                                             u"Kunden-Nr.: K-1007"_s, u"Leistungszeitraum: 02.02.2026 – 10.03.2026"_s,
                                             u"Nettobetrag 1.000,00 €"_s, u"zzgl. 19 % USt. 190,00 €"_s,
                                             u"Rechnungsbetrag 1.190,00 €"_s, u"Zahlbar bis 24.03.2026 ohne Abzug"_s,
                                             u"GK-12 · Gipskartonplatte 12,5 mm 40 Stk. 9,00 € 360,00 €"_s,
                                             u"Arbeitslohn Max Maurer 16 h 40,00 € 640,00 €"_s,
                                             u"(§ 35a EStG, steuerlich absetzbar): 761,60 €."_s,
                                             u"Vielen Dank für Ihren Auftrag!"_s}
                              << QStringList{u"Noch zu zahlen"_s, u"§ 19 UStG"_s, u"§ 14b"_s};
        // The amount still due is 1.190 − 500 = 690. The VAT contained in the 500 already billed
        // is 500 × 19 / 119 = 79,83.
        QTest::newRow("mit Abschlag") << Faelle::tausend(19, {500})
                                      << QStringList{u"Rechnungsbetrag 1.190,00 €"_s,
                                                     u"abzgl. bereits gestellter Abschläge - 500,00 €"_s,
                                                     u"darin enthaltene USt. 79,83 €"_s,
                                                     u"Noch zu zahlen 690,00 €"_s}
                                      << QStringList{u"§ 14b"_s};
        // At a rate of 0 the line for contained VAT must disappear, while the deduction is still
        // shown: 1.000 − 500 = 500.
        QTest::newRow("steuerfrei mit Abschlag")
            << Faelle::tausend(0, {500})
            << QStringList{u"abzgl. bereits gestellter Abschläge - 500,00 €"_s, u"Noch zu zahlen 500,00 €"_s}
            << QStringList{u"darin enthaltene USt."_s};
        // Every line as printed recomputes: shown quantity × shown price, half away from zero.
        QTest::newRow("genau")
            << Faelle::rechnung({Faelle::stunden(u"Eva Maler"_s, 0.25, 32.3), Faelle::stunden(u"Max Maurer"_s, 7.5, 38.73),
                                 Faelle::stunden(u"Ida Putz"_s, 38.25, 47.8)},
                                {Faelle::material(u"FS-1"_s, u"Fliesen"_s, 1188, u"m²"_s, 1.445),
                                 Faelle::material(u"KL-5"_s, u"Kleber"_s, 7, u"kg"_s, 1.005),
                                 Faelle::material(u"DU-6"_s, u"Dübel"_s, 4, u"Stk."_s, 2.114)})
            << QStringList{u"Arbeitslohn Eva Maler 0,25 h 32,30 € 8,08 €"_s,
                           u"Arbeitslohn Max Maurer 7,5 h 38,73 € 290,48 €"_s,
                           u"Arbeitslohn Ida Putz 38,25 h 47,80 € 1.828,35 €"_s,
                           u"FS-1 · Fliesen 1188 m² 1,445 € 1.716,66 €"_s, u"KL-5 · Kleber 7 kg 1,005 € 7,04 €"_s,
                           u"DU-6 · Dübel 4 Stk. 2,114 € 8,46 €"_s, u"Nettobetrag 3.859,07 €"_s,
                           u"zzgl. 19 % USt. 733,22 €"_s, u"Rechnungsbetrag 4.592,29 €"_s,
                           u"(§ 35a EStG, steuerlich absetzbar): 2.531,02 €."_s}
            << QStringList{};
        // 35 × 38,50 = 1.347,50, and 19 % of that is 256,025. The expected 256,03 shows that the
        // exact half cent is rounded up.
        QTest::newRow("USt. von 1.347,50 €") << Faelle::rechnung({Faelle::stunden(u"Eva Maler"_s, 35, 38.5)}, {})
                                             << QStringList{u"zzgl. 19 % USt. 256,03 €"_s,
                                                            u"Rechnungsbetrag 1.603,53 €"_s}
                                             << QStringList{};
        // 10 × 101,35 = 1.013,50. At 7 % that is 70,945, rounded up to 70,95, giving a total of
        // 1.084,45.
        QTest::newRow("USt. von 1.013,50 € zu 7 %")
            << Faelle::rechnung({}, {Faelle::material(u"B-1"_s, u"Buch"_s, 10, u"Stk."_s, 101.35)}, 7)
            << QStringList{u"zzgl. 7 % USt. 70,95 €"_s, u"Rechnungsbetrag 1.084,45 €"_s} << QStringList{};
        // Both strings cross line breaks, because the § 14b retention notice only appears for
        // private customers and flows straight into the next sentence.
        Rechnungsdaten privat = Faelle::tausend();
        privat.kunde->privat = true;
        QTest::newRow("Privatkunde")
            << privat
            << QStringList{u"Verwendungszweck RE-2026-001 Sie sind gesetzlich "_s,
                           u"diese Rechnung zwei Jahre aufzubewahren (§ 14b UStG). Im Rechnungsbetrag"_s}
            << QStringList{};
        // For a progress invoice the gross amount is fixed. The net is 1.234,56 / 1,19 = 1.037,45,
        // and the VAT is the difference, 197,11, not 1.037,45 × 0,19 = 197,12. This keeps net plus
        // VAT equal to the gross.
        Rechnungsdaten privatAbschlag = Faelle::abschlag(1234.56);
        privatAbschlag.kunde->privat = true;
        QTest::newRow("Abschlag an Privatkunden")
            << privatAbschlag
            << QStringList{u"Abschlagszahlung 1 Psch. 1.037,45 € 1.037,45 €"_s, u"zzgl. 19 % USt. 197,11 €"_s,
                           u"Abschlagsbetrag 1.234,56 €"_s, u"(§ 14b UStG)."_s}
            << QStringList{};
        // With no VAT, § 35a shows the bare labour of 640,00. "USt." must not appear anywhere on
        // the page.
        QTest::newRow("steuerfrei") << Faelle::tausend(0)
                                    << QStringList{u"Nettobetrag 1.000,00 €"_s, u"Rechnungsbetrag 1.000,00 €"_s,
                                                   u"Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."_s,
                                                   u"(§ 35a EStG, steuerlich absetzbar): 640,00 €."_s}
                                    << QStringList{u"USt."_s};
        QTest::newRow("7,5 %") << Faelle::tausend(7.5) << QStringList{u"zzgl. 7,5 % USt. 75,00 €"_s}
                               << QStringList{u"§ 19 UStG"_s};
        // The rate with the decimals it has: printed as 7,8 % and 19,1 % before, beside VAT at the full rate.
        QTest::newRow("7,75 %") << Faelle::tausend(7.75)
                                << QStringList{u"zzgl. 7,75 % USt. 77,50 €"_s, u"Rechnungsbetrag 1.077,50 €"_s}
                                << QStringList{u"7,8 %"_s};
        // 1.000 × 19,125 % = 191,25. The rate must not be shortened to one decimal.
        QTest::newRow("19,125 %") << Faelle::tausend(19.125)
                                  << QStringList{u"zzgl. 19,125 % USt. 191,25 €"_s, u"Rechnungsbetrag 1.191,25 €"_s}
                                  << QStringList{u"19,1 %"_s};
        // A gross of 1.077,50 at 7,75 % splits back into exactly 1.000,00 net and 77,50 VAT.
        QTest::newRow("Abschlag zu 7,75 %") << Faelle::abschlag(1077.5, 7.75)
                                            << QStringList{u"Nettobetrag 1.000,00 €"_s, u"zzgl. 7,75 % USt. 77,50 €"_s}
                                            << QStringList{u"7,8 %"_s};
        // 1,5 × 33,33 = 49,995, rounded to 50,00. Without material positions the MATERIAL section
        // heading must be left out.
        QTest::newRow("1,5 h zu 33,33 €")
            << Faelle::rechnung({Faelle::stunden(u"Eva Maler"_s, 1.5, 33.33)}, {})
            << QStringList{u"Arbeitslohn Eva Maler 1,5 h 33,33 € 50,00 €"_s, u"Nettobetrag 50,00 €"_s,
                           u"zzgl. 19 % USt. 9,50 €"_s, u"Rechnungsbetrag 59,50 €"_s}
            << QStringList{u"MATERIAL"_s};
        // An invoice with no positions shows a placeholder sentence and zero totals. It has
        // neither a labour section nor a § 35a line.
        QTest::newRow("keine Positionen")
            << Faelle::rechnung({}, {})
            << QStringList{u"Keine abrechenbaren Positionen erfasst (Stunden oder Material)."_s,
                           u"Nettobetrag 0,00 €"_s, u"Rechnungsbetrag 0,00 €"_s}
            << QStringList{u"ARBEITSLEISTUNG"_s, u"§ 35a"_s};
        // 250,75 / 1,19 = 210,714, giving 210,71 net. The VAT is 250,75 − 210,71 = 40,04. A
        // progress invoice has no thank-you line and no service period.
        QTest::newRow("Abschlag 250,75 €")
            << Faelle::abschlag(250.75)
            << QStringList{u"Abschlagszahlung 1 Psch. 210,71 € 210,71 €"_s,
                           u"Nettobetrag 210,71 €"_s, u"zzgl. 19 % USt. 40,04 €"_s, u"Abschlagsbetrag 250,75 €"_s,
                           u"Diese Abschlagszahlung wird mit der Schlussrechnung verrechnet."_s}
            << QStringList{u"Vielen Dank"_s, u"Leistungszeitraum"_s};
    }

    void inhalt()
    {
        QFETCH(Rechnungsdaten, rechnung);
        QFETCH(QStringList, enthalten);
        QFETCH(QStringList, fehlt);
        // The whole document is extracted at once, so an expected string may span a line break. On
        // failure the message shows the missing string followed by all of the text.
        const QString text = Faelle::pdfText(schreibe(rechnung, QString::fromLatin1(QTest::currentDataTag())));
        for (const QString &t : enthalten)
            QVERIFY2(text.contains(t), qPrintable(t + u"\n--- in ---\n"_s + text));
        for (const QString &t : fehlt)
            QVERIFY2(!text.contains(t), qPrintable(t));
    }

    // The title block and the recipient column, each read on its own.
    void kopfbereiche_data()
    {
        QTest::addColumn<Rechnungsdaten>("rechnung");
        QTest::addColumn<QRect>("bereich");
        QTest::addColumn<QString>("text");

        // These rectangles are the title block at the upper right and the recipient block at the
        // left, in the coordinates that Faelle::pdfText takes.
        const QRect titel(330, 30, 230, 110);
        const QRect auftraggeber(36, 180, 250, 70);
        QTest::newRow("Abschlag") << Faelle::abschlag(1190) << titel
                                  << u"ABSCHLAGS- RECHNUNG Rechnungs-Nr.: RE-2026-001 Datum: 10.03.2026"_s;
        QTest::newRow("Rechnung") << Faelle::tausend() << titel
                                  << u"RECHNUNG Rechnungs-Nr.: RE-2026-001 Datum: 10.03.2026 Kunden-Nr.: K-1007 "
                                     "Leistungszeitraum: 02.02.2026 – 10.03.2026"_s;
        Rechnungsdaten ohneKunde = Faelle::tausend();
        // With no customer, the recipient block shows only a dash.
        ohneKunde.kunde.reset();
        QTest::newRow("ohne Kunde") << ohneKunde << auftraggeber << u"Auftraggeber —"_s;
        Rechnungsdaten ohneAnschrift = Faelle::tausend();
        ohneAnschrift.kunde->anschriftZeilen.clear();
        QTest::newRow("ohne Anschrift") << ohneAnschrift << auftraggeber << u"Auftraggeber Schmidt Wohnbau GmbH"_s;
        Rechnungsdaten ohneBeginn = Faelle::tausend();
        // With an empty start date the dash before the end date stays in place.
        ohneBeginn.leistungsbeginn.clear();
        QTest::newRow("ohne Beginn") << ohneBeginn << titel
                                     << u"RECHNUNG Rechnungs-Nr.: RE-2026-001 Datum: 10.03.2026 Kunden-Nr.: K-1007 "
                                        "Leistungszeitraum: – 10.03.2026"_s;
    }

    void kopfbereiche()
    {
        QFETCH(Rechnungsdaten, rechnung);
        QFETCH(QRect, bereich);
        QFETCH(QString, text);
        const QString pfad = schreibe(rechnung, u"kopf_"_s + QString::fromLatin1(QTest::currentDataTag()));
        // The comparison is exact, so any extra text that falls inside the region fails the test.
        QCOMPARE(Faelle::pdfText(pfad, bereich), text);
    }

    void langeRechnungWiederholtKopfUndZaehltSeiten()
    {
        // 150 material rows with zero-padded codes M-001 to M-150 and quantities cycling from 1 to
        // 7. Together with one labour row this must need at least four pages.
        QList<ERechnungPosten> material;
        for (int i = 1; i <= 150; ++i)
            material << Faelle::material(u"M-%1"_s.arg(i, 3, 10, QChar(u'0')), u"Dispersionsfarbe weiß 10 l"_s, i % 7 + 1,
                                         u"Eimer"_s, 38.9);
        const QString pfad = schreibe(Faelle::rechnung({Faelle::stunden(u"Max Maurer"_s, 8, 45)}, material),
                                      u"lang"_s);
        // The page count is the first word after "Pages:" in pdfinfo's output. If that field is
        // missing, toInt returns 0 and the next check fails.
        const int seiten = Faelle::werkzeug(u"pdfinfo"_s, {pfad}).section(u"Pages:"_s, 1).simplified()
                               .section(u' ', 0, 0).toInt();
        QVERIFY2(seiten >= 4, qPrintable(QString::number(seiten)));
        int zeilen = 0;
        for (int s = 1; s <= seiten; ++s) {
            // Each page is extracted on its own. -layout keeps a table row on one line, so the
            // header row can be matched as one string.
            const QString text = Faelle::werkzeug(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, QString::number(s),
                                                                   u"-l"_s, QString::number(s), pfad, u"-"_s});
            QVERIFY2(text.simplified().contains(u"Seite %1/%2"_s.arg(s).arg(seiten)), qPrintable(text));
            // Summing across all pages and comparing with 150 shows that no row was lost or
            // printed twice at a page break.
            zeilen += int(text.count(u"Dispersionsfarbe"_s));
            // Every page the material table runs over starts it with its header row.
            const bool materialHier = text.contains(u"Dispersionsfarbe"_s);
            if (materialHier)
                QVERIFY2(text.simplified().contains(u"Bezeichnung Menge Einheit Einzelpreis Gesamt"_s),
                         qPrintable(text));
        }
        QCOMPARE(zeilen, 150);
        // The last page, read without a region, must still carry text.
        QVERIFY(Faelle::pdfText(pfad, {}, seiten).isEmpty() == false);
    }

    // However long the invoice, its last page never holds the closing line alone: the line before goes
    // along with it.
    void dankNieAllein()
    {
        const QString dank = u"Vielen Dank für Ihren Auftrag!"_s;
        bool mitgenommen = false;
        // Lengths from 5 to 22 rows move the page break through every position near the end of the
        // invoice.
        for (int n = 5; n <= 22; ++n) {
            QList<ERechnungPosten> material;
            for (int i = 1; i <= n; ++i)
                material << Faelle::material(u"M-%1"_s.arg(i), u"Spachtelmasse"_s, 2, u"Sack"_s, 12.5);
            const QString pfad = schreibe(Faelle::rechnung({Faelle::stunden(u"Max Maurer"_s, 8, 45)}, material),
                                          u"dank_%1"_s.arg(n));
            const int seiten = Faelle::werkzeug(u"pdfinfo"_s, {pfad}).section(u"Pages:"_s, 1).simplified()
                                   .section(u' ', 0, 0).toInt();
            // The last page without its footer.
            const QString letzte = Faelle::pdfText(pfad, QRect(0, 0, 596, 790), seiten);
            QVERIFY2(letzte != dank, qPrintable(u"%1 Zeilen: "_s.arg(n) + letzte));
            // This records a length where the break took the § 35a line along with the closing
            // line onto the new page.
            if (seiten > 1 && letzte.startsWith(u"Im Rechnungsbetrag enthaltene Lohnkosten"_s) && letzte.endsWith(dank))
                mitgenommen = true;
        }
        // One of the lengths put the closing line at the top of a page.
        QVERIFY(mitgenommen);
    }

    void schriftenEingebettetUndInfo()
    {
        const QString pfad = schreibe(Faelle::tausend(), u"info"_s);
        const QString fonts = Faelle::werkzeug(u"pdffonts"_s, {pfad});
        for (const QString &name : {u"Roboto-Regular"_s, u"Roboto-Bold"_s}) {
            // filter matches substrings, so a subset prefix in front of the font name still finds
            // the line. An empty value(0) means the font is not in the PDF at all.
            const QString zeile = fonts.split(u'\n').filter(name).value(0);
            QVERIFY2(!zeile.isEmpty(), qPrintable(fonts));
            // Columns: name, type, encoding, emb, sub, uni.
            QCOMPARE(zeile.simplified().split(u' ').value(4), u"yes"_s);
        }
        const QString info = Faelle::werkzeug(u"pdfinfo"_s, {pfad});
        // The trailing \n in the pattern means nothing may follow the title on that line.
        QVERIFY2(info.contains(QRegularExpression(u"Title:\\s+Rechnung RE-2026-001\n"_s)), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(u"Author:\\s+Malerbetrieb Korvi GmbH\n"_s)), qPrintable(info));
        // The spacing is matched literally as pdfinfo prints it.
        QVERIFY2(info.contains(u"Page size:       595 x 842 pts (A4)"_s), qPrintable(info));

        // A progress invoice is titled "Abschlagsrechnung" with the same number.
        const QString abschlag = Faelle::werkzeug(u"pdfinfo"_s, {schreibe(Faelle::abschlag(100), u"info2"_s)});
        QVERIFY2(abschlag.contains(QRegularExpression(u"Title:\\s+Abschlagsrechnung RE-2026-001\n"_s)),
                 qPrintable(abschlag));
    }
};

KORVI_TEST(TestRechnungPdf)
#include "tst_rechnungpdf.moc"
