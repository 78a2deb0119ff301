/*
 * Tests the site list screen and its model: search and the two segments for active and closed
 * sites, the empty hints, the card texts with their figures, keeping the scroll position over
 * reloads, opening detail and form pages, and loading a large list in steps. Most tests seed the
 * repository first and then call _zeigeListe, which builds the navigation and list screen and
 * waits until the screen's builder has loaded. Other tests drive a BaustellenModell directly and
 * record its modelReset and dataChanged signals to see which rows setzeListe or frische announce,
 * and whether the texts match a fresh read of the whole list.
 */
#include "Baustellenbestand.h"
#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "BaustellenModell.h"
#include "BaustellenScreen.h"
#include "KartenListe.h"
#include "LeerHinweis.h"
#include "Modellwache.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "SegmentKnoepfe.h"
#include "SuchFeld.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAccessible>
#include <QLineEdit>
#include <QToolButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Baustellenbestand;

class TestBaustellenListe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void leererBestand();
    void suche_data();
    void suche();
    void nichtsGefundenInBeidenSegmenten();
    void leerenKnopfNurMitText();
    void zahlenDerKarte();
    void abschliessenWechseltSegment();
    void segmentPerZugangWechseltListe();
    void ortBleibtBeimNeuLaden();
    void antippenOeffnetDieBaustelle();
    void plusOeffnetNeueBaustelle();
    void vieleBaustellenInSchritten();
    void zahlenWieFrischGelesen_data();
    void zahlenWieFrischGelesen();
    void nurGeaenderteZeilenNeu_data();
    void nurGeaenderteZeilenNeu();
    void frischeZahlenAusDemBestand();

private:
    void _vieleBaustellen(int anzahl);
    QStringList _namen() const;
    QString _leerTitel() const;
    QString _leerText() const;
    void _zeigeListe();

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Set by _zeigeListe; the reading helpers below need it to have run in the current test.
    BaustellenScreen *m_screen = nullptr;
};

void TestBaustellenListe::initTestCase() { richteOberflaecheEin(); }

// Unlike the form tests, no screen is built here, so each test can seed data before the list first
// loads.
void TestBaustellenListe::init() { m_umgebung = std::make_unique<TestUmgebung>(); m_umgebung->oeffneRepo(); }

void TestBaustellenListe::cleanup()
{
    // Pages go before the environment whose repository they read.
    m_nav.reset();
    m_umgebung.reset();
}

void TestBaustellenListe::_zeigeListe()
{
    // The screen is built only now, so the list's first load already sees the seeded sites.
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    m_screen = new BaustellenScreen;
    m_nav->push(m_screen);
    m_nav->show();
    // Loading completes after the push, so the test waits until the builder reports it done.
    QTRY_VERIFY(m_screen->builder()->geladen());
}

QStringList TestBaustellenListe::_namen() const
{
    QStringList namen;
    const BaustellenModell *m = m_screen->modell();
    // Reads only the rows the model holds, which for a large list can be fewer than the matches.
    for (int i = 0; i < m->rowCount(); ++i)
        namen << m->info(i).baustelle.name;
    return namen;
}

QString TestBaustellenListe::_leerTitel() const
{
    const auto *leer = m_screen->findChild<LeerHinweis *>(u"Leer"_s);
    // Empty when the hint is absent or hidden, so a shown list compares equal to an empty title.
    return leer && leer->isVisible() ? leer->titel()->text() : QString();
}

QString TestBaustellenListe::_leerText() const
{
    const auto *leer = m_screen->findChild<LeerHinweis *>(u"Leer"_s);
    // Does not check visibility; it gives an empty string when the hint has no text label, as in
    // the closed segment.
    return leer && leer->text() ? leer->text()->text() : QString();
}

