#include "BaustelleDetailScreen.h"
#include "BaustellenScreen.h"
#include "BaustellenTeileListe.h"
#include "Chip.h"
#include "KartenListe.h"
#include "BuchenDelegate.h"
#include "BuchenModell.h"
#include "KundenScreen.h"
#include "LagerFilterLeiste.h"
#include "LagerScreen.h"
#include "LeerHinweis.h"
#include "Listenschritte.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "SuchFeld.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QListView>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// What a user does on the first day in the lists of sites, customers and stock: a row opened and left,
// the search, filter or segment changed so that the row goes, and back; then the last row deleted on its
// page. Neither the list nor its accessibility may read a row that is gone.
class TestListenschritte : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void neueBaustelleOeffnenUndAbgeschlossen();
    void letzteAktiveBaustelleLoeschen();
    void zeileGehtUndKommt_data();
    void zeileGehtUndKommt();
    void teileBuchenSucheUndLetztesTeil();
    void teileAufDerBaustelleZurueck();
    void geschlossenWaehrendDieListeLaedt_data();
    void geschlossenWaehrendDieListeLaedt();

private:
    // Every list the screen has now is watched.
    void _bewache(QWidget *screen);
    void _zeige(Seite *screen);

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
};

void TestListenschritte::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
}

void TestListenschritte::cleanup()
{
    m_nav.reset();
    m_umgebung.reset();
}

void TestListenschritte::_bewache(QWidget *screen)
{
    for (QAbstractItemView *liste : screen->findChildren<QAbstractItemView *>())
        if (liste->model() && !Modellwache::von(liste->model()))
            new Modellwache(liste->model());
}

void TestListenschritte::_zeige(Seite *screen)
{
    _bewache(screen);
    m_nav->push(screen);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    QTRY_VERIFY(OberflaechenTest::geladen(screen));
}

// A fresh store: a site made through its form, its card opened and left, then the closed sites.
void TestListenschritte::neueBaustelleOeffnenUndAbgeschlossen()
{
    auto *screen = new BaustellenScreen;
    _zeige(screen);
    Listenschritte::klicke(OberflaechenTest::aktion(screen, u"Baustelle anlegen"_s));
    QWidget *form = m_nav->oben();
    QVERIFY(form != screen);
    QLineEdit *name = OberflaechenTest::feld(form, u"Name / Bezeichnung *"_s)->zeile();
    Listenschritte::klicke(name);
    QTest::keyClicks(name, u"Neubau Ost"_s);
    Listenschritte::klicke(OberflaechenTest::knopf(form, u"Speichern"_s));
    QTRY_COMPARE(m_nav->oben(), screen);
    QTRY_VERIFY(Listenschritte::zeile(screen->liste(), u"Neubau Ost"_s).isValid());

    Listenschritte::klickeZeile(screen->liste(), u"Neubau Ost"_s);
    QVERIFY(m_nav->oben() != screen);
    QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
    Listenschritte::zurueck(*m_nav);
    QCOMPARE(m_nav->oben(), screen);
    Listenschritte::pruefeZugang(screen->liste());

    Listenschritte::klicke(screen->segmente()->segment(1));
    QTRY_VERIFY(OberflaechenTest::zeigt(screen, u"Keine abgeschlossenen Baustellen"_s));
    QCOMPARE(screen->liste()->model()->rowCount(), 0);
    Listenschritte::pruefeZugang(screen->liste());
}

// The last active site opened from the list and deleted on its page: the list is empty, the store too.
void TestListenschritte::letzteAktiveBaustelleLoeschen()
{
    Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
    auto *screen = new BaustellenScreen;
    _zeige(screen);
    Listenschritte::klickeZeile(screen->liste(), u"Dach Lindenweg"_s);
    Listenschritte::loescheAufSeite(*m_nav);
    QCOMPARE(m_nav->oben(), screen);
    QTRY_VERIFY(OberflaechenTest::zeigt(screen, u"Keine aktiven Baustellen"_s));
    QCOMPARE(screen->liste()->model()->rowCount(), 0);
    Listenschritte::pruefeZugang(screen->liste());
    QVERIFY(Repo::i().baustellenListe(true).isEmpty());
}

