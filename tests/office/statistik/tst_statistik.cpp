/*
 * Tests the business overview screen: its tiles, its lists of parts to reorder and open
 * receivables, and its PDF export, all computed from the Repo store. init gives each test a fresh
 * TestUmgebung with an opened store and a Navigation window of 412 × 1400 with a plain page at the
 * bottom. oeffne pushes a StatistikScreen on top and returns only after it has loaded; cleanup
 * destroys the window before the environment. The expected figures take 10 March 2026 as today,
 * which the PDF name "Geschaeftsuebersicht_2026-03-10.pdf" also shows.
 */
#include "BottomSheet.h"
#include "EchteEingabe.h"
#include "Geschaeftsfall.h"
#include "Icon.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Plattform.h"
#include "Repo.h"
#include "Snackbar.h"
#include "StatistikKachel.h"
#include "StatistikScreen.h"
#include "StatistikZeile.h"
#include "TestLauf.h"
#include "Werkzeug.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

// Returns the StatistikZeile rows of the named block, or an empty list when the block is missing
// or hidden, so a hidden list counts as empty.
QList<StatistikZeile *> zeilen(const QWidget *s, const QString &liste)
{
    const QWidget *block = s->findChild<QWidget *>(liste);
    if (!block || !block->isVisibleTo(s))
        return {};
    return block->findChildren<StatistikZeile *>();
}

QStringList titel(const QList<StatistikZeile *> &z)
{
    QStringList t;
    for (const StatistikZeile *zeile : z)
        t << zeile->titel();
    return t;
}

// Saves an open invoice of 100 for the given site with the given issue and due dates and returns
// its id.
qint64 offeneRechnung(qint64 baustelle, const QString &nummer, const QString &datum, const QString &faellig)
{
    return Repo::i().speichereBericht(Bericht{.baustelle_id = baustelle, .typ = u"rechnung"_s, .nummer = nummer,
                                              .datum = datum, .betrag = 100, .status = u"offen"_s,
                                              .faellig = faellig});
}

} // namespace

