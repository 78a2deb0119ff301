/*
 * Checks how invoices and progress payments appear as cards in the invoices tab and how their
 * buttons change their status. The static forderungKarte receives a built BerichtInfo and a fixed
 * current time, so due, overdue and credit cases follow from that time alone. The tab tests save
 * invoices into Repo::i() through helpers, show RechnungenTab in a Fenster and press card buttons
 * by their action keys. Several tests send real mouse clicks with chosen timestamps through
 * EchteEingabe, to show that a second or bouncing click within a short interval neither repeats
 * nor undoes the first, while a click after a pause is accepted.
 */
#include "BottomSheet.h"
#include "BueroTesthilfe.h"
#include "Chip.h"
#include "EchteEingabe.h"
#include "Format.h"
#include "LeerHinweis.h"
#include "Oberflaeche.h"
#include "RechnungenTab.h"
#include "Spalte.h"
#include "TestLauf.h"
#include "Zugangsbaum.h"

#include <QLabel>

using namespace BueroTest;
using namespace OberflaechenTest;

// Registers BerichtInfo so that data rows can carry it.
Q_DECLARE_METATYPE(BerichtInfo)

namespace {

// Builds a fixed invoice of 1234,50 € with id 7, in which only status, due time, type and customer
// vary.
BerichtInfo info(const QString &status, const QString &faellig, const QString &typ = u"rechnung"_s,
                 std::optional<QString> kunde = u"Anna Berg"_s)
{
    Bericht b;
    b.id = 7;
    b.baustelle_id = 1;
    b.typ = typ;
    b.nummer = u"RE-2026-007"_s;
    b.betrag = 1234.5;
    b.status = status;
    b.faellig = faellig;
    // Only paid and settled invoices get a payment time, which their subline then shows.
    if (status == u"bezahlt" || status == u"verrechnet")
        b.bezahlt_am = u"2026-03-08T11:00:00.000"_s;
    return {b, u"Altbau Wiehre"_s, kunde};
}

// Collects a card's button texts in their order, so they can be compared as one list.
QStringList knoepfe(const Kartenzeile &z)
{
    QStringList t;
    for (const ZeilenKnopf &k : z.knoepfe)
        t << k.text;
    return t;
}

} // namespace

