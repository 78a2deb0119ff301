/*
 * Tests the offers part of the office: the fixed service catalogue and its search, the texts of
 * the offer list rows, the actions on an offer's detail page, and input checks in the offer form
 * and its item dialog. Each test that uses screens builds a `Fenster`, which gives it its own
 * store and a fixed clock. It stores rows through the helpers, pushes a page with `zeige` and then
 * clicks the way a user would. Results are checked both on the widgets and on what `Repo::i()`
 * holds afterwards.
 */
#include "AngebotDetailScreen.h"
#include "AngebotFormScreen.h"
#include "AngeboteTab.h"
#include "BaustelleDetailScreen.h"
#include "BottomSheet.h"
#include "BueroTesthilfe.h"
#include "EchteEingabe.h"
#include "HinweisTextFeld.h"
#include "LeerHinweis.h"
#include "LeistungsAuswahl.h"
#include "Oberflaeche.h"
#include "PostenDialog.h"
#include "TestLauf.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>

using namespace BueroTest;
using namespace OberflaechenTest;

namespace {

// Two items whose lines are 120 × 24 = 2880 and 2,5 × 4,5 = 11,25, which is why the list and the
// detail page expect 2.891,25 €.
const QList<AngebotPosten> zweiPosten{{u"Innenputz Gips, glatt gefilzt"_s, 120, u"m²"_s, 24},
                                      {u"Eckschienen setzen"_s, 2.5, u"m"_s, 4.5}};

// Turns catalogue indexes from `treffer` into service names; relies on every index being within
// `leistungsKatalog()`.
QStringList leistungen(const QList<int> &indexe)
{
    QStringList n;
    for (int i : indexe)
        n << leistungsKatalog()[i].name;
    return n;
}

} // namespace

class TestAngebote : public QObject
{
    Q_OBJECT

private slots:
    // Sets up the look once, before any test builds a widget.
    void initTestCase() { richteOberflaecheEin(); }

    void katalog()
    {
        const QList<Leistung> &k = leistungsKatalog();
        // Pins the size and some fixed positions of the catalogue: reordering or adding services
        // breaks these checks and the tests below that use index 33.
        QCOMPARE(k.size(), 101);
        QCOMPARE(k.first().name, u"Innenputz Gips, glatt gefilzt"_s);
        QCOMPARE(k[6].name, u"Eckschienen setzen"_s);
        QCOMPARE(k[6].preis, 4.5);
        QCOMPARE(k[33].name, u"Material / Kleinbedarf"_s);
        QCOMPARE(k[33].preis, 0.0);
        QCOMPARE(k[91].einheit, u"Psch."_s);
        QCOMPARE(k.last().name, u"Bauschutt-Container inkl. Entsorgung"_s);
        QCOMPARE(k.last().preis, 280.0);
        // The trades come round twice; "Stuck & Profile" and "Sanierung" only in the second round.
        QStringList gewerke;
        // Keeps a trade only when it differs from the one before, so the list records the order of
        // the runs, not the set of trades.
        for (const Leistung &l : k)
            if (gewerke.isEmpty() || gewerke.last() != l.gewerk)
                gewerke << l.gewerk;
        QCOMPARE(gewerke, (QStringList{u"Innenputz"_s, u"Fassade"_s, u"Trockenbau"_s, u"Malerarbeiten"_s, u"Gerüst"_s,
                                       u"Sonstiges"_s, u"Innenputz"_s, u"Fassade"_s, u"Trockenbau"_s,
                                       u"Malerarbeiten"_s, u"Stuck & Profile"_s, u"Sanierung"_s, u"Gerüst"_s,
                                       u"Sonstiges"_s}));
    }

