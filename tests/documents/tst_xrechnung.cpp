/*
 * Checks the XRechnung writer. Each invoice case is written into a buffer in memory and compared
 * byte for byte with a stored golden XML file. For cases with complete data, a small reader then
 * flattens the XML into path, text and attribute records and looks for the rule breaks a simple
 * writer makes most often. The same data rows drive an xmllint schema check of the golden files.
 * Further tests cover cent arithmetic, escaping of text, element variants, the completeness list
 * of fehlendeERechnungAngaben and the error when no customer is set. With KORVI_GOLDEN_NEU set,
 * the golden files are rewritten from the writer's output, except the hand-written rechnung_19.
 */
#include "Fehler.h"
#include "Rechnungsfaelle.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "XRechnung.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

// Registers both types with the meta-type system so that luecken_data can use them as QTest data
// columns.
Q_DECLARE_METATYPE(Firma)
Q_DECLARE_METATYPE(RechnungsKunde)

namespace {

// Writes the invoice into a buffer in memory and returns the bytes, so the tests can compare and
// parse them without touching disk; a Fehler thrown by schreibe passes through to the caller.
QByteArray xml(const Rechnungsdaten &r)
{
    QBuffer b;
    // The buffer has to be open for writing before schreibe gets it.
    b.open(QIODevice::WriteOnly);
    XRechnung::schreibe(r, b);
    return b.data();
}

// The data of an invoice for which the official rules name gaps: free-text firm address, tax number
// only, no e-mail, no IBAN, no telephone; a customer with a postcode but no town.
Rechnungsdaten unvollstaendig()
{
    // Starts from Faelle::tausend() so that only the gaps set below differ from a complete case.
    Rechnungsdaten r = Faelle::tausend();
    Firma &f = r.firma;
    f.firma_strasse.clear();
    f.firma_plz.clear();
    f.firma_ort.clear();
    // The firm's address moves from the separate street, postcode and town fields into the
    // free-text field, with postcode and town on a second line.
    f.firma_adresse = u"Am Hang 3\n10115 Berlin"_s;
    f.firma_ustid.clear();
    f.firma_email.clear();
    f.firma_iban.clear();
    f.firma_telefon.clear();
    f.firma_inhaber.clear();
    // The customer is dereferenced, so Faelle::tausend() must supply one.
    RechnungsKunde &k = *r.kunde;
    k.strasse.clear();
    k.ort.clear();
    k.email.clear();
    // The country code comes padded with spaces; the golden file records what the writer makes of
    // it.
    k.land = u" AT "_s;
    // A set Leitweg-ID is what BuyerReference carries, as the Leitweg-ID row in varianten checks.
    k.leitwegId = u"04011000-12345-03"_s;
    return r;
}

// Every element of the file with its path, text and attributes, in document order.
struct Element
{
    // Qualified names from the root down, joined by '/', for example
    // Invoice/cac:TaxTotal/cbc:TaxAmount; prefixes are kept as written.
    QString pfad;
    // Only character data directly inside this element, with all pieces concatenated; text of
    // child elements stays with the children.
    QString text;
    QXmlStreamAttributes attribute;
};

// Flattens the XML in one pass, keeping a stack of open names and a parallel stack of list
// indices, so each entry is made when its start tag is read and gets its text while it is the
// innermost open element.
QList<Element> elemente(const QByteArray &daten)
{
    QXmlStreamReader r(daten);
    QList<Element> l;
    // Names of the open elements, innermost last.
    QStringList pfad;
    // List index of each open element, in step with pfad.
    QList<int> offen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            pfad << r.qualifiedName().toString();
            // The index is pushed before the entry is appended, so it points at that new entry.
            offen << int(l.size());
            l << Element{pfad.join(u'/'), {}, r.attributes()};
        } else if (r.isCharacters() && !offen.isEmpty()) {
            l[offen.last()].text += r.text().toString();
        } else if (r.isEndElement()) {
            // Both stacks are popped together so they keep the depth of the nesting.
            pfad.removeLast();
            offen.removeLast();
        }
    }
    // A parse error ends the loop through atEnd; qFatal then aborts the whole run instead of
    // returning a partial list.
    if (r.hasError())
        qFatal("not well-formed: %s", qPrintable(r.errorString()));
    return l;
}