void TestBaustellenListe::leererBestand()
{
    _zeigeListe();
    QCOMPARE(_leerTitel(), u"Keine aktiven Baustellen"_s);
    QCOMPARE(_leerText(), u"Lege mit dem Plus-Knopf eine Baustelle an\nund buche Teile aus dem Lager darauf."_s);
    // Segment 1 shows the closed sites; its hint has a title but no text, and the switch reloads,
    // hence the wait.
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    QTRY_COMPARE(_leerTitel(), u"Keine abgeschlossenen Baustellen"_s);
    QCOMPARE(_leerText(), QString());
}

void TestBaustellenListe::suche_data()
{
    QTest::addColumn<QString>("suche");
    QTest::addColumn<QStringList>("namen");
    // Sites are listed newest first: the one created after the clock moved 60 s leads.
    QTest::newRow("alle") << u""_s << QStringList{u"Dachstuhl"_s, u"Garage Müller"_s, u"Neubau Ost"_s};
    QTest::newRow("Name") << u"garage"_s << QStringList{u"Garage Müller"_s};
    QTest::newRow("Adresse") << u"LINDENWEG"_s << QStringList{u"Neubau Ost"_s};
    // A customer name matches every site linked to that customer, here two of the three.
    QTest::newRow("Kunde") << u"berg"_s << QStringList{u"Dachstuhl"_s, u"Neubau Ost"_s};
    // Surrounding blanks are trimmed and case is ignored, umlauts included.
    QTest::newRow("Blanks und Umlaut in anderer Schreibung") << u"  MÜLLER "_s << QStringList{u"Garage Müller"_s};
    // A search of only blanks acts as no search and shows all sites.
    QTest::newRow("nur Blanks") << u"   "_s << QStringList{u"Dachstuhl"_s, u"Garage Müller"_s, u"Neubau Ost"_s};
}

void TestBaustellenListe::suche()
{
    QFETCH(QString, suche);
    QFETCH(QStringList, namen);
    const qint64 berg = kunde(u"Anna Berg"_s);
    baustelle(u"Neubau Ost"_s, u"Lindenweg 3, 79100 Freiburg"_s, berg);
    baustelle(u"Garage Müller"_s);
    m_umgebung->schiebeZeit(60);
    baustelle(u"Dachstuhl"_s, {}, berg);
    _zeigeListe();
    QTest::keyClicks(m_screen->suche(), suche);
    QCOMPARE(_namen(), namen);
    QCOMPARE(m_screen->liste()->isVisible(), true);
}

void TestBaustellenListe::nichtsGefundenInBeidenSegmenten()
{
    baustelle(u"Neubau Ost"_s);
    Repo::i().setzeBaustellenStatus(baustelle(u"Altbau"_s), u"abgeschlossen"_s);
    _zeigeListe();
    // With no match, the hint asks to change the search instead of saying the segment is empty.
    QTest::keyClicks(m_screen->suche(), u"zzz"_s);
    QCOMPARE(_leerTitel(), u"Nichts gefunden"_s);
    QCOMPARE(_leerText(), u"Suche oder Filter anpassen."_s);
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    // The shown list stays empty under the search, so the test waits for the builder's own data to
    // hold the closed site, proving the segment loaded.
    QTRY_COMPARE(m_screen->builder()->daten()->eintraege.value(0).info.baustelle.name, u"Altbau"_s);
    // The search text survives the segment switch and filters the closed sites too.
    QCOMPARE(_leerTitel(), u"Nichts gefunden"_s);
    QCOMPARE(_leerText(), u"Suche oder Filter anpassen."_s);
    // Clearing the search shows the closed site at once, without another wait.
    m_screen->suche()->clear();
    QCOMPARE(_namen(), QStringList{u"Altbau"_s});
}