// One list of the tab screens with one row: how the row is made to go and come back through its screen's
// own controls, and whether the store still holds it.
struct Listenfall
{
    Seite *screen = nullptr;
    QListView *liste = nullptr;
    QString zeile;
    // Where its row takes a click that opens it, from its left (-1: the middle).
    int klickX = -1;
    std::function<void()> weg, zurueck;
    std::function<bool()> imBestand;
    QString leer;
};

void TestListenschritte::zeileGehtUndKommt_data()
{
    QTest::addColumn<QString>("liste");
    QTest::newRow("Baustellen, Segment") << u"baustellen"_s;
    QTest::newRow("Baustellen, Suche") << u"baustellenSuche"_s;
    QTest::newRow("Kunden, Suche") << u"kunden"_s;
    QTest::newRow("Lager, Kategorie") << u"lager"_s;
    QTest::newRow("Lager, Nachbestellen") << u"lagerKnapp"_s;
}

void TestListenschritte::zeileGehtUndKommt()
{
    QFETCH(QString, liste);
    Repo &r = Repo::i();
    const qint64 kundeId = r.speichereKunde(Kunde{.name = u"Musterbau GmbH"_s, .telefon = u"0341 123456"_s});
    r.speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s, .kunde_id = kundeId});
    r.speichereTeil(Teil{.kuerzel = u"ZT 1"_s, .name = u"Zugangstafel"_s, .bestand = 10, .mindestbestand = 2});

    Listenfall f;
    if (liste.startsWith(u"baustellen")) {
        auto *s = new BaustellenScreen;
        f = {s, s->liste(), u"Dach Lindenweg"_s, -1, {}, {}, [] { return !Repo::i().baustellenListe(true).isEmpty(); },
             u"Keine aktiven Baustellen"_s};
        if (liste == u"baustellen") {
            f.weg = [s] { Listenschritte::klicke(s->segmente()->segment(1)); };
            f.zurueck = [s] { Listenschritte::klicke(s->segmente()->segment(0)); };
        } else {
            f.weg = [s] { QTest::keyClicks(s->suche(), u"zzz"_s); };
            f.zurueck = [s] { Listenschritte::klicke(s->suche()->leeren()); };
        }
    } else if (liste == u"kunden") {
        auto *s = new KundenScreen;
        auto *suche = s->findChild<SuchFeld *>(u"KundenSuche"_s);
        // Left of the call button.
        f = {s, s->findChild<QListView *>(u"KundenListe"_s), u"Musterbau GmbH"_s, 80,
             [suche] { QTest::keyClicks(suche, u"zzz"_s); }, [suche] { Listenschritte::klicke(suche->leeren()); },
             [] { return !Repo::i().kunden().isEmpty(); }, u"Keine Kunden"_s};
    } else {
        auto *s = new LagerScreen;
        LagerFilterLeiste *filter = s->filterLeiste();
        // Another category than the part's.
        Chip *andere = filter->kategorie(kategorien().first().schluessel != u"sonstiges"
                                             ? kategorien().first().schluessel
                                             : kategorien().last().schluessel);
        f = {s, s->liste(), u"Zugangstafel"_s, -1, {}, [filter] { Listenschritte::klicke(filter->alle()); },
             [] { return !Repo::i().teileMitBestand(std::nullopt, u"Zugangstafel"_s).isEmpty(); }, {}};
        if (liste == u"lager")
            f.weg = [filter, andere] {
                filter->ensureWidgetVisible(andere);
                Listenschritte::klicke(andere);
            };
        else
            f.weg = [filter] { Listenschritte::klicke(filter->nachbestellen()); };
    }
    _zeige(f.screen);
    // The seeded catalogue fills the stock list: the part is looked for, as a user would.
    if (auto *lager = qobject_cast<LagerScreen *>(f.screen))
        QTest::keyClicks(lager->suchFeld(), u"Zugangstafel"_s);
    QTRY_VERIFY(Listenschritte::zeile(f.liste, f.zeile).isValid());

    Listenschritte::klickeZeile(f.liste, f.zeile, f.klickX);
    QVERIFY(m_nav->oben() != f.screen);
    QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
    Listenschritte::zurueck(*m_nav);
    QCOMPARE(m_nav->oben(), f.screen);
    QVERIFY(f.liste->currentIndex().isValid());
    Listenschritte::pruefeZugang(f.liste);

    f.weg();
    QTRY_VERIFY(!Listenschritte::zeile(f.liste, f.zeile).isValid());
    Listenschritte::pruefeZugang(f.liste);
    f.zurueck();
    QTRY_VERIFY(Listenschritte::zeile(f.liste, f.zeile).isValid());
    Listenschritte::pruefeZugang(f.liste);

    Listenschritte::klickeZeile(f.liste, f.zeile, f.klickX);
    Listenschritte::loescheAufSeite(*m_nav);
    QCOMPARE(m_nav->oben(), f.screen);
    QTRY_COMPARE(f.liste->model()->rowCount(), 0);
    Listenschritte::pruefeZugang(f.liste);
    QVERIFY(!f.imBestand());
    if (!f.leer.isEmpty())
        QTRY_VERIFY(OberflaechenTest::zeigt(f.screen, f.leer));
}

