/*
 * Builds offer PDFs from offers saved in a test store and checks the text that pdftotext reads
 * back out of them. AngebotFall sets the test clock, opens the store, saves the firm with a chosen
 * VAT rate and one customer, and then saves offers on demand. Each test builds one PDF with
 * erstelleAngebotPdf and compares file name, subject and printed lines with fixed strings. Those
 * strings carry the rounding of line totals and VAT, the validity date and the fallbacks for an
 * empty project, a zero rate and a deleted customer, as well as the error for an unknown id.
 */
#include "AngebotPdf.h"
#include "Fehler.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The firm and a customer with a structured address; the clock stands at 1 March 2026.
struct AngebotFall
{
    TestUmgebung u;
    qint64 kunde = 0;

    // satz becomes the firm's VAT rate; a test passes 0 to get an offer that prints no tax line at
    // all.
    explicit AngebotFall(double satz = 19)
    {
        u.setzeZeit(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        u.oeffneRepo();
        Firma firma = Faelle::firma();
        firma.ust_satz = satz;
        Repo::i().speichereFirma(firma);
        Kunde k;
        k.name = u"Anna Berg"_s;
        k.strasse = u"Goethestraße 14"_s;
        k.plz = u"79100"_s;
        k.ort = u"Freiburg"_s;
        // kunde keeps the id the store returned; an offer is linked to this customer only when a
        // test passes it on to angebot().
        kunde = Repo::i().speichereKunde(k);
    }

    // Every offer is saved with the same number and a date of 20 February, yet the PDF prints the
    // clock's day as its date and reckons the validity from that day, so the stored date never
    // shows.
    qint64 angebot(const QList<AngebotPosten> &posten, const QString &bauvorhaben = u"Innenputz EG"_s,
                   std::optional<qint64> k = std::nullopt, const QString &notiz = {})
    {
        Angebot a;
        a.nummer = u"AN-2026-001"_s;
        a.datum = u"2026-02-20T08:00:00.000"_s;
        a.kunde_id = k;
        a.bauvorhaben = bauvorhaben;
        a.adresse = u"Lindenallee 3, 79098 Freiburg"_s;
        a.notiz = notiz;
        return Repo::i().speichereAngebot(a, posten);
    }
};

// Each part is looked for on its own, and a failure message holds the missing part followed by the
// whole text.
void enthaelt(const QString &text, const QStringList &teile)
{
    for (const QString &t : teile)
        QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
}

} // namespace

class TestAngebotPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
    }

    void angebot()
    {
        AngebotFall f;
        const qint64 id = f.angebot({{u"Innenputz Gips, glatt gefilzt"_s, 120, u"m²"_s, 24},
                                     {u"Eckschienen setzen"_s, 2.5, u"m"_s, 4.5},
                                     {u"Baustelleneinrichtung"_s, 1, u"Psch."_s, 150}},
                                    u"Innenputz EG"_s, f.kunde, u"Gern bieten wir Ihnen an:"_s);
        // Building the PDF must not emit Repo::geaendert; the spy is set up after the offer is
        // saved, so only signals raised by erstelleAngebotPdf are counted.
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        const PdfDokument d = erstelleAngebotPdf(id);
        QCOMPARE(geaendert.count(), 0);
        // Blanks in the project name become underscores in the file name.
        QCOMPARE(d.dateiname(), u"Angebot_AN-2026-001_Innenputz_EG.pdf"_s);
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Angebot AN-2026-001"_s);
        QVERIFY(!d.eRechnung);
        const QString text = Faelle::lesbar(d);
        // 120 × 24 = 2.880, 2,5 × 4,5 = 11,25 and 150 give 3.041,25 net; 19 % of that is 577,8375,
        // printed as 577,84; the sum is 3.619,09. Validity runs 30 days from the clock's 1 March,
        // which gives 31 March.
        enthaelt(text, {u"Angebots-Nr.: AN-2026-001"_s, u"Datum: 01.03.2026"_s, u"Für Bauvorhaben"_s,
                        u"Anna Berg Innenputz EG"_s, u"Goethestraße 14 Lindenallee 3, 79098 Freiburg"_s,
                        u"79100 Freiburg"_s, u"Gern bieten wir Ihnen an:"_s, u"LEISTUNGSVERZEICHNIS"_s,
                        u"Pos. Leistung Menge Einheit Einzelpreis Gesamt"_s,
                        u"1 Innenputz Gips, glatt gefilzt 120 m² 24,00 € 2.880,00 €"_s,
                        u"2 Eckschienen setzen 2,5 m 4,50 € 11,25 €"_s, u"3 Baustelleneinrichtung 1 Psch. 150,00 € 150,00 €"_s,
                        u"Nettobetrag 3.041,25 €"_s, u"zzgl. 19 % USt. 577,84 €"_s, u"Angebotssumme 3.619,09 €"_s,
                        u"Dieses Angebot ist gültig bis 31.03.2026. Alle Preise verstehen sich als Richtpreise nach "
                        u"Aufmaß; Ausführung nach Absprache."_s,
                        u"Wir freuen uns auf Ihren Auftrag!"_s});
        // Only the text inside this rectangle of the page is read, and it must be the title alone.
        QCOMPARE(Faelle::pdfText(d.datei, QRect(420, 30, 140, 26)), u"ANGEBOT"_s);
        QVERIFY(!text.contains(u"ZAHLUNG"_s));

        // A week later the validity moves a week on.
        f.u.schiebeZeit(7 * 24 * 3600);
        // The clock now stands at 8 March, and 30 days on from that is 7 April.
        QVERIFY(Faelle::lesbar(erstelleAngebotPdf(id)).contains(u"gültig bis 07.04.2026."_s));
    }

    void zeilenRechnenGenau()
    {
        AngebotFall f;
        // 7 × 1.005 is 7.035 in decimal and a hair below in binary: each line is 7,04 €, the net their sum.
        const AngebotPosten halb{u"Dübel"_s, 7, u"Stk."_s, 1.005};
        const AngebotPosten vier{u"Fugen"_s, 2.125, u"m"_s, 4.5055};
        // Three lines of 7,04 € and one of 9,57 € (2,125 × 4,5055 = 9,5741…) sum to 30,69 €.
        // Adding the exact products instead would give 30,679, which rounds to 30,68; 19 % of
        // 30,69 is 5,8311, printed as 5,83.
        const QString text = Faelle::lesbar(erstelleAngebotPdf(f.angebot({halb, halb, halb, vier})));
        enthaelt(text, {u"1 Dübel 7 Stk. 1,005 € 7,04 €"_s, u"4 Fugen 2,125 m 4,5055 € 9,57 €"_s,
                        u"Nettobetrag 30,69 €"_s, u"zzgl. 19 % USt. 5,83 €"_s, u"Angebotssumme 36,52 €"_s});
    }

    // The rate prints with the decimals it has, as the VAT beside it is reckoned.
    void satzMitNachkommastellen()
    {
        AngebotFall f(7.75);
        const QString text = Faelle::lesbar(erstelleAngebotPdf(f.angebot({{u"Innenputz"_s, 100, u"m²"_s, 10}})));
        // 7,75 % of 1.000 is exactly 77,50; the one-place rounding of Dokument::_zahl would print
        // the rate as 7,8.
        enthaelt(text, {u"Nettobetrag 1.000,00 €"_s, u"zzgl. 7,75 % USt. 77,50 €"_s, u"Angebotssumme 1.077,50 €"_s});
        QVERIFY(!text.contains(u"7,8 %"_s));
    }

    void ohneSteuerUndPosten()
    {
        AngebotFall f(0);
        // An empty project name leaves a trailing underscore in the file name and a dash in the
        // heading. With no items, the table header runs straight into the net line.
        const PdfDokument d = erstelleAngebotPdf(f.angebot({}, QString()));
        QCOMPARE(d.dateiname(), u"Angebot_AN-2026-001_.pdf"_s);
        const QString text = Faelle::lesbar(d);
        enthaelt(text, {u"Für Bauvorhaben —"_s, u"Pos. Leistung Menge Einheit Einzelpreis Gesamt Nettobetrag 0,00 €"_s,
                        u"Angebotssumme 0,00 €"_s});
        QVERIFY(!text.contains(u"USt."_s));
    }

    void geloeschterKunde()
    {
        AngebotFall f;
        const qint64 id = f.angebot({}, u"Dach"_s, f.kunde);
        // The offer still points at the deleted customer, and building its PDF neither fails nor
        // needs the customer's name or address.
        Repo::i().loescheKunde(f.kunde);
        QVERIFY(Faelle::lesbar(erstelleAngebotPdf(id)).contains(u"Für Bauvorhaben — Dach"_s));
    }

    void unbekanntesAngebot()
    {
        AngebotFall f;
        try {
            // No offer with this id was saved, so the builder must throw Fehler before any PDF
            // exists.
            erstelleAngebotPdf(4711);
            QFAIL("kein Fehler");
        } catch (const Fehler &e) {
            QCOMPARE(e.text(), u"Angebot nicht gefunden."_s);
        }
    }
};

KORVI_TEST(TestAngebotPdf)
#include "tst_angebotpdf.moc"
