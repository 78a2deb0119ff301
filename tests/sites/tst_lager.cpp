/*
 * Exercises the warehouse screen LagerScreen against the seeded catalogue of 306 parts: the
 * figures card, the low-stock card, part tiles, search, filter chips, empty notices, change
 * notifications and rows handed over in steps. Each test gets a fresh Umgebung in init, changes
 * parts through the aendere and baustelle helpers, and only then builds the screen with lager().
 * nachLaden wraps any action that makes the screen load again and waits for the loader's
 * angewendet signal, so the checks after it see the new rows. The helpers codes, zeileVon and
 * hatArt read the model row by row through zeile() and the data roles.
 */
#include "Chip.h"
#include "GezeichneteTexte.h"
#include "LagerDelegate.h"
#include "LagerFilterLeiste.h"
#include "LagerModell.h"
#include "LagerScreen.h"
#include "LagerTesthilfe.h"
#include "LeerHinweis.h"
#include "SuchFeld.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "TestLauf.h"
#include "Thema.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace LagerTest;

namespace {

// Collects the codes of part rows only, in model order, skipping headers, the figures card and the
// low-stock card.
QStringList codes(const LagerModell *m)
{
    QStringList liste;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->zeile(i).art == LagerModell::Art::Teil)
            liste << m->index(i).data(LagerModell::KuerzelRolle).toString();
    return liste;
}

// Returns the first row with this code, or -1 when the model holds none, including when the row
// has not been handed to the view yet.
int zeileVon(const LagerModell *m, const QString &kuerzel)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i).data(LagerModell::KuerzelRolle).toString() == kuerzel)
            return i;
    return -1;
}

// True as soon as any row of the given kind is present.
bool hatArt(const LagerModell *m, LagerModell::Art art)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->zeile(i).art == art)
            return true;
    return false;
}

} // namespace

class TestLager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init() { m_u = std::make_unique<Umgebung>(); }
    void cleanup() { m_u.reset(); }

    void neuerBestand();
    void kennzahlen_data();
    void kennzahlen();
    void kennzahlenUeber32Bit();
    void grosseKennzahlPasstInIhreSpalte();
    void langesKuerzelEndetMitAuslassung();
    void sucheOhneTreffer();
    void nachbestellenOhneKnappe();
    void sucheSf();
    void leerzeichenZaehlenNicht();
    void filter_data();
    void filter();
    void knappKarte();
    void kachel_data();
    void kachel();
    void neuLadenBehaeltPlatzUndFilter();
    void buchungMeldetGeaenderteZeilen_data();
    void buchungMeldetGeaenderteZeilen();
    void kachelUndKnopfOeffnen();
    void vieleTeileInSchritten();

private:
    LagerScreen *lager()
    {
        auto *s = new LagerScreen;
        // The screen is handed to the environment together with its loader from daten(), and the
        // screen is returned.
        return m_u->zeige(s, s->daten());
    }
    // Runs the action and waits until the list has taken the data loaded after it.
    template <typename F>
    bool nachLaden(LagerScreen *s, F aktion)
    {
        // The spy exists before the action runs, so a signal emitted during the action is counted;
        // only otherwise does it wait up to 5 s. A timeout returns false, which callers wrap in
        // QVERIFY.
        QSignalSpy spy(s->daten(), &RepoBuilderBasis::angewendet);
        aktion();
        return spy.count() > 0 || spy.wait(5000);
    }
    bool suche(LagerScreen *s, const QString &text)
    {
        return nachLaden(s, [&] {
            // Clearing first makes the typed text replace the previous search instead of adding to
            // it.
            s->suchFeld()->clear();
            QTest::keyClicks(s->suchFeld(), text);
        });
    }
    bool tippe(LagerScreen *s, QAbstractButton *chip)
    {
        return nachLaden(s, [&] { QTest::mouseClick(chip, Qt::LeftButton); });
    }

    std::unique_ptr<Umgebung> m_u;
};

