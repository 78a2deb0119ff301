#include "Baustellenfall.h"
#include "Fehler.h"
#include "Mahnung.h"
#include "Rechnungen.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// The firm and a site, with the customer when asked; the clock stands at 10 March 2026, 09:30.
struct MahnFall
{
    // All setups share one environment, whose store the tests read back through Repo::i().
    TestUmgebung u;
    qint64 baustelle = 0;

    explicit MahnFall(bool mitKunde = true)
    {
        u.oeffneRepo();
        Repo &r = Repo::i();
        r.speichereFirma(Faelle::firma());
        Baustelle b;
        b.name = u"Neubau Schmidt"_s;
        if (mitKunde) {
            Kunde k;
            k.name = u"Schmidt Wohnbau GmbH"_s;
            k.strasse = u"Gartenweg 5"_s;
            k.plz = u"14467"_s;
            k.ort = u"Potsdam"_s;
            // Only with a customer does the site link one; otherwise the reminder has no address
            // block.
            b.kunde_id = r.speichereKunde(k);
        }
        baustelle = r.speichereBaustelle(b);
    }

    Bericht rechnung(const QString &faellig)
    {
        Bericht b;
        b.baustelle_id = baustelle;
        b.typ = u"rechnung"_s;
        b.datum = u"2026-02-24T21:30:00.000"_s;
        b.betrag = 1190;
        b.status = u"offen"_s;
        b.faellig = faellig;
        // Returns the stored row, which carries the number the store assigned; the first invoice
        // is expected as RE-2026-001.
        return Repo::i().speichereRechnung(b);
    }
};

} // namespace

