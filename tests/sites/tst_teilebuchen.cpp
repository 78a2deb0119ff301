/*
 * Drives the parts booking screen through Qt Test. Each test gets a fresh Umgebung and a site from
 * init(), sets stock through the LagerTest helpers, opens the screen with buchen() and works its
 * steppers with real mouse clicks or keys. Helpers find a part's row by its KuerzelRolle, read the
 * chosen quantity from the model, and wait for the data builder's angewendet signal after anything
 * that reloads the list. Checks look at the model, the booking button's text, the snackbar, the
 * window's top page and the Repo records.
 */
#include "BaustelleDetailScreen.h"
#include "BuchenDelegate.h"
#include "BuchenModell.h"
#include "EchteEingabe.h"
#include "LagerModell.h"
#include "LagerScreen.h"
#include "LagerTesthilfe.h"
#include "LeerHinweis.h"
#include "SuchFeld.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using namespace LagerTest;

// Q_OBJECT on a class defined in this .cpp is why the generated .moc file is included at the end.
class TestTeileBuchen : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; init() and cleanup() then wrap every single test.
    void initTestCase() { richteOberflaecheEin(); }
    // Each test starts from a new Umgebung, so stock, sites and bookings from one test cannot leak
    // into the next.
    void init()
    {
        m_u = std::make_unique<Umgebung>();
        // m_baustelle is the id of this site; buchen() and the Repo checks book onto it.
        m_baustelle = baustelle(u"Neubau Lindenweg 4"_s);
    }
    void cleanup() { m_u.reset(); }

    void buchenUndLagerZeigtEs();
    void grenzenDerStepper();
    void schnelleDrueckeZaehlenAlle();
    void zweiTeileInReihenfolge();
    void auswahlUeberlebtSuche();
    void nichtsVerfuegbar();
    void gewaehltBleibtSichtbar();
    void untertitel_data();
    void untertitel();
    void zeilenTextNimmtNamenWoertlich();
    void tastatur();
    void vieleTeileSeitenweise();
    void nachZurueckbuchenNeuGelesen();
    void fehlschlagBehaeltAuswahl();
    void meldungUeberDemBuchenKnopf();

private:
    // Opens a new booking screen for the fixture's site through the environment and returns that
    // screen.
    TeileBuchenScreen *buchen()
    {
        auto *s = new TeileBuchenScreen(m_baustelle, u"Neubau Lindenweg 4"_s);
        return m_u->zeige(s, s->daten());
    }
    // Linear search by part code over the rows the model currently holds; a code not among them
    // gives -1.
    static int zeile(TeileBuchenScreen *s, const QString &kuerzel)
    {
        for (int i = 0; i < s->modell()->rowCount(); ++i)
            if (s->modell()->index(i).data(BuchenModell::KuerzelRolle).toString() == kuerzel)
                return i;
        return -1;
    }
    // Codes in the model's row order, so a QCOMPARE against it checks both which parts are listed
    // and their order.
    static QStringList codes(TeileBuchenScreen *s)
    {
        QStringList liste;
        for (int i = 0; i < s->modell()->rowCount(); ++i)
            liste << s->modell()->index(i).data(BuchenModell::KuerzelRolle).toString();
        return liste;
    }
    // Presses plus (+1) or minus (-1) of a part's stepper with the mouse.
    static void druecke(TeileBuchenScreen *s, const QString &kuerzel, int richtung, int mal = 1)
    {
        // The view is scrolled to the row before visualRect is taken; without this, a row below
        // the visible area yields a rect outside the viewport and the clicks would miss it.
        const QModelIndex index = s->modell()->index(zeile(s, kuerzel));
        s->liste()->scrollTo(index);
        const QRect r = s->liste()->visualRect(index);
        // Every click in the loop hits the same point, the centre of the delegate's plus or minus
        // area within that row.
        const QPoint punkt = (richtung > 0 ? s->delegate()->plusFeld(r) : s->delegate()->minusFeld(r)).center();
        for (int i = 0; i < mal; ++i)
            QTest::mouseClick(s->liste()->viewport(), Qt::LeftButton, {}, punkt);
    }
    static int menge(TeileBuchenScreen *s, const QString &kuerzel)
    {
        return s->modell()->index(zeile(s, kuerzel)).data(BuchenModell::MengeRolle).toInt();
    }
    // Runs aktion and reports whether the screen's data was applied again. The spy is created
    // before the action, so a signal emitted during aktion itself is counted; otherwise it waits
    // up to 5000 ms and returns false on timeout.
    template <typename F>
    static bool nachLaden(TeileBuchenScreen *s, F aktion)
    {
        QSignalSpy spy(s->daten(), &RepoBuilderBasis::angewendet);
        aktion();
        return spy.count() > 0 || spy.wait(5000);
    }
    // The field is cleared first, so the typed text replaces any earlier search instead of being
    // appended to it.
    static bool suche(TeileBuchenScreen *s, const QString &text)
    {
        return nachLaden(s, [&] {
            s->suchFeld()->clear();
            QTest::keyClicks(s->suchFeld(), text);
        });
    }
    // Sets only the part's warehouse stock; every other field of the part is left as it was.
    static void bestand(const QString &kuerzel, int n)
    {
        aendere(kuerzel, [n](Teil &t) { t.bestand = n; });
    }

    std::unique_ptr<Umgebung> m_u;
    qint64 m_baustelle = 0;
};