void TestLager::neuerBestand()
{
    LagerScreen *s = lager();
    const LagerModell *m = s->modell();
    // Without an empty state the screen holds no notice at all, not merely a hidden one.
    QCOMPARE(s->leerHinweis(), nullptr);
    QCOMPARE(m->zeile(0).art, LagerModell::Art::Statistik);
    // With every count at zero the plural "Baustellen" is used.
    QCOMPARE(m->index(0).data().toString(), u"0 im Lager, 0 auf Baustellen, 0 aktive Baustellen"_s);
    // The figures row gives screen readers the same sentence it displays.
    QCOMPARE(m->index(0).data(Qt::AccessibleTextRole), m->index(0).data());
    // No part has a minimum, so no low-stock card: the first header follows the figures.
    QCOMPARE(m->zeile(1).art, LagerModell::Art::Kopf);
    QCOMPARE(m->index(1).data().toString(), u"RAHMEN"_s);
    // 306 parts in the seeded catalogue, all shown with no filter.
    QCOMPARE(codes(m).size(), 306);
    QVERIFY(s->filterLeiste()->alle()->isChecked());

    // The figures card is painted where its row lies, in the primary container colour.
    const QRect zeile = s->liste()->visualRect(m->index(0));
    const QRect karte = s->delegate()->karte(zeile, m->index(0));
    QVERIFY(s->liste()->viewport()->rect().contains(karte));
    const QImage bild = s->liste()->viewport()->grab().toImage();
    // The pixel 10 px inside the card's left edge, at its vertical centre, must be the theme's
    // primary container colour.
    QCOMPARE(bild.pixelColor(karte.left() + 10, karte.center().y()).rgb(), Thema::i().rollen().primaryContainer.rgb());
}

void TestLager::kennzahlen_data()
{
    QTest::addColumn<int>("bestand");
    QTest::addColumn<int>("gebucht");
    QTest::addColumn<int>("aktive");
    QTest::addColumn<QString>("text");
    QTest::newRow("eine aktive Baustelle") << 10 << 3 << 1 << u"7 im Lager, 3 auf Baustellen, 1 aktive Baustelle"_s;
    QTest::newRow("zwei aktive Baustellen") << 10 << 3 << 2 << u"7 im Lager, 3 auf Baustellen, 2 aktive Baustellen"_s;
    // In-stock is stock minus booked and may go negative: 2 − 5 gives −3.
    QTest::newRow("mehr gebucht als vorhanden") << 2 << 5 << 1 << u"-3 im Lager, 5 auf Baustellen, 1 aktive Baustelle"_s;
}

void TestLager::kennzahlen()
{
    QFETCH(int, bestand);
    QFETCH(int, gebucht);
    QFETCH(int, aktive);
    QFETCH(QString, text);
    // A closed site never counts.
    baustelle(u"Erledigt"_s, u"abgeschlossen"_s);
    const qint64 ziel = baustelle(u"Neubau"_s);
    // Adds aktive − 1 further sites beside "Neubau"; for aktive 2 that is one site, "Weitere 1".
    for (int i = 1; i < aktive; ++i)
        baustelle(u"Weitere %1"_s.arg(i));
    aendere(u"SF 60"_s, [&](Teil &t) { t.bestand = bestand; });
    // Books the given amount of SF 60 to the active site; the seeded parts hold no stock, so the
    // totals come from SF 60 alone.
    Repo::i().buche(ziel, teilId(u"SF 60"_s), gebucht);
    LagerScreen *s = lager();
    QCOMPARE(s->modell()->index(0).data().toString(), text);
}

// The largest stock a part can hold beside another part's: the totals stay right.
void TestLager::kennzahlenUeber32Bit()
{
    baustelle(u"Neubau"_s);
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 2147483647; });
    aendere(u"VR 200"_s, [](Teil &t) { t.bestand = 197; });
    LagerScreen *s = lager();
    // 2147483647 + 197 = 2147483844, beyond the 32-bit range, so the total must be summed in a
    // wider type.
    QCOMPARE(s->modell()->index(0).data().toString(), u"2147483844 im Lager, 0 auf Baustellen, 1 aktive Baustelle"_s);
}

// At 412 px a figure of ten digits no longer fits its third of the card: it is drawn smaller, or cut
// with "…", never beyond its column at either end.
void TestLager::grosseKennzahlPasstInIhreSpalte()
{
    baustelle(u"Neubau"_s);
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 2147483647; });
    aendere(u"SF 80"_s, [](Teil &t) { t.bestand = 2147483647; });
    aendere(u"VR 200"_s, [](Teil &t) { t.bestand = 176; });
    LagerScreen *s = lager();
    QCOMPARE(m_u->fenster().width(), 412);
    const LagerModell *m = s->modell();
    // 2 × 2147483647 + 176 = 4294967470, a figure of ten digits.
    QCOMPARE(m->index(0).data().toString(), u"4294967470 im Lager, 0 auf Baustellen, 1 aktive Baustelle"_s);
    const QRect karte = s->delegate()->karte(s->liste()->visualRect(m->index(0)), m->index(0));
    // The stock figure stands in the first of three equal columns of the card.
    const qreal drittel = karte.width() / 3.0;
    bool gefunden = false;
    // Every drawn text beginning "42949" must be the full figure or a cut one ending in "…", and
    // lie within the first column.
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(s->liste()->viewport())) {
        if (!t.text.startsWith(u"42949"_s))
            continue;
        gefunden = true;
        QVERIFY2(t.text == u"4294967470"_s || t.text.endsWith(u'…'), qPrintable(t.text));
        QVERIFY2(t.feld.left() >= karte.left() && t.feld.right() <= karte.left() + drittel,
                 qPrintable(u"%1..%2 in %3..%4"_s.arg(t.feld.left()).arg(t.feld.right()).arg(karte.left()).arg(karte.left() + drittel)));
    }
    QVERIFY(gefunden);
}

