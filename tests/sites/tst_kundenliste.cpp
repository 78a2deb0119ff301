/*
 * Drives the customer list screen inside a Navigation stack, filled with three stored customers,
 * and checks initials, search filtering, the empty notice, row texts, the call button and taps on
 * cards. init builds a fresh TestUmgebung and repository for each test, saves the customers,
 * installs a TestLinks double as the link opener, pushes a KundenScreen and waits until it reports
 * itself loaded. cleanup tears this down in reverse order: the navigation first, then the opener,
 * then the environment the screen was built on. Rows are addressed by index, so the tests rely on
 * the list order anna Schulz, Bergmann Bau, Carl Ott, which ignores case.
 */
#include "Initiale.h"
#include "KundeDetailScreen.h"
#include "KundeFormScreen.h"
#include "KundeZeileDelegate.h"
#include "KundenModell.h"
#include "KundenScreen.h"
#include "LeerHinweis.h"
#include "Links.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SuchFeld.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

class TestKundenListe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void initiale_data();
    void initiale();
    void sucheFiltert_data();
    void sucheFiltert();
    void nurEineZeileJeKunde();
    void anrufenNurMitTelefon();
    void tippAufKarteOeffnetKunden();
    void fabOeffnetFormular();
    void neuerKundeErscheintNachDemSpeichern();

private:
    // Looked up by object name on each call, so it always refers to the list of the screen
    // currently in the stack.
    QListView *liste() const { return m_nav->findChild<QListView *>(u"KundenListe"_s); }
    QStringList namen() const;
    // Returns the row's rectangle in viewport coordinates, which the delegate helpers and the
    // mouse clicks use.
    QRect zeile(int row) const { return liste()->visualRect(liste()->model()->index(row, 0)); }

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Non-owning pointer: Links owns the double from init until cleanup clears the opener.
    TestLinks *m_links = nullptr;
};

void TestKundenListe::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    Repo &r = Repo::i();
    // Three kinds of records: a structured address with a landline number, a mobile number only,
    // and an old one-line address with a newline.
    r.speichereKunde(Kunde{.name = u"Bergmann Bau"_s, .strasse = u"Ringstraße 4"_s, .plz = u"79098"_s,
                           .ort = u"Freiburg"_s, .telefon = u"0761 12 34"_s});
    r.speichereKunde(Kunde{.name = u"anna Schulz"_s, .ort = u"Waldkirch"_s, .mobil = u"0170 111"_s});
    r.speichereKunde(Kunde{.name = u"Carl Ott"_s, .adresse = u"Bergstraße 9\n12345 Neustadt"_s});
    auto links = std::make_unique<TestLinks>();
    m_links = links.get();
    Links::setzeOeffner(std::move(links));
    m_nav = std::make_unique<Navigation>();
    // A phone-sized window, so the card layout and the call button have the geometry the click
    // tests expect.
    m_nav->resize(412, 860);
    m_nav->push(new KundenScreen);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    // Polls until the screen reports itself loaded, so every test starts on a filled list.
    QTRY_VERIFY(geladen(m_nav->oben()));
}

void TestKundenListe::cleanup()
{
    m_nav.reset();
    Links::setzeOeffner(nullptr);
    m_umgebung.reset();
}

QStringList TestKundenListe::namen() const
{
    QStringList n;
    // A hidden list, as when the empty notice is shown, counts as no names, so filter rows can
    // expect an empty list.
    if (!liste()->isVisibleTo(m_nav.get()))
        return n;
    for (int i = 0; i < liste()->model()->rowCount(); ++i)
        n << liste()->model()->index(i, 0).data().toString();
    return n;
}

void TestKundenListe::initiale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("erwartet");
    // initiale() takes the first user-perceived character and upper-cases it; an empty name gives
    // "?".
    QTest::newRow("lower case") << u"anna"_s << u"A"_s;
    QTest::newRow("umlaut") << u"österle"_s << u"Ö"_s;
    QTest::newRow("empty") << QString() << u"?"_s;
    // A base letter with a combining accent stays one character, so the accent is kept with the
    // "E".
    QTest::newRow("combining accent") << u"e\u0301mile"_s << u"E\u0301"_s;
    QTest::newRow("beyond the BMP") << u"𝒜rno"_s << u"𝒜"_s;
    // Two regional indicator symbols form one flag and are returned together rather than split.
    QTest::newRow("flag") << u"🇩🇪 Bau"_s << u"🇩🇪"_s;
}

void TestKundenListe::initiale()
{
    QFETCH(QString, name);
    QFETCH(QString, erwartet);
    QCOMPARE(::initiale(name), erwartet);
}

void TestKundenListe::sucheFiltert_data()
{
    QTest::addColumn<QString>("suche");
    QTest::addColumn<QStringList>("erwartet");
    const QStringList alle{u"anna Schulz"_s, u"Bergmann Bau"_s, u"Carl Ott"_s};
    QTest::newRow("empty") << QString() << alle;
    // Blanks only count as no search, so the full list shows.
    QTest::newRow("blanks") << u"   "_s << alle;
    // The old one-line address counts; the structured town does not.
    QTest::newRow("name or old address") << u"berg"_s << QStringList{u"Bergmann Bau"_s, u"Carl Ott"_s};
    QTest::newRow("structured town") << u"Waldkirch"_s << QStringList();
    QTest::newRow("none") << u"zzz"_s << QStringList();
}

