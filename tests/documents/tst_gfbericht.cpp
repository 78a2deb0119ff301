/*
 * Tests the business-overview PDF. Report input is either built by hand as GfBerichtDaten or read
 * from a store seeded through TestUmgebung and Geschaeftsfall. The report is then set directly
 * with setzeGfBericht, through erstelleGfBericht, or as a background job, and the written PDF is
 * read back with the command-line tools pdftotext, pdfinfo and pdftoppm. Text checks compare
 * extracted strings, so expected lines list words in the tool's reading order: each tile row gives
 * both labels first, then both values. Colour checks render page one to PNG and sample a pixel
 * beside a word's bounding box.
 */
#include "GfBericht.h"
#include "Geschaeftsfall.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFutureWatcher>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

// Registers the report data type so QTest data columns in randfaelle_data can carry it inside a
// QVariant.
Q_DECLARE_METATYPE(GfBerichtDaten)

namespace {

// Minimal report input with only the firm name and the report's reference time set. Every figure
// and list keeps its default, which the empty case expects to print as zero; the data-driven cases
// copy it and change one thing.
GfBerichtDaten leer()
{
    GfBerichtDaten d;
    d.firma.firma_name = u"Malerei Falkner"_s;
    d.stand = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    return d;
}

// One open invoice row on site 1 with a fixed site name. Passing std::nullopt for kunde leaves the
// customer unset, and an empty faellig leaves the due date unset; randfaelle expects both to print
// as a dash.
BerichtInfo forderung(const QString &nummer, std::optional<QString> kunde, const QString &faellig, double betrag)
{
    BerichtInfo f;
    f.bericht = Bericht{.baustelle_id = 1, .typ = u"rechnung"_s, .nummer = nummer, .betrag = betrag,
                        .status = u"offen"_s, .faellig = faellig};
    f.ba_name = u"Lager Süd"_s;
    f.k_name = std::move(kunde);
    return f;
}

// One part row with a fixed code and name. Stock, installed and minimum are passed in so a case
// can make the available count negative, e.g. bestand 2 and verbaut 5 print as -3.
TeilMitBestand knapp(int bestand, int verbaut, int minimum)
{
    return TeilMitBestand{.teil = Teil{.kuerzel = u"GK-12"_s, .name = u"Gipskarton"_s, .bestand = bestand,
                                       .mindestbestand = minimum},
                          .verbaut = verbaut};
}

} // namespace

