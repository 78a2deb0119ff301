// Every page stands in one column: the app bar's title, the headings, the fields and the cards start at
// one left edge, the column is the page less 16 on each side and at most 840 wide, centred.

#include "BaustelleDetailScreen.h"
#include "EinstellungenScreen.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "Karte.h"
#include "KundeFormScreen.h"
#include "KundenScreen.h"
#include "LagerDelegate.h"
#include "LagerModell.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "Seite.h"
#include "SektionsKopf.h"
#include "SuchFeld.h"
#include "TeilDetailScreen.h"
#include "TestLauf.h"
#include "TextFeld.h"
#include "TestUmgebung.h"

#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Left edge and width of a widget in the window.
struct Lage
{
    // Window x of the left edge, so widgets under different parents can be compared.
    int links;
    int breite;
};

// Maps the widget's own origin into window coordinates.
Lage lage(const QWidget *w) { return {w->mapTo(w->window(), QPoint()).x(), w->width()}; }

// For a rectangle painted inside a widget, such as a delegate tile in a list viewport, given in
// that widget's coordinates.
Lage lage(const QWidget *bezug, const QRect &rechteck)
{
    return {bezug->mapTo(bezug->window(), rechteck.topLeft()).x(), rechteck.width()};
}

// Returns the first visible child of type T in findChildren order, or nullptr when none is
// visible.
template <typename T> T *sichtbares(const QWidget *in)
{
    for (T *w : in->findChildren<T *>())
        if (w->isVisible())
            return w;
    return nullptr;
}

// Finds the app bar title by its object name.
QLabel *titel(const Seite *s) { return s->findChild<QLabel *>(u"AppBarTitel"_s); }

} // namespace

class TestSeitenRahmen : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    // Owns the HauptScreen and every pushed page; it is deleted in cleanupTestCase.
    Navigation *m_fenster = nullptr;
    HauptScreen *m_haupt = nullptr;
    // Ids of the stored building site and part, which the detail pages open.
    qint64 m_baustelle = 0;
    qint64 m_teil = 0;

    // Returns null if the tab's screen is not a Seite.
    Seite *tabSeite(int index) const { return qobject_cast<Seite *>(m_haupt->rahmen()->tabScreen(index)); }

    void zeige(int breite)
    {
        m_fenster->resize(breite, 860);
        // Lets layouts apply the new size before anything is measured; the comparison shows the
        // window took the width.
        QCoreApplication::processEvents();
        QCOMPARE(m_fenster->width(), breite);
    }

    // The page column as the rule gives it for a page of the given width.
    static void pruefeSpalte(const Seite *seite, const Lage &inhalt)
    {
        const Lage s = lage(seite);
        // A 400-wide page gives a 368 column; a 1280-wide page gives 1248, which is capped at 840.
        QCOMPARE(inhalt.breite, qMin(840, s.breite - 32));
        const int links = inhalt.links - s.links;
        const int rechts = s.links + s.breite - inhalt.links - inhalt.breite;
        // Equal margins within one pixel allow for an odd remainder; at 1280 the margins are 440
        // split as 220 and 220.
        QVERIFY2(qAbs(links - rechts) <= 1, qPrintable(u"links %1, rechts %2"_s.arg(links).arg(rechts)));
    }