class TestMahnung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Its checks read what was written with pdftotext.
        KORVI_LINUX_WERKZEUG("pdftotext");
    }

    void tage_data()
    {
        QTest::addColumn<QString>("faellig");
        QTest::addColumn<qint64>("tage");
        // Calendar days, as the follow-up list counts them: overdue from the day after the due day.
        QTest::newRow("gestern kurz vor Mitternacht") << u"2026-03-09T23:59:00.000"_s << qint64(1);
        QTest::newRow("vor 36 Stunden") << u"2026-03-08T21:30:00.000"_s << qint64(2);
        QTest::newRow("vor 10 Tagen 23 Stunden") << u"2026-02-27T10:30:00.000"_s << qint64(11);
        // A bare date without time parses too.
        QTest::newRow("nur ein Tag") << u"2026-03-07"_s << qint64(3);
        // Due earlier on the same day gives 0, due tomorrow gives -1, and an empty or unreadable
        // value gives 0.
        QTest::newRow("heute") << u"2026-03-10T09:00:00.000"_s << qint64(0);
        QTest::newRow("morgen") << u"2026-03-11T09:30:00.000"_s << qint64(-1);
        QTest::newRow("ohne") << QString() << qint64(0);
        QTest::newRow("unlesbar") << u"bald"_s << qint64(0);
    }
    void tage()
    {
        QFETCH(QString, faellig);
        QFETCH(qint64, tage);
        QCOMPARE(tageUeberfaellig(faellig, QDateTime(QDate(2026, 3, 10), QTime(9, 30))), tage);
    }

    void ueberfaelligeRechnung()
    {
        MahnFall f;
        const Bericht r = f.rechnung(u"2026-03-08T21:30:00.000"_s);
        const QList<BerichtInfo> vorher = Repo::i().forderungen();
        // Together with the unchanged first receivable, the spy shows that making a reminder
        // leaves the store untouched.
        QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
        const PdfDokument d = erstelleMahnung(r);
        QCOMPARE(geaendert.count(), 0);
        QCOMPARE(Repo::i().forderungen().first().bericht, vorher.first().bericht);

        QCOMPARE(d.dateiname(), u"Zahlungserinnerung_RE-2026-001.pdf"_s);
        QCOMPARE(d.betreff, u"Malerbetrieb Korvi GmbH — Zahlungserinnerung RE-2026-001"_s);
        QVERIFY(!d.eRechnung);
        QVERIFY(d.eRechnungLuecken.isEmpty());
        const QString text = Faelle::lesbar(d);
        for (const QString &t :
             {u"Datum: 10.03.2026"_s, u"Schmidt Wohnbau GmbH Gartenweg 5 14467 Potsdam Sehr geehrte Damen und Herren,"_s,
              u"sicher ist es Ihrer Aufmerksamkeit entgangen — die folgende Rechnung ist noch offen (seit 2 Tagen "
              u"überfällig). Wir bitten höflich um Ausgleich."_s,
              u"Rechnung Datum ursprünglich fällig Betrag RE-2026-001 24.02.2026 08.03.2026 1.190,00 €"_s,
              u"Offener Betrag 1.190,00 €"_s, u"Zahlbar bis 17.03.2026 ohne Abzug"_s,
              u"Verwendungszweck RE-2026-001"_s,
              u"Sollten Sie die Zahlung bereits veranlasst haben, betrachten Sie dieses Schreiben als gegenstandslos."_s})
            QVERIFY2(text.contains(t), qPrintable(t + u"\n"_s + text));
        // Only the given region of the page is extracted, and it must hold exactly the title.
        QCOMPARE(Faelle::pdfText(d.datei, QRect(420, 30, 140, 52)), u"ZAHLUNGS- ERINNERUNG"_s);
        // A second run must give the same text, so the reminder is reproducible.
        QCOMPARE(Faelle::lesbar(erstelleMahnung(r)), text);
    }

    // The reminder made from a follow-up names the days the follow-up names, and one day as one.
    void tageWieDieWiedervorlage_data()
    {
        QTest::addColumn<QString>("faellig");
        QTest::addColumn<QString>("wiedervorlage");
        QTest::addColumn<QString>("erinnerung");
        QTest::newRow("39 Tage, am Abend fällig") << u"2026-01-30T18:00:00.000"_s << u"seit 39 Tagen"_s
                                                 << u"(seit 39 Tagen überfällig)"_s;
        QTest::newRow("gestern") << u"2026-03-09T18:00:00.000"_s << u"seit 1 Tag"_s << u"(seit 1 Tag überfällig)"_s;
    }
    void tageWieDieWiedervorlage()
    {
        QFETCH(QString, faellig);
        QFETCH(QString, wiedervorlage);
        QFETCH(QString, erinnerung);
        MahnFall f;
        f.rechnung(faellig);
        const QList<Wiedervorlage> liste = Repo::i().wiedervorlagen();
        QCOMPARE(liste.size(), 1);
        // The follow-up text and the reminder must show the same day count, with singular "Tag"
        // for one day.
        QVERIFY2(liste.first().text.endsWith(u" · "_s + wiedervorlage), qPrintable(liste.first().text));
        const QString text = Faelle::lesbar(erstelleMahnung(*liste.first().bericht));
        QVERIFY2(text.contains(u"noch offen "_s + erinnerung + u". Wir bitten"_s), qPrintable(text));
    }

    void ohneFaelligkeitUndKunde()
    {
        MahnFall f(false);
        const PdfDokument d = erstelleMahnung(f.rechnung(QString()));
        const QString text = Faelle::lesbar(d);
        // Without a due date no day count is given, and without a customer no name appears.
        QVERIFY2(text.contains(u"noch offen. Wir bitten höflich um Ausgleich."_s), qPrintable(text));
        // The missing due date prints as a dash in the table.
        QVERIFY2(text.contains(u"RE-2026-001 24.02.2026 — 1.190,00 €"_s), qPrintable(text));
        QVERIFY(!text.contains(u"Schmidt"_s));
        QVERIFY(text.contains(u"Zahlbar bis 17.03.2026 ohne Abzug"_s));
    }

    // Progress payments above the final amount leave it open as a credit: no letter asks for it.
    void gutschriftOhneMahnung()
    {
        Baustellenfall f;
        f.tausend();
        // The progress payment is larger than the final amount, so the final invoice comes out
        // negative.
        erstelleAbschlag(f.baustelle, 5973.41);
        f.bezahleAbschlaege();
        erstelleRechnung(f.baustelle);
        const QList<Bericht> berichte = f.berichte();
        const auto schluss = std::find_if(berichte.cbegin(), berichte.cend(),
                                          [](const Bericht &b) { return b.typ == u"rechnung"_s; });
        QVERIFY(schluss != berichte.cend());
        QCOMPARE(schluss->betrag, -4783.41);
        QCOMPARE(schluss->status, u"offen"_s);
        try {
            erstelleMahnung(*schluss);
            QFAIL("a reminder over a credit");
        } catch (const Fehler &e) {
            // Refused with this message before any file is written, as the next check confirms.
            QCOMPARE(e.text(), u"Kein offener Betrag: keine Zahlungserinnerung nötig."_s);
        }
        QVERIFY(!QFile::exists(f.u.temp() + u"/Zahlungserinnerung_"_s + schluss->nummer + u".pdf"_s));
    }

    void offenerBetrag_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<bool>("mahnung");
        // 0.005 prints as 0,01 € and allows a reminder; 0.0049, zero and a credit do not.
        QTest::newRow("null") << 0.0 << false;
        QTest::newRow("unter einem Cent") << 0.0049 << false;
        QTest::newRow("ein Cent") << 0.005 << true;
        QTest::newRow("Gutschrift") << -0.01 << false;
    }
    void offenerBetrag()
    {
        QFETCH(double, betrag);
        QFETCH(bool, mahnung);
        MahnFall f;
        Bericht r = f.rechnung(u"2026-03-01T09:30:00.000"_s);
        r.betrag = betrag;
        // betragZuZahlen and erstelleMahnung must agree: a reminder where it is true, a Fehler
        // thrown where it is false.
        QCOMPARE(r.betragZuZahlen(), mahnung);
        if (mahnung)
            QVERIFY(Faelle::lesbar(erstelleMahnung(r)).contains(u"Offener Betrag 0,01 €"_s));
        else
            QVERIFY_THROWS_EXCEPTION(Fehler, erstelleMahnung(r));
    }

    void faelligMorgen()
    {
        MahnFall f;
        const QString text = Faelle::lesbar(erstelleMahnung(f.rechnung(u"2026-03-11T09:30:00.000"_s)));
        QVERIFY2(text.contains(u"noch offen. Wir bitten"_s), qPrintable(text));
        // Due tomorrow counts -1 days, so no overdue phrase appears.
        QVERIFY(!text.contains(u"überfällig"_s));
    }
};

KORVI_TEST(TestMahnung)
#include "tst_mahnung.moc"
