#include "Fehler.h"
#include "Plattform.h"
#include "Rechnungen.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// A site of the firm for a customer: 16 h at 40 € and 40 boards at 9 €, net 1,000.00 €.
struct Baustellenfall
{
    TestUmgebung u;
    qint64 kunde = 0;
    qint64 baustelle = 0;

    explicit Baustellenfall(double satz = 19, const QString &name = u"Neubau Schmidt"_s)
    {
        u.oeffneRepo();
        Repo &r = Repo::i();
        Firma f = Faelle::firma();
        f.ust_satz = satz;
        r.speichereFirma(f);
        Kunde k;
        k.name = u"Schmidt Wohnbau GmbH"_s;
        k.strasse = u"Gartenweg 5"_s;
        k.plz = u"14467"_s;
        k.ort = u"Potsdam"_s;
        k.email = u"rechnung@schmidt-wohnbau.de"_s;
        k.kundennummer = u"K-1007"_s;
        kunde = r.speichereKunde(k);
        Baustelle b;
        b.name = name;
        b.adresse = u"Lindenallee 3, 14469 Potsdam"_s;
        b.kunde_id = kunde;
        baustelle = r.speichereBaustelle(b);
    }

    void stunden(const QString &name, double h, double satz)
    {
        Mitarbeiter m;
        m.name = name;
        m.verrechnungssatz = satz;
        const qint64 id = Repo::i().speichereMitarbeiter(m);
        Repo::i().erfasseStunden(
            StundenErfassung{.mitarbeiterId = id, .baustelleId = baustelle, .datum = u"2026-03-02"_s, .stunden = h});
    }

    void material(const QString &kuerzel, const QString &name, int menge, double preis)
    {
        Teil t;
        t.kuerzel = kuerzel;
        t.name = name;
        t.verbrauch = true;
        t.bestand = 1000;
        t.preis_vk = preis;
        const qint64 id = Repo::i().speichereTeil(t);
        Repo::i().buche(baustelle, id, menge);
    }

    void tausend()
    {
        stunden(u"Max Maurer"_s, 16, 40);
        material(u"GK-12"_s, u"Gipskartonplatte 12,5 mm"_s, 40, 9);
    }

    QList<Bericht> berichte() const { return Repo::i().berichte(baustelle); }
};

QString xmlText(const PdfDokument &d)
{
    return QString::fromUtf8(TestUmgebung::leseDatei(*d.eRechnung));
}

} // namespace