// At 412 px a code longer than its chip has room for ends in "…" before the stock badge, never across it.
void TestLager::langesKuerzelEndetMitAuslassung()
{
    const QString kuerzel = u"GELÄNDERPFOSTEN-ZW-2000-VZ-SCHWARZ"_s;
    // The long code is set on SF 60 before the screen is built.
    aendere(u"SF 60"_s, [&](Teil &t) { t.kuerzel = kuerzel; });
    LagerScreen *s = lager();
    QCOMPARE(m_u->fenster().width(), 412);
    // The search narrows the list so the tile with the long code is in view.
    QVERIFY(suche(s, u"GELÄNDERPFOSTEN"_s));
    const QList<GezeichneteTexte::Text> texte = GezeichneteTexte::von(s->liste()->viewport());
    bool gefunden = false;
    for (const GezeichneteTexte::Text &t : texte) {
        if (!t.text.startsWith(u"GELÄNDER"_s))
            continue;
        gefunden = true;
        // The drawn code ends in "…", and the text before the ellipsis is a prefix of the real
        // code, so it is cut, not altered.
        QVERIFY2(t.text.endsWith(u'…') && kuerzel.startsWith(t.text.chopped(1)), qPrintable(t.text));
    }
    QVERIFY(gefunden);
    // Lists drawn texts whose rectangles overlap; any overlap would mean the code runs across the
    // stock badge.
    const QStringList ueber = GezeichneteTexte::ueberlappungen(texte);
    QVERIFY2(ueber.isEmpty(), qPrintable(ueber.join(u"; "_s)));
}

void TestLager::sucheOhneTreffer()
{
    LagerScreen *s = lager();
    QVERIFY(suche(s, u"zzzz"_s));
    LeerHinweis *leer = s->leerHinweis();
    QVERIFY(leer);
    QVERIFY(leer->isVisible());
    QCOMPARE(leer->titel()->text(), u"Keine Teile gefunden"_s);
    QCOMPARE(leer->text()->text(), u"Lege mit dem Plus-Knopf ein neues Teil an\noder ändere Suche und Filter."_s);
    // The list is hidden while the notice stands in its place.
    QVERIFY(!s->liste()->isVisible());
    // "Alle" stays marked while a search is typed.
    QVERIFY(s->filterLeiste()->alle()->isChecked());
}

void TestLager::nachbestellenOhneKnappe()
{
    LagerScreen *s = lager();
    // No part has a minimum, so the reorder filter finds nothing and shows its own notice.
    QVERIFY(tippe(s, s->filterLeiste()->nachbestellen()));
    LeerHinweis *leer = s->leerHinweis();
    QVERIFY(leer);
    QCOMPARE(leer->titel()->text(), u"Alles ausreichend vorrätig"_s);
    QCOMPARE(leer->text()->text(),
             u"Kein Teil liegt unter seinem Mindestbestand.\nMindestbestände legst du im Teil-Formular fest."_s);
    QVERIFY(s->filterLeiste()->nachbestellen()->isChecked());
    QVERIFY(!s->filterLeiste()->alle()->isChecked());
}

void TestLager::sucheSf()
{
    LagerScreen *s = lager();
    QVERIFY(suche(s, u"sf"_s));
    const LagerModell *m = s->modell();
    // Hits include parts whose code does not begin with SF, and the order is not plain string
    // order, since SF 110 follows SF 80.
    QCOMPARE(codes(m), (QStringList{u"SF 25"_s, u"SF 40"_s, u"SF 60"_s, u"SF 80"_s, u"SF 110"_s, u"SF 150"_s,
                                    u"DIW 5"_s, u"DIW 12"_s, u"FC 10"_s, u"W-SFL"_s}));
    // The figures card is left out while a search is active.
    QVERIFY(!hatArt(m, LagerModell::Art::Statistik));
    QCOMPARE(m->zeile(0).art, LagerModell::Art::Kopf);
    // Even a search result starts with a category header.
    QCOMPARE(m->index(0).data().toString(), u"FUSSSPINDELN & FUSSPLATTEN"_s);
}