// Returns the number of the first element with exactly this path, or 0 when none exists or its
// text is not a number, so an absent amount compares as zero.
double zahl(const QList<Element> &l, const QString &pfad)
{
    for (const Element &e : l)
        if (e.pfad == pfad)
            return e.text.toDouble();
    return 0;
}

// True when any element has exactly this path; its text is not looked at.
bool gibt(const QList<Element> &l, const QString &pfad)
{
    return std::any_of(l.begin(), l.end(), [&](const Element &e) { return e.pfad == pfad; });
}

// The official rules a simple writer breaks most often, checked on a file with complete data.
QStringList regelVerstoesse(const QByteArray &daten)
{
    const QList<Element> l = elemente(daten);
    QStringList v;
    const QString t = u"Invoice/cac:LegalMonetaryTotal/"_s;
    double zeilen = 0;
    int anzahl = 0;
    for (int i = 0; i < l.size(); ++i) {
        // An element counts as empty when its trimmed text is empty and the next entry is not one
        // of its children, that is, when it is a leaf.
        if (l[i].text.trimmed().isEmpty() && i + 1 < l.size() && !l[i + 1].pfad.startsWith(l[i].pfad + u'/'))
            v << u"PEPPOL-EN16931-R008 leer: "_s + l[i].pfad;
        // Only direct InvoiceLine children of Invoice start a line; their descendants follow right
        // after them in document order.
        if (l[i].pfad != u"Invoice/cac:InvoiceLine"_s)
            continue;
        ++anzahl;
        double menge = 0, betrag = 0, preis = 0;
        // The line's descendants are exactly the consecutive entries whose path starts with the
        // line's path plus '/'.
        for (int j = i + 1; j < l.size() && l[j].pfad.startsWith(l[i].pfad + u'/'); ++j) {
            // Quantity and price are matched by suffix, since the price sits under cac:Price; the
            // line amount needs the exact path so that only the line's own amount is taken.
            if (l[j].pfad.endsWith(u"/cbc:InvoicedQuantity"_s))
                menge = l[j].text.toDouble();
            else if (l[j].pfad == u"Invoice/cac:InvoiceLine/cbc:LineExtensionAmount"_s)
                betrag = l[j].text.toDouble();
            else if (l[j].pfad.endsWith(u"/cbc:PriceAmount"_s))
                preis = l[j].text.toDouble();
        }
        // Sum of the line amounts, compared below with the document totals and the tax base.
        zeilen += betrag;
        // Quantity × price may differ from the line amount by up to 0.02; 1e-9 absorbs floating
        // error at exactly that bound. Example: 1.5 × 33.33 = 49.995 against 50.00 is off by 0.005
        // and passes.
        if (std::abs(menge * preis - betrag) > 0.02 + 1e-9)
            v << u"PEPPOL-EN16931-R120 Zeile %1"_s.arg(anzahl);
    }
    // Two-decimal amounts count as equal when they differ by less than half a cent.
    const auto gleich = [](double a, double b) { return std::abs(a - b) < 0.005; };
    if (anzahl == 0)
        v << u"BR-16"_s;
    // The chain of totals: LineExtension equals the sum of the lines, TaxExclusive equals
    // LineExtension, TaxInclusive equals TaxExclusive plus tax, and Payable equals TaxInclusive
    // minus Prepaid. An absent PrepaidAmount reads as 0.
    if (!gleich(zahl(l, t + u"cbc:LineExtensionAmount"_s), zeilen))
        v << u"BR-CO-10"_s;
    if (!gleich(zahl(l, t + u"cbc:TaxExclusiveAmount"_s), zahl(l, t + u"cbc:LineExtensionAmount"_s)))
        v << u"BR-CO-13"_s;
    const double steuer = zahl(l, u"Invoice/cac:TaxTotal/cbc:TaxAmount"_s);
    if (!gleich(zahl(l, t + u"cbc:TaxInclusiveAmount"_s), zahl(l, t + u"cbc:TaxExclusiveAmount"_s) + steuer))
        v << u"BR-CO-15"_s;
    if (!gleich(zahl(l, t + u"cbc:PayableAmount"_s),
                zahl(l, t + u"cbc:TaxInclusiveAmount"_s) - zahl(l, t + u"cbc:PrepaidAmount"_s)))
        v << u"BR-CO-16"_s;
    // zahl takes the first match, so only the first TaxSubtotal is read here.
    const QString sub = u"Invoice/cac:TaxTotal/cac:TaxSubtotal/"_s;
    const double basis = zahl(l, sub + u"cbc:TaxableAmount"_s);
    if (!gleich(basis, zeilen))
        v << u"BR-S-08"_s;
    // Base × percent may miss the stated tax by less than one unit: 1000.00 at 19.00 % gives
    // 190.00 exactly, and a gap of 0.99 still passes.
    if (std::abs(basis * zahl(l, sub + u"cac:TaxCategory/cbc:Percent"_s) / 100 - steuer) >= 1)
        v << u"BR-CO-17"_s;
    // Paths that must occur at least once. Only presence is checked here; an empty one is caught
    // by the leaf check above.
    const QStringList pflicht{u"Invoice/cbc:CustomizationID"_s,
                              u"Invoice/cbc:ProfileID"_s,
                              u"Invoice/cbc:BuyerReference"_s,
                              u"Invoice/cbc:DueDate"_s,
                              u"Invoice/cac:AccountingSupplierParty/cac:Party/cbc:EndpointID"_s,
                              u"Invoice/cac:AccountingCustomerParty/cac:Party/cbc:EndpointID"_s,
                              u"Invoice/cac:AccountingSupplierParty/cac:Party/cac:Contact/cbc:Name"_s,
                              u"Invoice/cac:AccountingSupplierParty/cac:Party/cac:Contact/cbc:Telephone"_s,
                              u"Invoice/cac:AccountingSupplierParty/cac:Party/cac:Contact/cbc:ElectronicMail"_s,
                              u"Invoice/cac:AccountingSupplierParty/cac:Party/cac:PostalAddress/cbc:CityName"_s,
                              u"Invoice/cac:AccountingSupplierParty/cac:Party/cac:PostalAddress/cbc:PostalZone"_s,
                              u"Invoice/cac:AccountingCustomerParty/cac:Party/cac:PostalAddress/cbc:CityName"_s,
                              u"Invoice/cac:AccountingCustomerParty/cac:Party/cac:PostalAddress/cbc:PostalZone"_s,
                              u"Invoice/cac:PaymentMeans/cac:PayeeFinancialAccount/cbc:ID"_s};
    for (const QString &p : pflicht)
        if (!gibt(l, p))
            v << u"fehlt: "_s + p;
    // Every EndpointID, the supplier's and the customer's, must carry schemeID EM; each one
    // without it adds its own entry.
    for (const Element &e : l)
        if (e.pfad.endsWith(u"cbc:EndpointID"_s) && e.attribute.value(u"schemeID"_s) != u"EM"_s)
            v << u"BR-62/63"_s;
    return v;
}