class TestRechnungen : public QObject
{
    Q_OBJECT

private slots:
    void schlussrechnung()
    {
        Baustellenfall f;
        f.tausend();
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        QCOMPARE(geaendert.count(), 1);
        if (qEnvironmentVariableIsSet("KORVI_PDF_ANSEHEN"))
            QFile::copy(d.datei, qEnvironmentVariable("KORVI_PDF_ANSEHEN") + u"/schlussrechnung.pdf"_s);

        const QString text = Faelle::pdfText(d.datei);
        for (const QString &t : {u"Rechnungs-Nr.: RE-2026-001"_s, u"Nettobetrag 1.000,00 €"_s,
                                 u"zzgl. 19 % USt. 190,00 €"_s, u"Rechnungsbetrag 1.190,00 €"_s,
                                 u"Arbeitslohn Max Maurer 16 h 40,00 € 640,00 €"_s,
                                 u"GK-12 · Gipskartonplatte 12,5 mm 40 Stk. 9,00 € 360,00 €"_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        QCOMPARE(Faelle::pdfText(d.datei, QRect(420, 30, 140, 40)), u"RECHNUNG"_s);

        const QList<Bericht> b = f.berichte();
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].typ, u"rechnung"_s);
        QCOMPARE(b[0].nummer, u"RE-2026-001"_s);
        QCOMPARE(b[0].betrag, 1190.0);
        QCOMPARE(b[0].material_kosten, 360.0);
        QCOMPARE(b[0].stunden_kosten, 640.0);
        QCOMPARE(b[0].status, u"offen"_s);
        QCOMPARE(b[0].datum, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(b[0].faellig, u"2026-03-24T09:30:00.000"_s);

        QCOMPARE(d.dateiname(), u"Rechnung_RE-2026-001_Neubau_Schmidt.pdf"_s);
        QCOMPARE(QFileInfo(d.datei).absolutePath(), QFileInfo(f.u.temp()).absoluteFilePath());
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Rechnung RE-2026-001"_s);
        QCOMPARE(QFileInfo(*d.eRechnung).fileName(), u"E-Rechnung_RE-2026-001.xml"_s);
        QCOMPARE(d.eRechnungLuecken, QStringList());
        QVERIFY(xmlText(d).contains(u"<cbc:PayableAmount currencyID=\"EUR\">1190.00</cbc:PayableAmount>"_s));
        QVERIFY(!xmlText(d).contains(u"PrepaidAmount"_s));
    }

    void abschlagWirdAbgezogen()
    {
        Baustellenfall f;
        f.tausend();
        const PdfDokument a = erstelleAbschlag(f.baustelle, 500);
        QCOMPARE(a.dateiname(), u"Abschlag_RE-2026-001_Neubau_Schmidt.pdf"_s);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        for (const QString &t : {u"Rechnungs-Nr.: RE-2026-002"_s, u"Rechnungsbetrag 1.190,00 €"_s,
                                 u"abzgl. bereits gestellter Abschläge - 500,00 €"_s, u"Noch zu zahlen 690,00 €"_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        QVERIFY(xmlText(d).contains(u"<cbc:PrepaidAmount currencyID=\"EUR\">500.00</cbc:PrepaidAmount>"_s));
        QVERIFY(xmlText(d).contains(u"<cbc:PayableAmount currencyID=\"EUR\">690.00</cbc:PayableAmount>"_s));
        QCOMPARE(f.berichte().first().betrag, 690.0);
    }

    void steuerfrei()
    {
        Baustellenfall f(0);
        f.tausend();
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY(text.contains(u"Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."_s));
        QVERIFY(!text.contains(u"USt."_s));
        QVERIFY(xmlText(d).contains(u"<cbc:ID>E</cbc:ID>"_s));
        QCOMPARE(f.berichte().first().betrag, 1000.0);
    }

    void abschlagsrechnung()
    {
        Baustellenfall f;
        const PdfDokument d = erstelleAbschlag(f.baustelle, 250.75);
        QCOMPARE(Faelle::pdfText(d.datei, QRect(420, 30, 140, 60)), u"ABSCHLAGS- RECHNUNG"_s);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY(text.contains(u"Nettobetrag 210,71 €"_s));
        QVERIFY(text.contains(u"zzgl. 19 % USt. 40,04 €"_s));
        QVERIFY(text.contains(u"Abschlagsbetrag 250,75 €"_s));
        const QString xml = xmlText(d);
        QVERIFY(xml.contains(u"<cbc:InvoiceTypeCode>386</cbc:InvoiceTypeCode>"_s));
        QVERIFY(xml.contains(u"<cbc:TaxableAmount currencyID=\"EUR\">210.71</cbc:TaxableAmount>"_s));
        QVERIFY(xml.contains(u"<cbc:TaxAmount currencyID=\"EUR\">40.04</cbc:TaxAmount>"_s));
        QVERIFY(xml.contains(u"<cbc:PayableAmount currencyID=\"EUR\">250.75</cbc:PayableAmount>"_s));
        const Bericht b = f.berichte().first();
        QCOMPARE(b.typ, u"abschlag"_s);
        QCOMPARE(b.betrag, 250.75);
        QCOMPARE(b.material_kosten, 0.0);
        QCOMPARE(b.stunden_kosten, 0.0);
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Abschlagsrechnung RE-2026-001"_s);
    }

    void centGenau()
    {
        Baustellenfall f;
        f.stunden(u"Eva Maler"_s, 1.5, 33.33);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        const QString text = Faelle::pdfText(d.datei);
        QVERIFY(text.contains(u"Arbeitslohn Eva Maler 1,5 h 33,33 € 50,00 €"_s));
        QVERIFY(text.contains(u"Rechnungsbetrag 59,50 €"_s));
        const QString xml = xmlText(d);
        QVERIFY(xml.contains(u"<cbc:LineExtensionAmount currencyID=\"EUR\">50.00</cbc:LineExtensionAmount>"_s));
        QVERIFY(xml.contains(u"<cbc:PayableAmount currencyID=\"EUR\">59.50</cbc:PayableAmount>"_s));
        QCOMPARE(f.berichte().first().betrag, 59.5);
    }

    void ohneBaustelle()
    {
        Baustellenfall f;
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleRechnung(f.baustelle + 1));
        try {
            erstelleAbschlag(f.baustelle + 1, 10);
        } catch (const Fehler &e) {
            QCOMPARE(e.text(), u"Baustelle nicht gefunden."_s);
        }
        QCOMPARE(geaendert.count(), 0);
        QCOMPARE(Repo::i().forderungen().size(), 0);
    }

    // No receivable without its document: a file that cannot be written takes the stored invoice back.
    void keineForderungOhneDokument()
    {
        Baustellenfall f;
        f.tausend();
        Plattform::setzeTempPfad(f.u.temp() + u"/fehlt/noch/nicht"_s);
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleRechnung(f.baustelle));
        QVERIFY_THROWS_EXCEPTION(Fehler, erstelleAbschlag(f.baustelle, 100));
        QCOMPARE(f.berichte().size(), 0);
        QCOMPARE(geaendert.count(), 4);
        Plattform::setzeTempPfad(f.u.temp());
        QCOMPARE(erstelleRechnung(f.baustelle).dateiname(), u"Rechnung_RE-2026-001_Neubau_Schmidt.pdf"_s);
    }

    void ohneKunde()
    {
        Baustellenfall f;
        f.tausend();
        Baustelle b = Repo::i().baustelleInfo(f.baustelle)->baustelle;
        b.kunde_id.reset();
        Repo::i().speichereBaustelle(b);
        const PdfDokument d = erstelleRechnung(f.baustelle);
        QVERIFY(!d.eRechnung);
        QCOMPARE(d.eRechnungLuecken, QStringList());
        QCOMPARE(QDir(f.u.temp()).entryList({u"*.xml"_s}), QStringList());
        QCOMPARE(f.berichte().first().faellig, u"2026-03-24T09:30:00.000"_s);
    }

    void zahlungszielDesKunden_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("faellig");
        QTest::newRow("0: das der Firma") << 0 << u"2026-03-24T09:30:00.000"_s;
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
        erstelleAbschlag(f.baustelle, 100);
        QCOMPARE(f.berichte().first().faellig, faellig);
    }

    void luecken()
    {
        Baustellenfall f;
        Kunde k = *Repo::i().kunde(f.kunde);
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
        QCOMPARE(d.dateiname(), u"Rechnung_RE-2026-001_Müller__Neubau_2OG.pdf"_s);
        QVERIFY(QFile::exists(f.u.temp() + u"/Rechnung_RE-2026-001_Müller__Neubau_2OG.pdf"_s));
    }

    void nummernFolgenAufeinander()
    {
        Baustellenfall f;
        erstelleRechnung(f.baustelle);
        erstelleRechnung(f.baustelle);
        QCOMPARE(f.berichte()[0].nummer, u"RE-2026-002"_s);
        QCOMPARE(f.berichte()[1].nummer, u"RE-2026-001"_s);
    }
};

QTEST_MAIN(TestRechnungen)
#include "tst_rechnungen.moc"
