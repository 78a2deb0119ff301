/*
 * Pastes a 100,000-character search text into each list screen that has a SuchFeld. It checks that
 * the field cuts the text to SuchFeld::maxLaenge and that the list then shows its empty hint. init
 * seeds a customer, a site for that customer and one part, so every list starts with rows. Each
 * data row supplies a factory for one screen; the test pushes that screen into a fresh Navigation
 * and waits for it to load before pasting.
 */
#include "BaustellenScreen.h"
#include "KundenScreen.h"
#include "LagerScreen.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SuchFeld.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Fabrik = std::function<QWidget *()>;
// Registered so that a screen factory can be used as a QTest data column.
Q_DECLARE_METATYPE(Fabrik)

// A search text pasted whole, 100,000 characters long: the store's LIKE refuses such a pattern, and the
// list kept what it showed before as if it had been searched.
class TestSuchLaenge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void eingefuegterRiesentext_data();
    void eingefuegterRiesentext();

private:
    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    qint64 m_baustelle = 0;
};

void TestSuchLaenge::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    const qint64 kunde = Repo::i().speichereKunde(Kunde{.name = u"Bergmann Bau"_s});
    m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Neubau Ost"_s, .kunde_id = kunde});
    // Something in stock, so that the booking list has a row to lose.
    Repo::i().speichereTeil(Teil{.kuerzel = u"ZZ 1"_s, .name = u"Stellrahmen"_s, .bestand = 5});
}

void TestSuchLaenge::cleanup()
{
    m_nav.reset();
    m_umgebung.reset();
}

void TestSuchLaenge::eingefuegterRiesentext_data()
{
    QTest::addColumn<Fabrik>("fabrik");
    QTest::newRow("Kunden") << Fabrik([] { return new KundenScreen; });
    QTest::newRow("Baustellen") << Fabrik([] { return new BaustellenScreen; });
    QTest::newRow("Lager") << Fabrik([] { return new LagerScreen; });
    // Captures this, so the booking screen is built for the site that init stored in m_baustelle
    // for the same row.
    QTest::newRow("Teile buchen") << Fabrik([this] { return new TeileBuchenScreen(m_baustelle, u"Neubau Ost"_s); });
}

void TestSuchLaenge::eingefuegterRiesentext()
{
    QFETCH(Fabrik, fabrik);
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    QWidget *seite = fabrik();
    m_nav->push(seite);
    m_nav->show();
    QTRY_VERIFY(OberflaechenTest::geladen(seite));
    // True when any empty hint on the page is visible relative to the page. It is checked false
    // before the paste, so the later true can only come from the search.
    const auto leerSichtbar = [seite] {
        const QList<LeerHinweis *> hinweise = seite->findChildren<LeerHinweis *>();
        return std::any_of(hinweise.cbegin(), hinweise.cend(),
                           [seite](const LeerHinweis *h) { return h->isVisibleTo(seite); });
    };
    QVERIFY(!leerSichtbar());

    auto *feld = seite->findChild<SuchFeld *>();
    QVERIFY(feld);
    QApplication::clipboard()->setText(QString(100'000, u'z'));
    feld->setFocus();
    QTest::keySequence(feld, QKeySequence::Paste);
    // The field keeps only the first maxLaenge characters of the pasted text.
    QCOMPARE(feld->text(), QString(SuchFeld::maxLaenge, u'z'));
    // Nothing matches: the list says so instead of keeping its rows.
    QTRY_VERIFY(leerSichtbar());
}

KORVI_TEST(TestSuchLaenge)
#include "tst_suchlaenge.moc"