void TestLager::leerzeichenZaehlenNicht()
{
    LagerScreen *s = lager();
    QVERIFY(suche(s, u"   "_s));
    QCOMPARE(s->modell()->zeile(0).art, LagerModell::Art::Statistik);
    // Blanks alone count as no search: figures card and all 306 parts show.
    QCOMPARE(codes(s->modell()).size(), 306);
    // Blanks are text: the clear button shows and empties the field.
    QToolButton *leeren = s->suchFeld()->leeren();
    QVERIFY(leeren->isVisible());
    // Clearing the field empties the search, which makes the screen load again.
    QVERIFY(nachLaden(s, [&] { QTest::mouseClick(leeren, Qt::LeftButton); }));
    QCOMPARE(s->suchFeld()->text(), QString());
    QVERIFY(!leeren->isVisible());
}

void TestLager::filter_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<bool>("alle");
    QTest::addColumn<bool>("nachbestellen");
    QTest::addColumn<QString>("kategorie");
    QTest::addColumn<bool>("kennzahlen");
    // Each step is "suche:text", which replaces the search, or "chip:key", which taps the chip
    // with that key, "alle" or "nachbestellen".
    QTest::addColumn<QStringList>("codes");  // empty: the list is not checked
    QTest::addColumn<QString>("leer");       // the notice shown instead of the list

    // An empty expected list means the codes are not compared for that row.
    const QStringList egal;
    QTest::newRow("Suche lässt Alle markiert") << QStringList{u"suche:vra"_s} << true << false << QString() << false
                                              << QStringList{u"VRA 100"_s, u"VRA 150"_s, u"VRA 200"_s} << QString();
    // Choosing a category unchecks "Alle", hides the figures and shows only that category's rows.
    QTest::newRow("Kategorie") << QStringList{u"chip:verankerung"_s} << false << false << u"verankerung"_s << false
                               << egal << QString();
    // Tapping the same category twice returns to "Alle", and the figures come back.
    QTest::newRow("Kategorie wieder abgewählt") << QStringList{u"chip:rahmen"_s, u"chip:rahmen"_s} << true << false
                                                << QString() << true << egal << QString();
    // Category chips are exclusive: choosing "boeden" drops "rahmen".
    QTest::newRow("andere Kategorie") << QStringList{u"chip:rahmen"_s, u"chip:boeden"_s} << false << false
                                      << u"boeden"_s << false << egal << QString();
    QTest::newRow("Suche und Kategorie") << QStringList{u"chip:rahmen"_s, u"suche:alu"_s} << false << false
                                         << u"rahmen"_s << false
                                         << QStringList{u"VRA 100"_s, u"VRA 150"_s, u"VRA 200"_s} << QString();
    // Of the two short parts only VR 200 is a frame, so SF 60 is left out.
    QTest::newRow("Nachbestellen mit Kategorie")
        << QStringList{u"chip:rahmen"_s, u"chip:nachbestellen"_s} << false << true << u"rahmen"_s << false
        << QStringList{u"VR 200"_s} << QString();
    // No flooring part is short, so the reorder notice appears instead of a list.
    QTest::newRow("Kategorie ohne knappe Teile")
        << QStringList{u"chip:boeden"_s, u"chip:nachbestellen"_s} << false << true << u"boeden"_s << false << egal
        << u"Alles ausreichend vorrätig"_s;
    QTest::newRow("Nachbestellen wieder aus") << QStringList{u"chip:nachbestellen"_s, u"chip:nachbestellen"_s} << true
                                              << false << QString() << true << egal << QString();
    // "Alle" drops the category and the reorder filter, but the search stays, giving the same ten
    // codes as sucheSf.
    QTest::newRow("Alle setzt Filter zurück, die Suche bleibt")
        << QStringList{u"suche:sf"_s, u"chip:spindeln"_s, u"chip:nachbestellen"_s, u"chip:alle"_s} << true << false
        << QString() << false
        << QStringList{u"SF 25"_s, u"SF 40"_s, u"SF 60"_s, u"SF 80"_s, u"SF 110"_s, u"SF 150"_s, u"DIW 5"_s,
                       u"DIW 12"_s, u"FC 10"_s, u"W-SFL"_s}
        << QString();
    QTest::newRow("nichts gefunden") << QStringList{u"chip:werkzeug"_s, u"suche:VR"_s} << false << false
                                     << u"werkzeug"_s << false << egal << u"Keine Teile gefunden"_s;
}