class TestGfBericht : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Sets the report synchronously with the loaded fonts and writes it to the temporary
    // directory. A write failure stops the whole run through qFatal, not just the case. The name
    // comes from the caller, so callers pass the data tag to keep files apart.
    QString schreibe(const GfBerichtDaten &d, const QString &name)
    {
        Dokumentbild bild;
        bild.schriften = ladeSchriften();
        const auto pdf = setzeGfBericht(d, bild);
        const QString pfad = m_dir.filePath(name + u".pdf"_s);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(pfad));
        f.write(pdf->bytes());
        return pfad;
    }

    // The colour of the page one point above and left of the first word `wort` (inside its tile).
    static QColor farbeVor(const QString &pdf, const QString &wort)
    {
        // pdftotext -bbox emits each word as an element carrying its box; the pattern takes xMin
        // and yMin from the first matching word only.
        const QString html = Faelle::werkzeug(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
        const QRegularExpression muster(u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>"_s +
                                        QRegularExpression::escape(wort) + u"</word>"_s);
        const QRegularExpressionMatch m = muster.match(html);
        if (!m.hasMatch())
            return {};
        const QString png = pdf + u".png"_s;
        // With -singlefile, pdftoppm writes exactly prefix plus .png, so using the PDF path as
        // prefix produces the png path built above. At 72 dpi one pixel equals one PDF point, so
        // the word's coordinates index the image directly.
        Faelle::werkzeug(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                                          u"-singlefile"_s, pdf, pdf});
        const QImage seite(png);
        // Stepping back from the word's top-left corner samples the tile background rather than a
        // glyph pixel.
        return seite.pixelColor(int(m.captured(1).toDouble()) - 3, int(m.captured(2).toDouble()) - 3);
    }

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
        // Every case sets the report with these fonts, so the run stops here if they cannot be
        // loaded.
        QVERIFY(ladeSchriften().has_value());
    }

    // A long overview is made off the store's thread and tells how far it is, up to 100.
    void imHintergrundMitFortschritt()
    {
        TestUmgebung u;
        u.oeffneRepo();
        GfBerichtDaten d = leer();
        // 600 receivables make the report long enough for the background job to report several
        // progress steps.
        for (int i = 0; i < 600; ++i)
            d.forderungen << forderung(u"RE-2025-%1"_s.arg(i, 3, 10, QChar(u'0')), u"Anna Berg"_s,
                                       u"2025-12-01T10:00:00.000"_s, 100 + i);
        QFutureWatcher<PdfDokument> beobachter;
        QList<int> werte;
        // Progress values are kept in the order they arrive; the checks below require at least
        // two, non-decreasing, ending at 100.
        connect(&beobachter, &QFutureWatcherBase::progressValueChanged, this, [&werte](int w) { werte << w; });
        beobachter.setFuture(imHintergrund(gfBerichtsauftrag(d)));
        // QTRY polls while spinning the event loop, which also delivers the queued progress
        // signals to the lambda.
        QTRY_VERIFY_WITH_TIMEOUT(beobachter.isFinished(), 20000);
        // The file name carries the day from leer()'s reference time, not the current date.
        QCOMPARE(beobachter.result().dateiname(), u"Geschaeftsuebersicht_2026-03-10.pdf"_s);
        const QString text = Faelle::pdfText(beobachter.result().datei);
        // The last receivable appearing in the text shows the long list was not cut off.
        QVERIFY2(text.contains(u"RE-2025-599"_s), qPrintable(text.right(300)));
        QVERIFY2(werte.size() >= 2, qPrintable(QString::number(werte.size())));
        QVERIFY(std::is_sorted(werte.cbegin(), werte.cend()));
        QCOMPARE(werte.last(), 100);
    }

    // The store's twelve figures, the open receivables newest first and the parts to re-order.
    void zwoelfKennzahlenAusDemBestand()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // Seeds the store; every expected figure and row below comes from this seed.
        Geschaeftsfall::fuelle();
        const PdfDokument dok = erstelleGfBericht();
        // Separators are normalised so the path compares equal on every platform.
        QCOMPARE(QDir::fromNativeSeparators(dok.datei), u.temp() + u"/Geschaeftsuebersicht_2026-03-10.pdf"_s);
        QCOMPARE(dok.betreff, u"Malerei Falkner — Geschäftsübersicht 2026-03-10"_s);
        QVERIFY(!dok.eRechnung);
        QVERIFY(dok.eRechnungLuecken.isEmpty());

        const QString text = Faelle::pdfText(dok.datei);
        // Each string must be found after the previous one, so this checks order as well as
        // content. Receivables are expected newest first, and the paid invoice must not be listed.
        const QStringList inReihenfolge{
            u"GESCHÄFTS- ÜBERSICHT Stand: 10.03.2026 Interner Bericht"_s,
            u"UMSATZ & FORDERUNGEN"_s,
            u"Umsatz 2026 (bezahlt) Umsatz gesamt (bezahlt) 2.380,00 € 3.380,00 €"_s,
            u"Offene Forderungen davon überfällig 1.785,00 € 595,00 €"_s,
            u"BETRIEB"_s,
            u"Lagerwert (EK) Stunden diesen Monat 590,00 € 15,5"_s,
            u"Lohnkosten Monat Ausgaben Monat 310,00 € 58,50 €"_s,
            u"Ausgaben Jahr Aktive Baustellen 158,50 € 3"_s,
            u"Offene Angebote Kunden 2 3"_s,
            u"WER SCHULDET MIR WAS"_s,
            u"Nummer Kunde Baustelle Fällig Betrag"_s,
            u"RE-2026-003 — Lager Süd 24.03.2026 1.190,00 €"_s,
            u"RE-2026-002 Bauherr Falk Haus Falk 01.03.2026 595,00 €"_s,
            u"NACHBESTELLEN (UNTER MINDESTBESTAND)"_s,
            u"Kürzel Bezeichnung Verfügbar Mindestbestand"_s,
            u"GK-12 Gipskartonplatte 12,5 mm 20 30"_s,
            u"SP-1 Spritzmaschine 1 2"_s,
            u"Malerei Falkner"_s,
            u"Seite 1/1"_s,
        };
        qsizetype ab = 0;
        for (const QString &t : inReihenfolge) {
            const qsizetype stelle = text.indexOf(t, ab);
            QVERIFY2(stelle >= 0, qPrintable(t + u"\n--- ab "_s + QString::number(ab) + u" in ---\n"_s + text));
            // Searching continues behind each match, so a later string cannot be satisfied by text
            // that came earlier.
            ab = stelle + t.size();
        }
        QVERIFY2(!text.contains(u"RE-2026-001"_s), "paid invoices are no receivables");

        const QString info = Faelle::werkzeug(u"pdfinfo"_s, {dok.datei});
        QVERIFY2(info.contains(QRegularExpression(u"Title:\\s+Geschäftsübersicht\n"_s)), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(u"Author:\\s+Malerei Falkner\n"_s)), qPrintable(info));
        // The store still lists the seed's four receivables after the report was made.
        QCOMPARE(Repo::i().forderungen().size(), 4); // nothing was stored
    }

    void randfaelle_data()
    {
        QTest::addColumn<GfBerichtDaten>("daten");
        QTest::addColumn<QStringList>("enthalten");
        QTest::addColumn<QStringList>("fehlt");

        // With no receivables and no parts to re-order, both list sections are left out entirely
        // rather than shown as empty tables.
        QTest::newRow("leer endet nach den Betriebskacheln")
            << leer()
            << QStringList{u"Umsatz 2026 (bezahlt) Umsatz gesamt (bezahlt) 0,00 € 0,00 €"_s,
                           u"Lagerwert (EK) Stunden diesen Monat 0,00 € 0"_s, u"Offene Angebote Kunden 0 0"_s}
            << QStringList{u"WER SCHULDET"_s, u"NACHBESTELLEN"_s};
        GfBerichtDaten stunden = leer();
        stunden.zahlen.stundenMonat = 160;
        // Whole hours print without decimals, so 160 must not appear as 160,0; the trailing space
        // pins where the number ends.
        QTest::newRow("ganze Stunden") << stunden << QStringList{u"Stunden diesen Monat 0,00 € 160 "_s}
                                       << QStringList{u"160,0"_s};
        GfBerichtDaten ohne = leer();
        ohne.forderungen << forderung(u"RE-2026-009"_s, std::nullopt, QString(), 12.5);
        QTest::newRow("ohne Kunde und Fälligkeit")
            << ohne << QStringList{u"RE-2026-009 — Lager Süd — 12,50 €"_s} << QStringList{u"NACHBESTELLEN"_s};
        GfBerichtDaten negativ = leer();
        // Stock 2 with 5 installed prints as -3 available, next to minimum 4.
        negativ.nachbestellen << knapp(2, 5, 4);
        QTest::newRow("mehr verbaut als vorhanden")
            << negativ << QStringList{u"GK-12 Gipskarton -3 4"_s} << QStringList{u"WER SCHULDET"_s};
    }

    void randfaelle()
    {
        QFETCH(GfBerichtDaten, daten);
        QFETCH(QStringList, enthalten);
        QFETCH(QStringList, fehlt);
        const QString text = Faelle::pdfText(schreibe(daten, QString::fromLatin1(QTest::currentDataTag())));
        for (const QString &t : enthalten)
            QVERIFY2(text.contains(t), qPrintable(t + u"\n--- in ---\n"_s + text));
        for (const QString &t : fehlt)
            QVERIFY2(!text.contains(t), qPrintable(t));
    }

    // Open receivables from one cent on show their tile in light red; the others keep the accent's tint.
    void warnKachel_data()
    {
        QTest::addColumn<double>("offen");
        QTest::addColumn<QColor>("farbe");
        // The zero case computes the expected tint with _aufgehellt instead of a fixed colour.
        QTest::newRow("0,00 €") << 0.0 << _aufgehellt(Akzent::standard, 0.94);
        QTest::newRow("0,01 €") << 0.01 << QColor(0xFD, 0xE8, 0xE8);
    }

    void warnKachel()
    {
        QFETCH(double, offen);
        QFETCH(QColor, farbe);
        GfBerichtDaten d = leer();
        // Only the open-receivables figure differs between the rows, so the tile colour can depend
        // on nothing else.
        d.zahlen.offeneForderungen = offen;
        const QColor gesehen = farbeVor(schreibe(d, u"warn_"_s + QString::fromLatin1(QTest::currentDataTag())),
                                        u"Offene"_s);
        QVERIFY2(gesehen.isValid(), "word not found");
        // Rasterising can shift colours slightly, so each channel may differ by up to 3.
        const int abweichung = std::max({qAbs(gesehen.red() - farbe.red()), qAbs(gesehen.green() - farbe.green()),
                                         qAbs(gesehen.blue() - farbe.blue())});
        QVERIFY2(abweichung <= 3, qPrintable(gesehen.name() + u" statt "_s + farbe.name()));
    }
};

KORVI_TEST(TestGfBericht)
#include "tst_gfbericht.moc"