void TestTeileBuchen::buchenUndLagerZeigtEs()
{
    // The warehouse page is opened first, so after booking it is the page that comes back on top.
    bestand(u"SF 60"_s, 10);
    auto *lager = new LagerScreen;
    m_u->zeige(lager, lager->daten());
    TeileBuchenScreen *s = buchen();
    QCOMPARE(s->titel(), u"Buchen auf „Neubau Lindenweg 4“"_s);
    // The only part with units in the warehouse.
    QCOMPARE(codes(s), QStringList{u"SF 60"_s});
    QCOMPARE(s->modell()->index(0).data().toString(), u"SF 60 Fußspindel 60 cm, 10 Stk. verfügbar, gewählt 0"_s);
    QCOMPARE(s->buchenKnopf()->text(), u"Menge mit + auswählen"_s);
    QVERIFY(!s->buchenKnopf()->isEnabled());

    // Three plus clicks on a stock of 10 choose 3, which the button counts as "3 Teile".
    druecke(s, u"SF 60"_s, +1, 3);
    QCOMPARE(menge(s, u"SF 60"_s), 3);
    QCOMPARE(s->buchenKnopf()->text(), u"3 Teile buchen"_s);
    QVERIFY(s->buchenKnopf()->isEnabled());

    // The spy is set up before the click, so a warehouse reload caused by the booking cannot be
    // missed.
    QSignalSpy lagerGeladen(lager->daten(), &RepoBuilderBasis::angewendet);
    QTest::mouseClick(s->buchenKnopf(), Qt::LeftButton);
    QCOMPARE(m_u->snack(), u"3 Teile auf „Neubau Lindenweg 4“ gebucht."_s);
    QCOMPARE(m_u->fenster().oben(), lager);
    // The message stays in sight over the page that came up.
    Snackbar *snack = Snackbar::aktuelle(&m_u->fenster());
    QWidget *sichtbar = m_u->fenster().childAt(snack->geometry().center());
    // childAt at the snackbar's centre must return the snackbar or one of its children, meaning no
    // other widget covers it.
    QVERIFY(sichtbar == snack || snack->isAncestorOf(sichtbar));
    QVERIFY(lagerGeladen.count() > 0 || lagerGeladen.wait(5000));
    const LagerModell *m = lager->modell();
    // 10 in stock minus the 3 booked gives 7 in the warehouse and 3 on sites.
    QCOMPARE(m->index(0).data().toString(), u"7 im Lager, 3 auf Baustellen, 1 aktive Baustelle"_s);
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i).data(LagerModell::KuerzelRolle).toString() == u"SF 60"_s)
            QCOMPARE(m->index(i).data(LagerModell::ImLagerRolle).toInt(), 7);
}