void TestLager::filter()
{
    QFETCH(QStringList, schritte);
    QFETCH(bool, alle);
    QFETCH(bool, nachbestellen);
    QFETCH(QString, kategorie);
    QFETCH(bool, kennzahlen);
    QFETCH(QStringList, codes);
    QFETCH(QString, leer);
    // Two parts below their minimum: one frame, one spindle.
    aendere(u"VR 200"_s, [](Teil &t) { t.mindestbestand = 1; });
    aendere(u"SF 60"_s, [](Teil &t) { t.mindestbestand = 5; });

    LagerScreen *s = lager();
    LagerFilterLeiste *f = s->filterLeiste();
    for (const QString &schritt : std::as_const(schritte)) {
        // The text after the first colon is the search text or the chip key.
        const QString wert = schritt.section(u':', 1);
        if (schritt.startsWith(u"suche:"_s))
            QVERIFY(suche(s, wert));
        else if (wert == u"alle"_s)
            QVERIFY(tippe(s, f->alle()));
        else if (wert == u"nachbestellen"_s)
            QVERIFY(tippe(s, f->nachbestellen()));
        else
            QVERIFY(tippe(s, f->kategorie(wert)));
    }
    QCOMPARE(f->alle()->isChecked(), alle);
    QCOMPARE(f->nachbestellen()->isChecked(), nachbestellen);
    // Exactly the expected category chip is checked, or none when the row expects an empty key.
    for (const Kategorie &k : kategorien())
        QCOMPARE(f->kategorie(k.schluessel)->isChecked(), k.schluessel == kategorie);
    if (!leer.isEmpty()) {
        QVERIFY(s->leerHinweis());
        QCOMPARE(s->leerHinweis()->titel()->text(), leer);
        return;
    }
    QCOMPARE(s->leerHinweis(), nullptr);
    // Figures card and low-stock card appear together, and only in the unfiltered view.
    QCOMPARE(hatArt(s->modell(), LagerModell::Art::Statistik), kennzahlen);
    QCOMPARE(hatArt(s->modell(), LagerModell::Art::Knapp), kennzahlen);
    if (!codes.isEmpty())
        QCOMPARE(::codes(s->modell()), codes);
    // Every row, headers included, must carry the chosen category in KategorieRolle.
    if (!kategorie.isEmpty())
        for (int i = 0; i < s->modell()->rowCount(); ++i)
            QCOMPARE(s->modell()->index(i).data(LagerModell::KategorieRolle).toString(), kategorie);
}

void TestLager::knappKarte()
{
    // Stock 0 against a minimum of 5 leaves one short part.
    aendere(u"SF 60"_s, [](Teil &t) { t.mindestbestand = 5; });
    LagerScreen *s = lager();
    const LagerModell *m = s->modell();
    QCOMPARE(m->zeile(1).art, LagerModell::Art::Knapp);
    // One part takes the singular "Teil".
    QCOMPARE(m->index(1).data().toString(), u"1 Teil unter Mindestbestand. Antippen zeigt die Nachbestell-Liste"_s);

    // A second short part comes with the change notification.
    QVERIFY(nachLaden(s, [] { aendere(u"VR 200"_s, [](Teil &t) { t.mindestbestand = 3; }); }));
    QCOMPARE(m->index(1).data().toString(), u"2 Teile unter Mindestbestand. Antippen zeigt die Nachbestell-Liste"_s);

    const QRect karte = s->liste()->visualRect(m->index(1));
    // Tapping the low-stock card switches to the reorder filter, which hides both cards.
    QVERIFY(nachLaden(s, [&] { QTest::mouseClick(s->liste()->viewport(), Qt::LeftButton, {}, karte.center()); }));
    QVERIFY(s->filterLeiste()->nachbestellen()->isChecked());
    QVERIFY(!s->filterLeiste()->alle()->isChecked());
    QVERIFY(!hatArt(m, LagerModell::Art::Statistik));
    QVERIFY(!hatArt(m, LagerModell::Art::Knapp));
    // The frame VR 200 comes before the spindle SF 60, following the category order.
    QCOMPARE(codes(m), (QStringList{u"VR 200"_s, u"SF 60"_s}));
}

