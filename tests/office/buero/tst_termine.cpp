/*
 * Tests the appointments tab of the office screen and the screen around it. The pure cases call
 * TermineTab::zeilen, which turns appointment and follow-up data into headed sections of card
 * rows; a helper reduces those rows to a text sketch so a whole layout compares as one
 * QStringList. The other cases show real widgets in a Fenster backed by the Repo store. They check
 * tab switching by tap and swipe, the actions sheet of payment follow-ups, ticking and deleting
 * appointments, and TerminDialog for new and existing entries. The expectations take 10 March 2026
 * as today: the dialog offers 10.03.2026 by default, and a credit due on 1 March reads "fällig
 * seit 9 Tagen".
 */
#include "BaustelleDetailScreen.h"
#include "BottomSheet.h"
#include "BueroScreen.h"
#include "AngeboteTab.h"
#include "AusgabenTab.h"
#include "BueroTabLeiste.h"
#include "BueroTesthilfe.h"
#include "EchteEingabe.h"
#include "ErweiterterFab.h"
#include "HinweisTextFeld.h"
#include "RechnungenTab.h"
#include "LeerHinweis.h"
#include "Oberflaeche.h"
#include "TermineTab.h"
#include "TerminDialog.h"
#include "TestLauf.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

using namespace BueroTest;
using namespace OberflaechenTest;

// QTest::addColumn and QFETCH need a registered metatype, so these declarations let
// std::optional<int> and TermineDaten serve as columns of the data-driven tests below.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(TermineDaten)

namespace {

// Only title, date, optional time and done flag are set; the id stays at its default until daten()
// numbers it or the store assigns one on save.
Termin termin(const QString &titel, const QString &datum, bool erledigt = false, const QString &zeit = {})
{
    Termin t;
    t.titel = titel;
    t.datum = datum;
    t.zeit = zeit;
    t.erledigt = erledigt;
    return t;
}

// Appointments are numbered 1, 2, … in the order given and wrapped as TerminInfo with an empty
// second member; then the requested number of follow-ups is added, e.g. wiedervorlagen = 1 gives
// "Angebot nachfassen: AN-2026-001" with angebotId 1.
TermineDaten daten(const QList<Termin> &termine, int wiedervorlagen = 0)
{
    TermineDaten d;
    qint64 id = 1;
    // Taken by value so the id can be set on a copy without touching the caller's list.
    for (Termin t : termine) {
        t.id = id++;
        d.termine << TerminInfo{t, std::nullopt};
    }
    for (int i = 0; i < wiedervorlagen; ++i)
        d.wiedervorlagen << Wiedervorlage{.titel = u"Angebot nachfassen: AN-2026-00%1"_s.arg(i + 1), .angebotId = i + 1};
    return d;
}

// Each row becomes one string by kind: a heading "# title", a hint "- title", a spacer "_" and a
// card its bare title. Expected layouts can then be written as plain lists, and a failure prints
// the whole sketch.
QStringList arten(const QList<Kartenzeile> &zeilen)
{
    QStringList a;
    for (const Kartenzeile &z : zeilen) {
        switch (z.art) {
        case Kartenzeile::Art::Ueberschrift:
            a << u"# "_s + z.titel;
            break;
        case Kartenzeile::Art::Hinweis:
            a << u"- "_s + z.titel;
            break;
        case Kartenzeile::Art::Abstand:
            a << u"_"_s;
            break;
        case Kartenzeile::Art::Karte:
            a << z.titel;
            break;
        }
    }
    return a;
}

} // namespace