// Six clicks on plus 150 ms apart choose six, also the ones that Qt turns into double clicks.
void TestTeileBuchen::schnelleDrueckeZaehlenAlle()
{
    bestand(u"SF 60"_s, 10);
    TeileBuchenScreen *s = buchen();
    // The window has to be on screen before positions inside it are taken for the timed clicks.
    QVERIFY(QTest::qWaitForWindowExposed(&m_u->fenster()));
    const QModelIndex index = s->modell()->index(zeile(s, u"SF 60"_s));
    const QPoint punkt = s->delegate()->plusFeld(s->liste()->visualRect(index)).center();
    const EchteEingabe::Punkt plus = EchteEingabe::auf(s->liste()->viewport(), punkt);
    const int zeit = EchteEingabe::spaeter();
    // Each click is stamped 150 ms after the previous one, starting from the same base time.
    for (int i = 0; i < 6; ++i)
        EchteEingabe::klick(plus, zeit + i * 150);
    QCOMPARE(menge(s, u"SF 60"_s), 6);
    QCOMPARE(s->buchenKnopf()->text(), u"6 Teile buchen"_s);
}

void TestTeileBuchen::grenzenDerStepper()
{
    bestand(u"SF 60"_s, 3);
    TeileBuchenScreen *s = buchen();
    // Minus at 0 leaves the quantity at 0.
    druecke(s, u"SF 60"_s, -1);
    QCOMPARE(menge(s, u"SF 60"_s), 0);
    // Four pluses on a stock of 3 stop at 3.
    druecke(s, u"SF 60"_s, +1, 4);
    QCOMPARE(menge(s, u"SF 60"_s), 3);
    QCOMPARE(s->buchenKnopf()->text(), u"3 Teile buchen"_s);
    druecke(s, u"SF 60"_s, -1, 3);
    QCOMPARE(menge(s, u"SF 60"_s), 0);
    // Dropping back to 0 removes the part from the selection completely, not just its count.
    QVERIFY(s->modell()->auswahl().isEmpty());
    QCOMPARE(s->buchenKnopf()->text(), u"Menge mit + auswählen"_s);
    QVERIFY(!s->buchenKnopf()->isEnabled());
}

void TestTeileBuchen::zweiTeileInReihenfolge()
{
    bestand(u"SF 60"_s, 10);
    bestand(u"VR 200"_s, 10);
    TeileBuchenScreen *s = buchen();
    QCOMPARE(codes(s), (QStringList{u"VR 200"_s, u"SF 60"_s}));
    // SF 60 is chosen first (2), VR 200 next (3), and SF 60 is raised again (+1), giving 3 + 3 =
    // 6.
    druecke(s, u"SF 60"_s, +1, 2);
    druecke(s, u"VR 200"_s, +1, 3);
    druecke(s, u"SF 60"_s, +1);
    QCOMPARE(s->buchenKnopf()->text(), u"6 Teile buchen"_s);
    // The first chosen stays first even after a later change.
    QCOMPARE(s->modell()->auswahl(),
             (QList<std::pair<qint64, int>>{{teilId(u"SF 60"_s), 3}, {teilId(u"VR 200"_s), 3}}));
    QTest::mouseClick(s->buchenKnopf(), Qt::LeftButton);
    const QList<Buchung> gebucht = Repo::i().buchungen(m_baustelle);
    QCOMPARE(gebucht.size(), 2);
    // VR 200 coming first here means SF 60 was booked before it, following the selection order.
    QCOMPARE(gebucht[0].t_kuerzel, u"VR 200"_s);  // newest first
    QCOMPARE(gebucht[1].t_kuerzel, u"SF 60"_s);
    QCOMPARE(m_u->snack(), u"6 Teile auf „Neubau Lindenweg 4“ gebucht."_s);
}