private slots:
    void initTestCase()
    {
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        TestUmgebung::schreibeDatei(m_u->dokumente() + u"/korvi_agb_ok"_s, {});
        TestUmgebung::schreibeDatei(m_u->dokumente() + u"/korvi_einrichtung_ok"_s, {});
        richteOberflaecheEin();
        const qint64 kunde = Repo::i().speichereKunde(Kunde{.name = u"Anna Berg"_s});
        m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Neubau Musterstraße 12"_s, .kunde_id = kunde});
        // The part of the first stocked entry; booking 4 and then -1 gives the site and the part
        // bookings to show.
        m_teil = *Repo::i().teileMitBestand().first().teil.id;
        Repo::i().buche(m_baustelle, m_teil, 4);
        Repo::i().buche(m_baustelle, m_teil, -1);
        // As the application's window: its own minimum, not the one its layout had at the first width.
        m_fenster = new Navigation;
        m_fenster->setMinimumSize(360, 480);
        m_haupt = new HauptScreen;
        m_fenster->push(m_haupt);
        m_fenster->resize(1280, 860);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster));
    }

    void cleanupTestCase()
    {
        delete m_fenster;
        delete m_u;
    }

    void tabsStehenInDerSpalte_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("tab");
        // At 400 the column is narrower than 840, while at 900 (868) and at 1280 the cap applies.
        for (const int breite : {400, 900, 1280})
            for (const auto &[name, index] : {std::pair{"Lager", 0}, std::pair{"Baustellen", 1}, std::pair{"Kunden", 3}})
                QTest::addRow("%s %d", name, breite) << breite << index;
    }

    // Without a back arrow the title starts where the search field and the list start.
    void tabsStehenInDerSpalte()
    {
        QFETCH(int, breite);
        QFETCH(int, tab);
        // The tab is chosen before resizing, so the measured page is laid out at the tested width.
        m_haupt->rahmen()->setzeTab(tab);
        zeige(breite);
        Seite *seite = tabSeite(tab);
        auto *suche = sichtbares<SuchFeld>(seite);
        QVERIFY(suche);
        const Lage feld = lage(suche);
        QCOMPARE(lage(titel(seite)).links, feld.links);
        pruefeSpalte(seite, feld);

        if (tab == 0) {
            // The painted tiles take the same column, not one of their own.
            auto *liste = seite->findChild<QListView *>(u"Lagerliste"_s);
            // Waits for the model to fill, then skips rows until the first one of kind Teil.
            QTRY_VERIFY(liste->model()->rowCount() > 3);
            auto *delegate = static_cast<LagerDelegate *>(liste->itemDelegate());
            const auto *modell = static_cast<const LagerModell *>(liste->model());
            int zeile = 0;
            while (modell->zeile(zeile).art != LagerModell::Art::Teil)
                ++zeile;
            const QModelIndex index = liste->model()->index(zeile, 0);
            // The delegate's card rectangle lies inside the row's visual rect and is mapped from
            // the viewport into the window.
            const Lage kachel = lage(liste->viewport(), delegate->karte(liste->visualRect(index), index));
            QCOMPARE(kachel.links, feld.links);
            QCOMPARE(kachel.breite, feld.breite);
        }
    }

    void einstellungenStehenInDerSpalte_data()
    {
        QTest::addColumn<int>("breite");
        for (const int breite : {400, 900, 1280})
            QTest::addRow("%d", breite) << breite;
    }

    void einstellungenStehenInDerSpalte()
    {
        QFETCH(int, breite);
        m_haupt->rahmen()->setzeTab(4);
        zeige(breite);
        Seite *seite = tabSeite(4);
        auto *kopf = sichtbares<Karte>(seite);
        QVERIFY(kopf);
        QCOMPARE(lage(titel(seite)).links, lage(kopf).links);
        pruefeSpalte(seite, lage(kopf));
    }

    void seitenMitZurueck_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("art");
        for (const int breite : {400, 900, 1280})
            for (const auto &[name, art] : {std::pair{"Baustelle", 0}, std::pair{"Teil", 1}, std::pair{"Kundenformular", 2}})
                QTest::addRow("%s %d", name, breite) << breite << art;
    }

    // A pushed page: headings and content start at the column; the title does too where the back arrow
    // finds room left of the column, and else right after the arrow.
    void seitenMitZurueck()
    {
        QFETCH(int, breite);
        QFETCH(int, art);
        // art 0, 1 and 2 select the site detail page, the part detail page and the customer form.
        Seite *seite = art == 0   ? static_cast<Seite *>(new BaustelleDetailScreen(m_baustelle))
                       : art == 1 ? static_cast<Seite *>(new TeilDetailScreen(m_teil))
                                  : static_cast<Seite *>(new KundeFormScreen);
        m_fenster->push(seite);
        zeige(breite);
        // The form has no section headings, so only the detail pages wait for one to appear.
        QTRY_VERIFY(art == 2 || sichtbares<SektionsKopf>(seite));

        // Headings, and the cards of a page or the fields of a form.
        QList<QWidget *> links;
        for (SektionsKopf *k : seite->findChildren<SektionsKopf *>())
            if (k->isVisible())
                links << k->titel();
        for (QLabel *l : seite->findChildren<QLabel *>())
            if (l->isVisible() && l->property("stil").toString() == u"ueberschrift"_s)
                links << l;
        QList<QWidget *> inhalt;
        if (art == 2) {
            for (TextFeld *f : seite->findChildren<TextFeld *>())
                if (f->isVisible())
                    inhalt << f;
        } else {
            // Nested cards are left out, because they sit inset inside their parent card.
            for (Karte *k : seite->findChildren<Karte *>())
                if (k->isVisible() && qobject_cast<Karte *>(k->parentWidget()) == nullptr)
                    inhalt << k;
        }
        QVERIFY(!links.isEmpty());
        QVERIFY(!inhalt.isEmpty());
        // The column runs from the leftmost start to the rightmost end of the content widgets.
        int anfang = INT_MAX;
        int ende = 0;
        for (QWidget *w : std::as_const(inhalt)) {
            anfang = qMin(anfang, lage(w).links);
            ende = qMax(ende, lage(w).links + w->width());
        }
        const Lage spalte{anfang, ende - anfang};
        pruefeSpalte(seite, spalte);
        for (QWidget *w : std::as_const(links))
            QCOMPARE(lage(w).links, spalte.links);

        const Lage titelLage = lage(titel(seite));
        auto *zurueck = seite->findChild<QToolButton *>(u"Zurueck"_s);
        QVERIFY(zurueck->isVisible());
        // At 1280 the margin is 220, so the title lines up with the column; at 400 (16) and at 900
        // (30) it only has to start right of the arrow.
        if (spalte.links - lage(seite).links >= 60)
            QCOMPARE(titelLage.links, spalte.links);
        else
            QVERIFY(titelLage.links >= lage(zurueck).links + zurueck->width());
        // Closing the page brings back the main screen for the next row.
        m_fenster->schliesse(seite);
    }
};

KORVI_TEST(TestSeitenRahmen)
#include "tst_seitenrahmen.moc"