void TestBaustellenListe::leerenKnopfNurMitText()
{
    baustelle(u"Neubau Ost"_s);
    _zeigeListe();
    QToolButton *leeren = m_screen->suche()->leeren();
    // The clear button stays hidden while the search is empty.
    QVERIFY(!leeren->isVisibleTo(m_screen));
    QTest::keyClicks(m_screen->suche(), u"zzz"_s);
    QVERIFY(leeren->isVisibleTo(m_screen));
    QCOMPARE(leeren->accessibleName(), u"Suche leeren"_s);
    QVERIFY(_namen().isEmpty());
    // A click empties the search, hides the button again and brings back the unfiltered list.
    QTest::mouseClick(leeren, Qt::LeftButton);
    QCOMPARE(m_screen->suche()->text(), QString());
    QVERIFY(!leeren->isVisibleTo(m_screen));
    QCOMPARE(_namen(), QStringList{u"Neubau Ost"_s});
}

void TestBaustellenListe::zahlenDerKarte()
{
    const qint64 ohne = baustelle(u"Ohne Zahlen"_s);
    const qint64 mit = baustelle(u"Mit Zahlen"_s, u"Am Markt 1"_s, kunde(u"Anna Berg"_s));
    stunden(mitarbeiter(u"Jan"_s, 30), mit, u"2026-03-01"_s, 7.5);
    offeneRechnung(mit, 1234.5);
    // Five parts in all, three of one and two of another, make the count on the card.
    Repo::i().bucheMehrere(mit, {{teil(u"SF 60"_s), 3}, {teil(u"VR 200"_s), 2}});
    _zeigeListe();
    QCOMPARE(_namen(), (QStringList{u"Mit Zahlen"_s, u"Ohne Zahlen"_s}));
    const QAbstractItemModel *m = m_screen->liste()->model();
    // Hours use a decimal comma, the open invoice amount a thousands dot and two decimals, and
    // customer, hours and invoice each appear only when present.
    QCOMPARE(m->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             u"Mit Zahlen, Am Markt 1, Anna Berg, 7,5 h, 1.234,50 € offen, 5 Teile"_s);
    // A site with no address, customer or figures shows only its name and the part count, which is
    // given even when zero.
    QCOMPARE(m->index(1, 0).data(Qt::AccessibleTextRole).toString(), u"Ohne Zahlen, 0 Teile"_s);
    QCOMPARE(m->index(1, 0).data(BaustellenModell::IdRolle).toLongLong(), ohne);
    // The chips make the card a line higher.
    QVERIFY(m_screen->liste()->visualRect(m->index(0, 0)).height() > m_screen->liste()->visualRect(m->index(1, 0)).height());
}

void TestBaustellenListe::abschliessenWechseltSegment()
{
    const qint64 id = baustelle(u"Neubau Ost"_s);
    Repo::i().bucheMehrere(id, {{teil(u"SF 60"_s), 3}});
    _zeigeListe();
    // Closing while the list is shown makes it leave the active segment, which then shows its
    // empty hint.
    Repo::i().baustelleAbschliessen(id);
    QTRY_COMPARE(_leerTitel(), u"Keine aktiven Baustellen"_s);
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    QTRY_COMPARE(_namen(), QStringList{u"Neubau Ost"_s});
    // The closed card names its status and reads 0 parts, although three were booked before
    // closing.
    QCOMPARE(m_screen->liste()->model()->index(0, 0).data().toString(), u"Neubau Ost, abgeschlossen, 0 Teile"_s);
    // Setting the site active again empties the closed segment.
    Repo::i().setzeBaustellenStatus(id, u"aktiv"_s);
    QTRY_COMPARE(_leerTitel(), u"Keine abgeschlossenen Baustellen"_s);
}

// "Abgeschlossen" chosen through a screen reader's action shows the closed sites, as a click does.
void TestBaustellenListe::segmentPerZugangWechseltListe()
{
    const qint64 id = baustelle(u"Neubau Ost"_s);
    baustelle(u"Dach Lindenweg"_s);
    Repo::i().baustelleAbschliessen(id);
    _zeigeListe();
    QTRY_COMPARE(_namen(), QStringList{u"Dach Lindenweg"_s});
    QAccessibleInterface *segment = QAccessible::queryAccessibleInterface(m_screen->segmente()->segment(1));
    QCOMPARE(segment->text(QAccessible::Name), u"Abgeschlossen"_s);
    // The toggle action on segment 1 checks it and loads the closed sites, just as a click does.
    segment->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(segment->state().checked);
    QTRY_COMPARE(_namen(), QStringList{u"Neubau Ost"_s});
}