void TestTeileBuchen::auswahlUeberlebtSuche()
{
    bestand(u"SF 60"_s, 10);
    bestand(u"VR 200"_s, 10);
    TeileBuchenScreen *s = buchen();
    druecke(s, u"SF 60"_s, +1, 2);
    // The search hides SF 60, but its chosen 2 still count on the button.
    QVERIFY(suche(s, u"vr"_s));
    QCOMPARE(codes(s), QStringList{u"VR 200"_s});
    QCOMPARE(s->buchenKnopf()->text(), u"2 Teile buchen"_s);
    QTest::mouseClick(s->buchenKnopf(), Qt::LeftButton);
    // The booking takes the hidden selection: SF 60 with 2 lands on the site.
    QCOMPARE(Repo::i().teileAufBaustelle(m_baustelle).size(), 1);
    QCOMPARE(Repo::i().teileAufBaustelle(m_baustelle).first().menge, 2);
    QCOMPARE(Repo::i().teileAufBaustelle(m_baustelle).first().teil.kuerzel, u"SF 60"_s);
}

void TestTeileBuchen::nichtsVerfuegbar()
{
    bestand(u"SF 60"_s, 4);
    // Booking 6 out of a stock of 4 on another site leaves SF 60 at 4 − 6 = −2.
    Repo::i().buche(baustelle(u"Altbau"_s), teilId(u"SF 60"_s), 6);
    bestand(u"SF 80"_s, 1);
    TeileBuchenScreen *s = buchen();
    // SF 60 has -2 in the warehouse, every other part but SF 80 none.
    QCOMPARE(codes(s), QStringList{u"SF 80"_s});
    // Searching for a part with nothing available gives the empty hint, not a row.
    QVERIFY(suche(s, u"SF 60"_s));
    QVERIFY(s->zeigtLeer());
    QCOMPARE(s->leerHinweis()->titel()->text(), u"Nichts verfügbar"_s);
    QCOMPARE(s->leerHinweis()->text()->text(), u"Im Lager ist aktuell kein passendes Teil verfügbar."_s);
    // Blanks search nothing; descriptions are not searched.
    QVERIFY(suche(s, u"  "_s));
    QCOMPARE(codes(s), QStringList{u"SF 80"_s});
    QVERIFY(suche(s, u"Gewinde"_s));
    QVERIFY(s->zeigtLeer());
}

void TestTeileBuchen::gewaehltBleibtSichtbar()
{
    bestand(u"SF 60"_s, 2);
    TeileBuchenScreen *s = buchen();
    druecke(s, u"SF 60"_s, +1, 2);
    // Booked elsewhere meanwhile: nothing left, but the chosen part stays with its quantity.
    QVERIFY(nachLaden(s, [] { Repo::i().buche(baustelle(u"Altbau"_s), teilId(u"SF 60"_s), 2); }));
    QCOMPARE(codes(s), QStringList{u"SF 60"_s});
    QCOMPARE(menge(s, u"SF 60"_s), 2);
    // MaxRolle follows the new availability of 0, yet the row is kept because of its selection.
    QCOMPARE(s->modell()->index(0).data(BuchenModell::MaxRolle).toInt(), 0);
    // Plus cannot go past the quantity already held.
    druecke(s, u"SF 60"_s, +1);
    QCOMPARE(menge(s, u"SF 60"_s), 2);
    // Once the count reaches 0, nothing keeps the row, and the list becomes empty.
    druecke(s, u"SF 60"_s, -1, 2);
    QVERIFY(s->zeigtLeer());
    QCOMPARE(s->buchenKnopf()->text(), u"Menge mit + auswählen"_s);
}

void TestTeileBuchen::untertitel_data()
{
    QTest::addColumn<double>("ek");
    QTest::addColumn<double>("vk");
    QTest::addColumn<QString>("text");
    // With no prices the subtitle shows only the availability; a purchase price adds a per-unit
    // price, and a sale price is shown instead of it when both are set.
    QTest::newRow("ohne Preis") << 0.0 << 0.0 << u"12 Sack verfügbar"_s;
    QTest::newRow("Einkauf") << 12.4 << 0.0 << u"12 Sack verfügbar · 12,40 €/Sack"_s;
    QTest::newRow("Rechnung vor Einkauf") << 12.4 << 20.0 << u"12 Sack verfügbar · 20,00 €/Sack"_s;
}