class TestStatistik : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;

    StatistikScreen *oeffne()
    {
        auto *s = new StatistikScreen;
        m_nav->push(s);
        // QTRY_VERIFY leaves the enclosing function with a plain return on failure, which only
        // compiles in a void function, hence the lambda inside a method that returns a pointer.
        [&] { QTRY_VERIFY(geladen(s)); }();
        return s;
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        m_nav = std::make_unique<Navigation>();
        // The tall window lets both lists and all tiles be laid out at once.
        m_nav->resize(412, 1400);
        m_nav->push(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    void cleanup()
    {
        // The window goes first, while the environment it was built on still exists.
        m_nav.reset();
        m_u.reset();
    }

    // An empty store: eleven tiles, each at zero and none warning, and neither list shown.
    void leererBestand()
    {
        StatistikScreen *s = oeffne();
        QCOMPARE(s->titel(), u"Geschäftsführer-Übersicht"_s);
        QVERIFY(zeigt(s, u"Umsatz 2026 (bezahlt)"_s));
        QVERIFY(zeigt(s, u"0,00 €"_s));
        QVERIFY(zeigt(s, u"Gesamt seit Beginn: 0,00 €"_s));
        for (const StatistikKachel *k : s->findChildren<StatistikKachel *>()) {
            QVERIFY2(!k->warnung(), qPrintable(k->label()));
            QVERIFY2(QStringList({u"0,00 €"_s, u"0 h"_s, u"0"_s}).contains(k->wert()), qPrintable(k->label()));
        }
        QCOMPARE(s->findChildren<StatistikKachel *>().size(), 11);
        QVERIFY(zeilen(s, u"nachbestellenListe"_s).isEmpty());
        QVERIFY(zeilen(s, u"forderungenListe"_s).isEmpty());
    }

    // Tile values for the fixed data of Geschaeftsfall::fuelle; the two receivable tiles and the
    // reorder tile warn.
    void kachelnAusDemBestand_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("warnung");
        QTest::newRow("offen") << u"Offene Forderungen"_s << u"1.785,00 €"_s << true;
        QTest::newRow("überfällig") << u"davon überfällig"_s << u"595,00 €"_s << true;
        QTest::newRow("Lager") << u"Lagerwert (EK)"_s << u"590,00 €"_s << false;
        QTest::newRow("Baustellen") << u"Aktive Baustellen"_s << u"3"_s << false;
        QTest::newRow("Stunden") << u"Stunden (Monat)"_s << u"15,5 h"_s << false;
        QTest::newRow("Lohn") << u"Lohnkosten (Monat)"_s << u"310,00 €"_s << false;
        QTest::newRow("Ausgaben Monat") << u"Ausgaben (Monat)"_s << u"58,50 €"_s << false;
        QTest::newRow("Ausgaben Jahr") << u"Ausgaben (Jahr)"_s << u"158,50 €"_s << false;
        QTest::newRow("Angebote") << u"Offene Angebote"_s << u"2"_s << false;
        QTest::newRow("Nachbestellen") << u"Nachbestellen"_s << u"2"_s << true;
        QTest::newRow("Kunden") << u"Kunden"_s << u"3"_s << false;
    }

    void kachelnAusDemBestand()
    {
        QFETCH(QString, label);
        QFETCH(QString, wert);
        QFETCH(bool, warnung);
        Geschaeftsfall::fuelle();
        StatistikScreen *s = oeffne();
        const StatistikKachel *k = s->kachel(label);
        QVERIFY(k);
        QCOMPARE(k->wert(), wert);
        QCOMPARE(k->warnung(), warnung);
        // 2.380,00 € paid in 2026 against 3.380,00 € in total, so 1.000,00 € of paid turnover lies
        // outside this year.
        QVERIFY(zeigt(s, u"2.380,00 €"_s));
        QVERIFY(zeigt(s, u"Gesamt seit Beginn: 3.380,00 €"_s));
    }

    void beideListen()
    {
        Geschaeftsfall::fuelle();
        StatistikScreen *s = oeffne();
        const auto teile = zeilen(s, u"nachbestellenListe"_s);
        QCOMPARE(teile.size(), 2);
        QCOMPARE(teile[0]->titel(), u"GK-12 · Gipskartonplatte 12,5 mm"_s);
        QCOMPARE(teile[0]->untertitel(), u"nur noch 20 Platten (Minimum 30)"_s);
        QCOMPARE(teile[1]->untertitel(), u"nur noch 1 Stk. (Minimum 2)"_s);
        QCOMPARE(teile[0]->symbol(), char32_t(0xe8cc));

        const auto offen = zeilen(s, u"forderungenListe"_s);
        QCOMPARE(offen.size(), 2);
        // Newest first; a site without customer names the site.
        QCOMPARE(offen[0]->titel(), u"RE-2026-003 · Lager Süd"_s);
        QCOMPARE(offen[0]->untertitel(), u"fällig 24.03.2026"_s);
        QCOMPARE(offen[0]->ende(), u"1.190,00 €"_s);
        QCOMPARE(offen[0]->symbol(), Icon::schedule);
        QCOMPARE(offen[1]->titel(), u"RE-2026-002 · Bauherr Falk"_s);
        QCOMPARE(offen[1]->untertitel(), u"überfällig seit 01.03.2026"_s);
        QCOMPARE(offen[1]->symbol(), Icon::warning);
        QCOMPARE(offen[1]->accessibleName(), u"RE-2026-002 · Bauherr Falk, überfällig seit 01.03.2026, 595,00 €"_s);
    }

    // Due today at 10:00, the time of day of issue: not before, from then on.
    void ueberfaelligAbDerUhrzeit_data()
    {
        QTest::addColumn<QTime>("uhr");
        QTest::addColumn<QString>("untertitel");
        QTest::addColumn<QString>("ueberfaellig");
        // The invoice was issued at 10:00 and is due on 10 March at 10:00: at 09:59 it is only
        // due, from 10:01 it counts as overdue with its 100,00 €.
        QTest::newRow("09:59") << QTime(9, 59) << u"fällig 10.03.2026"_s << u"0,00 €"_s;
        QTest::newRow("10:01") << QTime(10, 1) << u"überfällig seit 10.03.2026"_s << u"100,00 €"_s;
    }

    void ueberfaelligAbDerUhrzeit()
    {
        QFETCH(QTime, uhr);
        QFETCH(QString, untertitel);
        QFETCH(QString, ueberfaellig);
        const qint64 b = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach"_s});
        offeneRechnung(b, u"RE-2026-010"_s, u"2026-02-24T10:00:00.000"_s, u"2026-03-10T10:00:00.000"_s);
        // Fixes the clock the screen reads, so the time of day decides the case.
        m_u->setzeZeit(QDateTime(QDate(2026, 3, 10), uhr));
        StatistikScreen *s = oeffne();
        const auto offen = zeilen(s, u"forderungenListe"_s);
        QCOMPARE(offen.size(), 1);
        QCOMPARE(offen[0]->untertitel(), untertitel);
        QCOMPARE(s->kachel(u"davon überfällig"_s)->wert(), ueberfaellig);
    }

    // Without a due date an invoice is never overdue and keeps the schedule icon.
    void ohneFaelligkeit()
    {
        const qint64 b = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach"_s});
        offeneRechnung(b, u"RE-2026-011"_s, u"2026-01-05T10:00:00.000"_s, QString());
        StatistikScreen *s = oeffne();
        const auto offen = zeilen(s, u"forderungenListe"_s);
        QCOMPARE(offen.size(), 1);
        QCOMPARE(offen[0]->untertitel(), u"ohne Fälligkeitsdatum"_s);
        QCOMPARE(offen[0]->symbol(), Icon::schedule);
        QCOMPARE(s->kachel(u"davon überfällig"_s)->wert(), u"0,00 €"_s);
    }

    // Twelve invoices of 100 each make the tile 1.200,00 € over all of them, while the list shows
    // only the newest eight, RE-2026-012 down to RE-2026-005. The ten parts all count for
    // reordering, yet the list holds eight, T-1 to T-8. That is neither plain text order, which
    // would put T-10 second, nor save order, which has T-10 first.
    void achtVonVielen()
    {
        const qint64 b = Repo::i().speichereBaustelle(Baustelle{.name = u"Halle"_s});
        for (int i = 1; i <= 12; ++i)
            offeneRechnung(b, u"RE-2026-%1"_s.arg(i, 3, 10, QChar(u'0')), u"2026-03-%1T08:00:00.000"_s.arg(i, 2, 10, QChar(u'0')),
                           u"2026-04-01T08:00:00.000"_s);
        for (int i = 10; i >= 1; --i)
            Repo::i().speichereTeil(Teil{.kuerzel = u"T-%1"_s.arg(i), .name = u"Teil"_s, .mindestbestand = 1});
        StatistikScreen *s = oeffne();
        QCOMPARE(s->kachel(u"Offene Forderungen"_s)->wert(), u"1.200,00 €"_s);
        QCOMPARE(titel(zeilen(s, u"forderungenListe"_s)).first(), u"RE-2026-012 · Halle"_s);
        QCOMPARE(titel(zeilen(s, u"forderungenListe"_s)).last(), u"RE-2026-005 · Halle"_s);
        QCOMPARE(zeilen(s, u"forderungenListe"_s).size(), 8);
        QCOMPARE(s->kachel(u"Nachbestellen"_s)->wert(), u"10"_s);
        QVERIFY(s->kachel(u"Nachbestellen"_s)->warnung());
        QCOMPARE(titel(zeilen(s, u"nachbestellenListe"_s)),
                 QStringList({u"T-1 · Teil"_s, u"T-2 · Teil"_s, u"T-3 · Teil"_s, u"T-4 · Teil"_s, u"T-5 · Teil"_s,
                              u"T-6 · Teil"_s, u"T-7 · Teil"_s, u"T-8 · Teil"_s}));
    }

    void folgtJederAenderung()
    {
        const Geschaeftsfall::Ids ids = Geschaeftsfall::fuelle();
        StatistikScreen *s = oeffne();
        // Paying the overdue invoice of 595,00 €: overdue drops to 0, open receivables fall from
        // 1.785,00 to 1.190,00 € with one row left, and this year's turnover rises from 2.380,00
        // to 2.975,00 €.
        Repo::i().setzeBezahlt(ids.ueberfaellig, true);
        QTRY_COMPARE(s->kachel(u"davon überfällig"_s)->wert(), u"0,00 €"_s);
        QVERIFY(!s->kachel(u"davon überfällig"_s)->warnung());
        QCOMPARE(s->kachel(u"Offene Forderungen"_s)->wert(), u"1.190,00 €"_s);
        QCOMPARE(zeilen(s, u"forderungenListe"_s).size(), 1);
        QVERIFY(zeigt(s, u"2.975,00 €"_s));
    }

    void pdfExport()
    {
        Geschaeftsfall::fuelle();
        StatistikScreen *s = oeffne();
        QAbstractButton *pdf = aktion(s, u"Als PDF exportieren"_s);
        QVERIFY(pdf);
        klicke(pdf);
        // The message appears at once on the click, before the sheet.
        QCOMPARE(Snackbar::aktuelle(s)->text(), u"PDF wird erstellt …"_s);
        QTRY_VERIFY(qobject_cast<BottomSheet *>(dialog(s)));
        QVERIFY(QFile::exists(m_u->temp() + u"/Geschaeftsuebersicht_2026-03-10.pdf"_s));
        // The button is usable again once the document has been made.
        QVERIFY(pdf->isEnabled());
        // The sheet takes the message's place: nothing of it slides away under the sheet.
        const QList<Snackbar *> meldungen = m_nav->findChildren<Snackbar *>();
        QVERIFY(std::none_of(meldungen.cbegin(), meldungen.cend(), [](const Snackbar *m) { return m->isVisible(); }));
        // Closes the sheet so that nothing stays open into cleanup.
        dialog(s)->reject();
    }

    // A bouncing mouse button or a hard double tap makes one document: the icon takes no press until
    // the sheet shows.
    void pdfEinmalJeDreifachklick()
    {
        Geschaeftsfall::fuelle();
        StatistikScreen *s = oeffne();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        // Three clicks 15 ms apart on the export icon.
        EchteEingabe::klicks(EchteEingabe::auf(aktion(s, u"Als PDF exportieren"_s)), 3, 15);
        QTRY_VERIFY(qobject_cast<BottomSheet *>(dialog(s)));
        // Gives a late second sheet time to appear before the count.
        QTest::qWait(300);
        QCOMPARE(m_nav->findChildren<BottomSheet *>().size(), 1);
        dialog(s)->reject();
    }

    // The document prints the figures the screen shows, read again where a change has not reached it.
    void pdfNachAenderung()
    {
        KORVI_LINUX_WERKZEUG("pdftotext");
        StatistikScreen *s = oeffne();
        // The invoice is saved after the screen has loaded, so the export must include a change
        // the screen may not yet show.
        const qint64 ba = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach"_s});
        offeneRechnung(ba, u"RE-2026-041"_s, u"2026-03-01T10:00:00.000"_s, u"2026-03-15T10:00:00.000"_s);
        klicke(aktion(s, u"Als PDF exportieren"_s));
        QTRY_VERIFY(qobject_cast<BottomSheet *>(dialog(s)));
        // pdftotext with "-" as output writes the document's text to standard output, read here as
        // UTF-8.
        const QString pdf = QString::fromUtf8(
            LinuxWerkzeug::lauf(u"pdftotext"_s, {m_u->temp() + u"/Geschaeftsuebersicht_2026-03-10.pdf"_s, u"-"_s}).ausgabe);
        QVERIFY2(pdf.contains(u"RE-2026-041"_s), qPrintable(pdf));
        dialog(s)->reject();
    }

    // The screen shows the newest eight open invoices; the document made from its figures lists every one.
    void pdfMitAllenForderungen()
    {
        KORVI_LINUX_WERKZEUG("pdftotext");
        const qint64 b = Repo::i().speichereBaustelle(Baustelle{.name = u"Halle"_s});
        for (int i = 1; i <= 12; ++i)
            offeneRechnung(b, u"RE-2026-%1"_s.arg(i, 3, 10, QChar(u'0')), u"2026-03-%1T08:00:00.000"_s.arg(i, 2, 10, QChar(u'0')),
                           u"2026-04-01T08:00:00.000"_s);
        StatistikScreen *s = oeffne();
        QCOMPARE(zeilen(s, u"forderungenListe"_s).size(), 8);
        klicke(aktion(s, u"Als PDF exportieren"_s));
        QTRY_VERIFY(qobject_cast<BottomSheet *>(dialog(s)));
        const QString pdf = QString::fromUtf8(
            LinuxWerkzeug::lauf(u"pdftotext"_s, {m_u->temp() + u"/Geschaeftsuebersicht_2026-03-10.pdf"_s, u"-"_s}).ausgabe);
        for (int i = 1; i <= 12; ++i)
            QVERIFY2(pdf.contains(u"RE-2026-%1"_s.arg(i, 3, 10, QChar(u'0'))), qPrintable(pdf));
        dialog(s)->reject();
    }

    void pdfFehlerZeigtDenGanzenText()
    {
        StatistikScreen *s = oeffne();
        // A temp path of folders that do not exist makes writing the PDF fail.
        Plattform::setzeTempPfad(m_u->temp() + u"/fehlt/noch/tiefer"_s);
        klicke(aktion(s, u"Als PDF exportieren"_s));
        // Waits until the progress message has been replaced by the next one.
        QTRY_VERIFY(Snackbar::aktuelle(s) && Snackbar::aktuelle(s)->text() != u"PDF wird erstellt …"_s);
        QVERIFY2(Snackbar::aktuelle(s)->text().startsWith(u"Fehler: Datei konnte nicht geschrieben werden"_s),
                 qPrintable(Snackbar::aktuelle(s)->text()));
        QVERIFY(!dialog(s));
        // The temp path is platform-wide state, so it is set back for the tests that follow.
        Plattform::setzeTempPfad(m_u->temp());
    }
};

KORVI_TEST(TestStatistik)
#include "tst_statistik.moc"