void TestBaustellenListe::ortBleibtBeimNeuLaden()
{
    QList<qint64> ids;
    // Forty active and forty closed sites make both segments long enough to scroll.
    for (int i = 0; i < 40; ++i) {
        ids << baustelle(u"Baustelle %1"_s.arg(i), u"Weg %1"_s.arg(i));
        Repo::i().setzeBaustellenStatus(baustelle(u"Fertig %1"_s.arg(i)), u"abgeschlossen"_s);
    }
    _zeigeListe();
    QScrollBar *leiste = m_screen->liste()->verticalScrollBar();
    // The range must exceed 1000 before 700 can be set and kept as a position.
    QTRY_VERIFY(leiste->maximum() > 1000);
    leiste->setValue(700);
    Baustelle b = Repo::i().baustelleInfo(ids[3])->baustelle;
    b.name = u"Umbenannt"_s;
    // The generation taken before saving lets the wait below know that a reload has finished, not
    // just started.
    const int generation = m_screen->builder()->generation();
    Repo::i().speichereBaustelle(b);
    QTRY_VERIFY(m_screen->builder()->generation() > generation && _namen().contains(u"Umbenannt"_s));
    // Pending layout runs first, so the position is read after the reloaded rows are placed.
    QCoreApplication::processEvents();
    QCOMPARE(leiste->value(), 700);
    // The other segment starts at its top.
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    QTRY_VERIFY(_namen().contains(u"Fertig 0"_s));
    QCOMPARE(leiste->value(), 0);
}

void TestBaustellenListe::antippenOeffnetDieBaustelle()
{
    baustelle(u"Erste"_s);
    m_umgebung->schiebeZeit(60);
    const qint64 zweite = baustelle(u"Zweite"_s);
    _zeigeListe();
    KartenListe *liste = m_screen->liste();
    // The first card is the newer site, created after the clock moved, so its detail page must
    // open.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 0)).center());
    auto *detail = qobject_cast<BaustelleDetailScreen *>(m_nav->oben());
    QVERIFY(detail);
    QCOMPARE(detail->baustelleId(), zweite);
}

void TestBaustellenListe::plusOeffnetNeueBaustelle()
{
    _zeigeListe();
    OberflaechenTest::klicke(m_screen->fab());
    auto *form = qobject_cast<BaustelleFormScreen *>(m_nav->oben());
    QVERIFY(form);
    QCOMPARE(form->titel(), u"Neue Baustelle"_s);
}

