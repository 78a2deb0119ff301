#include "Baustellenbestand.h"
#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "BaustellenModell.h"
#include "BaustellenScreen.h"
#include "KartenListe.h"
#include "LeerHinweis.h"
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

private:
    QStringList _namen() const;
    QString _leerTitel() const;
    QString _leerText() const;
    void _zeigeListe();

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    BaustellenScreen *m_screen = nullptr;
};

void TestBaustellenListe::initTestCase() { richteOberflaecheEin(); }

void TestBaustellenListe::init() { m_umgebung = std::make_unique<TestUmgebung>(); m_umgebung->oeffneRepo(); }

void TestBaustellenListe::cleanup()
{
    m_nav.reset();
    m_umgebung.reset();
}

void TestBaustellenListe::_zeigeListe()
{
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    m_screen = new BaustellenScreen;
    m_nav->push(m_screen);
    m_nav->show();
    QTRY_VERIFY(m_screen->builder()->geladen());
}

QStringList TestBaustellenListe::_namen() const
{
    QStringList namen;
    const BaustellenModell *m = m_screen->modell();
    for (int i = 0; i < m->rowCount(); ++i)
        namen << m->info(i).baustelle.name;
    return namen;
}

QString TestBaustellenListe::_leerTitel() const
{
    const auto *leer = m_screen->findChild<LeerHinweis *>(u"Leer"_s);
    return leer && leer->isVisible() ? leer->titel()->text() : QString();
}

QString TestBaustellenListe::_leerText() const
{
    const auto *leer = m_screen->findChild<LeerHinweis *>(u"Leer"_s);
    return leer && leer->text() ? leer->text()->text() : QString();
}

void TestBaustellenListe::leererBestand()
{
    _zeigeListe();
    QCOMPARE(_leerTitel(), u"Keine aktiven Baustellen"_s);
    QCOMPARE(_leerText(), u"Lege mit dem Plus-Knopf eine Baustelle an\nund buche Teile aus dem Lager darauf."_s);
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    QTRY_COMPARE(_leerTitel(), u"Keine abgeschlossenen Baustellen"_s);
    QCOMPARE(_leerText(), QString());
}

void TestBaustellenListe::suche_data()
{
    QTest::addColumn<QString>("suche");
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("alle") << u""_s << QStringList{u"Dachstuhl"_s, u"Garage Müller"_s, u"Neubau Ost"_s};
    QTest::newRow("Name") << u"garage"_s << QStringList{u"Garage Müller"_s};
    QTest::newRow("Adresse") << u"LINDENWEG"_s << QStringList{u"Neubau Ost"_s};
    QTest::newRow("Kunde") << u"berg"_s << QStringList{u"Dachstuhl"_s, u"Neubau Ost"_s};
    QTest::newRow("Blanks und Umlaut in anderer Schreibung") << u"  MÜLLER "_s << QStringList{u"Garage Müller"_s};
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
    QTest::keyClicks(m_screen->suche(), u"zzz"_s);
    QCOMPARE(_leerTitel(), u"Nichts gefunden"_s);
    QCOMPARE(_leerText(), u"Suche oder Filter anpassen."_s);
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    QTRY_COMPARE(m_screen->builder()->daten()->value(0).baustelle.name, u"Altbau"_s);
    QCOMPARE(_leerTitel(), u"Nichts gefunden"_s);
    QCOMPARE(_leerText(), u"Suche oder Filter anpassen."_s);
    m_screen->suche()->clear();
    QCOMPARE(_namen(), QStringList{u"Altbau"_s});
}