void TestLager::kachel_data()
{
    QTest::addColumn<double>("ek");
    QTest::addColumn<double>("vk");
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<int>("bestand");
    QTest::addColumn<int>("gebucht");
    QTest::addColumn<int>("mindest");
    QTest::addColumn<QString>("zahlen");
    QTest::addColumn<int>("imLager");
    QTest::addColumn<bool>("pille");

    QTest::newRow("ohne Preis") << 0.0 << 0.0 << u"Stk."_s << 0 << 0 << 0 << u"Gesamt 0 · Baustellen 0"_s << 0 << false;
    QTest::newRow("Einkaufspreis 1:1") << 4.0 << 0.0 << u"Sack"_s << 0 << 0 << 0
                                       << u"Gesamt 0 · Baustellen 0 · 4,00 €/Sack"_s << 0 << false;
    QTest::newRow("Rechnungspreis zählt") << 3.0 << 4.2 << u"Stk."_s << 12 << 2 << 0
                                          << u"Gesamt 12 · Baustellen 2 · 4,20 €/Stk."_s << 10 << false;
    QTest::newRow("mehr auf Baustellen als Gesamt") << 0.0 << 0.0 << u"Stk."_s << 10 << 12 << 0
                                                    << u"Gesamt 10 · Baustellen 12"_s << -2 << false;
    // In-stock 8 − 5 = 3 lies below the minimum of 5, so the "min. 5" pill shows.
    QTest::newRow("knapp mit Pille") << 0.0 << 0.0 << u"Stk."_s << 8 << 5 << 5 << u"Gesamt 8 · Baustellen 5"_s << 3
                                     << true;
    // In-stock 10 − 5 = 5 equals the minimum, so no pill: the pill needs in-stock strictly below
    // it.
    QTest::newRow("genau am Minimum") << 0.0 << 0.0 << u"Stk."_s << 10 << 5 << 5 << u"Gesamt 10 · Baustellen 5"_s << 5
                                      << false;
}

void TestLager::kachel()
{
    QFETCH(double, ek);
    QFETCH(double, vk);
    QFETCH(QString, einheit);
    QFETCH(int, bestand);
    QFETCH(int, gebucht);
    QFETCH(int, mindest);
    QFETCH(QString, zahlen);
    QFETCH(int, imLager);
    QFETCH(bool, pille);
    aendere(u"SF 60"_s, [&](Teil &t) {
        t.preis_ek = ek;
        t.preis_vk = vk;
        t.einheit = einheit;
        t.bestand = bestand;
        t.mindestbestand = mindest;
    });
    // The part's minimum and prices are set before this booking, so the tile shows both.
    Repo::i().buche(baustelle(u"Neubau"_s), teilId(u"SF 60"_s), gebucht);
    LagerScreen *s = lager();
    QVERIFY(suche(s, u"SF 60"_s));
    const QModelIndex zeile = s->modell()->index(zeileVon(s->modell(), u"SF 60"_s));
    QCOMPARE(zeile.data(LagerModell::ImLagerRolle).toInt(), imLager);
    const QString text = zeile.data().toString();
    // The tile's text runs name, code and description, then the figures and ", N im Lager".
    QVERIFY2(text.startsWith(u"Fußspindel 60 cm, SF 60, Aufdrehbarer Stützfuß, Gewindelänge 60 cm, "_s), qPrintable(text));
    QVERIFY2(text.endsWith(zahlen + u", %1 im Lager"_s.arg(imLager)), qPrintable(text));
    QCOMPARE(text.contains(u"min. %1"_s.arg(mindest)), pille);
}