// More sites than a view gets at first: a search finds one far down, and scrolling to the end reaches the last.
void TestBaustellenListe::_vieleBaustellen(int anzahl)
{
    {
        // Writes straight into the database file through its own named connection, in one
        // transaction, so many rows arrive without the repository.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"viele"_s);
        db.setDatabaseName(m_umgebung->dokumente() + u"/korvi.db"_s);
        QVERIFY(db.open());
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        QVERIFY(q.prepare(u"INSERT INTO baustellen (name, adresse, status, created_at) VALUES (?, ?, 'aktiv', ?)"_s));
        for (int i = 1; i <= anzahl; ++i) {
            // Names are padded to three digits, so site 7 becomes "Baustelle 007" and names sort
            // like their numbers.
            q.addBindValue(u"Baustelle %1"_s.arg(i, 3, 10, QChar(u'0')));
            q.addBindValue(u"Weg %1"_s.arg(i));
            // The milliseconds of the creation time equal the number, so a higher number is newer
            // and site 001 is the oldest.
            q.addBindValue(u"2026-01-01T10:00:00.%1"_s.arg(i, 3, 10, QChar(u'0')));
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        db.close();
    }
    // The block has closed, destroying the QSqlDatabase object, so the connection is no longer in
    // use when Qt removes it.
    QSqlDatabase::removeDatabase(u"viele"_s);
}

// More sites than a view gets at first: a search finds one far down, and scrolling to the end reaches the last.
void TestBaustellenListe::vieleBaustellenInSchritten()
{
    _vieleBaustellen(450);
    _zeigeListe();
    const BaustellenModell *m = m_screen->modell();
    // The model first holds only ersteZeilen rows, while treffer counts all 450 matches.
    QCOMPARE(m->rowCount(), BaustellenModell::ersteZeilen);
    QCOMPARE(m->treffer(), 450);

    // The oldest site comes last.
    m_screen->findChild<SuchFeld *>()->setText(u"Baustelle 001"_s);
    // The search finds site 001 although it lies beyond the rows first loaded.
    QCOMPARE(_namen(), QStringList{u"Baustelle 001"_s});
    m_screen->findChild<SuchFeld *>()->clear();
    QCOMPARE(m->rowCount(), BaustellenModell::ersteZeilen);
    QScrollBar *leiste = m_screen->liste()->verticalScrollBar();
    // Each jump to the end loads more rows; the loop stops once all are there, or after 20 tries
    // so a stalled load fails at the compare below.
    for (int i = 0; i < 20 && m->rowCount() < m->treffer(); ++i) {
        leiste->setValue(leiste->maximum());
        QTest::qWait(10);
    }
    QCOMPARE(m->rowCount(), 450);
    QCOMPARE(_namen().last(), u"Baustelle 001"_s);
}

// The list reads the figures only of the rows its view has: after hours and a booking on one site, whether
// on the first card, far down after scrolling, found by a search or written while a page covered the list,
// every card says what a fresh read of the whole list says, and the site's card grows by its chips.
void TestBaustellenListe::zahlenWieFrischGelesen_data()
{
    QTest::addColumn<int>("nummer");   // of the site written to, 450 the newest
    QTest::addColumn<bool>("blaettern"); // to the end before the write
    QTest::addColumn<bool>("suchen");    // for it after the write
    QTest::addColumn<bool>("verdeckt");  // a page over the list during the write
    QTest::newRow("erste Karte") << 450 << false << false << false;
    QTest::newRow("weit unten, nach dem Blättern") << 120 << true << false << false;
    QTest::newRow("weit unten, per Suche") << 7 << false << true << false;
    QTest::newRow("unter einer Seite") << 449 << false << false << true;
}

void TestBaustellenListe::zahlenWieFrischGelesen()
{
    QFETCH(int, nummer);
    QFETCH(bool, blaettern);
    QFETCH(bool, suchen);
    QFETCH(bool, verdeckt);
    _vieleBaustellen(450);
    const QString name = u"Baustelle %1"_s.arg(nummer, 3, 10, QChar(u'0'));
    qint64 ziel = 0;
    // The target's id is found by its name in the full list of active sites.
    for (const BaustelleInfo &b : Repo::i().baustellenListe(true))
        if (b.baustelle.name == name)
            ziel = *b.baustelle.id;
    // A figure on a site beyond the first rows, summed only once its row is given.
    Repo::i().bucheMehrere(ziel - 1, {{teil(u"SF 60"_s), 2}});
    _zeigeListe();
    BaustellenModell *m = m_screen->modell();
    if (blaettern) {
        QScrollBar *leiste = m_screen->liste()->verticalScrollBar();
        for (int i = 0; i < 20 && m->rowCount() < m->treffer(); ++i) {
            leiste->setValue(leiste->maximum());
            QTest::qWait(10);
        }
        QCOMPARE(m->rowCount(), 450);
    }
    // A plain page over the list keeps it covered while the figures are written; popping it
    // uncovers the list again.
    if (verdeckt)
        m_nav->push(new QWidget);

    // Taken before the writes, so the wait below needs a reload started by them and finished.
    const int generation = m_screen->builder()->generation();
    stunden(mitarbeiter(u"Jan"_s, 30), ziel, u"2026-03-01"_s, 7.5);
    Repo::i().bucheMehrere(ziel, {{teil(u"SF 60"_s), 3}});
    if (verdeckt)
        m_nav->pop();
    QTRY_VERIFY(m_screen->builder()->generation() > generation && !m_screen->builder()->laedt());
    if (suchen)
        QTest::keyClicks(m_screen->suche(), name);

    QHash<qint64, QString> frisch;
    // Every site's text as a fresh whole read gives it, keyed by id, so each model row can be
    // checked against it.
    for (const BaustelleInfo &b : Repo::i().baustellenListe(true))
        frisch.insert(*b.baustelle.id, BaustellenModell::vorlesetext(b));
    int zeile = -1;
    QTRY_VERIFY(m->rowCount() > 0);
    for (int i = 0; i < m->rowCount(); ++i) {
        const QModelIndex index = m->index(i, 0);
        const qint64 id = index.data(BaustellenModell::IdRolle).toLongLong();
        QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), frisch.value(id));
        if (id == ziel)
            zeile = i;
    }
    QVERIFY(zeile >= 0);
    // For number 120 the card reads "Baustelle 120, Weg 120, 7,5 h, 3 Teile"; the two parts booked
    // on the other site do not count here.
    QCOMPARE(m->index(zeile, 0).data().toString(), u"%1, Weg %2, 7,5 h, 3 Teile"_s.arg(name).arg(nummer));
    // Compares against the last row when the target is first, else the first row; with a single
    // search hit both are row 0 and the height check is skipped.
    const int ohne = zeile == 0 ? m->rowCount() - 1 : 0;
    if (ohne != zeile) {
        QCoreApplication::processEvents();
        QVERIFY(m_screen->liste()->visualRect(m->index(zeile, 0)).height()
                > m_screen->liste()->visualRect(m->index(ohne, 0)).height());
    }
}

