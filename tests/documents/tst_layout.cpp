/*
 * Tests the layout engine through PdfDatei, Baukasten blocks and Tabelle. It covers column widths,
 * text flowing over pages, oversize images, keeping headings and grouped blocks together, spacing
 * at page feet, footer composition, link filtering, ligature-free text and the logo. Most cases
 * set a small block list with a footer callback, save it with speichere and inspect it with
 * pdfinfo, pdftotext and pdfimages. Page-break cases first measure the usable height, fill all but
 * a chosen amount with an Abstand, and so place the block under test exactly at the page foot.
 * Setting KORVI_PDF_ANSEHEN copies each written PDF into that directory.
 */
#include "Baukasten.h"
#include "Fehler.h"
#include "PdfDatei.h"
#include "Rechnungsfaelle.h"
#include "RechnungPdf.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "layout/Absatz.h"
#include "layout/Bild.h"
#include "layout/Kasten.h"
#include "layout/Tabelle.h"

#include <QFile>
#include <QTest>

class TestLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The file is closed before the copy so the copy sees all bytes. An earlier copy is removed
    // first because QFile::copy does not overwrite an existing file.
    QString speichere(const QByteArray &pdf, const QString &name)
    {
        const QString pfad = m_dir.filePath(name + u".pdf"_s);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write");
        f.write(pdf);
        f.close();
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN")) {
            const QString ziel = qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u'/' + name + u".pdf"_s;
            QFile::remove(ziel);
            QFile::copy(pfad, ziel);
        }
        return pfad;
    }

    static int seiten(const QString &pfad)
    {
        // Takes what follows "Pages:" in pdfinfo's output, collapses whitespace and keeps the
        // first word; without that line the result is 0.
        return Faelle::werkzeug(u"pdfinfo"_s, {pfad}).section(u"Pages:"_s, 1).simplified().section(u' ', 0, 0).toInt();
    }

    static QString seitenText(const QString &pfad, int seite)
    {
        // Extracts one page and collapses all whitespace to single spaces, so comparisons ignore
        // line breaks.
        return Faelle::werkzeug(u"pdftotext"_s, {u"-f"_s, QString::number(seite), u"-l"_s, QString::number(seite),
                                                 pfad, u"-"_s})
            .simplified();
    }

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdfinfo.
        KORVI_LINUX_WERKZEUG("pdfinfo");
    }

    void spaltenbreiten_data()
    {
        QTest::addColumn<QList<qreal>>("natuerlich");
        QTest::addColumn<qreal>("breite");
        QTest::addColumn<QList<qreal>>("breiten");
        // Widths that fit are stretched in proportion: 100, 50, 50 into 400 become 200, 100, 100.
        QTest::newRow("im Verhältnis gestreckt") << QList<qreal>{100, 50, 50} << qreal(400) << QList<qreal>{200, 100, 100};
        // Widths that overflow keep the narrow columns and shrink the widest. 900, 50, 60 into 400
        // leaves 400-50-60 = 290 for the first; with 500, 700, 40 the two wide columns share
        // 400-40 = 360 as 180 each.
        QTest::newRow("nur die breiteste gibt nach")
            << QList<qreal>{900, 50, 60} << qreal(400) << QList<qreal>{290, 50, 60};
        QTest::newRow("zwei breite teilen sich den Rest")
            << QList<qreal>{500, 700, 40} << qreal(400) << QList<qreal>{180, 180, 40};
        // All-zero natural widths split the space evenly.
        QTest::newRow("leer") << QList<qreal>{0, 0} << qreal(100) << QList<qreal>{50, 50};
    }

    void spaltenbreiten()
    {
        QFETCH(QList<qreal>, natuerlich);
        QFETCH(qreal, breite);
        QFETCH(QList<qreal>, breiten);
        const QList<qreal> ist = Tabelle::verteile(natuerlich, breite);
        QCOMPARE(ist.size(), breiten.size());
        for (int i = 0; i < ist.size(); ++i)
            QVERIFY2(qAbs(ist[i] - breiten[i]) < 0.001, qPrintable(QString::number(ist[i])));
    }

    // Text longer than a page flows on inside its table cell and its box; nothing is lost.
    void langerTextLaeuftUeberSeiten()
    {
        QString lang;
        // 900 numbered words exceed a page, and the unique numbers let the checks find start,
        // middle and end.
        for (int i = 1; i <= 900; ++i)
            lang += u"Wort%1 "_s.arg(i);
        Rechnungsdaten r = Faelle::tausend();
        r.material.first().anzeige = u"Anfang "_s + lang + u"Ende"_s;
        // The same long text goes into a table cell and into the bank details, so both flowing
        // containers are tested.
        r.firma.firma_bank = u"Bankanfang "_s + lang + u"Bankende"_s;
        const QString pfad = speichere(setzeRechnung(r, {.schriften = ladeSchriften()})->bytes(), u"lang"_s);
        const int n = seiten(pfad);
        QVERIFY2(n >= 3, qPrintable(QString::number(n)));
        QString alles;
        for (int s = 1; s <= n; ++s) {
            const QString t = seitenText(pfad, s);
            // Each page's footer must carry its own number and the final page count.
            QVERIFY2(t.contains(u"Seite %1/%2"_s.arg(s).arg(n)), qPrintable(t));
            alles += t + u' ';
        }
        for (const QString &w : {u"Anfang Wort1 "_s, u"Wort900 Ende"_s, u"Bankanfang Wort1 "_s, u"Wort900 Bankende"_s,
                                 u"Wort450 "_s})
            QVERIFY2(alles.contains(w), qPrintable(w));
        // Each long text contains this word once, so exactly two hits means no line was repeated
        // or dropped at a page break.
        QCOMPARE(int(alles.count(u"Wort777 "_s)), 2);
    }

    // A block that cannot split and is higher than a page is cut into page-high slices, starting on a
    // page of its own; what follows it comes after its last slice.
    void zuHohesBildWirdGeteilt_data()
    {
        QTest::addColumn<bool>("textDavor");
        QTest::addColumn<int>("seiten");
        QTest::addColumn<int>("bildAb");
        // The image needs three page-high slices. Text before it pushes the whole image to a fresh
        // page, which adds one page and moves its first slice to page 2.
        QTest::newRow("allein") << false << 3 << 1;
        QTest::newRow("nach Text") << true << 4 << 2;
    }

    void zuHohesBildWirdGeteilt()
    {
        QFETCH(bool, textDavor);
        QFETCH(int, seiten);
        QFETCH(int, bildAb);
        PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
        QImage bild(10, 10, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QList<BlockPtr> inhalt;
        if (textDavor)
            inhalt << Baukasten::text(u"Davor"_s, 10);
        inhalt << std::make_shared<Bild>(bild, 100, 2000, 0) << Baukasten::text(u"Danach"_s, 10);
        pdf.setze(inhalt, {});
        QCOMPARE(pdf.seiten(), seiten);
        const QString pfad = speichere(pdf.bytes(), u"hohesBild"_s);
        // Page 1 holds the text only when text comes first; otherwise it holds only an image slice
        // and extracts as empty.
        QCOMPARE(seitenText(pfad, 1), textDavor ? u"Davor"_s : QString());
        QCOMPARE(seitenText(pfad, seiten), u"Danach"_s);
        // pdfimages -list prints two header lines, then one row per image with the page in the
        // first column and the type in the third.
        const QStringList bilder = Faelle::werkzeug(u"pdfimages"_s, {u"-list"_s, pfad}).split(u'\n').mid(2);
        QSet<int> mitBild;
        for (const QString &z : bilder)
            if (z.simplified().split(u' ').value(2) == u"image"_s)
                mitBild << z.simplified().split(u' ').value(0).toInt();
        // Every slice draws its part of the image, the last one on the page with the text after it.
        QCOMPARE(mitBild, [&] {
            QSet<int> s;
            for (int i = bildAb; i <= seiten; ++i)
                s << i;
            return s;
        }());
    }

    // A heading goes over with the table it heads: when the table's first row does not fit below it, and
    // when its text fits but its own space below does not.
    void ueberschriftBleibtBeiIhrerTabelle_data()
    {
        QTest::addColumn<qreal>("frei"); // below the heading's own height; negative: room left above it
        QTest::newRow("Platz für die Überschrift, nicht für die erste Zeile") << qreal(-10);
        QTest::newRow("Platz für den Text, nicht für den Abstand darunter") << qreal(3);
        QTest::newRow("Platz nur für den Abstand darüber") << qreal(12);
    }
    void ueberschriftBleibtBeiIhrerTabelle()
    {
        QFETCH(qreal, frei);
        const Baukasten b(Akzent::aus(Akzent::standard));
        PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
        QList<QStringList> zeilen;
        for (int i = 0; i < 5; ++i)
            zeilen << QStringList{u"Zeile %1"_s.arg(i), u"1"_s, u"h"_s, u"1,00 €"_s, u"1,00 €"_s};
        const Firma f = Faelle::firma();
        const auto fuss = [&](int s, int n) { return b._fusszeile(f, s, n); };
        const qreal w = PdfDatei::textBreite();
        const BlockPtr kopf = b._abschnitt(u"Material"_s);
        // Usable height is the page height less 72 and the footer. The footer is measured for page
        // 9999 of 9999.
        const qreal inhalt = PdfDatei::seitenHoehe - 72 - fuss(9999, 9999)->hoehe(pdf.satz(), w);
        // The spacer leaves the heading's own height minus frei below it. With -10 the heading
        // fits with 10 to spare but no table row; with 3 its text fits but not its space below;
        // with 12 only the space above fits.
        pdf.setze({Abstand::von(inhalt - kopf->hoehe(pdf.satz(), w) + frei), kopf,
                   b._tabelle({u"Bezeichnung"_s, u"Menge"_s, u"Einheit"_s, u"Einzelpreis"_s, u"Gesamt"_s}, zeilen,
                              Baukasten::_posAusrichtung())},
                  fuss);
        // Every row expects the same result: page 1 without the heading, and page 2 opening with
        // it above the table.
        QCOMPARE(pdf.seiten(), 2);
        const QString pfad = speichere(pdf.bytes(), u"ueberschrift_"_s + QString::number(frei));
        QVERIFY(!seitenText(pfad, 1).contains(u"MATERIAL"_s));
        QVERIFY(seitenText(pfad, 2).startsWith(u"MATERIAL"_s));
    }

    // A long table is the whole cost of a large document: each cell is laid out once, for its width and
    // for its line alike, over every page it runs across, and drawn as laid out.
    void tabellenzelleEinmalGesetzt()
    {
        const Baukasten b(Akzent::aus(Akzent::standard));
        PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
        QList<QStringList> zeilen;
        for (int i = 0; i < 300; ++i)
            zeilen << QStringList{u"RE-2026-%1"_s.arg(i), u"Kunde %1"_s.arg(i % 7), u"12.03.2026"_s,
                                  u"%1,50 €"_s.arg(i * 13)};
        // The last column is right-aligned; the others use the table's default alignment.
        pdf.setze({b._tabelle({u"Nummer"_s, u"Kunde"_s, u"Fällig"_s, u"Betrag"_s}, zeilen,
                              {{3, Qt::AlignRight | Qt::AlignVCenter}})},
                  {});
        QVERIFY(pdf.seiten() > 5);
        const QString pfad = speichere(pdf.bytes(), u"einmalGesetzt"_s);
        // 300 rows plus the header, times 4 columns. Each cell is laid out exactly once, although
        // widths are measured before drawing and the header repeats on every page.
        QCOMPARE(pdf.satz().layouts(), 301 * 4);
        const QString letzte = seitenText(pfad, pdf.seiten());
        QVERIFY2(letzte.startsWith(u"Nummer Kunde Fällig Betrag"_s), qPrintable(letzte));
        // The last row's amount is 299 × 13 = 3887 followed by the fixed ",50".
        QVERIFY2(letzte.endsWith(u"RE-2026-299 Kunde 5 12.03.2026 3887,50 €"_s), qPrintable(letzte));
    }

    // A space that does not fit at the foot of a page goes over with what follows it and is dropped
    // at the top there; the closing line never ends up glued to the line above it.
    void abstandAmSeitenfuss_data()
    {
        QTest::addColumn<qreal>("frei");
        QTest::addColumn<QList<qreal>>("abstaende");
        QTest::addColumn<int>("seite");

        // frei is the room left below "Vorher". With 30 points the 16-point space and the thanks
        // line both fit on page 1. With 14 only the line would fit, so line and space go over and
        // the space is dropped at the top.
        QTest::newRow("Platz für beides") << qreal(30) << QList<qreal>{16} << 1;
        QTest::newRow("Platz nur für die Zeile") << qreal(14) << QList<qreal>{16} << 2;
        QTest::newRow("zwei Abstände") << qreal(14) << QList<qreal>{16, 10} << 2;
    }

    void abstandAmSeitenfuss()
    {
        QFETCH(qreal, frei);
        QFETCH(QList<qreal>, abstaende);
        QFETCH(int, seite);
        const Baukasten b(Akzent::aus(Akzent::standard));
        const Firma f = Faelle::firma();
        const auto fuss = [&](int s, int n) { return b._fusszeile(f, s, n); };
        PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
        const qreal w = PdfDatei::textBreite();
        const BlockPtr vorher = Baukasten::text(u"Vorher"_s, 8.5);
        const BlockPtr dank = Baukasten::text(u"Vielen Dank für Ihren Auftrag!"_s, 10);
        // Keeping the line under 14 points makes the 14-point rows fail only because of the
        // spacing before it.
        QVERIFY(dank->hoehe(pdf.satz(), w) < 14);
        const qreal inhalt = PdfDatei::seitenHoehe - 72 - fuss(9999, 9999)->hoehe(pdf.satz(), w);
        // The spacer fills the usable height so that exactly frei points remain below "Vorher".
        QList<BlockPtr> bloecke{Abstand::von(inhalt - vorher->hoehe(pdf.satz(), w) - frei), vorher};
        for (qreal a : abstaende)
            bloecke << Abstand::von(a);
        bloecke << dank;
        pdf.setze(bloecke, fuss);
        QCOMPARE(pdf.seiten(), seite);

        const QString name = u"fuss_"_s + QString::fromLatin1(QTest::currentDataTag());
        // lage finds the word and the top of the line above it on the same page; obenDavor is -1
        // when the word opens its page.
        const Faelle::Zeilenlage l = Faelle::lage(Faelle::pdfWoerter(speichere(pdf.bytes(), name)), u"Vielen"_s);
        QCOMPARE(l.wort.seite, seite);
        if (seite == 1) {
            // The same distance as where no page foot is near.
            PdfDatei frei({u"T"_s, u"A"_s, {}}, ladeSchriften());
            frei.setze({vorher, Abstand::von(abstaende.first()), dank}, fuss);
            const Faelle::Zeilenlage soll =
                Faelle::lage(Faelle::pdfWoerter(speichere(frei.bytes(), name + u"_soll"_s)), u"Vielen"_s);
            // The gap to the line above must match a control document set without any page foot
            // nearby.
            QVERIFY2(qAbs((l.wort.box.top() - l.obenDavor) - (soll.wort.box.top() - soll.obenDavor)) < 0.1,
                     qPrintable(QString::number(l.wort.box.top() - l.obenDavor)));
        } else {
            // First on its page, at the top margin.
            QCOMPARE(l.obenDavor, qreal(-1));
            // Spacing carried over to the new page would push the word well below this.
            QVERIFY2(l.wort.box.top() < 36 + 3, qPrintable(QString::number(l.wort.box.top())));
        }
    }

    // Totals and payment box go over together when the payment box would not fit below the totals.
    void summenUndZahlungZusammen()
    {
        const Baukasten b(Akzent::aus(Akzent::standard));
        const Firma f = Faelle::firma();
        const auto fuss = [&](int s, int n) { return b._fusszeile(f, s, n); };
        PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
        const qreal w = PdfDatei::textBreite();
        const BlockPtr summen = b._summenBox({{u"Nettobetrag"_s, u"1,00 €"_s}, {u"Rechnungsbetrag"_s, u"1,19 €"_s, true}});
        const qreal inhalt = PdfDatei::seitenHoehe - 72 - fuss(9999, 9999)->hoehe(pdf.satz(), w);
        // The spacer leaves 20 points below the totals box; the test expects the 14-point space
        // plus the payment box not to fit in that room.
        pdf.setze({Abstand::von(inhalt - summen->hoehe(pdf.satz(), w) - 20),
                   Baukasten::zusammen({summen, Abstand::von(14), b._zahlungsBox(f, u"2026-03-24"_s, u"RE-1"_s)})},
                  fuss);
        QCOMPARE(pdf.seiten(), 2);
        const QString pfad = speichere(pdf.bytes(), u"zusammen"_s);
        QVERIFY(!seitenText(pfad, 1).contains(u"Nettobetrag"_s));
        // Page 2 must open with the totals, showing they moved together with the payment box
        // instead of staying behind.
        QVERIFY(seitenText(pfad, 2).startsWith(u"Nettobetrag 1,00 € Rechnungsbetrag 1,19 € ZAHLUNG"_s));
    }

    // The text extracts as typed: no ligature characters for search, copy and accounting imports.
    void ohneLigaturen()
    {
        const Baukasten b(Akzent::aus(Akzent::standard));
        PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
        // The words contain fi and fl, letter pairs that fonts commonly join into ligature glyphs.
        const QString text = u"Profil höflich Auflage Pflaster fifty"_s;
        // The second copy passes a different size, colour and flag, so a second text style is
        // covered too.
        pdf.setze({Baukasten::text(text, 10), Baukasten::text(text, 9, Baukasten::grau, true)}, {});
        const QString gelesen = Faelle::pdfText(speichere(pdf.bytes(), u"ligaturen"_s));
        // The extracted text must match both copies joined by one space, character for character.
        QCOMPARE(gelesen, text + u' ' + text);
    }

    void bewertungsLink_data()
    {
        QTest::addColumn<QString>("maps");
        QTest::addColumn<QString>("link");
        QTest::newRow("ohne Schema") << u"g.page/korvi"_s << u"https://g.page/korvi"_s;
        QTest::newRow("http") << u"http://maps.example/x"_s << u"http://maps.example/x"_s;
        // Parentheses, backslash and space are percent-encoded.
        QTest::newRow("Klammern") << u"https://maps.example/place/Korvi_(Berlin)\\x"_s
                                  << u"https://maps.example/place/Korvi_%28Berlin%29%5Cx"_s;
        QTest::newRow("Leerzeichen") << u"https://maps.example/a b"_s << u"https://maps.example/a%20b"_s;
        // Any other scheme, and an address without a host, give an empty string, meaning no link
        // at all.
        QTest::newRow("anderes Schema") << u"httpx://maps.example"_s << QString();
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("ohne Host") << u"https://"_s << QString();
    }

    void bewertungsLink()
    {
        QFETCH(QString, maps);
        QFETCH(QString, link);
        QCOMPARE(Baukasten::bewertungsLink(maps), link);
    }

    void fusszeileMitLink()
    {
        Rechnungsdaten r = Faelle::tausend();
        r.firma.firma_maps = u"https://maps.example/place/Korvi_(Berlin)"_s;
        const QByteArray mitLink = setzeRechnung(r, {.schriften = ladeSchriften()})->bytes();
        // The link annotation's /URI entry must carry the encoded form.
        QVERIFY(mitLink.contains("/URI (https://maps.example/place/Korvi_%28Berlin%29)"));
        const QString pfad = speichere(mitLink, u"link"_s);
        QVERIFY(Faelle::pdfText(pfad).contains(u"Bewerten Sie uns gerne :) - (Google Maps) Seite 1/1"_s));

        r.firma.firma_maps = u"javascript:alert(1)"_s;
        const QByteArray ohneLink = setzeRechnung(r, {.schriften = ladeSchriften()})->bytes();
        // A rejected address gives no link annotation, but the label text stays in the footer.
        QVERIFY(!ohneLink.contains("/URI"));
        QVERIFY(Faelle::pdfText(speichere(ohneLink, u"ohneLink"_s)).contains(u"(Google Maps) Seite 1/1"_s));

        r.firma.firma_maps.clear();
        r.firma.firma_strasse.clear();
        r.firma.firma_plz.clear();
        r.firma.firma_ort.clear();
        r.firma.firma_telefon.clear();
        // Empty parts go with their separators.
        const QString leer = Faelle::pdfText(speichere(setzeRechnung(r, {})->bytes(), u"leer"_s));
        QVERIFY2(leer.endsWith(u"Vielen Dank für Ihren Auftrag! Malerbetrieb Korvi GmbH Seite 1/1"_s), qPrintable(leer));
        r.firma.firma_telefon = u"030 123"_s;
        const QString tel = Faelle::pdfText(speichere(setzeRechnung(r, {})->bytes(), u"tel"_s));
        // A phone number adds the middle-dot separator and the "Tel." label after the name.
        QVERIFY2(tel.endsWith(u"Malerbetrieb Korvi GmbH · Tel. 030 123 Seite 1/1"_s), qPrintable(tel));
    }

    // However long the firm name, the footer breaks only between its parts: name, address and
    // telephone each stay on one line.
    void fusszeileBrichtZwischenTeilen()
    {
        const Baukasten b(Akzent::aus(Akzent::standard));
        Firma f = Faelle::firma();
        f.firma_telefon = u"+49 30 / 1234567"_s;
        f.firma_strasse = u"Karl-Liebknecht-Straße 112"_s;
        f.firma_maps = u"https://maps.example/korvi"_s;
        const QStringList tel{u"Tel."_s, u"+49"_s, u"30"_s, u"/"_s, u"1234567"_s};
        int meisteZeilen = 0;
        // The name grows a word at a time until it fills a line of its own.
        for (int n = 1; n < 40; ++n) {
            const QString wort = u"Maler%1"_s.arg(n);
            f.firma_name += u' ' + wort;
            PdfDatei pdf({u"T"_s, u"A"_s, {}}, ladeSchriften());
            pdf.setze({Abstand::von(1)}, [&](int s, int n) { return b._fusszeile(f, s, n); });
            const QString pfad = speichere(pdf.bytes(), u"fuss_lang_%1"_s.arg(n));
            // The left part of the footer, up to the rating link.
            const QList<Faelle::Wort> woerter = Faelle::pdfWoerter(pfad);
            // Words right of "Bewerten" belong to the rating link and are excluded; without that
            // word the full page width counts.
            qreal rechts = PdfDatei::seitenBreite;
            for (const Faelle::Wort &w : woerter)
                if (w.text == u"Bewerten"_s)
                    rechts = w.box.left();
            QList<Faelle::Wort> fuss;
            for (const Faelle::Wort &w : woerter)
                if (w.box.top() > 700 && w.box.right() < rechts)
                    fuss << w;
            const auto hoehe = [&](const QString &text) {
                for (const Faelle::Wort &w : fuss)
                    if (w.text == text)
                        return w.box.top();
                return qreal(-1);
            };
            // The name has wrapped off its first line, so the checks stop here.
            if (qAbs(hoehe(wort) - hoehe(u"Malerbetrieb"_s)) > 0.5)
                break;
            QStringList t;
            QSet<int> zeilen;
            for (const Faelle::Wort &w : fuss) {
                t << w.text + u'@' + QString::number(w.box.top(), 'f', 1);
                // Rounding the tops counts distinct footer lines.
                zeilen << qRound(w.box.top());
            }
            const QString wo = t.join(u' ');
            for (const QString &w : tel)
                QVERIFY2(hoehe(w) >= 0 && qAbs(hoehe(w) - hoehe(u"Tel."_s)) < 0.5, qPrintable(wo));
            // The street must stay on one line with the town, so the address is never split.
            QVERIFY2(hoehe(u"Karl-Liebknecht-Straße"_s) >= 0 &&
                         qAbs(hoehe(u"Karl-Liebknecht-Straße"_s) - hoehe(u"Berlin"_s)) < 0.5,
                     qPrintable(wo));
            meisteZeilen = std::max(meisteZeilen, int(zeilen.size()));
        }
        // The footer must reach two lines, so breaking was exercised, and never needs more.
        QCOMPARE(meisteZeilen, 2);
    }

    void logoUndOhneSchriften()
    {
        QImage logo(400, 200, QImage::Format_ARGB32);
        logo.fill(QColor(0x33, 0x65, 0x8A));
        const Rechnungsdaten r = Faelle::tausend();
        const QString pfad = speichere(setzeRechnung(r, {.logo = logo, .schriften = ladeSchriften()})->bytes(),
                                       u"logo"_s);
        const QString bilder = Faelle::werkzeug(u"pdfimages"_s, {u"-list"_s, pfad});
        // Exactly one listed image, the logo.
        QVERIFY2(bilder.split(u'\n').filter(u"image"_s).size() == 1, qPrintable(bilder));
        // Without the fonts the document is still made, in the writer's standard face.
        const QString ohne = speichere(setzeRechnung(r, {.logo = logo})->bytes(), u"ohneSchriften"_s);
        QVERIFY(Faelle::pdfText(ohne).contains(u"Rechnungsbetrag 1.190,00 €"_s));
    }
};

KORVI_TEST(TestLayout)
#include "tst_layout.moc"