// The booking list of a site: a quantity chosen on a row by pointer and keyboard, the search so that the
// row goes and back; then another part deleted elsewhere, and the chosen one's stock taken elsewhere and
// its quantity lowered to none, the list's last row.
void TestListenschritte::teileBuchenSucheUndLetztesTeil()
{
    const qint64 baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
    const qint64 teilId = Repo::i().speichereTeil(Teil{.kuerzel = u"ZT 1"_s, .name = u"Zugangstafel"_s, .bestand = 10});
    const qint64 anderes = Repo::i().speichereTeil(Teil{.kuerzel = u"ZT 2"_s, .name = u"Zugangsbohle"_s, .bestand = 4});
    auto *s = new TeileBuchenScreen(baustelle, u"Dach Lindenweg"_s);
    _zeige(s);
    QListView *liste = s->liste();
    QTRY_VERIFY(Listenschritte::zeile(liste, u"ZT 1"_s).isValid());
    const QModelIndex index = Listenschritte::zeile(liste, u"ZT 1"_s);
    Listenschritte::klicke(liste->viewport(), s->delegate()->plusFeld(liste->visualRect(index)).center());
    QCOMPARE(s->modell()->menge(teilId), 1);
    EchteEingabe::taste(liste, Qt::Key_Plus);
    QCOMPARE(s->modell()->menge(teilId), 2);
    QCOMPARE(liste->currentIndex().row(), index.row());
    Listenschritte::pruefeZugang(liste);

    QTest::keyClicks(s->suchFeld(), u"zzz"_s);
    QTRY_VERIFY(s->zeigtLeer());
    Listenschritte::pruefeZugang(liste);
    Listenschritte::klicke(s->suchFeld()->leeren());
    QTRY_VERIFY(Listenschritte::zeile(liste, u"ZT 1"_s).isValid());
    QCOMPARE(s->modell()->menge(teilId), 2);
    Listenschritte::pruefeZugang(liste);

    for (const TeilMitBestand &t : Repo::i().teileMitBestand())
        if (t.teil.id == anderes)
            Repo::i().loescheTeil(t.teil);
    QTRY_VERIFY(!Listenschritte::zeile(liste, u"ZT 2"_s).isValid());
    Listenschritte::pruefeZugang(liste);
    // Chosen, the part stays listed without stock until its quantity is gone.
    Repo::i().setzeBestand(teilId, 0);
    QTRY_COMPARE(liste->model()->index(0, 0).data(BuchenModell::MaxRolle).toInt(), 0);
    Listenschritte::klicke(liste->viewport(),
                           s->delegate()->plusFeld(liste->visualRect(Listenschritte::zeile(liste, u"ZT 1"_s))).center());
    EchteEingabe::taste(liste, Qt::Key_Minus);
    EchteEingabe::taste(liste, Qt::Key_Minus);
    QTRY_VERIFY(s->zeigtLeer());
    QCOMPARE(liste->model()->rowCount(), 0);
    QCOMPARE(s->modell()->summe(), 0);
    Listenschritte::pruefeZugang(liste);
}