    void suche_data()
    {
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QStringList>("enthalten");
        QTest::addColumn<int>("anzahl");
        // An empty search returns the whole catalogue; an `anzahl` of -1 means only `enthalten` is
        // checked.
        QTest::newRow("leer") << QString() << QStringList{} << 101;
        QTest::newRow("putz über Gewerke")
            << u"putz"_s
            << QStringList{u"Innenputz Gips, glatt gefilzt"_s, u"Sanierputz (Feuchtwände)"_s, u"Sockelputz / Perimeter"_s,
                           u"Opferputz / Salzbehandlung"_s}
            << -1;
        // Leading and trailing blanks and letter case make no difference to the search.
        QTest::newRow("Blanks und Großschreibung") << u"  ECKSCHIENEN "_s << QStringList{u"Eckschienen setzen"_s} << 1;
        QTest::newRow("nichts") << u"Raumfahrt"_s << QStringList{} << 0;
    }
    void suche()
    {
        QFETCH(QString, suche);
        QFETCH(QStringList, enthalten);
        QFETCH(int, anzahl);
        const QStringList gefunden = leistungen(LeistungsAuswahl::treffer(suche));
        for (const QString &n : enthalten)
            QVERIFY2(gefunden.contains(n), qPrintable(n));
        if (anzahl >= 0)
            QCOMPARE(gefunden.size(), anzahl);
    }

    // A service can be found through its trade as well as its name: Silikonharz-Oberputz is
    // expected from "fassade", but a painting service is not.
    void sucheFassadeZeigtGewerkUndNamen()
    {
        const QStringList gefunden = leistungen(LeistungsAuswahl::treffer(u"fassade"_s));
        QVERIFY(gefunden.contains(u"Fassadenanstrich"_s));
        QVERIFY(gefunden.contains(u"Silikonharz-Oberputz"_s));
        QVERIFY(!gefunden.contains(u"Wände streichen (2 Anstriche)"_s));
    }

