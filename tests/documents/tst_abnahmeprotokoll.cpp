/*
 * Tests the acceptance protocol PDF from erstelleAbnahmeprotokoll by reading the written file back
 * with poppler's tools. init gives each test a fresh TestUmgebung with the firm, a customer, a
 * site of that customer, a site without one, and a signature image in the pictures folder; cleanup
 * drops it again. lies collects a PDF's text, page count and image sizes, tiefsteLinie renders
 * page 1 to find drawn rules, and Faelle::pdfWoerter gives word boxes for the layout checks.
 * Setting KORVI_PDF_ANSEHEN to a folder keeps a copy of each PDF there for viewing.
 */
#include "Abnahmeprotokoll.h"
#include "Fehler.h"
#include "PdfDatei.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Lets faelle_data carry a whole Abnahme in one column.
Q_DECLARE_METATYPE(Abnahme)

namespace {

// The PDF's text pages and the pixel sizes of its images.
struct Protokoll
{
    // All text in reading order, each run of white space folded to one blank.
    QString text;
    // Page count taken from pdfinfo; 0 when no "Pages:" line can be read.
    int seiten = 0;
    // Width and height in pixels of each image pdfimages lists, in its order.
    QList<QSize> bilder;
    // Path of the PDF, for later reads of one page's region.
    QString datei;
};

Protokoll lies(const PdfDokument &d)
{
    Protokoll p;
    p.datei = d.datei;
    if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
        QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u'/' + d.dateiname());
    p.text = Faelle::pdfText(d.datei);
    // pdfinfo prints "Pages:" followed by padding and the count; the rest after the label is
    // folded and its first word parsed, so a line "Pages:   3" gives 3.
    p.seiten = Faelle::werkzeug(u"pdfinfo"_s, {d.datei}).section(u"Pages:"_s, 1).simplified().section(u' ', 0, 0).toInt();
    const QStringList zeilen = Faelle::werkzeug(u"pdfimages"_s, {u"-list"_s, d.datei}).split(u'\n');
    // pdfimages -list starts with a header and a rule line, hence mid(2); in each row the third
    // field is the type and the fourth and fifth are width and height, and only rows of type image
    // count, so masks are left out.
    for (const QString &z : zeilen.mid(2)) {
        const QStringList f = z.simplified().split(u' ');
        if (f.size() > 4 && f[2] == u"image"_s)
            p.bilder << QSize(f[3].toInt(), f[4].toInt());
    }
    return p;
}

// The height in points of the lowest rule that runs across at least nine tenths of the span from x
// to x + breite (points) on the first page; -1 when there is none.
qreal tiefsteLinie(const QString &pdf, qreal x, qreal breite)
{
    QTemporaryDir dir;
    const QString bild = dir.filePath(u"seite"_s);
    // Page 1 is rendered at 144 dpi, twice the 72 points per inch, so a point is two pixels: that
    // is why x and the span are doubled below and the row found is halved.
    Faelle::werkzeug(u"pdftoppm"_s, {u"-r"_s, u"144"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s, u"-singlefile"_s,
                                     pdf, bild});
    const QImage seite = QImage(bild + u".png"_s).convertToFormat(QImage::Format_Grayscale8);
    if (seite.isNull())
        qFatal("pdftoppm gave no page");
    const int von = qRound(x * 2);
    const int bis = qRound((x + breite) * 2);
    // Scans rows from the bottom up and returns the first in which at least nine tenths of the
    // span's pixels are darker than 0xA0; from x 40 with breite 220 the span is pixels 80 to 520,
    // so 396 of the 440 must be dark.
    for (int y = seite.height() - 1; y >= 0; --y) {
        const uchar *zeile = seite.constScanLine(y);
        int dunkel = 0;
        for (int i = von; i < bis; ++i)
            dunkel += zeile[i] < 0xA0;
        if (dunkel >= (bis - von) * 9 / 10)
            return y / 2.0;
    }
    return -1;
}

} // namespace