void TestBaustellenListe::leerenKnopfNurMitText()
{
    baustelle(u"Neubau Ost"_s);
    _zeigeListe();
    QToolButton *leeren = m_screen->suche()->leeren();
    QVERIFY(!leeren->isVisibleTo(m_screen));
    QTest::keyClicks(m_screen->suche(), u"zzz"_s);
    QVERIFY(leeren->isVisibleTo(m_screen));
    QCOMPARE(leeren->accessibleName(), u"Suche leeren"_s);
    QVERIFY(_namen().isEmpty());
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
    Repo::i().bucheMehrere(mit, {{teil(u"SF 60"_s), 3}, {teil(u"VR 200"_s), 2}});
    _zeigeListe();
    QCOMPARE(_namen(), (QStringList{u"Mit Zahlen"_s, u"Ohne Zahlen"_s}));
    const QAbstractItemModel *m = m_screen->liste()->model();
    QCOMPARE(m->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             u"Mit Zahlen, Am Markt 1, Anna Berg, 7,5 h, 1.234,50 € offen, 5 Teile"_s);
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
    Repo::i().baustelleAbschliessen(id);
    QTRY_COMPARE(_leerTitel(), u"Keine aktiven Baustellen"_s);
    OberflaechenTest::klicke(m_screen->segmente()->segment(1));
    QTRY_COMPARE(_namen(), QStringList{u"Neubau Ost"_s});
    QCOMPARE(m_screen->liste()->model()->index(0, 0).data().toString(), u"Neubau Ost, abgeschlossen, 0 Teile"_s);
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
    segment->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(segment->state().checked);
    QTRY_COMPARE(_namen(), QStringList{u"Neubau Ost"_s});
}

void TestBaustellenListe::ortBleibtBeimNeuLaden()
{
    QList<qint64> ids;
    for (int i = 0; i < 40; ++i) {
        ids << baustelle(u"Baustelle %1"_s.arg(i), u"Weg %1"_s.arg(i));
        Repo::i().setzeBaustellenStatus(baustelle(u"Fertig %1"_s.arg(i)), u"abgeschlossen"_s);
    }
    _zeigeListe();
    QScrollBar *leiste = m_screen->liste()->verticalScrollBar();
    QTRY_VERIFY(leiste->maximum() > 1000);
    leiste->setValue(700);
    Baustelle b = Repo::i().baustelleInfo(ids[3])->baustelle;
    b.name = u"Umbenannt"_s;
    const int generation = m_screen->builder()->generation();
    Repo::i().speichereBaustelle(b);
    QTRY_VERIFY(m_screen->builder()->generation() > generation && _namen().contains(u"Umbenannt"_s));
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
void TestBaustellenListe::vieleBaustellenInSchritten()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"viele"_s);
        db.setDatabaseName(m_umgebung->dokumente() + u"/korvi.db"_s);
        QVERIFY(db.open());
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        QVERIFY(q.prepare(u"INSERT INTO baustellen (name, status, created_at) VALUES (?, 'aktiv', ?)"_s));
        for (int i = 1; i <= 450; ++i) {
            q.addBindValue(u"Baustelle %1"_s.arg(i, 3, 10, QChar(u'0')));
            q.addBindValue(u"2026-01-01T10:00:00.%1"_s.arg(i, 3, 10, QChar(u'0')));
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(u"viele"_s);
    _zeigeListe();
    const BaustellenModell *m = m_screen->modell();
    QCOMPARE(m->rowCount(), BaustellenModell::ersteZeilen);
    QCOMPARE(m->treffer(), 450);

    // The oldest site comes last.
    m_screen->findChild<SuchFeld *>()->setText(u"Baustelle 001"_s);
    QCOMPARE(_namen(), QStringList{u"Baustelle 001"_s});
    m_screen->findChild<SuchFeld *>()->clear();
    QCOMPARE(m->rowCount(), BaustellenModell::ersteZeilen);
    QScrollBar *leiste = m_screen->liste()->verticalScrollBar();
    for (int i = 0; i < 20 && m->rowCount() < m->treffer(); ++i) {
        leiste->setValue(leiste->maximum());
        QTest::qWait(10);
    }
    QCOMPARE(m->rowCount(), 450);
    QCOMPARE(_namen().last(), u"Baustelle 001"_s);
}

KORVI_TEST(TestBaustellenListe)
#include "tst_baustellenliste.moc"