class TestTermine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // Each row pairs input data with the sketch that TermineTab::zeilen must produce for it.
    void listeAufbau_data()
    {
        QTest::addColumn<TermineDaten>("daten");
        QTest::addColumn<QStringList>("erwartet");
        // With no data at all there are no rows, not even a Termine heading.
        QTest::newRow("nichts") << daten({}) << QStringList{};
        // Follow-ups alone still bring the Termine section, with its hint for no open
        // appointments, after a spacer.
        QTest::newRow("nur Wiedervorlagen")
            << daten({}, 1)
            << QStringList{u"# Wiedervorlagen"_s, u"Angebot nachfassen: AN-2026-001"_s, u"_"_s, u"# Termine"_s,
                           u"- Keine offenen Termine."_s};
        // Sections go by done flag, not by date: the earlier appointment on 1 March still comes
        // under Erledigt, after the open one on 12 March.
        QTest::newRow("offen und erledigt")
            << daten({termin(u"Gerüst abbauen"_s, u"2026-03-12"_s), termin(u"Abnahme"_s, u"2026-03-01"_s, true)})
            << QStringList{u"# Termine"_s, u"Gerüst abbauen"_s, u"_"_s, u"# Erledigt"_s, u"Abnahme"_s};
        // Twelve done appointments on 1 to 12 February: only the ten earliest, Erledigt 1 to
        // Erledigt 10, are expected, in date order.
        QList<Termin> zwoelf;
        for (int i = 1; i <= 12; ++i)
            zwoelf << termin(u"Erledigt %1"_s.arg(i), u"2026-02-%1"_s.arg(i, 2, 10, QChar(u'0')), true);
        QStringList zehn{u"# Termine"_s, u"- Keine offenen Termine."_s, u"_"_s, u"# Erledigt"_s};
        for (int i = 1; i <= 10; ++i)
            zehn << u"Erledigt %1"_s.arg(i);
        QTest::newRow("zwölf erledigte: die zehn frühesten") << daten(zwoelf) << zehn;
    }
    void listeAufbau()
    {
        QFETCH(TermineDaten, daten);
        QFETCH(QStringList, erwartet);
        // Every layout is built with 10 March 2026 as today.
        QCOMPARE(arten(TermineTab::zeilen(daten, QDate(2026, 3, 10))), erwartet);
    }

    // One appointment at 08:00, compared with 10 March 2026: only an open one dated before that
    // day gets the red sub line. A date that cannot be read appears as it was given, and a done
    // one is never red. Readable dates turn from yyyy-MM-dd into dd.MM.yyyy before " · " and the
    // time.
    void ueberfaellig_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("erledigt");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("gestern") << u"2026-03-09"_s << false << true << u"09.03.2026 · 08:00"_s;
        QTest::newRow("heute") << u"2026-03-10"_s << false << false << u"10.03.2026 · 08:00"_s;
        QTest::newRow("unlesbar") << u"bald"_s << false << false << u"bald · 08:00"_s;
        QTest::newRow("gestern erledigt") << u"2026-03-09"_s << true << false << u"09.03.2026 · 08:00"_s;
    }
    void ueberfaellig()
    {
        QFETCH(QString, datum);
        QFETCH(bool, erledigt);
        QFETCH(bool, rot);
        QFETCH(QString, zeile);
        const QList<Kartenzeile> z =
            TermineTab::zeilen(daten({termin(u"Rückruf"_s, datum, erledigt, u"08:00"_s)}), QDate(2026, 3, 10));
        // The card is found by its title because the list also holds heading and spacer rows.
        const auto karte = std::find_if(z.cbegin(), z.cend(), [](const Kartenzeile &k) { return k.titel == u"Rückruf"; });
        QVERIFY(karte != z.cend());
        QCOMPARE(karte->unter, zeile);
        // Red means that the sub line's colour role points at FarbRollen::error; the role is
        // compared by address.
        QCOMPARE(karte->unterFarbe.rolle == &FarbRollen::error, rot);
        QCOMPARE(karte->durchgestrichen, erledigt);
    }

    // With an empty store the office screen opens on tab 0, Termine, showing the empty-list hint;
    // tab 3 brings the expenses page and its floating button.
    void startetAufTermine()
    {
        Fenster f;
        auto *buero = f.zeige(new BueroScreen);
        QCOMPARE(buero->tabLeiste()->aktuell(), 0);
        QCOMPARE(buero->stapel()->currentWidget(), buero->termine());
        QCOMPARE(buero->tabLeiste()->knopf(0)->text(), u"Termine"_s);
        QVERIFY(buero->termine()->findChild<LeerHinweis *>()->isVisibleTo(buero));
        klicke(buero->tabLeiste()->knopf(3));
        QCOMPARE(buero->stapel()->currentWidget(), buero->ausgaben());
        QCOMPARE(buero->fab()->objectName(), u"fab_ausgabe"_s);
        // The receivables have no floating button, and none of the others stays in sight.
        klicke(buero->tabLeiste()->knopf(2));
        QCOMPARE(buero->stapel()->currentWidget(), buero->rechnungen());
        QVERIFY(!buero->fab());
        for (const ErweiterterFab *fab : buero->findChildren<ErweiterterFab *>())
            QVERIFY(!fab->isVisible());
    }

    // Swipes go sideways between neighbouring tabs; a swipe that is too short or mostly vertical
    // changes nothing, and there is no tab before the first.
    void wischenWechseltTab()
    {
        Fenster f;
        auto *buero = f.zeige(new BueroScreen);
        QWidget *flaeche = buero->termine()->findChild<LeerHinweis *>();
        const QPoint mitte = flaeche->rect().center();
        // The press sits half of dx off centre, the move goes halfway with 4 px down, the release
        // lands at dx with 6 px down. For dx = -200 and a centre at (200, 300): press at (300,
        // 300), move to (200, 304), release at (100, 306).
        const auto wische = [&](QWidget *w, int dx) {
            const QPoint start = w->rect().center() - QPoint(dx / 2, 0);
            QTest::mousePress(w, Qt::LeftButton, {}, start);
            QTest::mouseMove(w, start + QPoint(dx / 2, 4));
            QTest::mouseRelease(w, Qt::LeftButton, {}, start + QPoint(dx, 6));
        };
        // A leftward swipe from tab 0 turns to tab 1, the offers.
        wische(flaeche, -200);
        QCOMPARE(buero->tabLeiste()->aktuell(), 1);
        QCOMPARE(buero->stapel()->currentWidget(), buero->angebote());
        // Too short, or more up and down than sideways: nothing turns.
        QWidget *leer = buero->angebote()->findChild<LeerHinweis *>();
        wische(leer, -40);
        QCOMPARE(buero->tabLeiste()->aktuell(), 1);
        // 120 px sideways but 150 px down: the vertical part is larger, so the tab stays.
        QTest::mousePress(leer, Qt::LeftButton, {}, mitte);
        QTest::mouseRelease(leer, Qt::LeftButton, {}, mitte + QPoint(-120, 150));
        QCOMPARE(buero->tabLeiste()->aktuell(), 1);
        wische(leer, 200);
        QCOMPARE(buero->stapel()->currentWidget(), buero->termine());
        // A rightward swipe on the first tab keeps it at 0.
        wische(buero->termine()->findChild<LeerHinweis *>(), 200);
        QCOMPARE(buero->tabLeiste()->aktuell(), 0);
    }

    // Over the lists too, which a drag with the mouse scrolls: the swipe turns the page, a drag up or
    // down scrolls the list and turns nothing.
    void wischenUeberListe()
    {
        Fenster f;
        // Twelve appointments on one day give the list enough rows for the vertical drag at the
        // end to scroll it.
        for (int i = 0; i < 12; ++i)
            Repo::i().speichereTermin(Termin{.titel = u"Termin %1"_s.arg(i), .datum = u"2026-03-20"_s});
        // One offer makes the offers tab show its list rather than the empty hint, so the swipe
        // back starts on a list as well.
        angebot(u"AN-2026-001"_s, u"Fassade Nord"_s);
        auto *buero = f.zeige(new BueroScreen);
        ZeilenListe *termine = buero->termine()->liste();
        QVERIFY(termine->isVisible());
        const QPoint mitte = termine->viewport()->rect().center();

        // The drag starts 100 px right of centre and goes 200 px left with 6 px down, sent as real
        // pointer input through EchteEingabe.
        EchteEingabe::ziehe(EchteEingabe::auf(termine->viewport(), mitte + QPoint(100, 0)), QPointF(-200, 6));
        QCOMPARE(buero->tabLeiste()->aktuell(), 1);
        QCOMPARE(buero->stapel()->currentWidget(), buero->angebote());
        // No card was opened by the swipe.
        QCOMPARE(f.nav->oben(), buero);

        ZeilenListe *angebote = buero->angebote()->liste();
        QVERIFY(angebote->isVisible());
        EchteEingabe::ziehe(EchteEingabe::auf(angebote->viewport(), angebote->viewport()->rect().center() - QPoint(100, 0)),
                            QPointF(200, -4));
        QCOMPARE(buero->stapel()->currentWidget(), buero->termine());

        // 10 px sideways against 200 px up: the vertical part wins, so the list scrolls and the
        // tab stays at 0.
        EchteEingabe::ziehe(EchteEingabe::auf(termine->viewport(), mitte), QPointF(10, -200));
        QCOMPARE(buero->tabLeiste()->aktuell(), 0);
        QVERIFY(termine->verticalScrollBar()->value() > 0);
        QCOMPARE(f.nav->oben(), buero);
    }

    void zahlungHeuteFaellig_alsBezahlt()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s, kunde(u"Anna Berg"_s));
        // Issued a fortnight ago at 16:00: due today after the time of day of now, yet the list shows it today.
        const Bericht r = rechnung(ba, 1190, u"2026-02-24T16:00:00.000"_s, u"2026-03-10T16:00:00.000"_s);
        auto *tab = f.zeige(new TermineTab);
        // zeile gives -1 when no row has that title; on failure the message lists every title in
        // the list.
        const int z = zeile(tab->liste(), u"Zahlung fällig heute: "_s + r.nummer);
        QVERIFY2(z >= 0, qPrintable(titel(tab->liste()).join(u" | "_s)));
        // A payment due today has no background, unlike an overdue one (see
        // zahlung_baustelleOeffnen).
        QVERIFY(!tab->liste()->modell()->zeile(z).hintergrund.gesetzt());

        klicke(tab->liste(), z);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))));
        klicke(knopf(sheet, u"Als bezahlt markieren"_s));
        // forderungen(true) counts only unpaid invoices here: it drops to 0 while forderungen()
        // still holds the invoice, now with status "bezahlt".
        QTRY_COMPARE(Repo::i().forderungen(true).size(), 0);
        QTRY_COMPARE(zeile(tab->liste(), u"Zahlung fällig heute: "_s + r.nummer), -1);
        QCOMPARE(Repo::i().forderungen().first().bericht.status, u"bezahlt"_s);
    }

    // A credit past its due day is money the firm owes, not an overdue payment: no urgent card, no
    // reminder; the other entries still do what they say.
    void gutschrift_ohneZahlungserinnerung()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s, kunde(u"Anna Berg"_s));
        // The negative amount makes this a credit; its card shows the amount without a sign, and
        // it has been due for 9 days, from 1 March to 10 March.
        const Bericht r = rechnung(ba, -4783.41, u"2026-02-01T09:00:00.000"_s, u"2026-03-01T09:00:00.000"_s);
        auto *tab = f.zeige(new TermineTab);
        QCOMPARE(zeile(tab->liste(), u"Zahlung überfällig: "_s + r.nummer), -1);
        const int z = zeile(tab->liste(), u"Gutschrift auszahlen: "_s + r.nummer);
        QVERIFY2(z >= 0, qPrintable(titel(tab->liste()).join(u" | "_s)));
        const Kartenzeile &karte = tab->liste()->modell()->zeile(z);
        QCOMPARE(karte.unter, u"Anna Berg · 4783,41 € · fällig seit 9 Tagen"_s);
        QVERIFY(!karte.hintergrund.gesetzt());
        klicke(tab->liste(), z);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))));
        QVERIFY(!knopf(sheet, u"Zahlungserinnerung (PDF)"_s));
        QVERIFY(knopf(sheet, u"Baustelle öffnen"_s));
        klicke(knopf(sheet, u"Als ausgezahlt markieren"_s));
        QTRY_COMPARE(Repo::i().forderungen().first().bericht.status, u"bezahlt"_s);
        // Marking it as paid out leaves the current page in place; no site page is opened.
        QVERIFY(!qobject_cast<BaustelleDetailScreen *>(f.nav->oben()));

        // Opened again for an open one: the entries are all there.
        const Bericht offen = rechnung(ba, 500, u"2026-02-01T09:00:00.000"_s, u"2026-03-01T09:00:00.000"_s);
        QTRY_VERIFY(zeile(tab->liste(), u"Zahlung überfällig: "_s + offen.nummer) >= 0);
        klicke(tab->liste(), zeile(tab->liste(), u"Zahlung überfällig: "_s + offen.nummer));
        // The wait covers both the sheet and its reminder entry, so the check only passes once the
        // full set of entries is there.
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))) && knopf(sheet, u"Zahlungserinnerung (PDF)"_s));
        klicke(knopf(sheet, u"Baustelle öffnen"_s));
        BaustelleDetailScreen *detail = nullptr;
        QTRY_VERIFY((detail = qobject_cast<BaustelleDetailScreen *>(f.nav->oben())));
        QCOMPARE(detail->baustelleId(), ba);
    }

    // "Als bezahlt markieren" closes the sheet, the follow-up goes, and another follow-up's card comes to lie
    // where the entry was: the second click of a double click must not open that one's actions.
    void doppelklickAufFolgeAktion()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        QList<Bericht> offen;
        // Twelve invoices dated 1 to 12 February, all due on 1 March, so that once one is paid
        // another overdue card lies where the sheet's entry was.
        for (int i = 0; i < 12; ++i)
            offen << rechnung(ba, 100 + i, u"2026-02-%1T09:00:00.000"_s.arg(i + 1, 2, 10, QChar(u'0')),
                              u"2026-03-01T09:00:00.000"_s);
        auto *tab = f.zeige(new TermineTab);
        klicke(tab->liste(), zeile(tab->liste(), u"Zahlung überfällig: "_s + offen.first().nummer));
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))));
        QAbstractButton *bezahlt = knopf(sheet, u"Als bezahlt markieren"_s);
        QTest::qWait(300); // slid in
        // The entry's position is taken once and reused for both clicks, as a pointer that did not
        // move.
        const EchteEingabe::Punkt eintrag = EchteEingabe::auf(bezahlt);

        // The second click comes 150 ms after the first on this input clock, within a double-click
        // interval.
        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::klick(eintrag, zeit);
        QTRY_COMPARE(Repo::i().forderungen(true).size(), 11);
        QTRY_VERIFY(!dialog(f.nav.get()));
        ZeilenListe *liste = tab->liste();
        // The point under the former entry must hit a card now; otherwise the second click could
        // not prove anything.
        const QModelIndex darunter = liste->indexAt(liste->viewport()->mapFromGlobal(eintrag.global.toPoint()));
        QVERIFY(darunter.isValid());
        QCOMPARE(liste->modell()->zeile(darunter.row()).art, Kartenzeile::Art::Karte);
        EchteEingabe::klick(eintrag, zeit + 150);
        QTest::qWait(50);

        QVERIFY(!dialog(f.nav.get()));
        // Still eleven unpaid: the second click neither opened a sheet nor paid another invoice.
        QCOMPARE(Repo::i().forderungen(true).size(), 11);
    }

    void zahlung_baustelleOeffnen()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Garage Müller"_s);
        const Bericht r = rechnung(ba, 500, u"2026-02-01T09:00:00.000"_s, u"2026-03-01T09:00:00.000"_s);
        auto *tab = f.zeige(new TermineTab);
        const int z = zeile(tab->liste(), u"Zahlung überfällig: "_s + r.nummer);
        QVERIFY(z >= 0);
        // An overdue payment has its background set.
        QVERIFY(tab->liste()->modell()->zeile(z).hintergrund.gesetzt());
        klicke(tab->liste(), z);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))));
        klicke(knopf(sheet, u"Baustelle öffnen"_s));
        BaustelleDetailScreen *detail = nullptr;
        QTRY_VERIFY((detail = qobject_cast<BaustelleDetailScreen *>(f.nav->oben())));
        QCOMPARE(detail->baustelleId(), ba);
        // Opening the site does not mark the invoice as paid.
        QCOMPARE(Repo::i().forderungen(true).size(), 1);
    }

    void abhakenUndZurueck()
    {
        Fenster f;
        Repo::i().speichereTermin(termin(u"Gerüst abbauen"_s, u"2026-03-12"_s));
        auto *tab = f.zeige(new TermineTab);
        // The click goes to the card's "haken" part; the first tick moves the appointment under
        // Erledigt and leaves the hint for no open appointments.
        klicke(tab->liste(), zeile(tab->liste(), u"Gerüst abbauen"_s), u"haken"_s);
        QTRY_COMPARE(arten(tab->liste()->modell()->zeilen()),
                     (QStringList{u"# Termine"_s, u"- Keine offenen Termine."_s, u"_"_s, u"# Erledigt"_s,
                                  u"Gerüst abbauen"_s}));
        // A second tick brings it back to the open section, and the store records it as not done.
        klicke(tab->liste(), zeile(tab->liste(), u"Gerüst abbauen"_s), u"haken"_s);
        QTRY_COMPARE(arten(tab->liste()->modell()->zeilen()), (QStringList{u"# Termine"_s, u"Gerüst abbauen"_s}));
        QVERIFY(!Repo::i().termine().first().termin.erledigt);
    }

    // Time between the two clicks in ms: 150 falls within a double click, 1000 counts as a
    // separate click.
    void doppelklickAufHaken_data()
    {
        QTest::addColumn<int>("abstand");
        QTest::addColumn<QStringList>("erledigt");
        QTest::newRow("double click") << 150 << QStringList{u"Gerüst abbauen"_s};
        QTest::newRow("second click after a pause") << 1000 << QStringList{u"Gerüst abbauen"_s, u"Rückruf Bauleiter"_s};
    }

    // The first click of a double click moves the appointment to "Erledigt" and the next one slides under
    // the pointer: the second click must not tick that one; a click after a pause does.
    void doppelklickAufHaken()
    {
        QFETCH(int, abstand);
        QFETCH(QStringList, erledigt);
        Fenster f;
        Repo::i().speichereTermin(termin(u"Gerüst abbauen"_s, u"2026-03-12"_s));
        Repo::i().speichereTermin(termin(u"Rückruf Bauleiter"_s, u"2026-03-13"_s));
        auto *tab = f.zeige(new TermineTab);
        ZeilenListe *liste = tab->liste();
        // The tick of the first appointment is taken in viewport coordinates and turned into a
        // real pointer position.
        const EchteEingabe::Punkt haken =
            EchteEingabe::auf(liste->viewport(), liste->klickPunkt(zeile(liste, u"Gerüst abbauen"_s), u"haken"_s));

        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::klick(haken, zeit);
        // Waits until the Erledigt heading appears, i.e. the first click has been applied.
        QTRY_COMPARE(zeile(liste, u"Erledigt"_s) >= 0, true);
        // The second appointment's tick must now lie exactly under the pointer, so the second
        // click would hit it.
        QCOMPARE(liste->klickPunkt(zeile(liste, u"Rückruf Bauleiter"_s), u"haken"_s),
                 liste->viewport()->mapFromGlobal(haken.global.toPoint()));
        EchteEingabe::klick(haken, zeit + abstand);
        QTest::qWait(50);

        // Titles of done appointments in store order; with the pause both are done, with the
        // double click only the first.
        QStringList fertig;
        for (const TerminInfo &t : Repo::i().termine())
            if (t.termin.erledigt)
                fertig << t.termin.titel;
        QCOMPARE(fertig, erledigt);
    }

    void loeschenFragtErst()
    {
        Fenster f;
        Repo::i().speichereTermin(termin(u"Rückruf Bauleiter"_s, u"2026-03-12"_s));
        auto *tab = f.zeige(new TermineTab);
        const int z = zeile(tab->liste(), u"Rückruf Bauleiter"_s);
        // The "loeschen" part of the card asks before deleting anything.
        klicke(tab->liste(), z, u"loeschen"_s);
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = dialog(f.nav.get())));
        QCOMPARE(dialogText(frage), u"„Rückruf Bauleiter“ wird gelöscht."_s);
        klicke(knopf(frage, u"Abbrechen"_s));
        QTRY_VERIFY(!dialog(f.nav.get()));
        QCOMPARE(Repo::i().termine().size(), 1);
        // The same row index still fits, as cancelling changed nothing.
        klicke(tab->liste(), z, u"loeschen"_s);
        QTRY_VERIFY((frage = dialog(f.nav.get())));
        klicke(knopf(frage, u"Löschen"_s));
        QTRY_VERIFY(tab->findChild<LeerHinweis *>()->isVisibleTo(tab));
        QCOMPARE(Repo::i().termine().size(), 0);
    }

    // minutenAus reads a stored time: empty gives no value, a lone number is the hour, a hour that
    // is not a number falls back to 8, a minute that is not a number counts as 0. E.g. "x:15"
    // gives 8·60 + 15 = 495.
    void zeitAusGespeichert_data()
    {
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<std::optional<int>>("minuten");
        QTest::newRow("leer") << QString() << std::optional<int>();
        QTest::newRow("07:30") << u"07:30"_s << std::optional<int>(7 * 60 + 30);
        QTest::newRow("ohne Doppelpunkt") << u"9"_s << std::optional<int>(9 * 60);
        QTest::newRow("Stunde keine Zahl") << u"x:15"_s << std::optional<int>(8 * 60 + 15);
        QTest::newRow("Minute keine Zahl") << u"10:xy"_s << std::optional<int>(10 * 60);
    }
    void zeitAusGespeichert()
    {
        QFETCH(QString, zeit);
        QFETCH(std::optional<int>, minuten);
        QCOMPARE(TerminDialog::minutenAus(zeit), minuten);
    }

    // A new appointment defaults to today, 10.03.2026, and shows "Uhrzeit" while no time is
    // chosen; on save, title and note are trimmed and no time stays an empty string.
    void dialogSpeichertNeuen()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Neubau Musterstraße 12"_s);
        auto *tab = f.zeige(new TermineTab);
        TerminDialog *d = terminDialog(tab);
        QVERIFY(d);
        QCOMPARE(d->titelLabel()->text(), u"Neuer Termin"_s);
        QCOMPARE(d->zeitKnopf()->text(), u"Uhrzeit"_s);
        QCOMPARE(d->datumKnopf()->text(), u"10.03.2026"_s);
        // Only blanks: nothing happens, the dialog stays.
        d->titelFeld()->setText(u"   "_s);
        klicke(knopf(d, u"Speichern"_s));
        QVERIFY(d->isVisible());
        QCOMPARE(Repo::i().termine().size(), 0);

        d->titelFeld()->setText(u"  Gerüst abbauen "_s);
        // QComboBox emits activated only for a user's choice, so after setCurrentIndex the test
        // emits it itself; index 1 here is the one site saved above.
        d->baustellen()->setCurrentIndex(1);
        emit d->baustellen()->activated(1);
        d->findChild<QPlainTextEdit *>()->setPlainText(u" Kran bestellen "_s);
        klicke(knopf(d, u"Speichern"_s));
        QTRY_VERIFY(!dialog(f.nav.get()));
        const QList<TerminInfo> t = Repo::i().termine();
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].termin.titel, u"Gerüst abbauen"_s);
        QCOMPARE(t[0].termin.datum, u"2026-03-10"_s);
        QCOMPARE(t[0].termin.zeit, QString());
        QCOMPARE(t[0].termin.baustelle_id, std::optional<qint64>(ba));
        QCOMPARE(t[0].termin.notiz, u"Kran bestellen"_s);
        QCOMPARE(t[0].termin.erledigt, false);
    }

    // A new appointment starts in its title; an existing one opens without its title focused or selected,
    // so a key typed at once does not replace it.
    void fokusNurBeimNeuen_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::newRow("neu") << true;
        QTest::newRow("bearbeiten") << false;
    }

    void fokusNurBeimNeuen()
    {
        QFETCH(bool, neu);
        Fenster f;
        Termin t = termin(u"Gerüst abbauen"_s, u"2026-03-12"_s);
        t.id = Repo::i().speichereTermin(t);
        auto *tab = f.zeige(new TermineTab);
        // The test owns the floating button from neuerFab and deletes it when the test ends.
        std::unique_ptr<QWidget> fab(tab->neuerFab());
        if (neu)
            qobject_cast<QAbstractButton *>(fab.get())->click();
        else
            klicke(tab->liste(), zeile(tab->liste(), u"Gerüst abbauen"_s));
        TerminDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<TerminDialog *>(dialog(f.nav.get()))));
        QTRY_VERIFY(d->isVisible());
        // Lets pending focus changes settle before focus and selection are checked.
        QCoreApplication::processEvents();
        QLineEdit *titel = d->titelFeld()->zeile();
        QCOMPARE(titel->hasFocus(), neu);
        QVERIFY(titel->selectedText().isEmpty());
        // The keyboard stays in the dialog all the same.
        QVERIFY(d->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d);
        // The key goes to whatever holds focus: a new dialog takes it into the title, an edit
        // dialog leaves the title unchanged.
        QTest::keyClicks(QApplication::focusWidget(), u"x"_s);
        QCOMPARE(titel->text(), neu ? u"x"_s : u"Gerüst abbauen"_s);
        if (!neu) {
            // Tab leads into the title, which can be edited there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(titel->hasFocus());
        }
    }

    // The site is closed after the appointment was saved: the dialog then shows no site chosen,
    // yet saving keeps the stored site id. The time "9" shows as 09:00 and is saved in that form.
    void bearbeitenBehaeltAbgeschlosseneBaustelle()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        Termin t = termin(u"Abnahme"_s, u"2026-03-20"_s, false, u"9"_s);
        t.baustelle_id = ba;
        t.id = Repo::i().speichereTermin(t);
        Repo::i().setzeBaustellenStatus(ba, u"abgeschlossen"_s);
        auto *tab = f.zeige(new TermineTab);
        klicke(tab->liste(), zeile(tab->liste(), u"Abnahme"_s));
        TerminDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<TerminDialog *>(dialog(f.nav.get()))));
        QCOMPARE(d->titelLabel()->text(), u"Termin bearbeiten"_s);
        QCOMPARE(d->zeitKnopf()->text(), u"09:00"_s);
        QCOMPARE(d->baustellen()->currentIndex(), -1);
        klicke(knopf(d, u"Speichern"_s));
        QTRY_VERIFY(!dialog(f.nav.get()));
        const Termin gespeichert = Repo::i().termine().first().termin;
        QCOMPARE(gespeichert.baustelle_id, std::optional<qint64>(ba));
        QCOMPARE(gespeichert.zeit, u"09:00"_s);
        QCOMPARE(gespeichert.datum, u"2026-03-20"_s);
    }
};

KORVI_TEST(TestTermine)
#include "tst_termine.moc"