void TestTeileBuchen::untertitel()
{
    QFETCH(double, ek);
    QFETCH(double, vk);
    QFETCH(QString, text);
    aendere(u"SF 60"_s, [&](Teil &t) {
        t.bestand = 12;
        t.einheit = u"Sack"_s;
        t.preis_ek = ek;
        t.preis_vk = vk;
    });
    TeileBuchenScreen *s = buchen();
    QCOMPARE(BuchenModell::untertitel(s->modell()->teil(zeile(s, u"SF 60"_s))), text);
    // The same subtitle also appears inside the row's display text.
    QVERIFY(s->modell()->index(zeile(s, u"SF 60"_s)).data().toString().contains(text));
}

void TestTeileBuchen::zeilenTextNimmtNamenWoertlich()
{
    // A name that looks like a placeholder must not swallow the chosen quantity.
    aendere(u"SF 60"_s, [](Teil &t) {
        t.bestand = 4;
        t.name = u"Spindel %1"_s;
    });
    TeileBuchenScreen *s = buchen();
    druecke(s, u"SF 60"_s, +1, 2);
    // The expected text keeps "%1" as written and ends with "gewählt 2".
    QCOMPARE(s->modell()->index(zeile(s, u"SF 60"_s)).data().toString(),
             u"SF 60 Spindel %1, 4 Stk. verfügbar, gewählt 2"_s);
}

void TestTeileBuchen::tastatur()
{
    bestand(u"SF 60"_s, 2);
    TeileBuchenScreen *s = buchen();
    s->liste()->setFocus();
    s->liste()->setCurrentIndex(s->modell()->index(0));
    // Plus, Right, Plus ends at 2, so Right does not take the place of a plus press or reset the
    // count.
    QTest::keyClick(s->liste(), Qt::Key_Plus);
    QTest::keyClick(s->liste(), Qt::Key_Right);
    QTest::keyClick(s->liste(), Qt::Key_Plus);
    QCOMPARE(menge(s, u"SF 60"_s), 2);
    QTest::keyClick(s->liste(), Qt::Key_Minus);
    // Minus lowers it to 1; the button uses "Teile" even for a single part.
    QCOMPARE(s->buchenKnopf()->text(), u"1 Teile buchen"_s);
}

// Of many parts the view gets the first rows and more as the keyboard reaches their end; a reload that
// drops a row keeps the part in view that was, however far down.
void TestTeileBuchen::vieleTeileSeitenweise()
{
    // Fifty parts more than the model loads at first, each with stock 1.
    const int anzahl = BuchenModell::ersteZeilen + 50;
    for (int i = 1; i <= anzahl; ++i)
        Repo::i().speichereTeil(Teil{.kuerzel = u"ZB %1"_s.arg(i, 3, 10, QChar(u'0')), .name = u"Bohle"_s, .bestand = 1});
    TeileBuchenScreen *s = buchen();
    QCOMPARE(s->modell()->rowCount(), BuchenModell::ersteZeilen);
    QCOMPARE(s->modell()->alleZeilen(), anzahl);
    s->liste()->setFocus();
    s->liste()->setCurrentIndex(s->modell()->index(0));
    // End moves to the very last part, so the view must load rows past the first batch.
    QTest::keyClick(s->liste(), Qt::Key_End);
    const QString letzter = u"ZB %1"_s.arg(anzahl);
    QCOMPARE(s->liste()->currentIndex().data(BuchenModell::KuerzelRolle).toString(), letzter);
    QTest::keyClick(s->liste(), Qt::Key_Plus);
    QCOMPARE(menge(s, letzter), 1);

    // Taking the only unit of ZB 001 drops it from the list on reload, so every later row shifts
    // up by one.
    QVERIFY(nachLaden(s, [] { Repo::i().buche(baustelle(u"Altbau"_s), teilId(u"ZB 001"_s), 1); }));
    QCOMPARE(s->modell()->alleZeilen(), anzahl - 1);
    const int zeile = s->modell()->zeileVon(teilId(letzter));
    QVERIFY(zeile >= 0 && zeile < s->modell()->rowCount());
    // The chosen last part is still a loaded row and still lies inside the visible viewport.
    QVERIFY(s->liste()->viewport()->rect().intersects(s->liste()->visualRect(s->modell()->index(zeile))));
    QCOMPARE(menge(s, letzter), 1);
}