    // Expects AN-2026-002 in the first row; a missing title falls back to the offer number, and
    // the stored status `verschickt` is shown as `offen`.
    void listeKarte()
    {
        Fenster f;
        angebot(u"AN-2026-001"_s, QString(), zweiPosten, std::nullopt, u"verschickt"_s);
        angebot(u"AN-2026-002"_s, u"Fassade Nord"_s, {}, kunde(u"Anna Berg"_s), u"abgelehnt"_s);
        auto *tab = f.zeige(new AngeboteTab);
        const QList<Kartenzeile> &z = tab->liste()->modell()->zeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[0].titel, u"Fassade Nord"_s);
        QCOMPARE(z[0].unter, u"AN-2026-002 · Anna Berg · abgelehnt"_s);
        // An offer without items totals 0,00 €.
        QCOMPARE(z[0].rechts, u"0,00 €"_s);
        QCOMPARE(z[1].titel, u"AN-2026-001"_s);
        QCOMPARE(z[1].unter, u"AN-2026-001 · offen"_s);
        QCOMPARE(z[1].rechts, u"2.891,25 €"_s);
    }

    void summenWieImDokument()
    {
        Fenster f;
        // 7 × 1.005 is 7.035: the lines round to 7,04 € each, and list, page and editor sum those.
        const AngebotPosten halb{u"Dübel"_s, 7, u"Stk."_s, 1.005};
        const qint64 id = angebot(u"AN-2026-001"_s, u"Dübel"_s, {halb, halb});
        auto *tab = f.zeige(new AngeboteTab);
        QCOMPARE(tab->liste()->modell()->zeile(0).rechts, u"14,08 €"_s);
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        QVERIFY(zeigt(detail, u"7 Stk. × 1,005 €"_s));
        QVERIFY(zeigt(detail, u"7,04 €"_s));
        QCOMPARE(detail->findChild<QLabel *>(u"AngebotNetto"_s)->text(), u"14,08 €"_s);
        auto *form = f.zeige(new AngebotFormScreen(*Repo::i().angebot(id)));
        QCOMPARE(form->summe()->text(), u"14,08 €"_s);
    }

    // Makes three offers and duplicates the third; the copy must take the next free number, be
    // open, carry the clock's time and replace the detail page in the stack.
    void kopieErsetztDetail()
    {
        Fenster f(QDateTime(QDate(2025, 6, 2), QTime(8, 0)));
        for (const QString &n : {u"AN-2025-001"_s, u"AN-2025-002"_s})
            angebot(n, u"Alt"_s);
        const qint64 id = angebot(u"AN-2025-003"_s, u"Innenputz EG"_s, zweiPosten);
        auto *tab = f.zeige(new AngeboteTab);
        const int tiefe = f.nav->tiefe();
        klicke(tab->liste(), zeile(tab->liste(), u"Innenputz EG"_s));
        AngebotDetailScreen *detail = nullptr;
        // The assignment inside the double brackets keeps the found page for later; `QTRY_VERIFY`
        // retries until the pushed page is on top.
        QTRY_VERIFY((detail = qobject_cast<AngebotDetailScreen *>(f.nav->oben())));
        QTRY_VERIFY(geladen(detail));
        QCOMPARE(detail->titel(), u"AN-2025-003"_s);

        klicke(aktion(detail, u"Duplizieren (als Vorlage)"_s));
        AngebotDetailScreen *kopie = nullptr;
        // The original detail page is also an `AngebotDetailScreen`, so the wait also requires a
        // different offer id.
        QTRY_VERIFY((kopie = qobject_cast<AngebotDetailScreen *>(f.nav->oben())) && kopie->angebotId() != id);
        // `tiefe` counts with the tab on top; the detail page made it `tiefe + 1`, and the copy
        // replacing it keeps that depth.
        QCOMPARE(f.nav->tiefe(), tiefe + 1);
        const Angebot a = *Repo::i().angebot(kopie->angebotId());
        QCOMPARE(a.nummer, u"AN-2025-004"_s);
        QCOMPARE(a.bauvorhaben, u"Innenputz EG (Kopie)"_s);
        QCOMPARE(a.status, u"offen"_s);
        // The copy is dated at the clock's time, not at the original's date.
        QCOMPARE(a.datum, u"2025-06-02T08:00:00.000"_s);
        QCOMPARE(Repo::i().angebotPosten(kopie->angebotId()), zweiPosten);
        // Back leads to the list, not to the copied offer.
        f.nav->pop();
        QCOMPARE(f.nav->oben(), tab);
    }

    // Accepting an offer without a title creates a site named "Baustelle" plus the offer number,
    // links it, and the site page replaces the detail page.
    void annehmenOeffnetBaustelle()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-007"_s, QString(), zweiPosten, kunde(u"Anna Berg"_s));
        // Remembered before the detail page is pushed, to show that going back skips the detail
        // page.
        QWidget *unten = f.nav->oben();
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        klicke(knopf(detail, u"Angenommen → Baustelle anlegen"_s));
        BaustelleDetailScreen *site = nullptr;
        QTRY_VERIFY((site = qobject_cast<BaustelleDetailScreen *>(f.nav->oben())));
        const Angebot a = *Repo::i().angebot(id);
        QCOMPARE(a.status, u"angenommen"_s);
        QCOMPARE(a.baustelle_id, std::optional<qint64>(site->baustelleId()));
        QCOMPARE(Repo::i().baustelleInfo(site->baustelleId())->baustelle.name, u"Baustelle AN-2026-007"_s);
        f.nav->pop();
        QCOMPARE(f.nav->oben(), unten);
    }

    // Rejecting swaps the accept button for "Wieder öffnen", and reopening brings both buttons
    // back and the status to `offen`.
    void ablehnenUndWiederOeffnen()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-001"_s, u"Dach"_s);
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        klicke(knopf(detail, u"Als abgelehnt markieren"_s));
        QTRY_VERIFY(knopf(detail, u"Wieder öffnen"_s));
        QVERIFY(!knopf(detail, u"Angenommen → Baustelle anlegen"_s));
        QVERIFY(zeigt(detail, u"Kann wieder geöffnet werden"_s));
        klicke(knopf(detail, u"Wieder öffnen"_s));
        QTRY_VERIFY(knopf(detail, u"Angenommen → Baustelle anlegen"_s));
        QVERIFY(knopf(detail, u"Als abgelehnt markieren"_s));
        QCOMPARE(Repo::i().angebot(id)->status, u"offen"_s);
    }

    // Deleting the linked site from the store brings the accept button back while the status stays
    // `angenommen`.
    void geloeschteBaustelleGibtAntwortZurueck()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-001"_s, u"Dach"_s);
        const qint64 ba = Repo::i().angebotZuBaustelle(id);
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        QVERIFY(zeigt(detail, u"Angenommen — Baustelle angelegt"_s));
        Repo::i().loescheBaustelle(ba);
        QTRY_VERIFY(knopf(detail, u"Angenommen → Baustelle anlegen"_s));
        QCOMPARE(Repo::i().angebot(id)->status, u"angenommen"_s);
    }

    // The first attempt is cancelled and the offer stays; the second is confirmed, the page closes
    // and the offer's items go with it.
    void loeschenFragtErst()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-001"_s, u"Dach"_s, zweiPosten);
        QWidget *unten = f.nav->oben();
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        klicke(aktion(detail, u"Löschen"_s));
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = dialog(f.nav.get())));
        QCOMPARE(dialogText(frage), u"„AN-2026-001“ wird endgültig gelöscht."_s);
        klicke(knopf(frage, u"Abbrechen"_s));
        QTRY_VERIFY(!dialog(f.nav.get()));
        QVERIFY(Repo::i().angebot(id));
        klicke(aktion(detail, u"Löschen"_s));
        QTRY_VERIFY((frage = dialog(f.nav.get())));
        klicke(knopf(frage, u"Löschen"_s));
        QTRY_COMPARE(f.nav->oben(), unten);
        QVERIFY(!Repo::i().angebot(id));
        QCOMPARE(Repo::i().angebotPosten(id).size(), 0);
    }

    // "Angebot als PDF" pressed three times 15 ms apart, as a bouncing button does, makes one document.
    void pdfEinmalJeDreifachklick()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-001"_s, u"Innenputz EG"_s, zweiPosten, kunde(u"Anna Berg"_s));
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        QAbstractButton *pdf = knopf(detail, u"Angebot als PDF"_s);
        QVERIFY(pdf);
        // Waits briefly so the button is ready before the clicks start.
        QTest::qWait(50);
        EchteEingabe::klicks(EchteEingabe::auf(pdf), 3, 15);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<BottomSheet *>(dialog(f.nav.get()))));
        QVERIFY(zeigt(sheet, u"Angebot_AN-2026-001_Innenputz_EG.pdf"_s));
        // Waits well past the 30 ms that the three clicks span, so a late second sheet would have
        // appeared.
        QTest::qWait(300);
        QCOMPARE(f.nav->findChildren<BottomSheet *>().size(), 1);
        sheet->reject();
        // The button is expected to be enabled again once the sheet is closed.
        QTRY_VERIFY(pdf->isEnabled());
    }

    // Besides showing the items, the page must react when the offer is deleted from the store: it
    // shows an empty notice and drops its delete action.
    void detailZeigtPostenUndSumme()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-001"_s, u"Innenputz EG"_s, zweiPosten, kunde(u"Anna Berg"_s));
        auto *detail = f.zeige(new AngebotDetailScreen(id));
        QVERIFY(zeigt(detail, u"für Anna Berg"_s));
        QVERIFY(zeigt(detail, u"2,5 m × 4,50 €"_s));
        QVERIFY(zeigt(detail, u"11,25 €"_s));
        QCOMPARE(detail->findChild<QLabel *>(u"AngebotNetto"_s)->text(), u"2.891,25 €"_s);
        Repo::i().loescheAngebot(id);
        QTRY_VERIFY(detail->findChild<LeerHinweis *>());
        QCOMPARE(detail->findChild<LeerHinweis *>()->titel()->text(), u"Angebot wurde gelöscht"_s);
        QVERIFY(!aktion(detail, u"Löschen"_s));
    }

    // With AN-2026-004 stored, the new offer gets -005, its title is trimmed, and it is dated at
    // the `Fenster` clock time.
    void neuesOhnePostenSpeichern()
    {
        Fenster f;
        angebot(u"AN-2026-004"_s, u"Alt"_s);
        auto *form = f.zeige(new AngebotFormScreen);
        klicke(knopf(form, u"Angebot speichern"_s));
        // An empty title stops the save, and nothing is stored.
        QCOMPARE(form->bauvorhaben()->fehler(), u"Bauvorhaben angeben"_s);
        QCOMPARE(Repo::i().angeboteListe().size(), 1);
        form->bauvorhaben()->setText(u"  Innenputz EG Neubau Müller "_s);
        klicke(knopf(form, u"Angebot speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        const Angebot a = Repo::i().angeboteListe().first().angebot;
        QCOMPARE(a.nummer, u"AN-2026-005"_s);
        QCOMPARE(a.bauvorhaben, u"Innenputz EG Neubau Müller"_s);
        QCOMPARE(a.status, u"offen"_s);
        QCOMPARE(a.datum, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(Repo::i().angebotPosten(*a.id).size(), 0);
    }

    // A catalogue pick opens the item dialog filled from the catalogue with quantity 1; later the
    // item is edited with a quantity of 1.000 at 1.200,00 €, giving 1.200.000,00 €.
    void ausKatalogUndBearbeiten()
    {
        Fenster f;
        auto *form = f.zeige(new AngebotFormScreen);
        form->ausKatalog();
        LeistungsAuswahl *sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<LeistungsAuswahl *>(dialog(f.nav.get()))));
        sheet->suche()->setText(u"eckschienen"_s);
        // Two rows: a trade heading in capitals and the service below it, so the service is at row
        // 1.
        QCOMPARE(sheet->liste()->model()->rowCount(), 2);
        QCOMPARE(sheet->liste()->model()->index(0, 0).data().toString(), u"INNENPUTZ"_s);
        sheet->waehleZeile(1);
        PostenDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QCOMPARE(d->bezeichnung()->text(), u"Eckschienen setzen"_s);
        QCOMPARE(d->menge()->text(), u"1"_s);
        QCOMPARE(d->einheit()->text(), u"m"_s);
        QCOMPARE(d->preis()->text(), u"4,50"_s);
        d->menge()->setText(u"2,5"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QTRY_COMPARE(form->posten().size(), 1);
        QCOMPARE(form->posten()[0].menge, 2.5);
        QCOMPARE(form->summe()->text(), u"11,25 €"_s);

        // A price with a thousands point reads as Germans write it; a quantity with a point that separates no
        // thousands keeps the dialog open with the reason.
        form->postenBearbeiten(0);
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QCOMPARE(d->titelLabel()->text(), u"Position bearbeiten"_s);
        QCOMPARE(d->menge()->text(), u"2,5"_s);
        d->menge()->setText(u"2.5"_s);
        d->preis()->setText(u"1.200,00"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QCOMPARE(d->menge()->fehler(), u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s);
        QCOMPARE(dialog(f.nav.get()), d);
        d->menge()->setText(u"1.000"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QTRY_COMPARE(form->posten()[0].einzelpreis, 1200.0);
        QCOMPARE(form->posten()[0].menge, 1000.0);
        QCOMPARE(form->summe()->text(), u"1.200.000,00 €"_s);
    }

    // A new item starts as 1 m²; 2,125 × 2,114 is 4,49225, shown as 4,49 €, and both values must
    // come back with all their decimal places.
    void bearbeitenBehaeltStellen()
    {
        Fenster f;
        auto *form = f.zeige(new AngebotFormScreen);
        form->postenBearbeiten(std::nullopt);
        PostenDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QCOMPARE(d->einheit()->text(), u"m²"_s);
        QCOMPARE(d->menge()->text(), u"1"_s);
        d->menge()->setText(u"2,125"_s);
        d->preis()->setText(u"2,114"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QTRY_COMPARE(form->posten().size(), 1);
        // Opened again, the item shows what it holds, so confirming it unchanged changes nothing.
        form->postenBearbeiten(0);
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QCOMPARE(d->menge()->text(), u"2,125"_s);
        QCOMPARE(d->preis()->text(), u"2,114"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QTRY_VERIFY(!dialog(f.nav.get()));
        QCOMPARE(form->posten()[0].menge, 2.125);
        QCOMPARE(form->posten()[0].einzelpreis, 2.114);
        QCOMPARE(form->summe()->text(), u"4,49 €"_s);
    }

    // A price the money fields refuse keeps the dialog open with the reason under it; a discount is allowed.
    void preisWeistAb_data()
    {
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QString>("fehler");
        // Taken as 0 without a word: 1e15 is beyond what the documents reckon with.
        QTest::newRow("1e15") << u"1e15"_s << u"Zahl ohne Exponent angeben"_s;
        // Taken as 1000 €.
        QTest::newRow("1E3") << u"1E3"_s << u"Zahl ohne Exponent angeben"_s;
        QTest::newRow("über der Grenze") << u"100000000"_s << u"Höchstens 99.999.999,99 €"_s;
        QTest::newRow("Rabatt unter der Grenze") << u"-100000000"_s << u"Mindestens -99.999.999,99 €"_s;
        QTest::newRow("fünf Nachkommastellen") << u"2,11445"_s << u"Höchstens vier Nachkommastellen"_s;
        // Taken as 0 without a word.
        QTest::newRow("Buchstaben") << u"ca. 45"_s << u"Preis als Zahl angeben, z. B. 1.200,00"_s;
    }
    void preisWeistAb()
    {
        QFETCH(QString, preis);
        QFETCH(QString, fehler);
        Fenster f;
        auto *form = f.zeige(new AngebotFormScreen);
        form->postenBearbeiten(std::nullopt);
        PostenDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QTest::keyClicks(d->bezeichnung()->zeile(), u"Innenputz"_s);
        QTest::keyClicks(d->preis()->zeile(), preis);
        klicke(knopf(d, u"Übernehmen"_s));
        QCOMPARE(d->preis()->fehler(), fehler);
        QCOMPARE(dialog(f.nav.get()), d);
        QCOMPARE(form->posten().size(), 0);

        // Selecting all first makes the typed discount replace the refused text.
        d->preis()->zeile()->selectAll();
        QTest::keyClicks(d->preis()->zeile(), u"-25,5"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QTRY_COMPARE(form->posten().size(), 1);
        QCOMPARE(form->posten()[0].einzelpreis, -25.5);
    }

    // A quantity that is no number kept neither the dialog open nor the item's quantity: it became 0.
    void mengeOhneZahlWeistAb()
    {
        Fenster f;
        auto *form = f.zeige(new AngebotFormScreen);
        form->postenBearbeiten(std::nullopt);
        PostenDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QTest::keyClicks(d->bezeichnung()->zeile(), u"Innenputz"_s);
        d->menge()->setText(u"zwei"_s);
        d->preis()->setText(u"24,00"_s);
        klicke(knopf(d, u"Übernehmen"_s));
        QCOMPARE(d->menge()->fehler(), u"Menge als Zahl angeben, z. B. 2,5"_s);
        QCOMPARE(dialog(f.nav.get()), d);
        QCOMPARE(form->posten().size(), 0);
    }

    // Catalogue item 33 has price 0, and the dialog leaves the price empty rather than showing
    // 0,00.
    void katalogOhnePreis()
    {
        Fenster f;
        auto *form = f.zeige(new AngebotFormScreen);
        form->postenBearbeiten(std::nullopt, leistungsKatalog()[33]);
        PostenDialog *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<PostenDialog *>(dialog(f.nav.get()))));
        QCOMPARE(d->titelLabel()->text(), u"Position hinzufügen"_s);
        QCOMPARE(d->einheit()->text(), u"Psch."_s);
        QCOMPARE(d->preis()->text(), QString());
        klicke(knopf(d, u"Abbrechen"_s));
        QTRY_VERIFY(!dialog(f.nav.get()));
        QCOMPARE(form->posten().size(), 0);
    }

    // The items below a removed one move up under the pointer: the second click of a double click on
    // "Position entfernen" removes nothing more.
    void doppelklickEntferntEinePosition()
    {
        Fenster f;
        QList<AngebotPosten> drei = zweiPosten;
        drei << zweiPosten.first();
        drei.last().bezeichnung = u"Fassade reinigen"_s;
        const qint64 id = angebot(u"AN-2026-004"_s, u"Dach"_s, drei);
        auto *form = f.zeige(new AngebotFormScreen(*Repo::i().angebot(id)));
        QCOMPARE(form->posten().size(), 3);
        QAbstractButton *erster = nullptr;
        // Takes the first visible remove button, the one for the first item.
        for (QAbstractButton *k : form->findChildren<QAbstractButton *>())
            if (k->accessibleName() == u"Position entfernen" && k->isVisibleTo(form) && !erster)
                erster = k;
        QVERIFY(erster);
        EchteEingabe::doppelklick(EchteEingabe::auf(erster));
        // The second click falls on the button that moved up, and still only one item is removed,
        // leaving the former second item first.
        QCOMPARE(form->posten().size(), 2);
        QCOMPARE(form->posten().first().bezeichnung, drei[1].bezeichnung);
    }

    // Editing an accepted offer keeps its number, date, status and site link, and replaces all its
    // items with the edited ones.
    void bearbeitenBehaeltNummerUndErsetztPosten()
    {
        Fenster f;
        const qint64 id = angebot(u"AN-2026-003"_s, u"Dach"_s, zweiPosten, kunde(u"Anna Berg"_s));
        const qint64 ba = Repo::i().angebotZuBaustelle(id);
        const Angebot vorher = *Repo::i().angebot(id);
        // Moves the clock one hour on, so an unchanged `datum` shows that saving does not restamp
        // the offer.
        f.umgebung->schiebeZeit(3600);
        auto *form = f.zeige(new AngebotFormScreen(vorher));
        QCOMPARE(form->posten(), zweiPosten);
        QCOMPARE(form->kunden()->currentText(), u"Anna Berg"_s);
        // Removing the first item changes nothing stored until saved.
        QList<QAbstractButton *> entfernen;
        for (QAbstractButton *k : form->findChildren<QAbstractButton *>())
            if (k->accessibleName() == u"Position entfernen")
                entfernen << k;
        QCOMPARE(entfernen.size(), 2);
        klicke(entfernen.first());
        QCOMPARE(form->posten().size(), 1);
        QCOMPARE(Repo::i().angebotPosten(id).size(), 2);
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        const Angebot nachher = *Repo::i().angebot(id);
        QCOMPARE(nachher.nummer, vorher.nummer);
        QCOMPARE(nachher.datum, vorher.datum);
        QCOMPARE(nachher.status, u"angenommen"_s);
        QCOMPARE(nachher.baustelle_id, std::optional<qint64>(ba));
        // Only the second item is left in the store, as shown in the form before saving.
        QCOMPARE(Repo::i().angebotPosten(id), QList<AngebotPosten>{zweiPosten[1]});
    }
};

KORVI_TEST(TestAngebote)
#include "tst_angebote.moc"