// A new list tells the view only of the rows that changed, so a large list on view is not painted anew for
// a change to one site; other sites or another order start the view afresh. Fresh figures of a site put in
// place are announced the same way, but not where the site changed otherwise.
void TestBaustellenListe::nurGeaenderteZeilenNeu_data()
{
    QTest::addColumn<QString>("aenderung");
    QTest::addColumn<bool>("frische"); // the change comes as fresh figures instead of a new list
    QTest::addColumn<int>("zurueckgesetzt");
    QTest::addColumn<QList<int>>("geaendert"); // the rows announced
    QTest::newRow("nichts") << u""_s << false << 0 << QList<int>{};
    QTest::newRow("Teile der zweiten") << u"teile"_s << false << 0 << QList<int>{1};
    QTest::newRow("Name der zweiten") << u"name"_s << false << 0 << QList<int>{1};
    QTest::newRow("eine Baustelle mehr") << u"neu"_s << false << 1 << QList<int>{};
    QTest::newRow("eine Baustelle weniger") << u"weg"_s << false << 1 << QList<int>{};
    QTest::newRow("keine mehr") << u"leer"_s << false << 1 << QList<int>{};
    QTest::newRow("frische Teile der zweiten") << u"teile"_s << true << 0 << QList<int>{1};
    QTest::newRow("frisch, aber umbenannt") << u"name"_s << true << 0 << QList<int>{};
}

