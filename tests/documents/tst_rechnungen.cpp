/*
 * Tests the creation of final and progress invoices from end to end. Each slot builds a fresh
 * Baustellenfall, calls erstelleRechnung or erstelleAbschlag (or the background path through
 * rechnungsauftrag), then reads the PDF back with pdftotext and the XML e-invoice as text. It
 * compares both documents and the stored Bericht rows against expected wording and amounts. The
 * helpers in the anonymous namespace turn German printed amounts and XML decimals into integers of
 * ten-thousandths or cents, so PDF, XML and store are compared exactly rather than as doubles.
 * Slots that force a write failure point Plattform::setzeTempPfad at a missing directory and set
 * it back to f.u.temp() afterwards, because later steps need a working path again.
 */
#include "Dateisystem.h"
#include "Baustellenfall.h"
#include "Fehler.h"
#include "Format.h"
#include "Geld.h"
#include "Mahnung.h"
#include "Plattform.h"
#include "Rechnungen.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QSignalSpy>
#include <QThread>
#include <QTest>

namespace {

// Dereferences d.eRechnung, so it is only called for documents that have an e-invoice; ohneKunde
// shows that one can be absent.
QString xmlText(const PdfDokument &d)
{
    return QString::fromUtf8(TestUmgebung::leseDatei(*d.eRechnung));
}

// A printed or written decimal as an integer of ten-thousandths ("1.234,5" and "1234.5" give 12345000).
qint64 zehntausendstel(QString text, bool deutsch)
{
    // The euro suffix is dropped first so that both PDF captures such as "-12,50 €" and bare XML
    // values like "190.00" can be parsed by the same code.
    text.remove(u" €"_s);
    // In German form the thousands dots go and the decimal comma becomes a dot, so "1.234,5"
    // becomes "1234.5". XML input is left untouched, and there a dot is already the decimal point.
    if (deutsch)
        text.remove(u'.').replace(u',', u'.');
    // The sign is taken off and applied at the end because the integer part of "-0.5" would parse
    // as 0 and the minus would be lost.
    const bool negativ = text.startsWith(u'-');
    if (negativ)
        text.remove(0, 1);
    // With no dot at all, bruch is empty and leftJustified pads it to "0000". "1234.5" gives ganz
    // "1234" and bruch "5000", so 1234 * 10000 + 5000 = 12345000.
    const QString ganz = text.section(u'.', 0, 0);
    const QString bruch = text.section(u'.', 1).leftJustified(4, u'0');
    bool ok1 = false, ok2 = false;
    const qint64 wert = ganz.toLongLong(&ok1) * 10000 + bruch.toLongLong(&ok2);
    // leftJustified pads but never cuts, so more than four decimals leaves bruch longer than four
    // and is rejected here, as is any text that is not digits. qFatal ends the whole run instead
    // of letting a wrong value be compared.
    if (!ok1 || !ok2 || bruch.size() != 4)
        qFatal("not a decimal: %s", qPrintable(text));
    return negativ ? -wert : wert;
}

// Integer division truncates toward zero. For the two-decimal amounts it is used on this is exact:
// "190,00" gives 1900000 / 100 = 19000 cents.
qint64 cent(const QString &text, bool deutsch) { return zehntausendstel(text, deutsch) / 100; }

// One priced line: quantity, unit price and amount as ten-thousandths, ten-thousandths and cents; the price
// is for `basis` units (labour: minutes at an hourly rate).
struct Preiszeile
{
    // Ten-thousandths of a unit, or of a minute for labour rows.
    qint64 menge = 0;
    // Ten-thousandths of a euro for `basis` units.
    qint64 preis = 0;
    // The row amount in cents, exactly as printed or written.
    qint64 betrag = 0;
    // 1 for ordinary rows; 60 for labour, whose price is per 60 minutes.
    qint64 basis = 1;
    // Defaulted comparison lets QCOMPARE check the PDF and XML lists field by field.
    bool operator==(const Preiszeile &) const = default;
};

// "8:35" or "7:19:48" hours as ten-thousandths of a minute.
qint64 minutenAusStunden(const QString &text)
{
    // Expects "h:mm" or "h:mm:ss"; a third part is optional and counts as seconds.
    const QStringList t = text.split(u':');
    // "7:19:48" gives 7 * 3600 + 19 * 60 + 48 = 26388 seconds.
    const qint64 sekunden = t[0].toLongLong() * 3600 + t[1].toLongLong() * 60 + (t.size() > 2 ? t[2].toLongLong() : 0);
    // The result must be a whole number of ten-thousandths of a minute. 26388 * 10000 / 60 =
    // 4398000 has no remainder, which is 439.8 minutes, the value the e-invoice states.
    if (sekunden * 10000 % 60 != 0)
        qFatal("not to the ten-thousandth of a minute: %s", qPrintable(text));
    // "8:35" gives 30900 seconds and so 5150000, which is 515 minutes.
    return sekunden * 10000 / 60;
}

QList<Preiszeile> pdfZeilen(const QString &pdf)
{
    // Matches an item row: a label, then a quantity (a German decimal of up to four places,
    // possibly negative, or a time such as h:mm[:ss]), a unit word, a unit price with two to four
    // decimals, and finally the amount with exactly two decimals at the end of the line. Totals,
    // headings and prose do not fit this shape and are skipped. Being static, it is compiled only
    // once.
    static const QRegularExpression muster(
        u"^\\s*\\S.*?\\s+(-?\\d+(?:,\\d{1,4})?|\\d+:\\d{2}(?::\\d{2})?)\\s+\\S+\\s+(-?[\\d.]+,\\d{2,4} €)\\s+"
        u"(-?[\\d.]+,\\d{2} €)\\s*$"_s);
    QList<Preiszeile> l;
    // The -layout option keeps each row's columns on one text line, which the pattern relies on;
    // "-" sends the text to standard output instead of a file.
    const QString text = Faelle::werkzeug(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    for (const QString &z : text.split(u'\n')) {
        const auto m = muster.match(z);
        if (!m.hasMatch())
            continue;
        // A quantity with a colon is a labour time. It is turned into minutes with basis 60, so it
        // matches the e-invoice, which bills minutes at a rate per 60 of them.
        const bool stunden = m.captured(1).contains(u':');
        l << Preiszeile{stunden ? minutenAusStunden(m.captured(1)) : zehntausendstel(m.captured(1), true),
                        zehntausendstel(m.captured(2), true), cent(m.captured(3), true), stunden ? 60 : 1};
    }
    return l;
}

QList<Preiszeile> xmlZeilen(const QString &xml)
{
    // Walks the UBL invoice token by token and collects one Preiszeile per cac:InvoiceLine, in
    // document order, so the list lines up with pdfZeilen.
    QXmlStreamReader r(xml);
    QList<Preiszeile> l;
    // This flag keeps document-level elements such as the LineExtensionAmount in the monetary
    // totals from being written into the last line.
    bool inZeile = false;
    while (!r.atEnd()) {
        r.readNext();
        // The end of a line is checked before the start test, so elements that follow a closed
        // line are not taken as part of it.
        if (r.isEndElement() && r.qualifiedName() == u"cac:InvoiceLine"_s)
            inZeile = false;
        if (!r.isStartElement())
            continue;
        const QStringView n = r.qualifiedName();
        if (n == u"cac:InvoiceLine"_s) {
            inZeile = true;
            // Each line starts with default fields; basis stays 1 unless a BaseQuantity follows.
            l << Preiszeile{};
        } else if (inZeile && n == u"cbc:InvoicedQuantity"_s) {
            // XML decimals use a dot, hence deutsch is false; readElementText also moves the
            // reader past the element's end.
            l.last().menge = zehntausendstel(r.readElementText(), false);
        } else if (inZeile && n == u"cbc:LineExtensionAmount"_s) {
            l.last().betrag = cent(r.readElementText(), false);
        } else if (inZeile && n == u"cbc:PriceAmount"_s) {
            l.last().preis = zehntausendstel(r.readElementText(), false);
        } else if (inZeile && n == u"cbc:BaseQuantity"_s) {
            // BaseQuantity is read as a plain integer, so "60" gives 60.
            l.last().basis = r.readElementText().toLongLong();
        }
    }
    return l;
}

QString xmlWert(const QString &xml, const QString &element)
{
    // Returns the text of the first element with that name; [^>]* skips attributes such as
    // currencyID. With no match the result is an empty string, which offeneAbschlaegeVerrechnet
    // relies on to see that there is no PrepaidAmount.
    const QRegularExpression muster(u"<"_s + element + u"[^>]*>([^<]*)<"_s);
    return muster.match(xml).captured(1);
}

QString pdfWert(const QString &text, const QString &label)
{
    // The label is escaped because labels hold dots, percent signs and brackets. It must be
    // followed by one space and a two-decimal amount with " €". The captured text leaves the euro
    // sign out, and only the first occurrence counts.
    const QRegularExpression muster(QRegularExpression::escape(label) + u" (-?[\\d.]+,\\d{2}) €"_s);
    return muster.match(text).captured(1);
}

} // namespace

// Each slot starts its own Baustellenfall. The expected numbers start again at RE-2026-001 in each
// slot, so every fixture must begin with an empty invoice sequence.
class TestRechnungen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
    }

    // After f.tausend() the expected net is 1.000,00 €: 16 hours at 40,00 € make 640,00 € of
    // labour, and 40 boards at 9,00 € make 360,00 € of material.
    void schlussrechnung()
    {
        Baustellenfall f;
        f.tausend();
        // The spy is attached before creation, so the one signal counted is the one for this
        // invoice.
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        QCOMPARE(geaendert.count(), 1);
        // Setting this environment variable keeps a copy of the PDF in that directory so it can be
        // looked at by hand.
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u"/schlussrechnung.pdf"_s);

        const QString text = Faelle::pdfText(d.datei);
        // 1000,00 plus 19 % is 190,00, which gives the gross 1.190,00.
        for (const QString &t : {u"Rechnungs-Nr.: RE-2026-001"_s, u"Nettobetrag 1.000,00 €"_s,
                                 u"zzgl. 19 % USt. 190,00 €"_s, u"Rechnungsbetrag 1.190,00 €"_s,
                                 u"Arbeitslohn Max Maurer 16:00 h 40,00 € 640,00 €"_s,
                                 u"GK-12 · Gipskartonplatte 12,5 mm 40 Stk. 9,00 € 360,00 €"_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        // Reads only the text inside that rectangle of the page, so the title is checked where it
        // stands and not just somewhere in the text.
        QCOMPARE(Faelle::pdfText(d.datei, QRect(420, 30, 140, 40)), u"RECHNUNG"_s);

        const QList<Bericht> b = f.berichte();
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].typ, u"rechnung"_s);
        QCOMPARE(b[0].nummer, u"RE-2026-001"_s);
        // The stored betrag is gross, while the material and labour costs are stored net: 360 +
        // 640 = 1000.
        QCOMPARE(b[0].betrag, 1190.0);
        QCOMPARE(b[0].material_kosten, 360.0);
        QCOMPARE(b[0].stunden_kosten, 640.0);
        QCOMPARE(b[0].status, u"offen"_s);
        QCOMPARE(b[0].datum, u"2026-03-10T09:30:00.000"_s);
        // The due date lies fourteen days after the invoice date, which is the firm's own term
        // here because the customer sets none.
        QCOMPARE(b[0].faellig, u"2026-03-24T09:30:00.000"_s);

        QCOMPARE(d.dateiname(), u"Rechnung_RE-2026-001_Neubau_Schmidt.pdf"_s);
        // The files are written into the fixture's temporary directory.
        QCOMPARE(QFileInfo(d.datei).absolutePath(), QFileInfo(f.u.temp()).absoluteFilePath());
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Rechnung RE-2026-001"_s);
        QCOMPARE(QFileInfo(*d.eRechnung).fileName(), u"E-Rechnung_RE-2026-001.xml"_s);
        QCOMPARE(d.eRechnungLuecken, QStringList());
        QVERIFY(xmlText(d).contains(u"<cbc:PayableAmount currencyID=\"EUR\">1190.00</cbc:PayableAmount>"_s));
        // Without progress payments the e-invoice carries no PrepaidAmount at all.
        QVERIFY(!xmlText(d).contains(u"PrepaidAmount"_s));
    }

    // Room on the temporary disk for the e-invoice but not for the PDF: the invoice is taken back with its number,
    // and no e-invoice is left that names a number never issued.
    void kaumPlatzFuerDieDokumente()
    {
        Baustellenfall f;
        f.tausend();
        // A small drive of 256 << 10 = 262144 bytes is mounted over the temporary directory.
        KleinesLaufwerk temp(f.u.temp(), 256 << 10);
        if (!temp.ok())
            QSKIP(qPrintable(u"no small disk to be had here (%1)"_s.arg(temp.fehler())));
        // The 24 KiB placeholder is written first and the drive is then filled. Removing the
        // placeholder leaves roughly 24 KiB free, so writing fails partway through the documents.
        TestUmgebung::schreibeDatei(f.u.temp() + u"/platz"_s, QByteArray(24 << 10, 'p'));
        KleinesLaufwerk::fuelle(f.u.temp() + u"/fuellung"_s);
        QVERIFY(QFile::remove(f.u.temp() + u"/platz"_s));
        try {
            erstelleRechnung(f.baustelle);
            // Reached only if creation wrongly succeeds.
            QFAIL("no error");
        } catch (const Fehler &e) {
            QCOMPARE(e.text(),
                     u"Datei konnte nicht geschrieben werden: Der Speicherplatz ist voll (No space left on device)."_s);
        }
        // Only the filler is left: no XML, no PDF and no hidden temporary file remains.
        QCOMPARE(QDir(f.u.temp()).entryList(QDir::Files | QDir::Hidden), QStringList{u"fuellung"_s});
        QCOMPARE(f.berichte().size(), 0);
        // Because the stored invoice was taken back, its number is free again.
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-001"_s);
    }

    void abschlagWirdAbgezogen()
    {
        Baustellenfall f;
        f.tausend();
        // The progress invoice takes RE-2026-001, so the final invoice below gets RE-2026-002.
        const PdfDokument a = erstelleAbschlag(f.baustelle, 500);
        QCOMPARE(a.dateiname(), u"Abschlag_RE-2026-001_Neubau_Schmidt.pdf"_s);
        // Only paid progress invoices are deducted (see offeneAbschlaegeVerrechnet), so this
        // payment is what makes 1190 − 500 = 690.
        f.bezahleAbschlaege();
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        for (const QString &t : {u"Rechnungs-Nr.: RE-2026-002"_s, u"Rechnungsbetrag 1.190,00 €"_s,
                                 u"abzgl. bereits gestellter Abschläge - 500,00 €"_s, u"Noch zu zahlen 690,00 €"_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        QVERIFY(xmlText(d).contains(u"<cbc:PrepaidAmount currencyID=\"EUR\">500.00</cbc:PrepaidAmount>"_s));
        QVERIFY(xmlText(d).contains(u"<cbc:PayableAmount currencyID=\"EUR\">690.00</cbc:PayableAmount>"_s));
        // The stored amount is what is still owed, not the gross total.
        QCOMPARE(f.berichte().first().betrag, 690.0);
    }

    void steuerfrei()
    {
        // The constructor argument is the firm's VAT rate; 0 means no VAT, as the § 19 note
        // checked below shows.
        Baustellenfall f(0);
        f.tausend();
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY(text.contains(u"Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."_s));
        QVERIFY(!text.contains(u"USt."_s));
        // Tax category E is the one used when no VAT is charged.
        QVERIFY(xmlText(d).contains(u"<cbc:ID>E</cbc:ID>"_s));
        // Without VAT the gross amount equals the net of 1000.
        QCOMPARE(f.berichte().first().betrag, 1000.0);
    }

    void abschlagsrechnung()
    {
        Baustellenfall f;
        // The gross amount is given. Net is 250,75 / 1,19 = 210,714 rounded to 210,71, and VAT is
        // the remainder 250,75 − 210,71 = 40,04. Computing 210,71 * 0,19 would give 40,03, so
        // taking the remainder is what keeps the gross exact.
        const PdfDokument d = erstelleAbschlag(f.baustelle, 250.75);
        // A taller rectangle than for RECHNUNG, since the title is split over two lines.
        QCOMPARE(Faelle::pdfText(d.datei, QRect(420, 30, 140, 60)), u"ABSCHLAGS- RECHNUNG"_s);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY(text.contains(u"Nettobetrag 210,71 €"_s));
        QVERIFY(text.contains(u"zzgl. 19 % USt. 40,04 €"_s));
        QVERIFY(text.contains(u"Abschlagsbetrag 250,75 €"_s));
        const QString xml = xmlText(d);
        // 386 is the UNTDID 1001 code for a prepayment invoice.
        QVERIFY(xml.contains(u"<cbc:InvoiceTypeCode>386</cbc:InvoiceTypeCode>"_s));
        QVERIFY(xml.contains(u"<cbc:TaxableAmount currencyID=\"EUR\">210.71</cbc:TaxableAmount>"_s));
        QVERIFY(xml.contains(u"<cbc:TaxAmount currencyID=\"EUR\">40.04</cbc:TaxAmount>"_s));
        QVERIFY(xml.contains(u"<cbc:PayableAmount currencyID=\"EUR\">250.75</cbc:PayableAmount>"_s));
        const Bericht b = f.berichte().first();
        QCOMPARE(b.typ, u"abschlag"_s);
        QCOMPARE(b.betrag, 250.75);
        // A progress invoice stores no split into material and labour.
        QCOMPARE(b.material_kosten, 0.0);
        QCOMPARE(b.stunden_kosten, 0.0);
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Abschlagsrechnung RE-2026-001"_s);
    }

    void centGenau()
    {
        Baustellenfall f;
        // 1,5 hours at 33,33 € is 49,995 €, which must round up to 50,00 €; gross is 50,00 * 1,19
        // = 59,50.
        f.stunden(u"Eva Maler"_s, 1.5, 33.33);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY(text.contains(u"Arbeitslohn Eva Maler 1:30 h 33,33 € 50,00 €"_s));
        QVERIFY(text.contains(u"Rechnungsbetrag 59,50 €"_s));
        const QString xml = xmlText(d);
        QVERIFY(xml.contains(u"<cbc:LineExtensionAmount currencyID=\"EUR\">50.00</cbc:LineExtensionAmount>"_s));
        QVERIFY(xml.contains(u"<cbc:PayableAmount currencyID=\"EUR\">59.50</cbc:PayableAmount>"_s));
        QCOMPARE(f.berichte().first().betrag, 59.5);
    }

    // 200 lines with quarter hours, minutes and prices of three and four decimals: each printed line
    // recomputes, and PDF, e-invoice and stored row state the same amounts to the cent.
    void zweihundertZeilenStimmenUeberein()
    {
        // A short one-page invoice supplies the reference gap between the closing "Vielen" line
        // and obenDavor. The 200-row invoice must keep that same gap.
        qreal sollAbstand = 0;
        {
            Baustellenfall kurz;
            kurz.tausend();
            const Faelle::Zeilenlage l = Faelle::lage(Faelle::pdfWoerter(erstelleRechnung(kurz.baustelle).datei), u"Vielen"_s);
            sollAbstand = l.wort.box.top() - l.obenDavor;
        }
        Baustellenfall f;
        f.zweihundert();
        // Its 1234,56 € is paid and then deducted, so the prepaid, contained-VAT and payable
        // totals are checked as well.
        erstelleAbschlag(f.baustelle, 1234.56);
        f.bezahleAbschlaege();
        const PdfDokument d = erstelleRechnung(f.baustelle);
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u"/zweihundert.pdf"_s);

        const QList<Preiszeile> pdf = pdfZeilen(d.datei);
        const QString xml = xmlText(d);
        // If the pattern missed any row, the count would not be 200.
        QCOMPARE(pdf.size(), 200);
        // The e-invoice states every row with the same quantity, price, base quantity and cent
        // amount as the PDF.
        QCOMPARE(pdf, xmlZeilen(xml));
        qint64 summe = 0;
        int mitBruch = 0;
        for (const Preiszeile &z : pdf) {
            // Ten-thousandths times ten-thousandths is 10^-8 €. Dividing by 10^6 * basis gives
            // cents, and adding half the divisor rounds half up. For 515 minutes at 48,30 €:
            // 5150000 * 483000 = 2487450000000, and (2487450000000 + 30000000) / 60000000 = 41458
            // cents, which is 414,58 €. The 128-bit type keeps large products from overflowing.
            const __int128 genau = __int128(z.menge) * z.preis; // 10^-8 euros per base quantity
            const __int128 teiler = __int128(1000000) * z.basis;
            const qint64 gerundet = qint64((genau + teiler / 2) / teiler);
            QCOMPARE(z.betrag, gerundet);
            summe += z.betrag;
            // Counts rows whose quantity is not a whole number of basis units or whose price has a
            // third or fourth decimal. More than 150 such rows makes sure rounding is really
            // exercised.
            mitBruch += (z.menge % (10000 * z.basis) != 0) || (z.preis % 100 != 0);
        }
        QVERIFY(mitBruch > 150);

        const QString text = Faelle::pdfText(d.datei);
        const qint64 netto = cent(pdfWert(text, u"Nettobetrag"_s), true);
        // The net is the sum of the rows as each was rounded, not a rounding of an exact total.
        QCOMPARE(netto, summe);
        QCOMPARE(netto, cent(xmlWert(xml, u"cbc:TaxExclusiveAmount"_s), false));
        QCOMPARE(cent(pdfWert(text, u"zzgl. 19 % USt."_s), true), cent(xmlWert(xml, u"cbc:TaxAmount"_s), false));
        QCOMPARE(cent(pdfWert(text, u"Rechnungsbetrag"_s), true), cent(xmlWert(xml, u"cbc:TaxInclusiveAmount"_s), false));
        // 1234,56 € is 123456 cents.
        QCOMPARE(cent(pdfWert(text, u"abzgl. bereits gestellter Abschläge -"_s), true), 123456);
        QCOMPARE(cent(xmlWert(xml, u"cbc:PrepaidAmount"_s), false), 123456);
        // The VAT contained in the deducted 1234,56 € is 1234,56 − 1037,45 = 197,11, the same
        // split abschlagBehaeltBrutto checks on the progress invoice itself.
        QCOMPARE(cent(pdfWert(text, u"darin enthaltene USt."_s), true), 19711);
        const qint64 zahlbar = cent(pdfWert(text, u"Noch zu zahlen"_s), true);
        QCOMPARE(zahlbar, cent(xmlWert(xml, u"cbc:PayableAmount"_s), false));

        const Bericht b = f.berichte().first();
        QCOMPARE(b.typ, u"rechnung"_s);
        // The stored double amount, converted to cents, must equal what the PDF says is still
        // owed.
        QCOMPARE(Geld::cent(b.betrag), zahlbar);
        // The stored split into material and labour adds up to the printed net.
        QCOMPARE(Geld::cent(b.material_kosten) + Geld::cent(b.stunden_kosten), netto);

        // The closing line keeps its space above it as on a one-page invoice, or starts a page; totals
        // and payment share one.
        const QList<Faelle::Wort> woerter = Faelle::pdfWoerter(d.datei);
        const Faelle::Zeilenlage dank = Faelle::lage(woerter, u"Vielen"_s);
        // A non-negative obenDavor means there is text above the closing line on its page, and
        // then the gap must match the one-page invoice within 0.1. Otherwise the line must open a
        // page, its top lying within 3 of 36.
        if (dank.obenDavor >= 0) {
            QVERIFY2(qAbs((dank.wort.box.top() - dank.obenDavor) - sollAbstand) < 0.1,
                     qPrintable(QString::number(dank.wort.box.top() - dank.obenDavor)));
        } else {
            QVERIFY(dank.wort.box.top() < 36 + 3);
        }
        // The totals block and the payment details must be on the same page.
        QCOMPARE(Faelle::lage(woerter, u"Nettobetrag"_s).wort.seite, Faelle::lage(woerter, u"Verwendungszweck"_s).wort.seite);
    }

    void abschlagBehaeltBrutto()
    {
        Baustellenfall f;
        const PdfDokument d = erstelleAbschlag(f.baustelle, 1234.56);
        const QString text = Faelle::pdfText(d.datei);
        // 1234,56 / 1,19 = 1037,445…, rounded to 1037,45; VAT is the rest, 197,11, so the gross
        // stays exactly as given.
        QCOMPARE(pdfWert(text, u"Nettobetrag"_s), u"1.037,45"_s);
        QCOMPARE(pdfWert(text, u"zzgl. 19 % USt."_s), u"197,11"_s);
        QCOMPARE(pdfWert(text, u"Abschlagsbetrag"_s), u"1.234,56"_s);
        const QString xml = xmlText(d);
        QCOMPARE(xmlWert(xml, u"cbc:TaxExclusiveAmount"_s), u"1037.45"_s);
        QCOMPARE(xmlWert(xml, u"cbc:TaxAmount"_s), u"197.11"_s);
        QCOMPARE(xmlWert(xml, u"cbc:TaxInclusiveAmount"_s), u"1234.56"_s);
        QCOMPARE(xmlWert(xml, u"cbc:PayableAmount"_s), u"1234.56"_s);
        QCOMPARE(f.berichte().first().betrag, 1234.56);
    }

    // A private customer is told to keep the invoice; the e-invoice warns of a negative price.
    void privatkundeUndNegativerPreis()
    {
        Baustellenfall f;
        f.tausend();
        // A position with quantity 1 and price 0 is booked first. Its stored part then gets a
        // negative purchase price, and that price is the one printed for it below.
        Teil t = Repo::i().teilMitBestand(f.material(u"RB-1"_s, u"Rabatt Restposten"_s, 1, 0))->teil;
        t.preis_ek = -12.5;
        Repo::i().speichereTeil(t);
        Kunde k = *Repo::i().kunde(f.kunde);
        // A salutation together with an empty company name makes the customer a private one.
        k.anrede = u"Herr"_s;
        k.firma.clear();
        Repo::i().speichereKunde(k);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        // The invoice is still created; the negative price is only reported as a gap in the
        // e-invoice.
        QCOMPARE(d.eRechnungLuecken, QStringList{u"Position „RB-1 Rabatt Restposten“: negativer Preis"_s});
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY2(text.contains(u"RB-1 · Rabatt Restposten 1 Stk. -12,50 € -12,50 €"_s), qPrintable(text));
        QVERIFY2(text.contains(u"diese Rechnung zwei Jahre aufzubewahren (§ 14b UStG)."_s), qPrintable(text));
    }

    void ohneBaustelle()
    {
        Baustellenfall f;
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        // f.baustelle + 1 names a site that the fixture never created.
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleRechnung(f.baustelle + 1));
        try {
            erstelleAbschlag(f.baustelle + 1, 10);
        } catch (const Fehler &e) {
            QCOMPARE(e.text(), u"Baustelle nicht gefunden."_s);
        }
        // A failed lookup stores nothing and emits no change signal.
        QCOMPARE(geaendert.count(), 0);
        QCOMPARE(Repo::i().forderungen().size(), 0);
    }

    // No receivable without its document: a file that cannot be written takes the stored invoice back.
    void keineForderungOhneDokument()
    {
        Baustellenfall f;
        f.tausend();
        // A nested path that does not exist makes every document write fail.
        Plattform::setzeTempPfad(f.u.temp() + u"/fehlt/noch/nicht"_s);
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleRechnung(f.baustelle));
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleAbschlag(f.baustelle, 100));
        QCOMPARE(f.berichte().size(), 0);
        // Four change signals for the two failed attempts, while no row remains.
        QCOMPARE(geaendert.count(), 4);
        // Nothing left for the next start to take back.
        QCOMPARE(QDir(f.u.dokumente()).entryList({u"korvi_entsteht_*"_s}, QDir::Files), QStringList());
        // The real path is set back, and the number taken back is issued again.
        Plattform::setzeTempPfad(f.u.temp());
        QCOMPARE(erstelleRechnung(f.baustelle).dateiname(), u"Rechnung_RE-2026-001_Neubau_Schmidt.pdf"_s);
    }

    // The invoice is stored at once, its files are written off the store's thread; should that fail,
    // the invoice is taken back on the store's thread and the error reaches the caller.
    void imHintergrund()
    {
        Baustellenfall f;
        f.tausend();
        // The invoice row is stored at once, before any file is written.
        Dokumentauftrag a = rechnungsauftrag(f.baustelle);
        QCOMPARE(f.berichte().size(), 1);
        QThread *schreiber = nullptr;
        // The original writer is captured by value into the wrapper, so it does not call itself;
        // it records which thread writes.
        a.schreibe = [&schreiber, schreibe = a.schreibe](const Dokumentauftrag::Fortschritt &p) {
            schreiber = QThread::currentThread();
            return schreibe(p);
        };
        // The global name is qualified because this slot has the same name.
        QFuture<PdfDokument> gut = ::imHintergrund(a);
        // QTRY_VERIFY keeps the event loop running while it waits, which lets work queued to this
        // thread run.
        QTRY_VERIFY(gut.isFinished());
        QCOMPARE(gut.result().dateiname(), u"Rechnung_RE-2026-001_Neubau_Schmidt.pdf"_s);
        // The files were written on a thread other than the test's.
        QVERIFY(schreiber && schreiber != QThread::currentThread());

        Plattform::setzeTempPfad(f.u.temp() + u"/fehlt/noch/nicht"_s);
        Dokumentauftrag b = rechnungsauftrag(f.baustelle);
        QCOMPARE(f.berichte().size(), 2);
        QThread *zurueck = nullptr;
        // Records the thread the take-back runs on, then calls the original.
        b.zuruecknehmen = [&zurueck, weg = b.zuruecknehmen] {
            zurueck = QThread::currentThread();
            weg();
        };
        QFuture<PdfDokument> schlecht = ::imHintergrund(b);
        QTRY_VERIFY(schlecht.isFinished());
        // waitForFinished rethrows the error stored in the future.
        QVERIFY_THROWS_EXCEPTION(Fehler, schlecht.waitForFinished());
        // The stored invoice is taken back on the test thread, which is the store's thread here.
        QCOMPARE(zurueck, QThread::currentThread());
        // Only the first, successful invoice is still stored.
        QCOMPARE(f.berichte().size(), 1);
        Plattform::setzeTempPfad(f.u.temp());
    }

    void ohneKunde()
    {
        Baustellenfall f;
        f.tausend();
        Baustelle b = Repo::i().baustelleInfo(f.baustelle)->baustelle;
        // A site without a customer gives a PDF only.
        b.kunde_id.reset();
        Repo::i().speichereBaustelle(b);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        QVERIFY(!d.eRechnung);
        QCOMPARE(d.eRechnungLuecken, QStringList());
        // No XML file is written at all, not even an empty one.
        QCOMPARE(QDir(f.u.temp()).entryList({u"*.xml"_s}), QStringList());
        // Without a customer the firm's term of fourteen days applies.
        QCOMPARE(f.berichte().first().faellig, u"2026-03-24T09:30:00.000"_s);
    }

    void zahlungszielDesKunden_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("faellig");
        // A term of 0 days falls back to the firm's term.
        QTest::newRow("0: das der Firma") << 0 << u"2026-03-24T09:30:00.000"_s;
        // 21 days after the invoice date.
        QTest::newRow("21") << 21 << u"2026-03-31T09:30:00.000"_s;
    }

    void zahlungszielDesKunden()
    {
        QFETCH(int, tage);
        QFETCH(QString, faellig);
        Baustellenfall f;
        Kunde k = *Repo::i().kunde(f.kunde);
        k.zahlungsziel_tage = tage;
        Repo::i().speichereKunde(k);
        // A progress invoice is enough, since it takes its due date from the same term.
        erstelleAbschlag(f.baustelle, 100);
        QCOMPARE(f.berichte().first().faellig, faellig);
    }

    void luecken()
    {
        Baustellenfall f;
        Kunde k = *Repo::i().kunde(f.kunde);
        // Without an e-mail address, and with no positions booked, the e-invoice lists exactly
        // these two gaps in this order; the PDF is still written.
        k.email.clear();
        Repo::i().speichereKunde(k);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        QCOMPARE(d.eRechnungLuecken, (QStringList{u"Kunde „Schmidt Wohnbau GmbH“: E-Mail-Adresse"_s,
                                                  u"Rechnung: mindestens eine Position (Stunden oder Material)"_s}));
        QVERIFY(Faelle::pdfText(d.datei).contains(u"Keine abrechenbaren Positionen erfasst"_s));
    }

    void dateinameOhnePfadtrenner()
    {
        Baustellenfall f(19, u"Müller / Neubau 2.OG"_s);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        // Spaces become underscores, the slash is dropped, and so is the dot: "Müller / Neubau
        // 2.OG" becomes "Müller__Neubau_2OG".
        QCOMPARE(d.dateiname(), u"Rechnung_RE-2026-001_Müller__Neubau_2OG.pdf"_s);
        QVERIFY(QFile::exists(f.u.temp() + u"/Rechnung_RE-2026-001_Müller__Neubau_2OG.pdf"_s));
    }

    // Labour is reckoned from the minutes and rounded once; the printed hours and rate give the printed
    // amount, the e-invoice bills the minutes at the rate per 60 of them, and the site page, the stored
    // row and the § 35a amount say the same.
    void arbeitslohnAufDenCent_data()
    {
        QTest::addColumn<int>("von");  // minutes after midnight; -1: the hours typed
        QTest::addColumn<int>("bis");
        QTest::addColumn<double>("getippt");
        QTest::addColumn<double>("satz");
        QTest::addColumn<QString>("stunden"); // as printed
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("minuten"); // as the e-invoice states them
        QTest::addColumn<QString>("lohn35a");
        // 515 minutes at 48,30 € per 60 is 414,575 €, rounded to 414,58 €. The § 35a amount is
        // that labour with 19 % added: 414,58 * 1,19 = 493,35.
        QTest::newRow("8 h 35 min zu 48,30 €") << 7 * 60 << 15 * 60 + 35 << 0.0 << 48.3 << u"8:35"_s << u"414,58"_s
                                            << u"515"_s << u"493,35"_s;
        // 65 minutes at 30,30 € per 60 is 32,825 €, which rounds up to 32,83 €; 32,83 * 1,19 =
        // 39,07.
        QTest::newRow("1 h 05 min zu 30,30 €") << 7 * 60 << 8 * 60 + 5 << 0.0 << 30.3 << u"1:05"_s << u"32,83"_s
                                            << u"65"_s << u"39,07"_s;
        // 20 minutes at 45 € per 60 is exactly 15,00 €; 15,00 * 1,19 = 17,85.
        QTest::newRow("20 min zu 45 €") << 7 * 60 << 7 * 60 + 20 << 0.0 << 45.0 << u"0:20"_s << u"15,00"_s << u"20"_s
                                     << u"17,85"_s;
        // 7,33 typed hours are 439,8 minutes, printed as 7:19:48. 7,33 * 40 = 293,20 and 293,20 *
        // 1,19 = 348,91.
        QTest::newRow("7,33 h getippt zu 40 €") << -1 << -1 << 7.33 << 40.0 << u"7:19:48"_s << u"293,20"_s
                                             << u"439.8"_s << u"348,91"_s;
    }
    void arbeitslohnAufDenCent()
    {
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(double, getippt);
        QFETCH(double, satz);
        QFETCH(QString, stunden);
        QFETCH(QString, betrag);
        QFETCH(QString, minuten);
        QFETCH(QString, lohn35a);
        Baustellenfall f;
        // The date and employee are the same for every row; only the way the time is entered
        // differs.
        StundenErfassung e{.mitarbeiterId = f.mitarbeiter(u"Eva Maler"_s, satz), .baustelleId = f.baustelle,
                           .datum = u"2026-03-02"_s};
        // Typed hours and start/end minutes are the two ways of recording time, and both must come
        // out to the same rounded amount.
        if (von < 0) {
            e.stunden = getippt;
        } else {
            e.startMin = von;
            e.endeMin = bis;
        }
        Repo::i().erfasseStunden(e);
        // The site's cost summary already shows the rounded labour amount.
        QCOMPARE(formatEuro(Repo::i().baustellenKosten(f.baustelle).stundenKosten()), betrag + u" €"_s);

        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        // The rate is formatted with Geld::preisText, so a rate such as 48,3 appears the way the
        // PDF prints it.
        const QString zeile = u"Arbeitslohn Eva Maler "_s + stunden + u" h "_s +
                              Geld::preisText(Geld::Dezimal::aus(satz)) + u" "_s + betrag + u" €"_s;
        QVERIFY2(text.contains(zeile), qPrintable(zeile + u"\n"_s + text));
        QVERIFY2(text.contains(u"Nettobetrag "_s + betrag + u" €"_s), qPrintable(text));
        QVERIFY2(text.contains(u"(§ 35a EStG, steuerlich absetzbar): "_s + lohn35a + u" €."_s), qPrintable(text));
        const QString xml = xmlText(d);
        // The e-invoice writes the same amount with a decimal point.
        const QString xmlBetrag = QString(betrag).replace(u',', u'.');
        for (const QString &t : {u"<cbc:InvoicedQuantity unitCode=\"MIN\">"_s + minuten + u"</cbc:InvoicedQuantity>"_s,
                                 u"<cbc:LineExtensionAmount currencyID=\"EUR\">"_s + xmlBetrag + u"</cbc:LineExtensionAmount>"_s,
                                 u"<cbc:BaseQuantity unitCode=\"MIN\">60</cbc:BaseQuantity>"_s,
                                 u"<cbc:TaxExclusiveAmount currencyID=\"EUR\">"_s + xmlBetrag + u"</cbc:TaxExclusiveAmount>"_s})
            QVERIFY2(xml.contains(t), qPrintable(t + u"\n"_s + xml));
        // The stored row holds the same labour amount.
        QCOMPARE(formatEuro(f.berichte().first().stunden_kosten), betrag + u" €"_s);
    }

    // A number a customer holds is never issued again, also after its site went with its invoices.
    void nummernNachGeloeschterBaustelle()
    {
        Baustellenfall f;
        // The first site's invoice is RE-2026-001.
        erstelleRechnung(f.baustelle);
        const qint64 andere = Repo::i().speichereBaustelle(Baustelle{.name = u"Anbau"_s, .kunde_id = f.kunde});
        // The second site's progress invoice is RE-2026-002 and its final invoice RE-2026-003.
        erstelleAbschlag(andere, 500);
        erstelleRechnung(andere);
        QCOMPARE(Repo::i().berichte(andere).first().nummer, u"RE-2026-003"_s);
        // Removing the site removes its invoices too, but their numbers must stay used.
        Repo::i().loescheBaustelle(andere);
        // The next number follows the highest ever issued, so it is 004, not 002.
        QCOMPARE(erstelleRechnung(f.baustelle).dateiname(), u"Rechnung_RE-2026-004_Neubau_Schmidt.pdf"_s);
    }

    // The VAT contained in a deducted progress invoice is what that invoice charged, whatever the firm's
    // rate is now; where that is not known the line is left out.
    void abschlagMitSeinemSatz_data()
    {
        QTest::addColumn<double>("satzVorher");  // -1: stored without its rate, as before
        QTest::addColumn<QString>("enthalten"); // empty: no line
        QTest::newRow("§ 19, dann 19 %") << 0.0 << u"0,00 €"_s;
        // 500 € at 7 % contains 500 − 500 / 1,07 = 500 − 467,29 = 32,71 € of VAT.
        QTest::newRow("7 %, dann 19 %") << 7.0 << u"32,71 €"_s;
        // 500 € at 19 % contains 500 − 420,17 = 79,83 € of VAT.
        QTest::newRow("19 %, dann 19 %") << 19.0 << u"79,83 €"_s;
        QTest::newRow("Satz nicht bekannt") << -1.0 << QString();
    }
    void abschlagMitSeinemSatz()
    {
        QFETCH(double, satzVorher);
        QFETCH(QString, enthalten);
        // The unknown-rate case starts at 19 %, because its row is stored directly below.
        Baustellenfall f(satzVorher < 0 ? 19 : satzVorher);
        f.tausend();
        // The row is written straight to the store without a rate, unlike a progress invoice made
        // by erstelleAbschlag.
        if (satzVorher < 0)
            Repo::i().speichereRechnung(Bericht{.baustelle_id = f.baustelle, .typ = u"abschlag"_s,
                                                .datum = u"2026-03-01T10:00:00.000"_s, .betrag = 500,
                                                .status = u"offen"_s});
        else
            erstelleAbschlag(f.baustelle, 500);
        f.bezahleAbschlaege();
        // The firm's rate is set to 19 % only after the progress invoice, so the final invoice
        // charges 19 % on 1000 and 1190 − 500 = 690 stays owed in every row.
        Firma firma = Repo::i().firma();
        firma.ust_satz = 19;
        Repo::i().speichereFirma(firma);
        const QString text = Faelle::pdfText(erstelleRechnung(f.baustelle).datei);
        QVERIFY2(text.contains(u"abzgl. bereits gestellter Abschläge - 500,00 €"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Noch zu zahlen 690,00 €"_s), qPrintable(text));
        if (enthalten.isEmpty())
            QVERIFY2(!text.contains(u"darin enthaltene USt."_s), qPrintable(text));
        else
            QVERIFY2(text.contains(u"darin enthaltene USt. "_s + enthalten), qPrintable(text));
    }

    // A small business states why it charges no VAT on its progress invoices as on its final ones.
    void abschlagOhneUmsatzsteuer()
    {
        Baustellenfall f(0);
        const PdfDokument d = erstelleAbschlag(f.baustelle, 500);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY2(text.contains(u"Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."_s), qPrintable(text));
        QVERIFY(!text.contains(u"USt."_s));
        QVERIFY(xmlText(d).contains(u"<cbc:Note>Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.</cbc:Note>"_s));
    }

    // The time of supply is when the work recorded was done, in the PDF and the e-invoice alike; the
    // site's creation and the invoice date serve only where nothing is recorded.
    void leistungszeitraum_data()
    {
        QTest::addColumn<QStringList>("stunden");
        QTest::addColumn<QString>("abnahme");
        QTest::addColumn<bool>("buchung");
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::newRow("Stunden vor der Anlage")
            << QStringList{u"2026-02-15"_s, u"2026-03-02"_s} << QString() << false << u"15.02.2026 – 02.03.2026"_s
            << u"2026-02-15"_s << u"2026-03-02"_s;
        // The acceptance moves the end past the last recorded hours.
        QTest::newRow("mit Abnahme") << QStringList{u"2026-02-15"_s} << u"2026-03-05"_s << false
                                     << u"15.02.2026 – 05.03.2026"_s << u"2026-02-15"_s << u"2026-03-05"_s;
        // The material booking also counts as work done and moves the end to the day the invoice
        // carries.
        QTest::newRow("mit Buchung") << QStringList{u"2026-02-15"_s} << QString() << true
                                     << u"15.02.2026 – 10.03.2026"_s << u"2026-02-15"_s << u"2026-03-10"_s;
        // With nothing recorded, both bounds are the invoice date.
        QTest::newRow("nichts erfasst") << QStringList{} << QString() << false << u"10.03.2026 – 10.03.2026"_s
                                        << u"2026-03-10"_s << u"2026-03-10"_s;
    }
    void leistungszeitraum()
    {
        QFETCH(QStringList, stunden);
        QFETCH(QString, abnahme);
        QFETCH(bool, buchung);
        QFETCH(QString, zeitraum);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        Baustellenfall f;
        const qint64 m = f.mitarbeiter(u"Max Maurer"_s, 40);
        for (const QString &tag : stunden)
            Repo::i().erfasseStunden(
                StundenErfassung{.mitarbeiterId = m, .baustelleId = f.baustelle, .datum = tag, .stunden = 4});
        if (!abnahme.isEmpty())
            Repo::i().speichereAbnahme(Abnahme{.baustelle_id = f.baustelle, .datum = abnahme});
        if (buchung)
            f.material(u"GK-12"_s, u"Gipskartonplatte"_s, 2, 9);
        // The final invoice is made first, then the progress invoice. Both must state the same
        // period in their XML, but only the final one prints it, which the file name prefix tells
        // apart.
        for (const PdfDokument &d : {erstelleRechnung(f.baustelle), erstelleAbschlag(f.baustelle, 100)}) {
            const QString xml = xmlText(d);
            QVERIFY2(xml.contains(u"<cbc:StartDate>"_s + von + u"</cbc:StartDate>"_s), qPrintable(xml));
            QVERIFY2(xml.contains(u"<cbc:EndDate>"_s + bis + u"</cbc:EndDate>"_s), qPrintable(xml));
            if (d.dateiname().startsWith(u"Rechnung"_s)) {
                const QString text = Faelle::pdfText(d.datei);
                QVERIFY2(text.contains(u"Leistungszeitraum: "_s + zeitraum), qPrintable(text));
            }
        }
    }

    // Progress payments received above the total: the final invoice states a credit the firm pays back and
    // asks for nothing.
    void guthaben()
    {
        Baustellenfall f;
        f.tausend();
        // 1502,93 − 1190,00 = 312,93 € is paid in excess.
        erstelleAbschlag(f.baustelle, 1502.93);
        f.bezahleAbschlaege();
        const PdfDokument d = erstelleRechnung(f.baustelle);
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u"/guthaben.pdf"_s);
        const QString text = Faelle::pdfText(d.datei);
        for (const QString &t : {u"Rechnungsbetrag 1.190,00 €"_s, u"abzgl. bereits gestellter Abschläge - 1.502,93 €"_s,
                                 u"Guthaben 312,93 €"_s, u"Das Guthaben von 312,93 € wird Ihnen erstattet"_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        // No negative amount or payment request may appear; the credit is only stated.
        for (const QString &t : {u"Noch zu zahlen"_s, u"-312,93"_s, u"Zahlbar bis"_s, u"Verwendungszweck"_s})
            QVERIFY2(!text.contains(t), qPrintable(t + u"\n"_s + text));
        const QString xml = xmlText(d);
        // The e-invoice states the credit as a negative payable amount.
        QVERIFY(xml.contains(u"<cbc:PayableAmount currencyID=\"EUR\">-312.93</cbc:PayableAmount>"_s));
        QVERIFY(!xml.contains(u"Zahlbar bis"_s));
        // German prose with German amounts, as the PDF words it.
        QVERIFY2(xml.contains(u"<cbc:Note>Das Guthaben von 312,93 € wird Ihnen erstattet; Sie müssen nichts "
                              u"zahlen.</cbc:Note>"_s),
                 qPrintable(xml));
        // The stored amount is negative, like the XML.
        QCOMPARE(f.berichte().first().betrag, -312.93);
    }

    // A final invoice deducts only the progress payments received. The progress invoices still open are
    // settled by it: they leave the open receivables and get no reminder, and the final invoice asks for
    // what is still owed, never refunding money that was not paid. PDF, e-invoice and store agree.
    void offeneAbschlaegeVerrechnet_data()
    {
        QTest::addColumn<QList<double>>("abschlaege");
        QTest::addColumn<QList<bool>>("bezahlt");
        QTest::addColumn<QStringList>("imPdf");
        QTest::addColumn<QString>("zahlbar"); // as the e-invoice writes it
        QTest::addColumn<QString>("prepaid"); // empty: no such line
        QTest::newRow("zwei offene über dem Betrag")
            << QList<double>{700, 700} << QList<bool>{false, false}
            << QStringList{u"Rechnungsbetrag 1.190,00 €"_s,
                           u"Die noch offenen Abschlagsrechnungen RE-2026-001 und RE-2026-002 über zusammen "
                           u"1.400,00 € sind mit dieser Schlussrechnung verrechnet und nicht mehr gesondert zu "
                           u"zahlen."_s,
                           u"Zahlbar bis"_s}
            << u"1190.00"_s << QString();
        QTest::newRow("einer bezahlt, einer offen")
            << QList<double>{500, 300} << QList<bool>{true, false}
            << QStringList{u"abzgl. bezahlter Abschläge - 500,00 €"_s, u"Noch zu zahlen 690,00 €"_s,
                           u"Die noch offene Abschlagsrechnung RE-2026-002 über 300,00 € ist mit dieser "
                           u"Schlussrechnung verrechnet und nicht mehr gesondert zu zahlen."_s}
            << u"690.00"_s << u"500.00"_s;
        QTest::newRow("bezahlt über dem Betrag, offen dazu")
            << QList<double>{1300, 800} << QList<bool>{true, false}
            << QStringList{u"abzgl. bezahlter Abschläge - 1.300,00 €"_s, u"Guthaben 110,00 €"_s,
                           u"Das Guthaben von 110,00 € wird Ihnen erstattet; Sie müssen nichts zahlen."_s}
            << u"-110.00"_s << u"1300.00"_s;
    }
    void offeneAbschlaegeVerrechnet()
    {
        QFETCH(QList<double>, abschlaege);
        QFETCH(QList<bool>, bezahlt);
        QFETCH(QStringList, imPdf);
        QFETCH(QString, zahlbar);
        QFETCH(QString, prepaid);
        Baustellenfall f;
        f.tausend();
        QList<qint64> ids;
        for (int i = 0; i < abschlaege.size(); ++i) {
            erstelleAbschlag(f.baustelle, abschlaege[i]);
            // first() is the newest row, as nummernFolgenAufeinander shows, so this is the
            // progress invoice just created.
            ids << *f.berichte().first().id;
            if (bezahlt[i])
                Repo::i().setzeBezahlt(ids.last(), true);
        }
        const PdfDokument d = erstelleRechnung(f.baustelle);
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u"/verrechnet_"_s +
                                     QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_') + u".pdf"_s);
        // simplified joins lines broken by the layout, so sentences spanning several lines can be
        // matched.
        const QString text = Faelle::pdfText(d.datei).simplified();
        for (const QString &t : imPdf)
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        const QString xml = xmlText(d);
        // For "-110.00" and the like, the text is compared exactly as written.
        QCOMPARE(xmlWert(xml, u"cbc:PayableAmount"_s), zahlbar);
        QCOMPARE(xmlWert(xml, u"cbc:PrepaidAmount"_s), prepaid);

        const double geschuldet = zahlbar.toDouble();
        const Bericht schluss = f.berichte().first();
        QCOMPARE(schluss.typ, u"rechnung"_s);
        QCOMPARE(schluss.betrag, geschuldet);
        QCOMPARE(schluss.status, u"offen"_s);
        // What the customer owes (or gets back) is this one invoice, wherever it is summed.
        QCOMPARE(Repo::i().offenerBetragGesamt(), geschuldet);
        QCOMPARE(Repo::i().gfStatistik().offeneForderungen, geschuldet);
        QCOMPARE(Repo::i().forderungen(true).size(), 1);
        double erhalten = 0;
        const QList<Bericht> alle = f.berichte();
        for (int i = 0; i < ids.size(); ++i) {
            const Bericht a = *std::find_if(alle.cbegin(), alle.cend(),
                                            [&](const Bericht &b) { return b.id == ids[i]; });
            // Paid progress invoices stay paid; open ones become settled and cannot get a
            // reminder.
            QCOMPARE(a.status, bezahlt[i] ? u"bezahlt"_s : u"verrechnet"_s);
            if (bezahlt[i])
                erhalten += a.betrag;
            else
                QVERIFY_THROWS_EXCEPTION(Fehler, erstelleMahnung(a));
        }
        // A refund only ever of money received.
        QVERIFY(-geschuldet <= erhalten);
        // Follow-ups may point only at the final invoice or at nothing.
        for (const Wiedervorlage &w : Repo::i().wiedervorlagen())
            QVERIFY2(!w.bericht || w.bericht->id == schluss.id, qPrintable(w.titel));
    }

    // A final invoice whose files fail is taken back whole: the progress invoices it settled are open again.
    void verrechnungGehtMitZurueck()
    {
        Baustellenfall f;
        f.tausend();
        // An open progress invoice of 700 € that the failing final invoice would settle.
        erstelleAbschlag(f.baustelle, 700);
        Plattform::setzeTempPfad(f.u.temp() + u"/fehlt/noch/nicht"_s);
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleRechnung(f.baustelle));
        Plattform::setzeTempPfad(f.u.temp());
        // Only the progress invoice remains, open again, with no paid date, and the open total is
        // back to its 700 €.
        QCOMPARE(f.berichte().size(), 1);
        QCOMPARE(f.berichte().first().status, u"offen"_s);
        QCOMPARE(f.berichte().first().bezahlt_am, QString());
        QCOMPARE(Repo::i().offenerBetragGesamt(), 700.0);
    }

    // Everything paid by progress invoices: a final invoice of 0,00 € claims nothing and is not open.
    void nullBetragNichtOffen()
    {
        Baustellenfall f;
        f.tausend();
        // 1190 € paid is exactly the gross total, so nothing is left.
        erstelleAbschlag(f.baustelle, 1190);
        f.bezahleAbschlaege();
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei).simplified();
        for (const QString &t : {u"Noch zu zahlen 0,00 €"_s,
                                 u"Der Rechnungsbetrag ist mit Ihren Abschlagszahlungen beglichen; Sie müssen nichts "
                                 u"mehr zahlen."_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        QVERIFY2(!text.contains(u"Zahlbar bis"_s), qPrintable(text));
        QVERIFY(xmlText(d).contains(u"<cbc:Note>Der Rechnungsbetrag ist mit Ihren Abschlagszahlungen beglichen; Sie "
                                    u"müssen nichts mehr zahlen.</cbc:Note>"_s));
        const Bericht schluss = f.berichte().first();
        QCOMPARE(schluss.betrag, 0.0);
        // A zero final invoice is stored as paid on its own invoice date, so it is neither a
        // receivable nor a follow-up.
        QCOMPARE(schluss.status, u"bezahlt"_s);
        QCOMPARE(schluss.bezahlt_am, schluss.datum);
        QCOMPARE(Repo::i().forderungen(true).size(), 0);
        QVERIFY(Repo::i().wiedervorlagen().isEmpty());
    }

    // A customer abroad gets its country in German in the address; one in Germany none.
    void landDesKunden_data()
    {
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("zeile"); // empty: none
        QTest::newRow("AT") << u"AT"_s << u"Österreich"_s;
        // The country code is matched regardless of case.
        QTest::newRow("ch klein") << u"ch"_s << u"Schweiz"_s;
        // Germany, like an empty country, adds no line.
        QTest::newRow("DE") << u"DE"_s << QString();
        QTest::newRow("leer") << QString() << QString();
    }
    void landDesKunden()
    {
        QFETCH(QString, land);
        QFETCH(QString, zeile);
        Baustellenfall f;
        f.tausend();
        Kunde k = *Repo::i().kunde(f.kunde);
        k.plz = u"6020"_s;
        k.ort = u"Innsbruck"_s;
        k.land = land;
        Repo::i().speichereKunde(k);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        // The recipient column, left of the site's.
        const QString block = Faelle::pdfText(d.datei, QRect(40, 150, 250, 130));
        // The rectangle's text comes back as one line with spaces between the address lines, and
        // the country, if any, follows the town.
        QVERIFY2(block.contains(u"Schmidt Wohnbau GmbH Gartenweg 5 6020 Innsbruck"_s + (zeile.isEmpty() ? QString() : u" "_s + zeile)),
                 qPrintable(block));
        QVERIFY2(!block.contains(u"Deutschland"_s), qPrintable(block));
        // Without a country, the town is the last thing in the address.
        if (zeile.isEmpty())
            QVERIFY2(block.trimmed().endsWith(u"Innsbruck"_s), qPrintable(block));
    }

    void nummernFolgenAufeinander()
    {
        Baustellenfall f;
        erstelleRechnung(f.baustelle);
        erstelleRechnung(f.baustelle);
        // berichte() lists the newest first, so the second invoice, RE-2026-002, comes before the
        // first.
        QCOMPARE(f.berichte()[0].nummer, u"RE-2026-002"_s);
        QCOMPARE(f.berichte()[1].nummer, u"RE-2026-001"_s);
    }
};

KORVI_TEST(TestRechnungen)
#include "tst_rechnungen.moc"
