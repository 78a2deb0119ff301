/*
 * Tests the interim site report. Each test gets a fresh Baustellenfall, stores hours, material,
 * equipment, photos or sketches, waits for the report's future and reads the PDF back with
 * pdftotext and pdfimages. lies() gathers the text and the pixel sizes of the images, the logo
 * first, and ansehen() copies each report out when KORVI_PDF_ANSEHEN is set. The checks cover file
 * name and subject, the change since the last report, the cap on printed time entries, how hours
 * print, the cost rows staying together at a page break, photo scaling and size bounds, sketch
 * order, and the error for an unknown site.
 */
#include "Baustellenfall.h"
#include "Fehler.h"
#include "FotoFuerPdf.h"
#include "Fotogrenze.h"
#include "SkizzeDoc.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "Zwischenbericht.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

namespace {

// Encodes a single-coloured image of the given size as JPEG in memory; only its size and format
// matter to the tests.
QByteArray jpeg(int breite, int hoehe, int qualitaet = 95)
{
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.fill(QColor(0x40, 0x70, 0x90));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    img.save(&puffer, "JPEG", qualitaet);
    return bytes;
}

// Waits, processing events, until the report's future has finished, at most 60 s; a timeout aborts
// the run. result() rethrows an exception stored in the future.
PdfDokument warte(QFuture<PdfDokument> f)
{
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 60000))
        qFatal("report not finished");
    return f.result();
}

// With KORVI_PDF_ANSEHEN set, the report is kept in that folder for looking at.
void ansehen(const PdfDokument &d)
{
    if (!qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
        return;
    // The counter runs over the whole test run, so the names stay unique when one test function
    // makes several reports.
    static int nummer = 0;
    const QString name = QString::fromLatin1(QTest::currentTestFunction()) + u'_' +
                         QString::fromLatin1(QTest::currentDataTag()) + u'_' + QString::number(++nummer) +
                         u'_' + d.dateiname();
    // QFile::copy does not overwrite, so an older copy with the same name is removed first.
    QFile::remove(qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u'/' + name);
    QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u'/' + name);
}

// The text of the report and the pixel sizes of its images, the logo first.
struct Bericht_
{
    QString text;
    // Width and height of each image, in the order pdfimages lists them.
    QList<QSize> bilder;
};

Bericht_ lies(const PdfDokument &d)
{
    ansehen(d);
    Bericht_ b;
    b.text = Faelle::pdfText(d.datei);
    // pdfimages -list prints two header lines, which mid(2) skips, and then one row per image:
    // page, number, type, width, height and more. Rows of any type other than image, such as
    // masks, are not counted.
    for (const QString &z : Faelle::werkzeug(u"pdfimages"_s, {u"-list"_s, d.datei}).split(u'\n').mid(2)) {
        const QStringList f = z.simplified().split(u' ');
        if (f.size() > 4 && f[2] == u"image"_s)
            b.bilder << QSize(f[3].toInt(), f[4].toInt());
    }
    return b;
}

} // namespace

class TestZwischenbericht : public QObject
{
    Q_OBJECT