// The parts on a site: one opened and left, then booked back by its row's button, the list's last row;
// the history below gains the return.
void TestListenschritte::teileAufDerBaustelleZurueck()
{
    const qint64 baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
    const qint64 teilId = Repo::i().speichereTeil(Teil{.kuerzel = u"ZT 1"_s, .name = u"Zugangstafel"_s, .bestand = 10});
    Repo::i().bucheMehrere(baustelle, {{teilId, 3}});
    auto *s = new BaustelleDetailScreen(baustelle);
    m_nav->push(new QWidget);
    _zeige(s);
    auto *teile = s->findChild<BaustellenTeileListe *>();
    QVERIFY(teile);
    QTRY_COMPARE(teile->model()->rowCount(), 1);
    // Its lists are made with the page's first data.
    _bewache(s);

    Listenschritte::klicke(teile->viewport(), teile->oeffnenPunkt(0));
    QVERIFY(m_nav->oben() != s);
    QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
    Listenschritte::zurueck(*m_nav);
    QCOMPARE(m_nav->oben(), s);
    QVERIFY(teile->currentIndex().isValid());
    Listenschritte::pruefeZugang(teile);

    Listenschritte::klicke(teile->viewport(), teile->zurueckPunkt(0));
    QDialog *dialog = OberflaechenTest::dialog(m_nav.get());
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    Listenschritte::klicke(OberflaechenTest::knopf(dialog, u"Zurückbuchen"_s));
    QTRY_VERIFY(OberflaechenTest::zeigt(
        s, u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus dem Lager hierher zu buchen."_s));
    QCOMPARE(teile->model()->rowCount(), 0);
    Listenschritte::pruefeZugang(teile);
    for (QAbstractItemView *liste : s->findChildren<QAbstractItemView *>())
        Listenschritte::pruefeZugang(liste);
    QVERIFY(Repo::i().teileAufBaustelle(baustelle).isEmpty());
    QCOMPARE(Repo::i().buchungen(baustelle).size(), 2);
}

// The stock and booking lists read the store's kept copy of all parts first, in a worker: a screen
// closed before that read ends (the tab window closed, the booking screen left at once) gets nothing and
// leaves nothing behind.
void TestListenschritte::geschlossenWaehrendDieListeLaedt_data()
{
    QTest::addColumn<bool>("buchen");
    QTest::newRow("Lager") << false;
    QTest::newRow("Teile buchen") << true;
}

void TestListenschritte::geschlossenWaehrendDieListeLaedt()
{
    QFETCH(bool, buchen);
    const qint64 baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
    Repo::i().speichereTeil(Teil{.kuerzel = u"ZT 1"_s, .name = u"Zugangstafel"_s, .bestand = 10});
    QWidget *screen = buchen ? static_cast<QWidget *>(new TeileBuchenScreen(baustelle, u"Dach Lindenweg"_s))
                             : new LagerScreen;
    m_nav->push(screen);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    QVERIFY(!OberflaechenTest::geladen(screen));
    delete screen;
    // Until the read has surely ended and been taken over.
    QTest::qWait(1000);
    auto *lager = new LagerScreen;
    _zeige(lager);
    QTRY_VERIFY(Listenschritte::zeile(lager->liste(), u"Zugangstafel"_s).isValid()
                || lager->modell()->canFetchMore({}));
}

KORVI_TEST(TestListenschritte)
#include "tst_listenschritte.moc"