void TestLager::neuLadenBehaeltPlatzUndFilter()
{
    const qint64 neubau = baustelle(u"Neubau"_s);
    aendere(u"SB 73"_s, [](Teil &t) { t.bestand = 20; });
    LagerScreen *s = lager();
    QListView *liste = s->liste();
    QScrollBar *leiste = liste->verticalScrollBar();
    // Scrolled halfway down; more than 1000 px makes sure the place lies well below the first
    // rows.
    leiste->setValue(leiste->maximum() / 2);
    const int wert = leiste->value();
    QVERIFY(wert > 1000);
    const QModelIndex oben = liste->indexAt(QPoint(1, 1));
    // The key of the row at the top of the view identifies the place across reloads.
    const QVariant obenSchluessel = s->modell()->schluessel(oben.row());

    // A booking changes figures only: the rows stay, and so does the place.
    QVERIFY(nachLaden(s, [&] { Repo::i().buche(neubau, teilId(u"SB 73"_s), 4); }));
    QCOMPARE(leiste->value(), wert);
    // 20 − 4 = 16 remain in stock after booking 4.
    QCOMPARE(s->modell()->index(0).data().toString(), u"16 im Lager, 4 auf Baustellen, 1 aktive Baustelle"_s);

    // A new part above the place: the row at the top stays at the top.
    const int versatz = liste->visualRect(liste->indexAt(QPoint(1, 1))).top();
    QVERIFY(nachLaden(s, [] {
        Teil neu;
        neu.kuerzel = u"AAA 1"_s;
        neu.name = u"Neuer Rahmen"_s;
        neu.kategorie = u"rahmen"_s;
        // A new frame part named "AAA 1", inserted above the current place.
        Repo::i().speichereTeil(neu);
    }));
    QCOMPARE(codes(s->modell()).size(), 307);
    const QModelIndex jetztOben = liste->indexAt(QPoint(1, 1));
    // The same row stays at the top at the same offset, although a row was added above it.
    QCOMPARE(s->modell()->schluessel(jetztOben.row()), obenSchluessel);
    QCOMPARE(liste->visualRect(jetztOben).top(), versatz);

    // Search and chips survive a reload as well.
    QVERIFY(tippe(s, s->filterLeiste()->kategorie(u"boeden"_s)));
    QVERIFY(suche(s, u"SB 7"_s));
    QVERIFY(nachLaden(s, [&] { Repo::i().buche(neubau, teilId(u"SB 73"_s), 6); }));
    QVERIFY(s->filterLeiste()->kategorie(u"boeden"_s)->isChecked());
    QCOMPARE(s->suchFeld()->text(), u"SB 7"_s);
    QCOMPARE(codes(s->modell()), QStringList{u"SB 73"_s});
    // 20 − 4 − 6 = 10 remain after both bookings.
    QCOMPARE(s->modell()->index(zeileVon(s->modell(), u"SB 73"_s)).data(LagerModell::ImLagerRolle).toInt(), 10);
}

void TestLager::buchungMeldetGeaenderteZeilen_data()
{
    QTest::addColumn<int>("mindest");
    QTest::addColumn<int>("menge");
    QTest::addColumn<QStringList>("zeilen");
    // SB 73 holds 20; VR 200 is short all along, so the low-stock card stands throughout.
    QTest::newRow("figures and tile") << 0 << 4 << QStringList{u"statistik"_s, u"SB 73"_s};
    // 20 − 4 = 16 falls below the minimum of 18, so the low-stock card changes too, now counting
    // two parts.
    QTest::newRow("tile turns short") << 18 << 4 << QStringList{u"statistik"_s, u"knapp"_s, u"SB 73"_s};
    // Booking −4 raises in-stock to 24; with no minimum only the figures and the tile change.
    QTest::newRow("booked back") << 0 << -4 << QStringList{u"statistik"_s, u"SB 73"_s};
}

// After a booking only the rows whose content changed are announced: the view repaints them, and a range
// over every row would make it measure twenty thousand tiles.
void TestLager::buchungMeldetGeaenderteZeilen()
{
    QFETCH(int, mindest);
    QFETCH(int, menge);
    QFETCH(QStringList, zeilen);
    const qint64 neubau = baustelle(u"Neubau"_s);
    aendere(u"VR 200"_s, [](Teil &t) { t.mindestbestand = 1; });
    aendere(u"SB 73"_s, [&](Teil &t) {
        t.bestand = 20;
        t.mindestbestand = mindest;
    });
    LagerScreen *s = lager();
    const LagerModell *m = s->modell();
    QVERIFY(hatArt(m, LagerModell::Art::Knapp));
    QSignalSpy zurueck(m, &QAbstractItemModel::modelReset);
    QSignalSpy geaendert(m, &QAbstractItemModel::dataChanged);
    QVERIFY(nachLaden(s, [&] { Repo::i().buche(neubau, teilId(u"SB 73"_s), menge); }));
    // The booking must not reset the model; it may only report changed rows.
    QCOMPARE(zurueck.count(), 0);
    QStringList gemeldet;
    // Each dataChanged range is expanded row by row: part rows are named by code, all others by
    // their key, such as "statistik" or "knapp".
    for (const QList<QVariant> &signal : std::as_const(geaendert))
        for (int zeile = signal[0].toModelIndex().row(); zeile <= signal[1].toModelIndex().row(); ++zeile)
            gemeldet << (m->zeile(zeile).art == LagerModell::Art::Teil
                             ? m->index(zeile).data(LagerModell::KuerzelRolle).toString()
                             : m->schluessel(zeile).toString());
    QCOMPARE(gemeldet, zeilen);
    QCOMPARE(m->index(zeileVon(m, u"SB 73"_s)).data(LagerModell::ImLagerRolle).toInt(), 20 - menge);
}