void TestKundenListe::sucheFiltert()
{
    QFETCH(QString, suche);
    QFETCH(QStringList, erwartet);
    auto *suchfeld = m_nav->findChild<SuchFeld *>();
    QVERIFY(suchfeld);
    // keyClicks with an empty string types nothing, which leaves the list as init left it.
    QTest::keyClicks(suchfeld, suche);
    // Polled, because the filtered list may arrive only after later events.
    QTRY_COMPARE(namen(), erwartet);
    auto *leer = m_nav->findChild<LeerHinweis *>();
    // The notice shows exactly when no name matches, and its texts ask the user to add a customer.
    QCOMPARE(leer->isVisibleTo(m_nav.get()), erwartet.isEmpty());
    if (erwartet.isEmpty()) {
        QCOMPARE(leer->titel()->text(), u"Keine Kunden"_s);
        QCOMPARE(leer->text()->text(), u"Lege mit dem Plus-Knopf einen Kunden an."_s);
    }
}

void TestKundenListe::nurEineZeileJeKunde()
{
    // Row 1 holds Bergmann Bau, because the lower-case "anna Schulz" still sorts first.
    const QModelIndex erste = liste()->model()->index(1, 0);
    // The accessible text joins name, street, postcode with town, and the phone number into one
    // sentence.
    QCOMPARE(erste.data(Qt::AccessibleTextRole).toString(),
             u"Bergmann Bau, Ringstraße 4, 79098 Freiburg, Telefon 0761 12 34"_s);
    // AdresseRolle gives the one-line address with its newline replaced by ", ".
    QCOMPARE(liste()->model()->index(2, 0).data(KundenModell::AdresseRolle).toString(), u"Bergstraße 9, 12345 Neustadt"_s);
}

void TestKundenListe::anrufenNurMitTelefon()
{
    // "anna Schulz" has only a mobile number: no call button, a click on the card's end opens her page.
    QVERIFY(KundeZeileDelegate::anrufKnopf(liste(), zeile(0), liste()->model()->index(0, 0)).isNull());
    // Bergmann Bau has a landline, so a call button exists in her row.
    const QRect knopf = KundeZeileDelegate::anrufKnopf(liste(), zeile(1), liste()->model()->index(1, 0));
    QVERIFY(!knopf.isNull());
    // Clicking the button's centre hands exactly one tel: link to the opener.
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, knopf.center());
    QCOMPARE(m_links->geoeffnet, QList<QUrl>{QUrl(u"tel:0761%2012%2034"_s)});
    // The depth stays 1: a tap on the call button does not also open the customer page.
    QCOMPARE(m_nav->tiefe(), 1);
}

void TestKundenListe::tippAufKarteOeffnetKunden()
{
    // Row 2 is the last card, Carl Ott; its rectangle is used both for the miss below it and for
    // the hit on it.
    const QRect karte = KundeZeileDelegate::karte(liste(), zeile(2), liste()->model()->index(2, 0));
    // Below the last card lies free room for the floating button; a click there opens nothing.
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, QPoint(karte.center().x(), karte.bottom() + 20));
    // A click 20 px below the card leaves the stack unchanged.
    QCOMPARE(m_nav->tiefe(), 1);
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, karte.center());
    auto *detail = qobject_cast<KundeDetailScreen *>(m_nav->oben());
    QVERIFY(detail);
    // Polled, since the detail page may fill its title after it is pushed.
    QTRY_COMPARE(detail->titel(), u"Carl Ott"_s);
    // Opening a customer page hands no link to the opener.
    QVERIFY(m_links->geoeffnet.isEmpty());
}

void TestKundenListe::fabOeffnetFormular()
{
    // The plus button pushes a KundeFormScreen titled for a new customer.
    QTest::mouseClick(knopf(m_nav->oben(), u"Kunde"_s), Qt::LeftButton);
    auto *form = qobject_cast<KundeFormScreen *>(m_nav->oben());
    QVERIFY(form);
    QCOMPARE(form->titel(), u"Neuer Kunde"_s);
}

void TestKundenListe::neuerKundeErscheintNachDemSpeichern()
{
    auto *suchfeld = m_nav->findChild<SuchFeld *>();
    // "o" matches only "Carl Ott", case-insensitively; neither "anna Schulz" nor "Bergmann Bau"
    // contains an o.
    QTest::keyClicks(suchfeld, u"o"_s);
    QTRY_COMPARE(namen(), (QStringList{u"Carl Ott"_s}));
    // The record is saved straight into the repository, and the list picks it up while keeping the
    // search filter.
    Repo::i().speichereKunde(Kunde{.name = u"Otto Bau"_s});
    QTRY_COMPARE(namen(), (QStringList{u"Carl Ott"_s, u"Otto Bau"_s}));
    // The search text stays while the tab lives.
    QCOMPARE(suchfeld->text(), u"o"_s);
}

KORVI_TEST(TestKundenListe)
#include "tst_kundenliste.moc"