class TestAbnahmeprotokoll : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    // Row ids from the Repo, set anew in init for each test.
    qint64 m_kunde = 0;
    qint64 m_baustelle = 0;
    qint64 m_ohneKunde = 0;
    // File name of the signature image in the pictures folder, as a protocol's unterschrift_datei
    // names it.
    QString m_unterschrift;

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
    }

    void init()
    {
        // A new environment per test, so a firm owner one test stores does not carry into the
        // next.
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        Repo &r = Repo::i();
        r.speichereFirma(Faelle::firma());
        m_kunde = r.speichereKunde(Kunde{.name = u"Schmidt Wohnbau GmbH"_s, .strasse = u"Gartenweg 5"_s,
                                         .plz = u"14467"_s, .ort = u"Potsdam"_s});
        m_baustelle = r.speichereBaustelle(
            Baustelle{.name = u"Neubau Schmidt / Haus 2"_s, .adresse = u"Lindenallee 3, 14469 Potsdam"_s, .kunde_id = m_kunde});
        // A site with no customer, for the fallback of the client's name.
        m_ohneKunde = r.speichereBaustelle(Baustelle{.name = u"Hof"_s});
        // A signature as the form writes it: 1500 × 470, white with ink.
        QImage bild(1500, 470, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter(&bild).fillRect(200, 200, 900, 40, QColor(0x17, 0x23, 0x3A));
        m_unterschrift = u"abnahme_1773131400000.png"_s;
        bild.save(m_u->bilder() + u'/' + m_unterschrift, "PNG");
    }

    void cleanup() { m_u.reset(); }

    void inhalt()
    {
        const Abnahme a{.baustelle_id = m_baustelle,
                        .datum = u"2026-03-05"_s,
                        .leistung = u"Innenputz EG und OG"_s,
                        .maengel = u"Riss in der Decke Flur"_s,
                        .nachbesserung_bis = u"2026-03-20"_s,
                        .unterzeichner = u"Jan Schmidt"_s,
                        .unterschrift_datei = m_unterschrift};
        const PdfDokument d = erstelleAbnahmeprotokoll(a);
        // The file name takes the site name with blanks as underscores and the slash dropped, then
        // the date; the subject joins the firm name and the site name as they are.
        QCOMPARE(d.dateiname(), u"Abnahmeprotokoll_Neubau_Schmidt__Haus_2_2026-03-05.pdf"_s);
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Abnahmeprotokoll Neubau Schmidt / Haus 2"_s);
        QVERIFY(!d.eRechnung);
        const Protokoll p = lies(d);
        for (const QString &t : {u"ABNAHMEPROTOKOLL"_s, u"Abnahme am: 05.03.2026"_s, u"Schmidt Wohnbau GmbH"_s,
                                 u"Lindenallee 3, 14469 Potsdam"_s, u"ABGENOMMENE LEISTUNG"_s, u"Innenputz EG und OG"_s,
                                 u"ERGEBNIS DER ABNAHME"_s, u"mit den nachfolgend aufgeführten Mängeln abgenommen"_s,
                                 u"Festgestellte Mängel:"_s, u"Riss in der Decke Flur"_s,
                                 u"Nachbesserung bis: 20.03.2026"_s, u"(§§ 640, 641 BGB)"_s, u"Jana Korvi"_s,
                                 u"Jan Schmidt"_s, u"Auftragnehmer · 05.03.2026"_s, u"Auftraggeber · 05.03.2026"_s,
                                 u"Seite 1/1"_s})
            QVERIFY2(p.text.contains(t), qPrintable(t + u" in "_s + p.text));
        // The logo and the signature.
        QCOMPARE(p.bilder.size(), 2);
        const QSize s = p.bilder.last();
        // The signature is the last image listed; only its aspect ratio is compared, within 0.05
        // of 1500/470, so the embedded pixel size may differ from the saved one.
        QVERIFY2(qAbs(s.width() / double(s.height()) - 1500.0 / 470) < 0.05, qPrintable(QString::number(s.width())));
        // Printing the same acceptance again gives the same file name.
        QCOMPARE(erstelleAbnahmeprotokoll(a).datei, d.datei);
    }

    // The signatures never stand alone on a page: the sentence above them goes along.
    void unterschriftenNieAllein()
    {
        bool mitgenommen = false;
        // Grows the work text two lines at a time from 30 to 58 so that some count puts the page
        // break just before the closing block; each time the last page, read in a rectangle 596
        // points wide and 790 high from its top left, must hold the legal note and the signature
        // role line.
        for (int n = 30; n <= 58; n += 2) {
            QStringList zeilen;
            for (int i = 1; i <= n; ++i)
                zeilen << u"Position %1: Innenputz"_s.arg(i);
            const Protokoll p = lies(erstelleAbnahmeprotokoll(
                Abnahme{.baustelle_id = m_baustelle, .datum = u"2026-03-05"_s, .leistung = zeilen.join(u'\n')}));
            const QString letzte = Faelle::pdfText(p.datei, QRect(0, 0, 596, 790), p.seiten);
            QVERIFY2(letzte.contains(u"(§§ 640, 641 BGB)"_s), qPrintable(u"%1 Zeilen: "_s.arg(n) + letzte));
            QVERIFY(letzte.contains(u"Auftragnehmer · 05.03.2026"_s));
            // At least one count must move the block onto a new page that begins with the sentence
            // before the signatures, showing the sentence goes along with them.
            mitgenommen = mitgenommen || (p.seiten > 1 && letzte.startsWith(u"Mit der Abnahme geht die Gefahr"_s));
        }
        QVERIFY(mitgenommen);
    }

    void faelle_data()
    {
        // Each row gives the protocol, texts that must appear, texts that must not, and the image
        // count; 1 is the logo alone, as none of these rows prints a signature.
        QTest::addColumn<Abnahme>("abnahme");
        QTest::addColumn<QStringList>("mit");
        QTest::addColumn<QStringList>("ohne");
        QTest::addColumn<int>("bilder");
        QTest::newRow("ohne Mängel, Frist gehört nur zum Mängelkasten")
            << Abnahme{.datum = u"2026-03-05"_s, .nachbesserung_bis = u"2026-03-20"_s, .unterzeichner = u"Jan"_s}
            << QStringList{u"ohne Mängel abgenommen"_s}
            << QStringList{u"Nachbesserung"_s, u"Festgestellte Mängel"_s} << 1;
        QTest::newRow("Mängel ohne Frist")
            << Abnahme{.datum = u"2026-03-05"_s, .maengel = u"Sockel fleckig"_s}
            << QStringList{u"Festgestellte Mängel: Sockel fleckig"_s} << QStringList{u"Nachbesserung"_s} << 1;
        QTest::newRow("nur Leerzeichen zählen als leer")
            << Abnahme{.datum = u"2026-03-05"_s, .leistung = u"  \n "_s, .maengel = u" \n"_s}
            << QStringList{u"Sämtliche beauftragten Arbeiten am oben genannten Bauvorhaben."_s,
                           u"ohne Mängel abgenommen"_s}
            << QStringList{u"Festgestellte"_s} << 1;
        // The signature file named here does not exist: it is left out without an error and the
        // names are still printed.
        QTest::newRow("gelöschte Unterschrift")
            << Abnahme{.datum = u"2026-03-05"_s, .unterzeichner = u"Jan"_s, .unterschrift_datei = u"abnahme_9.png"_s}
            << QStringList{u"Jana Korvi Jan Auftragnehmer · 05.03.2026 Auftraggeber · 05.03.2026"_s} << QStringList{}
            << 1;
        // With no signer given, the customer's name stands under the client's line.
        QTest::newRow("kein Unterzeichner: der Kunde")
            << Abnahme{.datum = u"2026-03-05"_s}
            << QStringList{u"Jana Korvi Schmidt Wohnbau GmbH Auftragnehmer · 05.03.2026 Auftraggeber · 05.03.2026"_s}
            << QStringList{} << 1;
    }

    void faelle()
    {
        QFETCH(Abnahme, abnahme);
        QFETCH(QStringList, mit);
        QFETCH(QStringList, ohne);
        QFETCH(int, bilder);
        // The rows leave the site open; every case uses the site that has a customer.
        abnahme.baustelle_id = m_baustelle;
        const Protokoll p = lies(erstelleAbnahmeprotokoll(abnahme));
        for (const QString &t : mit)
            QVERIFY2(p.text.contains(t), qPrintable(t + u" in "_s + p.text));
        for (const QString &t : ohne)
            QVERIFY2(!p.text.contains(t), qPrintable(t));
        QCOMPARE(p.bilder.size(), bilder);
    }

    // Both signature lines lie on one height, also when a long name wraps below one of them; the names
    // begin on one height too.
    void unterschriftslinienGleichHoch_data()
    {
        QTest::addColumn<QString>("inhaber");
        QTest::addColumn<QString>("unterzeichner");
        QTest::addColumn<bool>("unterschrift");
        QTest::addColumn<bool>("umbruch");
        const QString lang = u"Maximiliane Charlotte von Hohenstein-Überlingen, Geschäftsführerin der Schmidt "
                             u"Wohnbau GmbH"_s;
        QTest::newRow("kurze Namen") << u"Jana Korvi"_s << u"Jan Schmidt"_s << true << false;
        QTest::newRow("Unterzeichner bricht um") << u"Jana Korvi"_s << lang << true << true;
        QTest::newRow("Unterzeichner bricht um, ohne Unterschrift") << u"Jana Korvi"_s << lang << false << true;
        QTest::newRow("Inhaber bricht um") << u"Jana Korvi-Wellershoff, Malermeisterin und Inhaberin des Betriebs "
                                              u"seit 1998"_s
                                           << u"Jan Schmidt"_s << true << true;
    }

    void unterschriftslinienGleichHoch()
    {
        QFETCH(QString, inhaber);
        QFETCH(QString, unterzeichner);
        QFETCH(bool, unterschrift);
        QFETCH(bool, umbruch);
        // The owner's name is stored in the firm data, which the protocol reads from the Repo.
        Firma f = Faelle::firma();
        f.firma_inhaber = inhaber;
        Repo::i().speichereFirma(f);
        const PdfDokument d = erstelleAbnahmeprotokoll(Abnahme{.baustelle_id = m_baustelle,
                                                               .datum = u"2026-03-05"_s,
                                                               .unterzeichner = unterzeichner,
                                                               .unterschrift_datei = unterschrift ? m_unterschrift
                                                                                                  : QString()});
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u"/Unterschriften_"_s +
                                     QString::fromLatin1(QTest::currentDataTag()) + u".pdf"_s);
        // Each signature field is taken as 220 points wide and 40 points in from its page edge;
        // the rules found on both sides must lie lower than 400 points and within 0.6 points of
        // each other.
        const qreal feld = 220;
        const qreal links = tiefsteLinie(d.datei, 40, feld);
        const qreal rechts = tiefsteLinie(d.datei, PdfDatei::seitenBreite - 40 - feld, feld);
        QVERIFY2(links > 400, qPrintable(QString::number(links)));
        QVERIFY2(qAbs(links - rechts) < 0.6, qPrintable(u"%1 / %2"_s.arg(links).arg(rechts)));

        const QList<Faelle::Wort> woerter = Faelle::pdfWoerter(d.datei);
        // Finds the first word of a name on the given half of the page below the left rule,
        // skipping text above the signature block; an empty Wort when nothing matches, whose page
        // 0 then fails the next check.
        const auto erstes = [&](const QString &name, bool rechtsSeite) {
            for (const Faelle::Wort &w : woerter)
                if (w.text == name.section(u' ', 0, 0) && (w.box.left() > PdfDatei::seitenBreite / 2) == rechtsSeite &&
                    w.box.top() > links)
                    return w;
            return Faelle::Wort{};
        };
        const Faelle::Wort a = erstes(inhaber, false);
        const Faelle::Wort b = erstes(unterzeichner, true);
        QVERIFY2(a.seite == 1 && b.seite == 1, qPrintable(a.text + u'|' + b.text));
        QVERIFY2(qAbs(a.box.top() - b.box.top()) < 0.5, qPrintable(u"%1 / %2"_s.arg(a.box.top()).arg(b.box.top())));
        // Each name right below its line.
        QVERIFY2(a.box.top() - links < 8, qPrintable(QString::number(a.box.top() - links)));
        // The roles below the names part only when a name wraps.
        const Faelle::Wort nehmer = erstes(u"Auftragnehmer"_s, false);
        const Faelle::Wort geber = erstes(u"Auftraggeber"_s, true);
        QCOMPARE(qAbs(nehmer.box.top() - geber.box.top()) > 5, umbruch);
    }

    void ohneKundeUndUnterzeichner()
    {
        // With neither a customer nor a signer the word for the client's role stands in for the
        // name, and the site line holds only the site's name.
        const Protokoll p = lies(erstelleAbnahmeprotokoll(Abnahme{.baustelle_id = m_ohneKunde, .datum = u"2026-03-05"_s}));
        QVERIFY2(p.text.contains(u"Auftraggeber Baustelle / Bauvorhaben — Hof"_s), qPrintable(p.text));
        QVERIFY2(p.text.contains(u"Jana Korvi Auftraggeber Auftragnehmer · 05.03.2026 Auftraggeber · 05.03.2026"_s),
                 qPrintable(p.text));
    }

    // Defects of several pages flow on in their box; every word and the signatures are printed.
    void langeMaengelBrechenUm()
    {
        // 1500 words in the defects box, ending in "Schluss", enough for at least three pages; the
        // checks sample the first, a middle and the last word.
        QString lang;
        for (int i = 1; i <= 1500; ++i)
            lang += u"Mangel%1 "_s.arg(i);
        const Abnahme a{.baustelle_id = m_baustelle, .datum = u"2026-03-05"_s, .maengel = lang + u"Schluss"_s,
                        .nachbesserung_bis = u"2026-04-01"_s, .unterschrift_datei = m_unterschrift};
        const Protokoll p = lies(erstelleAbnahmeprotokoll(a));
        QVERIFY2(p.seiten >= 3, qPrintable(QString::number(p.seiten)));
        for (const QString &t : {u"Mangel1 "_s, u"Mangel750 "_s, u"Mangel1500 Schluss"_s, u"Nachbesserung bis: 01.04.2026"_s,
                                 u"Auftraggeber · 05.03.2026"_s, u"Seite %1/%1"_s.arg(p.seiten)})
            QVERIFY2(p.text.contains(t), qPrintable(t));
        // Logo and signature only, however many pages the defects fill.
        QCOMPARE(p.bilder.size(), 2);
    }

    void fehler()
    {
        // Site id 4711 does not exist in the fresh Repo.
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleAbnahmeprotokoll(Abnahme{.baustelle_id = 4711, .datum = u"2026-03-05"_s}));
        try {
            erstelleAbnahmeprotokoll(Abnahme{.baustelle_id = 4711});
        } catch (const Fehler &f) {
            // The message given for an unknown site.
            QCOMPARE(f.text(), u"Baustelle nicht gefunden."_s);
        }
        // A file that is there but holds no image is an error, unlike one that is missing.
        TestUmgebung::schreibeDatei(m_u->bilder() + u"/abnahme_2.png"_s, "kein Bild");
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleAbnahmeprotokoll(Abnahme{.baustelle_id = m_baustelle,
                                                                          .unterschrift_datei = u"abnahme_2.png"_s}));
    }
};

KORVI_TEST(TestAbnahmeprotokoll)
#include "tst_abnahmeprotokoll.moc"