void TestLager::kachelUndKnopfOeffnen()
{
    LagerScreen *s = lager();
    QVERIFY(suche(s, u"SF 60"_s));
    const QRect kachel = s->liste()->visualRect(s->modell()->index(zeileVon(s->modell(), u"SF 60"_s)));
    QTest::mouseClick(s->liste()->viewport(), Qt::LeftButton, {}, kachel.center());
    // Tapping a tile pushes the detail page of that part; pop returns to the list.
    auto *detail = qobject_cast<TeilDetailScreen *>(m_u->fenster().oben());
    QVERIFY(detail);
    QCOMPARE(detail->teilId(), teilId(u"SF 60"_s));
    m_u->fenster().pop();

    // A header opens nothing.
    QTest::mouseClick(s->liste()->viewport(), Qt::LeftButton, {}, s->liste()->visualRect(s->modell()->index(0)).center());
    QCOMPARE(m_u->fenster().oben(), s);

    QTest::mouseClick(s->fab(), Qt::LeftButton);
    auto *form = qobject_cast<TeilFormScreen *>(m_u->fenster().oben());
    QVERIFY(form);
    QVERIFY(form->istNeu());
    QCOMPARE(form->titel(), u"Neues Teil"_s);
}

// A warehouse of more rows than a view gets at first: scrolling to the end and the End key still reach the last
// part, a search still finds parts far down, and clearing it gives the view the first rows again.
void TestLager::vieleTeileInSchritten()
{
    {
        // A separate connection to the same database file adds 600 parts in one transaction; the
        // inner scope destroys the handle before removeDatabase, which Qt expects.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"viele"_s);
        db.setDatabaseName(m_u->umgebung().dokumente() + u"/korvi.db"_s);
        QVERIFY(db.open());
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        QVERIFY(q.prepare(u"INSERT INTO teile (kuerzel, name, kategorie, created_at) VALUES (?, ?, 'unbekannt', '')"_s));
        for (int i = 1; i <= 600; ++i) {
            // Codes are zero-padded to four digits, "ZZ 0001" to "ZZ 0600", so string order
            // matches number order.
            q.addBindValue(u"ZZ %1"_s.arg(i, 4, 10, QChar(u'0')));
            q.addBindValue(u"Viel %1"_s.arg(i));
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(u"viele"_s);

    LagerScreen *s = lager();
    LagerModell *m = s->modell();
    QListView *liste = s->liste();
    // At first the model hands the view only ersteZeilen rows; the parts plus headers exceed 900,
    // so "ZZ 0600" is not among them.
    QCOMPARE(m->rowCount(), LagerModell::ersteZeilen);
    QVERIFY(m->alleZeilen() > 900);
    QCOMPARE(zeileVon(m, u"ZZ 0600"_s), -1);

    liste->setFocus();
    liste->setCurrentIndex(m->index(2));
    // The End key makes the model hand over every row, and the current row becomes the last part.
    QTest::keyClick(liste, Qt::Key_End);
    QCOMPARE(m->rowCount(), m->alleZeilen());
    QCOMPARE(liste->currentIndex().data(LagerModell::KuerzelRolle).toString(), u"ZZ 0600"_s);

    QVERIFY(suche(s, u"zz 0599"_s));
    QCOMPARE(codes(m), QStringList{u"ZZ 0599"_s});
    // Clearing the search starts the steps again from the first rows.
    QVERIFY(suche(s, QString()));
    QCOMPARE(m->rowCount(), LagerModell::ersteZeilen);
    // Scrolled to the end again and again, the view is given row after row until the last part.
    QScrollBar *leiste = liste->verticalScrollBar();
    // At most 20 scrolls to the end, with 10 ms between them, each letting the view fetch further
    // rows.
    for (int i = 0; i < 20 && m->rowCount() < m->alleZeilen(); ++i) {
        leiste->setValue(leiste->maximum());
        QTest::qWait(10);
    }
    QCOMPARE(m->rowCount(), m->alleZeilen());
    QCOMPARE(zeileVon(m, u"ZZ 0600"_s), m->rowCount() - 1);
}

KORVI_TEST(TestLager)
#include "tst_lager.moc"