void TestBaustellenListe::nurGeaenderteZeilenNeu()
{
    QFETCH(QString, aenderung);
    QFETCH(bool, frische);
    QFETCH(int, zurueckgesetzt);
    QFETCH(QList<int>, geaendert);
    // Builds a site with only id, name and part count, enough for the model's texts and
    // comparisons.
    const auto info = [](qint64 id, const QString &name, qint64 teile) {
        BaustelleInfo b;
        b.baustelle.id = id;
        b.baustelle.name = name;
        b.teile = teile;
        return b;
    };
    // Ids 3, 2 and 1 in that order, so row 1 is the second site.
    QList<BaustelleInfo> liste{info(3, u"Dach"_s, 1), info(2, u"Garage"_s, 2), info(1, u"Keller"_s, 0)};
    BaustellenModell m;
    m.setzeListe(liste);
    // Every announced change finds the rows the view had still in place.
    Modellwache wache(&m);
    // The spies start after the first setzeListe, so only the change under test is counted.
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy daten(&m, &QAbstractItemModel::dataChanged);
    if (aenderung == u"teile")
        liste[1].teile = 5;
    else if (aenderung == u"name")
        liste[1].baustelle.name = u"Carport"_s;
    else if (aenderung == u"neu")
        liste.prepend(info(4, u"Anbau"_s, 0));
    else if (aenderung == u"weg")
        liste.removeFirst();
    else if (aenderung == u"leer")
        liste.clear();
    if (frische)
        m.frische({liste[1]});
    else
        m.setzeListe(liste);
    QCOMPARE(reset.size(), zurueckgesetzt);
    QList<int> zeilen;
    for (const QList<QVariant> &signal : std::as_const(daten))
        for (int z = signal[0].toModelIndex().row(); z <= signal[1].toModelIndex().row(); ++z)
            zeilen << z;
    QCOMPARE(zeilen, geaendert);
    QCOMPARE(wache.fehler(), QStringList());
    if (!geaendert.isEmpty())
        QCOMPARE(m.index(1, 0).data().toString(), BaustellenModell::vorlesetext(liste[1]));
}

// The cards' fresh figures are read apart from the list; both reads give a site alike, so that the figures
// are taken, as a fresh whole list would show them.
void TestBaustellenListe::frischeZahlenAusDemBestand()
{
    const qint64 berg = kunde(u"Anna Berg"_s);
    const qint64 erste = baustelle(u"Neubau Ost"_s, u"Lindenweg 3"_s, berg, u"Schlüssel beim Nachbarn"_s);
    m_umgebung->schiebeZeit(60);
    baustelle(u"Garage"_s);
    BaustellenModell m;
    // The model is given a function that reads figures for a list of ids from the repository.
    m.setzeZaehler([](const QList<qint64> &ids) { return Repo::i().baustellenMitZahlen(ids); });
    QList<BaustellenEintrag> eintraege;
    for (const BaustelleInfo &b : Repo::i().baustellenOhneZahlen(true))
        eintraege << BaustellenEintrag::aus(b, false);
    m.setzeListe(eintraege);
    // Row 1 is the older site, since the other was created after the clock moved; it has no
    // figures yet.
    QCOMPARE(m.index(1, 0).data().toString(), u"Neubau Ost, Lindenweg 3, Anna Berg, 0 Teile"_s);
    stunden(mitarbeiter(u"Jan"_s, 30), erste, u"2026-03-01"_s, 2);
    offeneRechnung(erste, 100);
    Repo::i().bucheMehrere(erste, {{teil(u"SF 60"_s), 4}});
    QSignalSpy daten(&m, &QAbstractItemModel::dataChanged);
    // Only the ids the model has given are read again, and their fresh figures come as a single
    // change.
    m.frische(Repo::i().baustellenMitZahlen(m.gegebeneIds()));
    QCOMPARE(daten.size(), 1);
    // The refreshed row equals the same site in a whole list read now, so both reads describe a
    // site alike.
    QCOMPARE(m.index(1, 0).data().toString(), BaustellenModell::vorlesetext(Repo::i().baustellenListe(true)[1]));
    QCOMPARE(m.index(1, 0).data().toString(), u"Neubau Ost, Lindenweg 3, Anna Berg, 2 h, 100,00 € offen, 4 Teile"_s);
}

KORVI_TEST(TestBaustellenListe)
#include "tst_baustellenliste.moc"