// Taking a site's parts back is a change the kept stock list cannot follow; the screen opened next reads
// the list anew, in a worker, and shows the units back in the warehouse.
void TestTeileBuchen::nachZurueckbuchenNeuGelesen()
{
    bestand(u"SF 60"_s, 4);
    const qint64 altbau = baustelle(u"Altbau"_s);
    // All 4 units go to Altbau, so a booking screen opened now shows nothing.
    Repo::i().buche(altbau, teilId(u"SF 60"_s), 4);
    QVERIFY(buchen()->zeigtLeer());
    Repo::i().alleZurueckbuchen(altbau);
    TeileBuchenScreen *s = buchen();
    QCOMPARE(codes(s), QStringList{u"SF 60"_s});
    // After everything is taken back, all 4 are available again.
    QCOMPARE(s->modell()->index(0).data(BuchenModell::MaxRolle).toInt(), 4);
}

void TestTeileBuchen::fehlschlagBehaeltAuswahl()
{
    bestand(u"SF 60"_s, 5);
    TeileBuchenScreen *s = buchen();
    druecke(s, u"SF 60"_s, +1, 2);
    // The site is gone by the time the parts are booked.
    Repo::i().loescheBaustelle(m_baustelle);
    QTest::mouseClick(s->buchenKnopf(), Qt::LeftButton);
    QVERIFY(m_u->snack().startsWith(u"Fehler: "_s));
    // On failure the booking screen stays open with its selection, and no unit is counted as
    // installed.
    QCOMPARE(m_u->fenster().oben(), s);
    QCOMPARE(s->buchenKnopf()->text(), u"2 Teile buchen"_s);
    QCOMPARE(teil(u"SF 60"_s).verbaut, 0);
}

// Back on the site page after booking, the message sits above its floating "Teile buchen", not over it.
void TestTeileBuchen::meldungUeberDemBuchenKnopf()
{
    bestand(u"SF 60"_s, 10);
    auto *seite = new BaustelleDetailScreen(m_baustelle);
    m_u->zeige(seite, seite->builder());
    // The floating button is found by its object name "TeileBuchen".
    QAbstractButton *fab = seite->findChild<QAbstractButton *>(u"TeileBuchen"_s);
    QVERIFY(fab);
    QTRY_VERIFY(fab->isVisible());
    QTest::mouseClick(fab, Qt::LeftButton);
    TeileBuchenScreen *s = nullptr;
    // The booking screen opens asynchronously, so the test polls until it is on top and its data
    // has loaded.
    QTRY_VERIFY((s = qobject_cast<TeileBuchenScreen *>(m_u->fenster().oben())));
    QTRY_VERIFY(s->daten()->geladen());
    druecke(s, u"SF 60"_s, +1, 2);
    QTest::mouseClick(s->buchenKnopf(), Qt::LeftButton);
    QTRY_COMPARE(m_u->fenster().oben(), seite);
    Snackbar *snack = Snackbar::aktuelle(&m_u->fenster());
    QVERIFY(snack);
    QCOMPARE(snack->text(), u"2 Teile auf „Neubau Lindenweg 4“ gebucht."_s);
    const auto frei = [&] {
        // The button's rect is mapped into window coordinates so it can be compared with the
        // snackbar's geometry.
        const QRect knopf(fab->mapTo(&m_u->fenster(), QPoint()), fab->size());
        return fab->isVisible() && !snack->geometry().intersects(knopf);
    };
    QTRY_VERIFY(frei());
    // A second check after 300 ms makes sure the snackbar's slide-in movement does not end over
    // the button.
    QTest::qWait(300); // after sliding in, too
    QVERIFY(frei());
    QWidget *unterDemKnopf = m_u->fenster().childAt(fab->mapTo(&m_u->fenster(), fab->rect().center()));
    // childAt at the button's centre must return the button or its child, so nothing lies on top
    // of it.
    QVERIFY(unterDemKnopf == fab || fab->isAncestorOf(unterDemKnopf));
}

KORVI_TEST(TestTeileBuchen)
#include "tst_teilebuchen.moc"