// Path of a golden file, for example rechnung_19 → KORVI_TESTDATEN/erechnung/rechnung_19.xml.
QString golden(const QString &name) { return QStringLiteral(KORVI_TESTDATEN) + u"/erechnung/"_s + name + u".xml"_s; }

} // namespace

class TestXRechnung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Its checks read what was written with xmllint.
        KORVI_LINUX_WERKZEUG("xmllint");
    }

    void goldeneDateien_data()
    {
        QTest::addColumn<Rechnungsdaten>("rechnung");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("vollstaendig");

        // rechnung_19.xml is written by hand from the line layout; the others were made by the writer
        // and checked line by line.
        QTest::newRow("19 %") << Faelle::tausend() << u"rechnung_19"_s << true;
        // The second argument lists earlier progress invoices by gross amount, which this final
        // invoice deducts.
        QTest::newRow("Abschläge") << Faelle::tausend(19, {500}) << u"rechnung_abschlaege"_s << true;
        // A rate of 0 gives a tax-free invoice.
        QTest::newRow("steuerfrei") << Faelle::tausend(0) << u"rechnung_steuerfrei"_s << true;
        // 1.5 h at 33.33 € is 49.995 €, a line that needs rounding to the cent.
        QTest::newRow("1,5 h zu 33,33 €") << Faelle::rechnung({Faelle::stunden(u"Eva Maler"_s, 1.5, 33.33)}, {})
                                          << u"rechnung_stunden"_s << true;
        // A progress invoice entered gross, whose net has to be derived.
        QTest::newRow("Abschlag 250,75 €") << Faelle::abschlag(250.75) << u"abschlag_250_75"_s << true;
        // Quarter hours and unit prices with three decimals give line amounts that need rounding.
        QTest::newRow("Viertelstunden, Preise mit drei Stellen")
            << Faelle::rechnung({Faelle::stunden(u"Eva Maler"_s, 0.25, 32.3), Faelle::stunden(u"Max Maurer"_s, 7.5, 38.73)},
                                {Faelle::material(u"FS-1"_s, u"Fliesen"_s, 1188, u"m²"_s, 1.445),
                                 Faelle::material(u"KL-5"_s, u"Kleber"_s, 7, u"kg"_s, 1.005),
                                 Faelle::material(u"DU-6"_s, u"Dübel"_s, 4, u"Stk."_s, 2.114)})
            << u"rechnung_genau"_s << true;
        // The only row marked incomplete: its golden file is still compared, but the completeness
        // and rule checks are skipped.
        QTest::newRow("unvollständig") << unvollstaendig() << u"rechnung_unvollstaendig"_s << false;
    }

    void goldeneDateien()
    {
        QFETCH(Rechnungsdaten, rechnung);
        QFETCH(QString, datei);
        QFETCH(bool, vollstaendig);

        const QByteArray erzeugt = xml(rechnung);
        // With KORVI_GOLDEN_NEU set, the golden file is overwritten with the output first, so the
        // comparison below passes; rechnung_19 is never overwritten.
        if (qEnvironmentVariableIsSet("KORVI_GOLDEN_NEU") && datei != u"rechnung_19"_s)
            schreibeDatei(golden(datei), erzeugt);
        QFile f(golden(datei));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(golden(datei)));
        const QByteArray erwartet = f.readAll();
        // On a mismatch, the output goes to the temp folder as name.ist.xml so that it can be
        // diffed against the golden file.
        if (erzeugt != erwartet) {
            const QString ist = QDir::temp().filePath(datei + u".ist.xml"_s);
            schreibeDatei(ist, erzeugt);
            QFAIL(qPrintable(u"weicht ab, siehe diff "_s + golden(datei) + u' ' + ist));
        }
        // A complete case must show no gaps in the completeness list and break none of the rules
        // regelVerstoesse checks. These rules run on the golden bytes, which equal the output at
        // this point.
        if (vollstaendig) {
            QCOMPARE(fehlendeERechnungAngaben(rechnung.firma, *rechnung.kunde), QStringList());
            QCOMPARE(regelVerstoesse(erwartet), QStringList());
        }
    }

    // Reuses the rows of goldeneDateien; schema fetches only datei.
    void schema_data() { goldeneDateien_data(); }

    void schema()
    {
        QFETCH(QString, datei);
        // Without the UBL schemas, the test skips instead of failing.
        const QString xsd = QStringLiteral(KORVI_XRECHNUNG) + u"/ubl-2.1-xsd/maindoc/UBL-Invoice-2.1.xsd"_s;
        if (!QFile::exists(xsd))
            QSKIP(qPrintable(u"UBL-2.1-Schemas nicht gefunden unter "_s + xsd +
                             u" (CMake-Variable KORVI_XRECHNUNG_REFERENZ); Schemaprüfung übersprungen"_s));
        int code = -1;
        // With --noout and --schema, xmllint prints only problems and exits with 0 when the file
        // is valid against the schema; its output is shown when it is not.
        const QString ausgabe =
            Faelle::werkzeug(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, xsd, golden(datei)}, &code);
        QVERIFY2(code == 0, qPrintable(ausgabe));
    }

    void betraegeAusDenCent()
    {
        const Rechnungsdaten zwei = Faelle::rechnung(
            {Faelle::stunden(u"Eva Maler"_s, 1.5, 33.33), Faelle::stunden(u"Max Maurer"_s, 1.5, 33.33)}, {});
        // 1.5 h × 33.33 € = 49.995 € rounds to 5000 cents. Two such lines give 10000 net, and 19 %
        // of that is 1900.
        QCOMPARE(zwei.arbeit[0].cent(), 5000);
        QCOMPARE(zwei.netto, 10000);
        QCOMPARE(zwei.ust, 1900);
        QCOMPARE(zwei.zahlbar, 11900);

        // Entered gross: 1234.56 / 1.19 = 1037.445… gives 103745 cents net, and the VAT is the
        // rest, 123456 − 103745 = 19711. The single line carries the net.
        const Rechnungsdaten a = Faelle::abschlag(1234.56);
        QCOMPARE(a.netto, 103745);
        QCOMPARE(a.ust, 19711);
        QCOMPARE(a.brutto, 123456);
        QCOMPARE(a.material.first().cent(), 103745);

        // Each progress invoice's VAT as it printed it: 500 → 79.83, 1234.56 → 197.11.
        const Rechnungsdaten s = Faelle::tausend(19, {500, 1234.56});
        // Deductions add up the gross amounts, 50000 + 123456 = 173456. The amount payable goes
        // negative when they exceed the final gross of 119000.
        QCOMPARE(s.abschlaege, 173456);
        QCOMPARE(s.abschlaegeUst, std::optional<qint64>(7983 + 19711));
        QCOMPARE(s.zahlbar, 119000 - 173456);

        // The entered gross is what the customer pays, also where net × rate would round elsewhere.
        const Rechnungsdaten b = Faelle::abschlag(4000);
        // 4000 / 1.19 gives 3361.34 net, and 19 % of that would be 638.65. Because net plus VAT
        // must equal 4000.00 exactly, the VAT is the remaining 638.66.
        QCOMPARE(b.netto + b.ust, 400000);
        const QString text = QString::fromUtf8(xml(b));
        QVERIFY(text.contains(u"<cbc:PayableAmount currencyID=\"EUR\">4000.00</cbc:PayableAmount>"_s));
        // The rule checks still pass, since BR-CO-17 here allows up to one unit of difference.
        QCOMPARE(regelVerstoesse(xml(b)), QStringList());

        // The second argument is the rate; at 0 the whole gross is net.
        const Rechnungsdaten frei = Faelle::abschlag(1190, 0);
        QCOMPARE(frei.netto, 119000);
        QCOMPARE(frei.ust, 0);
    }

    void texteWerdenMaskiert()
    {
        Rechnungsdaten r = Faelle::rechnung(
            {}, {Faelle::material(u"FL-3060"_s, u"Fliesen 30 × 60 <Feinsteinzeug> & Kleber"_s, 12, u"m²"_s, 41.5)});
        // Control characters, a noncharacter and a lone surrogate cannot appear in XML 1.0. The
        // expected name below shows them dropped, and the quotes and the ampersand escaped.
        r.kunde->name = u"Bau \"Süd\" & Partner\u0001\u000B\uFFFE"_s + QChar(0xD800) + u"GmbH"_s;
        r.baustelle = u"Haus Meier (EG)"_s;
        const QByteArray daten = xml(r);
        const QString text = QString::fromUtf8(daten);
        QVERIFY(text.contains(u"<cbc:Name>FL-3060 Fliesen 30 × 60 &lt;Feinsteinzeug&gt; &amp; Kleber</cbc:Name>"_s));
        QVERIFY(text.contains(u"<cbc:RegistrationName>Bau &quot;Süd&quot; &amp; PartnerGmbH</cbc:RegistrationName>"_s));
        QVERIFY(text.contains(u"<cbc:BuyerReference>Haus Meier (EG)</cbc:BuyerReference>"_s));
        // The unit m² is written as the code MTK.
        QVERIFY(text.contains(u"<cbc:InvoicedQuantity unitCode=\"MTK\">12</cbc:InvoicedQuantity>"_s));
        // The output must also parse with QXmlStreamReader, since elemente aborts with qFatal
        // otherwise.
        QCOMPARE(elemente(daten).size() > 10, true);
        int code = -1;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"x.xml"_s);
        schreibeDatei(pfad, daten);
        // With only --noout, xmllint checks well-formedness and exits with 0 when the file is
        // well-formed.
        const QString fehler = Faelle::werkzeug(u"xmllint"_s, {u"--noout"_s, pfad}, &code);
        QVERIFY2(code == 0, qPrintable(fehler));
    }

    void varianten_data()
    {
        QTest::addColumn<Rechnungsdaten>("rechnung");
        QTest::addColumn<QStringList>("enthalten");
        QTest::addColumn<QStringList>("fehlt");

        Rechnungsdaten nurSteuernummer = Faelle::tausend();
        nurSteuernummer.firma.firma_ustid.clear();
        // Without a VAT id, the tax number appears as a party identification and under tax scheme
        // FC, and no VAT tax scheme is written.
        QTest::newRow("nur Steuernummer")
            << nurSteuernummer
            << QStringList{u"      <cac:PartyIdentification>\n        <cbc:ID>30/123/45678</cbc:ID>\n"_s,
                           u"<cac:TaxScheme><cbc:ID>FC</cbc:ID></cac:TaxScheme>"_s}
            << QStringList{u"<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>\n      </cac:PartyTaxScheme>"_s};
        Rechnungsdaten ohneIban = Faelle::tausend();
        ohneIban.firma.firma_iban.clear();
        // Without an IBAN, no PaymentMeans is written, but the payment terms still are.
        QTest::newRow("ohne IBAN") << ohneIban << QStringList{u"<cac:PaymentTerms>"_s}
                                   << QStringList{u"<cac:PaymentMeans>"_s};
        // No lines at all: the amount payable is 0.00 and no InvoiceLine element is written.
        Rechnungsdaten leer = Faelle::rechnung({}, {});
        QTest::newRow("ohne Positionen")
            << leer << QStringList{u"<cbc:PayableAmount currencyID=\"EUR\">0.00</cbc:PayableAmount>"_s}
            << QStringList{u"<cac:InvoiceLine>"_s};
        Rechnungsdaten spaeterBeginn = Faelle::tausend();
        spaeterBeginn.periodeVon = QDate(2026, 4, 1);
        // A start after the end and, in the next row, no start at all both give the period start
        // 2026-03-10.
        QTest::newRow("Beginn nach Ende")
            << spaeterBeginn << QStringList{u"<cbc:StartDate>2026-03-10</cbc:StartDate>"_s} << QStringList{};
        Rechnungsdaten ohneBeginn = Faelle::tausend();
        ohneBeginn.periodeVon = {};
        QTest::newRow("ohne Beginn") << ohneBeginn << QStringList{u"<cbc:StartDate>2026-03-10</cbc:StartDate>"_s}
                                     << QStringList{};
        Rechnungsdaten leitweg = Faelle::tausend();
        leitweg.kunde->leitwegId = u"991-01234-56"_s;
        QTest::newRow("Leitweg-ID") << leitweg << QStringList{u"<cbc:BuyerReference>991-01234-56<"_s}
                                    << QStringList{};
        Rechnungsdaten ohneProjekt = Faelle::tausend();
        ohneProjekt.baustelle.clear();
        // With no baustelle, BuyerReference carries RE-2026-001 instead of the site name.
        QTest::newRow("ohne Projekt") << ohneProjekt << QStringList{u"<cbc:BuyerReference>RE-2026-001<"_s}
                                      << QStringList{};
        // A progress invoice has type code 386 and one line of quantity 1 in unit C62, and no
        // PrepaidAmount element is written.
        QTest::newRow("Abschlag") << Faelle::abschlag(100)
                                  << QStringList{u"<cbc:InvoiceTypeCode>386</cbc:InvoiceTypeCode>"_s,
                                                 u"<cbc:InvoicedQuantity unitCode=\"C62\">1</cbc:InvoicedQuantity>"_s}
                                  << QStringList{u"PrepaidAmount"_s};
        // 25/3 h is written with four decimals, and the line amount is 25/3 × 45 = 375.00. The
        // rounded 8.3333 × 45 = 374.9985 stays well within R120's 0.02.
        QTest::newRow("Stunden mit Bruchteil")
            << Faelle::rechnung({Faelle::stunden(u"Eva Maler"_s, 25.0 / 3.0, 45)}, {})
            << QStringList{u"<cbc:InvoicedQuantity unitCode=\"HUR\">8.3333</cbc:InvoicedQuantity>"_s,
                           u"<cbc:LineExtensionAmount currencyID=\"EUR\">375.00</cbc:LineExtensionAmount>"_s}
            << QStringList{};
        // A negative rate is written as the exempt category E at 0.00 %, never as the standard
        // category S.
        Rechnungsdaten negativ = Faelle::tausend(-5);
        QTest::newRow("negativer Satz")
            << negativ << QStringList{u"<cbc:ID>E</cbc:ID>"_s, u"<cbc:Percent>0.00</cbc:Percent>"_s}
            << QStringList{u"<cbc:ID>S</cbc:ID>"_s};
    }

    void varianten()
    {
        QFETCH(Rechnungsdaten, rechnung);
        QFETCH(QStringList, enthalten);
        QFETCH(QStringList, fehlt);
        // Each expected snippet must occur and each forbidden one must not; on a miss, the whole
        // file is printed with the snippet.
        const QString text = QString::fromUtf8(xml(rechnung));
        for (const QString &t : enthalten)
            QVERIFY2(text.contains(t), qPrintable(t + u"\n--- in ---\n"_s + text));
        for (const QString &t : fehlt)
            QVERIFY2(!text.contains(t), qPrintable(t));
    }

    void luecken_data()
    {
        QTest::addColumn<Firma>("firma");
        QTest::addColumn<RechnungsKunde>("kunde");
        QTest::addColumn<QStringList>("luecken");

        QTest::newRow("vollständig") << Faelle::firma() << Faelle::kunde() << QStringList{};
        // Each gap the completeness list names for unvollstaendig(), in the order in which it
        // names them.
        const Rechnungsdaten u = unvollstaendig();
        QTest::newRow("unvollständig")
            << u.firma << *u.kunde
            << QStringList{u"Firmendaten: E-Mail-Adresse"_s, u"Firmendaten: IBAN"_s,
                           u"Kunde „Schmidt Wohnbau GmbH“: PLZ und Ort in der Adresse"_s,
                           u"Firmendaten: Telefonnummer"_s, u"Kunde „Schmidt Wohnbau GmbH“: E-Mail-Adresse"_s};

        // A default Firma and a customer with only a name, a country name instead of a code, and a
        // VAT id without a country prefix.
        Firma leer;
        RechnungsKunde niemand;
        niemand.name = u"Max"_s;
        niemand.land = u"Deutschland"_s;
        niemand.ustid = u"123456789"_s;
        QTest::newRow("nichts")
            << leer << niemand
            << QStringList{u"Firmendaten: Steuernummer oder USt-IdNr."_s,
                           u"Firmendaten: E-Mail-Adresse"_s,
                           u"Firmendaten: IBAN"_s,
                           u"Firmendaten: Anschrift mit PLZ und Ort"_s,
                           u"Kunde „Max“: PLZ und Ort in der Adresse"_s,
                           u"Firmendaten: Firmenname"_s,
                           u"Firmendaten: Telefonnummer"_s,
                           u"Kunde „Max“: E-Mail-Adresse"_s,
                           u"Kunde „Max“: USt-IdNr. mit Länderkennung"_s,
                           u"Kunde „Max“: Land als ISO-Ländercode (z. B. DE, AT)"_s};

        // A firm VAT id without a country prefix is named, while the Greek customer's EL prefix
        // with country GR is accepted.
        Firma ohneLand = Faelle::firma();
        ohneLand.firma_ustid = u"123456789"_s;
        RechnungsKunde griechisch = Faelle::kunde();
        griechisch.ustid = u"EL123456789"_s;
        griechisch.land = u"GR"_s;
        QTest::newRow("USt-IdNr. ohne Land")
            << ohneLand << griechisch
            << QStringList{u"Firmendaten: USt-IdNr. mit Länderkennung (z. B. DE123456789)"_s};

        // A free-text firm address with postcode and town is enough; only the customer without a
        // town is named.
        Firma freitext = Faelle::firma();
        freitext.firma_strasse.clear();
        freitext.firma_plz.clear();
        freitext.firma_ort.clear();
        freitext.firma_adresse = u"Hauptstraße 12, 10115 Berlin"_s;
        RechnungsKunde ohneOrt = Faelle::kunde();
        ohneOrt.ort.clear();
        QTest::newRow("Freitext-Anschrift, Kunde ohne Ort")
            << freitext << ohneOrt << QStringList{u"Kunde „Schmidt Wohnbau GmbH“: PLZ und Ort in der Adresse"_s};

        // The file states the rate with two decimals: with more, it contradicts its own VAT.
        const auto satz = [](double s) {
            Firma f = Faelle::firma();
            f.ust_satz = s;
            return f;
        };
        const QStringList satzLuecke{u"Firmendaten: Umsatzsteuersatz mit höchstens zwei Nachkommastellen"_s};
        // 19.125 % and 7.755 % need three decimals and are named; 7.75 % is not.
        QTest::newRow("19,125 %") << satz(19.125) << Faelle::kunde() << satzLuecke;
        QTest::newRow("7,755 %") << satz(7.755) << Faelle::kunde() << satzLuecke;
        QTest::newRow("7,75 %") << satz(7.75) << Faelle::kunde() << QStringList{};
        QTest::newRow("19 %") << satz(19) << Faelle::kunde() << QStringList{};
        // Beyond the four places every amount is reckoned with, nothing differs from 19 %.
        QTest::newRow("19,00001 %") << satz(19.00001) << Faelle::kunde() << QStringList{};
        QTest::newRow("steuerfrei") << satz(0) << Faelle::kunde() << QStringList{};
    }

    void luecken()
    {
        QFETCH(Firma, firma);
        QFETCH(RechnungsKunde, kunde);
        QFETCH(QStringList, luecken);
        // The whole list is compared, so the order of the gaps matters too.
        QCOMPARE(fehlendeERechnungAngaben(firma, kunde), luecken);
    }

    void ohneKundeKeineDatei()
    {
        Rechnungsdaten r = Faelle::tausend();
        // With the customer reset, schreibe throws Fehler instead of writing anything.
        r.kunde.reset();
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QVERIFY_THROWS_EXCEPTION(Fehler, XRechnung::schreibe(r, b));
    }

private:
    static void schreibeDatei(const QString &pfad, const QByteArray &daten)
    {
        QFile f(pfad);
        // Failing to open the file aborts the whole run instead of failing a single test.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(pfad));
        f.write(daten);
    }
};

KORVI_TEST(TestXRechnung)
#include "tst_xrechnung.moc"