class TestForderungen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // Rows give the info, title and subline, whether subline and symbol are red, and the button
    // texts.
    void karte_data()
    {
        QTest::addColumn<BerichtInfo>("info");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("unter");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<QStringList>("knoepfe");
        // Due before the fixed current time, so the card is red and offers dunning and marking
        // paid.
        QTest::newRow("überfällig") << info(u"offen"_s, u"2026-03-09T16:00:00.000"_s) << u"Rechnung RE-2026-007"_s
                                    << u"Altbau Wiehre · Anna Berg · überfällig seit 09.03.2026"_s << true
                                    << QStringList{u"Mahnung"_s, u"Bezahlt"_s};
        // Due today, but only from the time of day it was issued.
        QTest::newRow("heute, später") << info(u"offen"_s, u"2026-03-10T16:00:00.000"_s) << u"Rechnung RE-2026-007"_s
                                       << u"Altbau Wiehre · Anna Berg · fällig 10.03.2026"_s << false
                                       << QStringList{u"Mahnung"_s, u"Bezahlt"_s};
        // Without a due date the subline ends in offen, and without a customer that part is left
        // out.
        QTest::newRow("Abschlag ohne Fälligkeit, ohne Kunde")
            << info(u"offen"_s, QString(), u"abschlag"_s, std::nullopt) << u"Abschlag RE-2026-007"_s
            << u"Altbau Wiehre · offen"_s << false << QStringList{u"Mahnung"_s, u"Bezahlt"_s};
        // A paid invoice offers only to reopen it.
        QTest::newRow("bezahlt") << info(u"bezahlt"_s, u"2026-03-01T09:00:00.000"_s) << u"Rechnung RE-2026-007"_s
                                 << u"Altbau Wiehre · Anna Berg · bezahlt am 08.03.2026"_s << false
                                 << QStringList{u"offen"_s};
        // Settled by the final invoice, which asks for its amount: not open, not dunned, not to be opened again.
        QTest::newRow("verrechnet") << info(u"verrechnet"_s, u"2026-03-01T09:00:00.000"_s, u"abschlag"_s)
                                    << u"Abschlag RE-2026-007"_s
                                    << u"Altbau Wiehre · Anna Berg · mit der Schlussrechnung verrechnet am 08.03.2026"_s
                                    << false << QStringList{};
    }
    void karte()
    {
        QFETCH(BerichtInfo, info);
        QFETCH(QString, titel);
        QFETCH(QString, unter);
        QFETCH(bool, rot);
        QFETCH(QStringList, knoepfe);
        // The current time is fixed at 9:30, and the rows set their due times around it.
        const Kartenzeile z = RechnungenTab::forderungKarte(info, QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        QCOMPARE(z.titel, titel);
        QCOMPARE(z.unter, unter);
        // The amount is formatted with thousands points and a decimal comma.
        QCOMPARE(z.rechts, u"1.234,50 €"_s);
        QCOMPARE(z.unterFarbe.rolle == &FarbRollen::error, rot);
        QCOMPARE(z.symbolFarbe.rolle == &FarbRollen::error, rot);
        QCOMPARE(::knoepfe(z), knoepfe);
    }

    // A final invoice its progress payments exceeded is money the firm pays back: never overdue, never
    // dunned, and what settles it is paying it out. One they came to exactly is owed by nobody.
    void gutschriftKarte_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("faellig");
        QTest::addColumn<QString>("unter");
        QTest::addColumn<QStringList>("knoepfe");
        // A negative amount past its date is still not red and offers only Ausgezahlt.
        QTest::newRow("Fälligkeit vorbei") << -312.93 << u"offen"_s << u"2026-03-05T10:00:00.000"_s
                                           << u"Altbau Wiehre · Anna Berg · Gutschrift, auszuzahlen bis 05.03.2026"_s
                                           << QStringList{u"Ausgezahlt"_s};
        QTest::newRow("ohne Fälligkeit") << -312.93 << u"offen"_s << QString()
                                         << u"Altbau Wiehre · Anna Berg · Gutschrift, auszuzahlen"_s
                                         << QStringList{u"Ausgezahlt"_s};
        QTest::newRow("ausgezahlt") << -312.93 << u"bezahlt"_s << u"2026-03-05T10:00:00.000"_s
                                    << u"Altbau Wiehre · Anna Berg · ausgezahlt am 08.03.2026"_s
                                    << QStringList{u"offen"_s};
        // A claim of nothing is settled as it is made, for good.
        QTest::newRow("nichts, beglichen") << 0.0 << u"bezahlt"_s << u"2026-03-05T10:00:00.000"_s
                                           << u"Altbau Wiehre · Anna Berg · bezahlt am 08.03.2026"_s << QStringList{};
        // Progress payments that came to the total: nothing is owed, so nothing is late.
        QTest::newRow("nichts zu zahlen") << 0.0 << u"offen"_s << u"2026-03-05T10:00:00.000"_s
                                          << u"Altbau Wiehre · Anna Berg · fällig 05.03.2026"_s
                                          << QStringList{u"Bezahlt"_s};
    }
    // Uses the same invoice with the row's amount, so the amount text must match formatEuro, minus
    // sign included.
    void gutschriftKarte()
    {
        QFETCH(double, betrag);
        QFETCH(QString, status);
        QFETCH(QString, faellig);
        QFETCH(QString, unter);
        QFETCH(QStringList, knoepfe);
        BerichtInfo gutschrift = info(status, faellig);
        gutschrift.bericht.betrag = betrag;
        const Kartenzeile z = RechnungenTab::forderungKarte(gutschrift, QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        QCOMPARE(z.titel, u"Rechnung RE-2026-007"_s);
        QCOMPARE(z.unter, unter);
        QCOMPARE(z.rechts, formatEuro(betrag));
        // No row of this table is shown in red.
        QVERIFY(z.unterFarbe.rolle != &FarbRollen::error);
        QVERIFY(z.symbolFarbe.rolle != &FarbRollen::error);
        QCOMPARE(::knoepfe(z), knoepfe);
    }

    void keineRechnungen()
    {
        Fenster f;
        auto *tab = f.zeige(new RechnungenTab);
        QCOMPARE(tab->summenLabel()->text(), u"Alles bezahlt"_s);
        QCOMPARE(tab->summenText()->text(), u"0,00 €"_s);
        QVERIFY(tab->findChild<LeerHinweis *>()->isVisibleTo(tab));
        // The open-only filter stays offered even when there is nothing to filter.
        QVERIFY(tab->nurOffen()->isVisibleTo(tab));
    }

    void bezahltUndWiederOffen()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        // An older invoice of 1190 and a progress payment of 500, so 1190 + 500 = 1690 is open.
        const Bericht alt = rechnung(ba, 1190, u"2026-02-01T09:00:00.000"_s, u"2026-03-01T09:00:00.000"_s);
        rechnung(ba, 500, u"2026-03-05T09:00:00.000"_s, u"2026-03-19T09:00:00.000"_s, u"abschlag"_s);
        auto *tab = f.zeige(new RechnungenTab);
        QCOMPARE(tab->summenLabel()->text(), u"Offene Forderungen"_s);
        QCOMPARE(tab->summenText()->text(), u"1.690,00 €"_s);

        const QString titelAlt = u"Rechnung "_s + alt.nummer;
        // Presses the card's button by its action key bezahlt.
        klicke(tab->liste(), zeile(tab->liste(), titelAlt), u"bezahlt"_s);
        // Only the 500 stays open.
        QTRY_COMPARE(tab->summenText()->text(), u"500,00 €"_s);
        const Kartenzeile bezahlt = tab->liste()->modell()->zeile(zeile(tab->liste(), titelAlt));
        // The card shows the day it was marked paid; these helper invoices have no customer part.
        QCOMPARE(bezahlt.unter, u"Altbau Wiehre · bezahlt am 10.03.2026"_s);
        QCOMPARE(knoepfe(bezahlt), QStringList{u"offen"_s});

        // With the filter on, the paid one leaves the list; the total still counts all open ones.
        klicke(tab->nurOffen());
        QTRY_COMPARE(zeile(tab->liste(), titelAlt), -1);
        QCOMPARE(titel(tab->liste()).size(), 1);
        klicke(tab->nurOffen());
        QTRY_VERIFY(zeile(tab->liste(), titelAlt) >= 0);

        klicke(tab->liste(), zeile(tab->liste(), titelAlt), u"offen"_s);
        QTRY_COMPARE(tab->summenText()->text(), u"1.690,00 €"_s);
        // last() is the older invoice in the repository's order.
        const BerichtInfo wieder = Repo::i().forderungen().last();
        QCOMPARE(wieder.bericht.status, u"offen"_s);
        // Reopening clears the payment time, and the card is overdue again.
        QCOMPARE(wieder.bericht.bezahlt_am, QString());
        QCOMPARE(tab->liste()->modell()->zeile(zeile(tab->liste(), titelAlt)).unter,
                 u"Altbau Wiehre · überfällig seit 01.03.2026"_s);
    }

    // With only open items listed, the invoice marked paid leaves and the next one moves under the
    // pointer: the second click of a double click on "Bezahlt" must not mark that one paid too.
    void doppelklickAufBezahlt()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        const Bericht neu = rechnung(ba, 1190, u"2026-03-05T09:00:00.000"_s, u"2026-03-19T09:00:00.000"_s);
        const Bericht alt = rechnung(ba, 500, u"2026-02-01T09:00:00.000"_s, u"2026-03-01T09:00:00.000"_s);
        auto *tab = f.zeige(new RechnungenTab);
        klicke(tab->nurOffen());
        ZeilenListe *liste = tab->liste();
        QTRY_COMPARE(titel(liste).size(), 2);
        const int erste = zeile(liste, u"Rechnung "_s + neu.nummer);
        // The newer invoice is the first row, so once it leaves the list the older one moves up
        // under the pointer.
        QCOMPARE(erste, zeile(liste, titel(liste).first()));
        const EchteEingabe::Punkt bezahlt = EchteEingabe::auf(liste->viewport(), liste->klickPunkt(erste, u"bezahlt"_s));

        // Clicks get explicit timestamps, and 150 ms between two of them makes a double click.
        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::klick(bezahlt, zeit);
        QTRY_COMPARE(titel(liste), QStringList{u"Rechnung "_s + alt.nummer});
        EchteEingabe::klick(bezahlt, zeit + 150);
        // The short wait gives a wrongly accepted second click time to take effect before the
        // check.
        QTest::qWait(50);

        // Only the older invoice is still returned, so the second click changed nothing.
        QCOMPARE(Repo::i().forderungen(true).size(), 1);
        QCOMPARE(Repo::i().forderungen(true).first().bericht.nummer, alt.nummer);
    }

    void doppelklickAendertEinmal_data()
    {
        // bezahlt is the starting state, and aktion is the key of the button to press.
        QTest::addColumn<bool>("bezahlt");
        QTest::addColumn<QString>("aktion");
        QTest::newRow("Bezahlt") << false << u"bezahlt"_s;
        QTest::newRow("offen") << true << u"offen"_s;
    }

    // With all items listed, the card stays in its place and only its buttons change: after "Bezahlt" its
    // "offen" lies under the pointer, after "offen" its "Bezahlt". The second click of a double click must
    // not undo the first.
    void doppelklickAendertEinmal()
    {
        QFETCH(bool, bezahlt);
        QFETCH(QString, aktion);
        Fenster f;
        const Bericht b = rechnung(baustelle(u"Altbau Wiehre"_s), 1190, u"2026-03-05T09:00:00.000"_s,
                                   u"2026-03-19T09:00:00.000"_s);
        // Starts paid when the row asks for it, so that the first click reopens the invoice.
        if (bezahlt)
            Repo::i().setzeBezahlt(*b.id, true);
        auto *tab = f.zeige(new RechnungenTab);
        ZeilenListe *liste = tab->liste();
        const int karte = zeile(liste, u"Rechnung "_s + b.nummer);
        const EchteEingabe::Punkt knopf = EchteEingabe::auf(liste->viewport(), liste->klickPunkt(karte, aktion));

        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::klick(knopf, zeit);
        QTRY_COMPARE(Repo::i().forderungen(false).first().bericht.status == u"bezahlt", !bezahlt);
        // The card's other button has come to lie under the pointer.
        QTRY_COMPARE(knoepfe(liste->modell()->zeile(karte)).last(), bezahlt ? u"Bezahlt"_s : u"offen"_s);
        // Computes the rectangle of the card's last button from its visual row and checks that the
        // pointer lies inside it, so the second click really lands on the other button.
        QVERIFY(ZeilenDelegate::knopf(SeitenSpalte::inZeile(liste, liste->visualRect(liste->modell()->index(karte))),
                                      liste->modell()->zeile(karte),
                                      int(liste->modell()->zeile(karte).knoepfe.size()) - 1, liste->font())
                    .contains(liste->viewport()->mapFromGlobal(knopf.global.toPoint())));
        // Sent 150 ms after the first click, it is treated as the same double click and must be
        // ignored.
        EchteEingabe::klick(knopf, zeit + 150);
        QTest::qWait(50);
        QCOMPARE(Repo::i().forderungen(false).first().bericht.status == u"bezahlt", !bezahlt);

        // A click after a pause is the user's own.
        EchteEingabe::klick(knopf, zeit + 1500);
        // 1500 ms later the click is accepted and flips the status back.
        QTRY_COMPARE(Repo::i().forderungen(false).first().bericht.status == u"bezahlt", bezahlt);
    }

    // "Mahnung" pressed three times 15 ms apart, as a bouncing button does, makes one letter.
    void mahnungEinmalJeDreifachklick()
    {
        Fenster f;
        const Bericht b = rechnung(baustelle(u"Altbau Wiehre"_s), 1190, u"2026-02-01T09:00:00.000"_s,
                                   u"2026-03-01T09:00:00.000"_s);
        auto *tab = f.zeige(new RechnungenTab);
        ZeilenListe *liste = tab->liste();
        const int karte = zeile(liste, u"Rechnung "_s + b.nummer);
        // Three clicks 15 ms apart on the dunning button.
        EchteEingabe::klicks(EchteEingabe::auf(liste->viewport(), liste->klickPunkt(karte, u"mahnung"_s)), 3, 15);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))));
        // The sheet offers the reminder PDF named after the invoice number.
        QVERIFY(zeigt(sheet, u"Zahlungserinnerung_"_s + b.nummer + u".pdf"_s));
        // 300 ms give any repeated click time to open a second sheet.
        QTest::qWait(300);
        QCOMPARE(f.nav->findChildren<BottomSheet *>().size(), 1);
        // Closes the sheet so it does not linger after the test.
        sheet->reject();
    }

    // A final invoice that progress invoices exceeded is open with a credit: it can be marked paid out, not dunned.
    void gutschriftOhneMahnung()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        // A negative total, a zero total and one cent: only the positive one can be dunned.
        const Bericht gutschrift = rechnung(ba, -4783.41, u"2026-02-01T09:00:00.000"_s, u"2026-02-15T09:00:00.000"_s);
        const Bericht null = rechnung(ba, 0, u"2026-02-02T09:00:00.000"_s, u"2026-02-16T09:00:00.000"_s);
        const Bericht offen = rechnung(ba, 0.01, u"2026-02-03T09:00:00.000"_s, u"2026-02-17T09:00:00.000"_s);
        auto *tab = f.zeige(new RechnungenTab);
        const auto karte = [&](const Bericht &b) {
            return tab->liste()->modell()->zeile(zeile(tab->liste(), u"Rechnung "_s + b.nummer));
        };
        QCOMPARE(karte(gutschrift).rechts, u"-4.783,41 €"_s);
        QCOMPARE(knoepfe(karte(gutschrift)), QStringList{u"Ausgezahlt"_s});
        QCOMPARE(knoepfe(karte(null)), QStringList{u"Bezahlt"_s});
        QCOMPARE(knoepfe(karte(offen)), (QStringList{u"Mahnung"_s, u"Bezahlt"_s}));
        // The action key bezahlt also serves the Ausgezahlt button, and afterwards only reopening
        // is offered.
        klicke(tab->liste(), zeile(tab->liste(), u"Rechnung "_s + gutschrift.nummer), u"bezahlt"_s);
        QTRY_COMPARE(knoepfe(karte(gutschrift)), QStringList{u"offen"_s});
    }

    void nurBezahlteMitFilter()
    {
        Fenster f;
        const Bericht r = rechnung(baustelle(u"Garage"_s), 300, u"2026-02-01T09:00:00.000"_s, u"2026-02-15T09:00:00.000"_s);
        Repo::i().setzeBezahlt(*r.id, true);
        auto *tab = f.zeige(new RechnungenTab);
        klicke(tab->nurOffen());
        // With its only invoice paid and the filter on, the list is empty and the total label
        // reads all paid.
        QTRY_VERIFY(tab->findChild<LeerHinweis *>()->isVisibleTo(tab));
        QCOMPARE(tab->summenLabel()->text(), u"Alles bezahlt"_s);
    }

    // "Nur offene" chosen through a screen reader's action, found as it finds it from the window, filters
    // the list as a click does.
    void nurOffenePerZugang()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        const Bericht offen = rechnung(ba, 1190, u"2026-03-05T09:00:00.000"_s, u"2026-03-19T09:00:00.000"_s);
        const Bericht bezahlt = rechnung(ba, 500, u"2026-02-01T09:00:00.000"_s, u"2026-03-01T09:00:00.000"_s);
        Repo::i().setzeBezahlt(*bezahlt.id, true);
        auto *tab = f.zeige(new RechnungenTab);
        QTRY_COMPARE(titel(tab->liste()).size(), 2);
        // Searches from the window's accessible root for an actionable element named Nur offene,
        // the way a screen reader would find it.
        QAccessibleInterface *chip = Zugangsbaum::suche(QAccessible::queryAccessibleInterface(f.nav.get()),
                                                        Zugangsbaum::bedienbar(u"Nur offene"_s));
        QVERIFY(chip);
        QVERIFY(!chip->state().checked);
        // Toggles through the accessibility action instead of a mouse click.
        chip->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(chip->state().checked);
        // Only the open invoice remains in the list.
        QTRY_COMPARE(titel(tab->liste()), QStringList{u"Rechnung "_s + offen.nummer});
    }
};

KORVI_TEST(TestForderungen)
#include "tst_forderungen.moc"