    std::unique_ptr<Baustellenfall> m_fall;

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
    }

    // Each test function and each data row gets a new case, which cleanup drops again, so stored
    // data does not carry over.
    void init() { m_fall = std::make_unique<Baustellenfall>(); }
    void cleanup() { m_fall.reset(); }

    void ersterUndZweiterBericht()
    {
        m_fall->tausend();
        // The second argument selects the photo section; false leaves it out.
        const PdfDokument erster = warte(erstelleZwischenbericht(m_fall->baustelle, false));
        QCOMPARE(erster.dateiname(), u"Zwischenbericht_Neubau_Schmidt_2026-03-10.pdf"_s);
        QCOMPARE(erster.betreff, u"Malerbetrieb Korvi GmbH — Zwischenbericht Neubau Schmidt"_s);
        const Bericht_ a = lies(erster);
        // Max Maurer's entry has no start and end, so those print as dashes before the 16:00 h.
        for (const QString &t : {u"ZWISCHENBERICHT"_s, u"Datum: 10.03.2026"_s, u"ARBEITSZEITEN (EINZELNACHWEIS)"_s,
                                 u"02.03.2026 Max Maurer — — 16:00"_s, u"ARBEITSSTUNDEN JE MITARBEITER"_s,
                                 u"Arbeitslohn Max Maurer 16:00 h 40,00 € 640,00 €"_s, u"MATERIALVERBRAUCH (GESAMT)"_s,
                                 u"GK-12 · Gipskartonplatte 12,5 mm 40 Stk. 9,00 € 360,00 €"_s,
                                 u"Materialkosten 360,00 €"_s, u"Lohnkosten 640,00 €"_s,
                                 u"Kosten gesamt (netto) 1.000,00 €"_s})
            QVERIFY2(a.text.contains(t), qPrintable(t + u" in "_s + a.text));
        // A first report has nothing earlier to compare with, and without equipment on the site
        // there is no GERÜST section.
        QVERIFY(!a.text.contains(u"Letzter Bericht"_s));
        QVERIFY(!a.text.contains(u"seit letztem Bericht"_s));
        QVERIFY(!a.text.contains(u"GERÜST"_s));
        // Each report is stored as a row without a number and with amount 0, its costs split into
        // material and labour.
        const QList<Bericht> rows = m_fall->berichte();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().typ, u"zwischenbericht"_s);
        QCOMPARE(rows.first().nummer, QString());
        QCOMPARE(rows.first().betrag, 0.0);
        QCOMPARE(rows.first().material_kosten, 360.0);
        QCOMPARE(rows.first().stunden_kosten, 640.0);
        // The stored date is the time the test runs at.
        QCOMPARE(rows.first().datum, u"2026-03-10T09:30:00.000"_s);

        // Unchanged since: +0,00 €. Later the same day the same file name, and both rows stored.
        m_fall->u.schiebeZeit(3600);
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        QVERIFY2(b.text.contains(u"Letzter Bericht: 10.03.2026"_s), qPrintable(b.text));
        QVERIFY2(b.text.contains(u"davon seit letztem Bericht (10.03.2026) +0,00 €"_s), qPrintable(b.text));
        QCOMPARE(m_fall->berichte().size(), 2);

        // Material booked back: the change has a minus sign.
        for (const BaustellenTeil &t : Repo::i().teileAufBaustelle(m_fall->baustelle))
            Repo::i().buche(m_fall->baustelle, *t.teil.id, -t.menge / 4);
        m_fall->u.schiebeZeit(3600);
        const Bericht_ c = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        // A quarter of the 360 € of material booked back shows as a change of −90,00 €.
        QVERIFY2(c.text.contains(u"davon seit letztem Bericht (10.03.2026) -90,00 €"_s), qPrintable(c.text));
    }

    // 600 entries: the newest 500, the oldest of them first; the sums count all hours.
    void fuenfhundertEintraege()
    {
        const qint64 max = m_fall->mitarbeiter(u"Max Maurer"_s, 40);
        const QDate erster(2024, 1, 1);
        // 600 one-hour entries on consecutive days from 2024-01-01.
        for (int i = 0; i < 600; ++i)
            Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = max,
                                                      .baustelleId = m_fall->baustelle,
                                                      .datum = erster.addDays(i).toString(Qt::ISODate),
                                                      .startMin = 7 * 60,
                                                      .endeMin = 8 * 60,
                                                      .pauseMin = 0});
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        // Counts the printed entry rows by their date.
        const auto zeilen = QRegularExpression(u"(\\d\\d\\.\\d\\d\\.\\d{4}) Max Maurer 07:00 – 08:00 — 1"_s).globalMatch(b.text);
        QStringList tage;
        for (auto z = zeilen; z.hasNext();)
            tage << z.next().captured(1);
        QCOMPARE(tage.size(), 500);
        // The first printed day is day 100, so the oldest 100 of the 600 are left out, and the
        // list runs oldest first.
        QCOMPARE(tage.first(), erster.addDays(100).toString(u"dd.MM.yyyy"_s));
        QCOMPARE(tage.last(), erster.addDays(599).toString(u"dd.MM.yyyy"_s));
        // The sums still count all 600 hours: 600 × 40 € = 24.000 €.
        QVERIFY2(b.text.contains(u"Arbeitslohn Max Maurer 600:00 h 40,00 € 24.000,00 €"_s), qPrintable(b.text));
        QVERIFY(b.text.contains(u"Lohnkosten 24.000,00 €"_s));
    }

    void zeitenUndGeraete()
    {
        const qint64 max = m_fall->mitarbeiter(u"Max Maurer"_s, 38.73);
        // 8 h less a 30 min break gives 7:30; with the 0:45 entry below, that makes 8:15 h, or 495
        // min.
        Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = max, .baustelleId = m_fall->baustelle,
                                                  .datum = u"2026-03-02"_s, .startMin = 7 * 60, .endeMin = 15 * 60,
                                                  .pauseMin = 30});
        Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = max, .baustelleId = m_fall->baustelle,
                                                  .datum = u"2026-03-03"_s, .startMin = 7 * 60, .endeMin = 7 * 60 + 45});
        m_fall->material(u"AF-1"_s, u"Abdeckfolie"_s, 3, 6.9);
        // A part with a stock of 50, of which 24 are booked to the site, which the report lists
        // under equipment.
        Teil geruest{.kuerzel = u"GR-77"_s, .name = u"Vertikalrahmen 2,00 m"_s, .bestand = 50};
        Repo::i().buche(m_fall->baustelle, Repo::i().speichereTeil(geruest), 24);
        // Saving the site again with notes, so that the report prints them.
        Repo::i().speichereBaustelle(Baustelle{.id = m_fall->baustelle, .name = u"Neubau Schmidt"_s,
                                               .kunde_id = m_fall->kunde, .notizen = u"Schlüssel beim Hausmeister"_s});
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        for (const QString &t : {u"Notizen: Schlüssel beim Hausmeister"_s, u"02.03.2026 Max Maurer 07:00 – 15:00 30 min 7:30"_s,
                                 u"03.03.2026 Max Maurer 07:00 – 07:45 — 0:45"_s,
                                 // The priced line is exact: 495 min × 38.73 € ÷ 60 = 319.5225 €.
                                 u"Arbeitslohn Max Maurer 8:15 h 38,73 € 319,52 €"_s,
                                 u"GERÜST & GERÄTE AKTUELL AUF DER BAUSTELLE"_s, u"GR-77 Vertikalrahmen 2,00 m 24"_s,
                                 u"AF-1 · Abdeckfolie 3 Stk. 6,90 € 20,70 €"_s})
            QVERIFY2(b.text.contains(t), qPrintable(t + u" in "_s + b.text));
        // Consumables on the site show in the material only.
        QVERIFY(!b.text.contains(u"AF-1 Abdeckfolie"_s));
        // The stored labour cost is 319.5225 rounded to the cent.
        QCOMPARE(m_fall->berichte().first().stunden_kosten, 319.52);
    }

    // Labour from the minutes, as the invoice and the site page bill it.
    void lohnAufDenCent()
    {
        const qint64 max = m_fall->mitarbeiter(u"Max Maurer"_s, 48.3);
        Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = max, .baustelleId = m_fall->baustelle,
                                                  .datum = u"2026-03-02"_s, .startMin = 7 * 60, .endeMin = 15 * 60 + 35});
        // 8:35 is 515 min, and 515 × 48.30 € ÷ 60 = 414.575 €, which prints and is stored as
        // 414,58 €.
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        for (const QString &t : {u"02.03.2026 Max Maurer 07:00 – 15:35 — 8:35"_s,
                                 u"Arbeitslohn Max Maurer 8:35 h 48,30 € 414,58 €"_s, u"Lohnkosten 414,58 €"_s})
            QVERIFY2(b.text.contains(t), qPrintable(t + u" in "_s + b.text));
        QCOMPARE(m_fall->berichte().first().stunden_kosten, 414.58);
    }

    // Hours print as hours and minutes, with the seconds where typed hundredths of an hour give some, so
    // that the entries add up to the hours per employee below them.
    void stundenMitIhrenStellen_data()
    {
        QTest::addColumn<QList<double>>("stunden");
        QTest::addColumn<QStringList>("gedruckt");
        QTest::addColumn<QString>("summe");
        QTest::newRow("Viertelstunden") << QList<double>{7.25, 0.25} << QStringList{u"7:15"_s, u"0:15"_s} << u"7:30"_s;
        QTest::newRow("Dreiviertel") << QList<double>{0.75, 2.75} << QStringList{u"0:45"_s, u"2:45"_s} << u"3:30"_s;
        QTest::newRow("ganze und halbe") << QList<double>{8, 7.5} << QStringList{u"8:00"_s, u"7:30"_s} << u"15:30"_s;
        // 0.1 h = 6 min and 0.2 h = 12 min, together 0:18.
        QTest::newRow("zehntel") << QList<double>{0.1, 0.2} << QStringList{u"0:06"_s, u"0:12"_s} << u"0:18"_s;
        // 20/60 is not exact as a double, yet it prints as 0:20 with no seconds.
        QTest::newRow("zwanzig Minuten") << QList<double>{20 / 60.0} << QStringList{u"0:20"_s} << u"0:20"_s;
        // 0.33 h = 1188 s = 0:19:48 and 1.01 h = 3636 s = 1:00:36; their sum of 4824 s prints as
        // 1:20:24.
        QTest::newRow("Hundertstel") << QList<double>{0.33, 1.01} << QStringList{u"0:19:48"_s, u"1:00:36"_s}
                                    << u"1:20:24"_s;
    }

    void stundenMitIhrenStellen()
    {
        QFETCH(QList<double>, stunden);
        QFETCH(QStringList, gedruckt);
        QFETCH(QString, summe);
        const qint64 max = m_fall->mitarbeiter(u"Max Maurer"_s, 40);
        // Entries given as hours only, one per day from 2026-03-02, so start and end print as
        // dashes.
        for (int i = 0; i < stunden.size(); ++i)
            Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = max, .baustelleId = m_fall->baustelle,
                                                      .datum = QDate(2026, 3, 2 + i).toString(Qt::ISODate),
                                                      .stunden = stunden[i]});
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        for (int i = 0; i < gedruckt.size(); ++i) {
            // The trailing space makes the whole value match, so that 0:19 alone would not match
            // the start of 0:19:48.
            const QString zeile = QDate(2026, 3, 2 + i).toString(u"dd.MM.yyyy"_s) + u" Max Maurer — — "_s + gedruckt[i] +
                                  u' ';
            QVERIFY2(b.text.contains(zeile), qPrintable(zeile + u" in "_s + b.text));
        }
        if (!summe.isEmpty())
            QVERIFY2(b.text.contains(u"Arbeitslohn Max Maurer "_s + summe + u" h"_s), qPrintable(b.text));
    }

    // Material, labour, their total and the change since the last report are read as one sum: as the
    // time entries grow, the four rows move to the next page together and never part at a page foot.
    void kostenZeilenBleibenZusammen()
    {
        const qint64 max = m_fall->mitarbeiter(u"Max Maurer"_s, 40);
        m_fall->material(u"GK-12"_s, u"Gipskartonplatte 12,5 mm"_s, 40, 9);
        // Each entry is 8 h less 30 min on a day of its own.
        const auto eintrag = [&](int n) {
            Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = max, .baustelleId = m_fall->baustelle,
                                                      .datum = QDate(2025, 1, 1).addDays(n).toString(Qt::ISODate),
                                                      .startMin = 7 * 60, .endeMin = 15 * 60, .pauseMin = 30});
        };
        int n = 0;
        // Eight entries first; the loop below then adds one per round until the cost rows reach
        // page 2 or there are 80 entries.
        while (n < 8)
            eintrag(n++);
        // A first report, so that the later ones carry the row of the change since the last
        // report.
        warte(erstelleZwischenbericht(m_fall->baustelle, false));
        const QStringList zeilen{u"Materialkosten"_s, u"Lohnkosten"_s, u"gesamt"_s, u"seit"_s};
        bool ersteSeite = true;
        for (; ersteSeite && n < 80; eintrag(n++)) {
            m_fall->u.schiebeZeit(60);
            const PdfDokument d = warte(erstelleZwischenbericht(m_fall->baustelle, false));
            ansehen(d);
            const QList<Faelle::Wort> woerter = Faelle::pdfWoerter(d.datei);
            QList<Faelle::Zeilenlage> lagen;
            for (const QString &z : zeilen)
                lagen << Faelle::lage(woerter, z);
            // Page and height of all four rows, printed on failure.
            const QString wo = u"%1 entries: "_s.arg(n) + [&] {
                QStringList t;
                for (const Faelle::Zeilenlage &l : lagen)
                    t << u"%1 page %2 at %3"_s.arg(l.wort.text).arg(l.wort.seite).arg(l.wort.box.top());
                return t.join(u", "_s);
            }();
            // All four rows must be on the page of the first one, and none above it.
            for (const Faelle::Zeilenlage &l : lagen) {
                QVERIFY2(l.wort.seite == lagen.first().wort.seite, qPrintable(wo));
                QVERIFY2(l.wort.box.top() >= lagen.first().wort.box.top() - 0.5, qPrintable(wo));
            }
            // Each row right below the one before, as on a page they fit on.
            for (int i = 1; i < lagen.size(); ++i)
                QVERIFY2(lagen[i].obenDavor >= lagen[i - 1].wort.box.bottom() - 0.5 &&
                             lagen[i].wort.box.top() - lagen[i - 1].wort.box.bottom() < 8,
                         qPrintable(wo));
            // In the first round, with eight entries, the rows must still be on page 1.
            QVERIFY2(n > 8 || lagen.first().wort.seite == 1, qPrintable(wo));
            // Once the rows are on page 2, the loop ends.
            if (lagen.first().wort.seite == 2) {
                // Moved over whole, to the top of the new page.
                QVERIFY2(lagen.first().obenDavor < 0, qPrintable(wo));
                ersteSeite = false;
            }
        }
        // Fails if 80 entries never pushed the rows onto the second page.
        QVERIFY2(!ersteSeite, "the cost rows never reached the second page");
    }

    void verkleinern_data()
    {
        QTest::addColumn<QSize>("gross");
        QTest::addColumn<QSize>("klein");
        // Landscape: 1600 wide becomes 900, and the height is scaled by the same factor, 1200 ×
        // 900 / 1600 = 675.
        QTest::newRow("breiter als 900") << QSize(1600, 1200) << QSize(900, 675);
        // Portrait: 1200 × 1600 becomes 900 × 1200, so the width is the bound, not the longer
        // side.
        QTest::newRow("hochkant") << QSize(1200, 1600) << QSize(900, 1200);
        // At 800 wide the size is kept, but the test below still expects different bytes.
        QTest::newRow("schmaler bleibt") << QSize(800, 600) << QSize(800, 600);
    }

    void verkleinern()
    {
        QFETCH(QSize, gross);
        QFETCH(QSize, klein);
        const QByteArray ein = jpeg(gross.width(), gross.height(), 100);
        const QByteArray aus = _verkleinern(ein);
        // FF D8 is the JPEG start marker, so the output is JPEG again.
        QVERIFY(aus.startsWith("\xFF\xD8"));
        // Even an image that keeps its size is encoded anew, so the bytes differ from the input.
        QVERIFY(aus != ein);
        QCOMPARE(QImage::fromData(aus).size(), klein);
        // Bytes that do not decode as an image come back unchanged.
        const QByteArray kaputt = "kein Bild";
        QCOMPARE(_verkleinern(kaputt), kaputt);
    }

    // Photos go in at most 900 pixels wide, in the order they were taken, each with its caption.
    void fotos()
    {
        const QString bilder = m_fall->u.bilder();
        // A 1600 × 1200 photo and an 800 × 600 one; a third record below names a file that does
        // not exist.
        TestUmgebung::schreibeDatei(bilder + u"/baustelle_1.jpg"_s, jpeg(1600, 1200));
        TestUmgebung::schreibeDatei(bilder + u"/baustelle_2.jpg"_s, jpeg(800, 600));
        Repo &r = Repo::i();
        r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_fall->baustelle, .datei = u"baustelle_1.jpg"_s,
                                                 .notiz = u"Vorher EG"_s, .datum = u"2026-03-01T08:00:00.000"_s});
        r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_fall->baustelle, .datei = u"baustelle_2.jpg"_s,
                                                 .datum = u"2026-03-02T08:00:00.000"_s});
        r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_fall->baustelle, .datei = u"fehlt.jpg"_s,
                                                 .datum = u"2026-03-03T08:00:00.000"_s});
        const Bericht_ mit = lies(warte(erstelleZwischenbericht(m_fall->baustelle, true)));
        // Captions give the date, then the note; the photo without a note shows only its date, and
        // the missing file shows nothing.
        QVERIFY2(mit.text.contains(u"FOTODOKUMENTATION 01.03.2026 · Vorher EG 02.03.2026"_s), qPrintable(mit.text));
        // The logo plus two photos; the missing file is left out.
        QCOMPARE(mit.bilder.size(), 3);
        QCOMPARE(mit.bilder[1], QSize(900, 675));
        QCOMPARE(mit.bilder[2], QSize(800, 600));

        // A note cut to two lines keeps the date, which comes first.
        QString lang;
        // 40 words, far more than two caption lines can hold.
        for (int i = 1; i <= 40; ++i)
            lang += u"Wandanschluss%1 "_s.arg(i);
        r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_fall->baustelle, .datei = u"baustelle_1.jpg"_s,
                                                 .notiz = lang, .datum = u"2026-03-04T08:00:00.000"_s});
        const Bericht_ gekuerzt = lies(warte(erstelleZwischenbericht(m_fall->baustelle, true)));
        QVERIFY2(gekuerzt.text.contains(u"04.03.2026 · Wandanschluss1 Wandanschluss2"_s), qPrintable(gekuerzt.text));
        QVERIFY2(gekuerzt.text.contains(u"…"_s), qPrintable(gekuerzt.text));
        QVERIFY(!gekuerzt.text.contains(u"Wandanschluss40"_s));

        // Without the photo section, only the logo remains.
        const Bericht_ ohne = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        QVERIFY(!ohne.text.contains(u"FOTODOKUMENTATION"_s));
        QCOMPARE(ohne.bilder.size(), 1);

        // With both image files gone, the photo section is left out entirely, although the photo
        // records still exist.
        QFile::remove(bilder + u"/baustelle_1.jpg"_s);
        QFile::remove(bilder + u"/baustelle_2.jpg"_s);
        QVERIFY(!lies(warte(erstelleZwischenbericht(m_fall->baustelle, true))).text.contains(u"FOTODOKUMENTATION"_s));
    }

    // A photo goes in as the JPEG of quality 78 made from it, byte for byte, not encoded anew by the writer.
    void fotoAlsGemachtesJpeg()
    {
        QImage foto(1600, 1200, QImage::Format_RGB32);
        // The colour changes from pixel to pixel, so the JPEG is not trivial and encoding it anew
        // would change its bytes.
        for (int y = 0; y < foto.height(); ++y)
            for (int x = 0; x < foto.width(); ++x)
                foto.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (x * y / 97) % 256));
        QByteArray datei;
        QBuffer puffer(&datei);
        puffer.open(QIODevice::WriteOnly);
        foto.save(&puffer, "JPEG", 95);
        TestUmgebung::schreibeDatei(m_fall->u.bilder() + u"/baustelle_3.jpg"_s, datei);
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_fall->baustelle,
                                                         .datei = u"baustelle_3.jpg"_s, .datum = u"2026-03-01T08:00:00.000"_s});
        const PdfDokument d = warte(erstelleZwischenbericht(m_fall->baustelle, true));
        // The expected bytes are exactly what _verkleinern makes of the stored file.
        const QByteArray erwartet = _verkleinern(datei);
        QTemporaryDir dir;
        // -j writes the JPEG images of the PDF out as .jpg files with the bytes stored in it.
        Faelle::werkzeug(u"pdfimages"_s, {u"-j"_s, d.datei, dir.filePath(u"bild"_s)});
        bool gefunden = false;
        // One of the extracted files must equal the expected bytes exactly.
        for (const QString &name : QDir(dir.path()).entryList({u"*.jpg"_s}, QDir::Files))
            gefunden = gefunden || TestUmgebung::leseDatei(dir.filePath(name)) == erwartet;
        QVERIFY(gefunden);
    }

    // A stored image larger than any photo (a restored archive can carry one) stays out of the report, as one
    // that does not decode does; one at the bound goes in. The file is sparse: its zeros take no room.
    void uebergrossesFoto_data()
    {
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<bool>("drin");
        // Fotogrenze::bytes is the largest file size that is still let in.
        QTest::newRow("an der Grenze") << Fotogrenze::bytes << true;
        QTest::newRow("ein Byte darüber") << Fotogrenze::bytes + 1 << false;
    }

    void uebergrossesFoto()
    {
        QFETCH(qint64, groesse);
        QFETCH(bool, drin);
        // A real 800 × 600 JPEG, then grown to the size of the row, so that only the size differs
        // between the rows.
        const QString pfad = TestUmgebung::schreibeDatei(m_fall->u.bilder() + u"/baustelle_4.jpg"_s, jpeg(800, 600));
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // resize pads the file with zeros after the JPEG data.
            QVERIFY(f.resize(groesse));
        }
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_fall->baustelle,
                                                         .datei = u"baustelle_4.jpg"_s, .datum = u"2026-03-01T08:00:00.000"_s});
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, true)));
        QCOMPARE(b.text.contains(u"FOTODOKUMENTATION"_s), drin);
        // Either the logo plus the photo, or the logo only.
        QCOMPARE(b.bilder.size(), drin ? 2 : 1);
    }

    // Sketches with content appear as images under their names, the most recently changed first.
    void skizzen()
    {
        // A closed 4 × 3 outline, so that the sketch has content.
        _Element raum(skizzeStandardFarbe, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, u"wand"_s);
        raum.geschlossen = true;
        const QString daten = _SkizzeDoc({raum}).kodieren();
        Repo &r = Repo::i();
        r.speichereSkizze(Skizze{.baustelle_id = m_fall->baustelle, .name = u"Grundriss Süß"_s, .daten = daten});
        // A sketch with empty data is left out of the report.
        r.speichereSkizze(Skizze{.baustelle_id = m_fall->baustelle, .name = u"Leer"_s, .daten = QString()});
        m_fall->u.schiebeZeit(60);
        // Stored a minute later and without a name: it prints under SKIZZE and comes first, as the
        // most recently changed.
        r.speichereSkizze(Skizze{.baustelle_id = m_fall->baustelle, .daten = daten});
        const Bericht_ b = lies(warte(erstelleZwischenbericht(m_fall->baustelle, false)));
        const qsizetype ohneName = b.text.indexOf(u"AUFMASS / SKIZZE — SKIZZE "_s);
        QVERIFY2(ohneName >= 0, qPrintable(b.text));
        QVERIFY(b.text.indexOf(u"AUFMASS / SKIZZE — GRUNDRISS SÜSS"_s) > ohneName);
        QVERIFY(!b.text.contains(u"LEER"_s));
        QCOMPARE(b.bilder.size(), 3);
        // Each sketch with content goes in as an image of 1100 × 750 pixels.
        QCOMPARE(b.bilder[1], QSize(1100, 750));
        QCOMPARE(b.bilder[2], QSize(1100, 750));
    }

    void ohneBaustelle()
    {
        // No site with id 4711 exists in the fresh case, so the future ends with a Fehler.
        QFuture<PdfDokument> f = erstelleZwischenbericht(4711, true);
        QVERIFY(QTest::qWaitFor([&] { return f.isFinished(); }));
        try {
            // result() rethrows the Fehler stored in the future, so QFAIL is reached only if none
            // was stored.
            f.result();
            QFAIL("no error");
        } catch (const Fehler &e) {
            QCOMPARE(e.text(), u"Baustelle nicht gefunden."_s);
        }
        // A failed report stores no report row.
        QVERIFY(Repo::i().berichte(4711).isEmpty());
    }
};

KORVI_TEST(TestZwischenbericht)
#include "tst_zwischenbericht.moc"
