/*
 * Exercises the customer detail screen through a real Navigation stack. Each test stores
 * customers, sites and reports in a fresh test repository, pushes a KundeDetailScreen, waits until
 * it has loaded, then inspects its named child widgets and clicks them. Link opening goes to a
 * TestLinks recorder installed per test, so taps on contact rows are checked by the URLs it
 * collected. Several tests change the repository while the screen is already shown, so those
 * checks poll with QTRY macros until the screen has updated itself.
 */
#include "BaustelleDetailScreen.h"
#include "DetailZeile.h"
#include "KundeDetailScreen.h"
#include "KundeFormScreen.h"
#include "KundeKontaktKarte.h"
#include "Karte.h"
#include "LeerHinweis.h"
#include "Links.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

class TestKundeDetail : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, unlike init, which runs before every test function and
    // every data row.
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void kontaktZeilenUndLinks_data();
    void kontaktZeilenUndLinks();
    void nummernZeile_data();
    void nummernZeile();
    void vollerNameNurWennAnders();
    void umsatz();
    void baustellen();
    void loeschenFragtUndBehaeltBaustellen();
    void loeschenAbgebrochen();
    void enterInDerFrageLoeschtNicht();
    void geloeschterKunde();
    void bearbeitenOeffnetFormular();

private:
    KundeDetailScreen *zeige(qint64 id);
    // Detail rows carry the object name prefix kontakt_. A null result means the screen built no
    // such row, and several tests rely on that to check that a row is absent.
    DetailZeile *zeile(const QString &name) const { return m_nav->findChild<DetailZeile *>(u"kontakt_"_s + name); }

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Non-owning pointer into the recorder whose ownership init hands to Links. It is usable until
    // cleanup replaces the opener with null.
    TestLinks *m_links = nullptr;
    // Id of the customer stored in init. Tests change single fields of this record and save it
    // again before showing it.
    qint64 m_anna = 0;
};

void TestKundeDetail::init()
{
    // Rebuilt before every test function and data row and reset in cleanup, so each run starts
    // from its own stored data.
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    // The address, phone, mobile, e-mail and website are all filled, so every contact row that
    // kontaktZeilenUndLinks taps exists.
    m_anna = Repo::i().speichereKunde(Kunde{.name = u"Anna Berg"_s, .vorname = u"Anna"_s, .nachname = u"Berg"_s,
                                            .strasse = u"Hauptstraße 1"_s, .plz = u"79098"_s, .ort = u"Freiburg"_s,
                                            .telefon = u"0761 1234"_s, .mobil = u"+49 170 5"_s,
                                            .email = u"anna@example.org"_s, .website = u"example.org"_s});
    // The raw pointer is taken before the unique_ptr is moved into Links, because after the move
    // the local no longer holds it.
    auto links = std::make_unique<TestLinks>();
    m_links = links.get();
    Links::setzeOeffner(std::move(links));
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    // A placeholder first page. Pushing the detail screen makes the depth 2, and popping back
    // after a delete leaves depth 1.
    m_nav->push(new QWidget);
    m_nav->show();
}

void TestKundeDetail::cleanup()
{
    // Screens are destroyed first, then the link opener is removed, and the environment goes last.
    // This way no screen is still alive when its repository environment is reset.
    m_nav.reset();
    Links::setzeOeffner(nullptr);
    m_umgebung.reset();
}

KundeDetailScreen *TestKundeDetail::zeige(qint64 id)
{
    auto *seite = new KundeDetailScreen(id);
    m_nav->push(seite);
    // QTRY_VERIFY returns from the enclosing function when it fails, which needs a void function.
    // The lambda provides one, so zeige can still return the page. A failure is still recorded,
    // and the caller goes on with the page.
    [&] { QTRY_VERIFY(geladen(seite)); }();
    return seite;
}

void TestKundeDetail::kontaktZeilenUndLinks_data()
{
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("link");  // empty: nothing opens
    // The street, postcode and town are joined with a comma into a percent-encoded geo query.
    QTest::newRow("address") << u"example.org"_s << u"adresse"_s
                             << u"geo:0,0?q=Hauptstra%C3%9Fe%201%2C%2079098%20Freiburg"_s;
    QTest::newRow("telephone") << u"example.org"_s << u"telefon"_s << u"tel:0761%201234"_s;
    QTest::newRow("mobile") << u"example.org"_s << u"mobil"_s << u"tel:+49%20170%205"_s;
    QTest::newRow("e-mail") << u"example.org"_s << u"email"_s << u"mailto:anna@example.org"_s;
    // A bare host gets https in front. A URL that already has http keeps its scheme and path.
    QTest::newRow("bare website") << u"example.org"_s << u"website"_s << u"https://example.org"_s;
    QTest::newRow("http website") << u"http://example.org/a"_s << u"website"_s << u"http://example.org/a"_s;
    // With these two schemes the website row is still tappable, but the tap must open nothing.
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << u"website"_s << QString();
    QTest::newRow("file") << u"file:///etc/passwd"_s << u"website"_s << QString();
}

void TestKundeDetail::kontaktZeilenUndLinks()
{
    QFETCH(QString, website);
    QFETCH(QString, zeile);
    QFETCH(QString, link);
    // Only the website is rewritten and saved before the screen is shown, so the screen reads the
    // changed record.
    Kunde k = *Repo::i().kunde(m_anna);
    k.website = website;
    Repo::i().speichereKunde(k);
    zeige(m_anna);
    DetailZeile *z = this->zeile(zeile);
    QVERIFY(z);
    QVERIFY(z->tippbar());
    QTest::mouseClick(z, Qt::LeftButton);
    QStringList geoeffnet;
    // FullyEncoded gives the percent-encoded form the data rows spell out. Comparing whole lists
    // also fails if a tap opened more than one URL.
    for (const QUrl &url : m_links->geoeffnet)
        geoeffnet << url.toString(QUrl::FullyEncoded);
    QCOMPARE(geoeffnet, link.isEmpty() ? QStringList() : QStringList{link});
}

void TestKundeDetail::nummernZeile_data()
{
    QTest::addColumn<QString>("kundennummer");
    QTest::addColumn<QString>("ustid");
    QTest::addColumn<QString>("leitweg");
    QTest::addColumn<QString>("zeile");
    // The parts present are joined with a middle dot in the fixed order: number, VAT id, routing
    // id. Absent parts leave no separator behind, and with none set the row is missing altogether.
    QTest::newRow("all") << u"K-1"_s << u"DE1"_s << u"991-1"_s << u"Kd-Nr. K-1 · USt-IdNr. DE1 · Leitweg-ID 991-1"_s;
    QTest::newRow("only VAT id") << QString() << u"DE1"_s << QString() << u"USt-IdNr. DE1"_s;
    QTest::newRow("number and routing") << u"K-1"_s << QString() << u"991-1"_s << u"Kd-Nr. K-1 · Leitweg-ID 991-1"_s;
    QTest::newRow("none") << QString() << QString() << QString() << QString();
}

void TestKundeDetail::nummernZeile()
{
    QFETCH(QString, kundennummer);
    QFETCH(QString, ustid);
    QFETCH(QString, leitweg);
    QFETCH(QString, zeile);
    Kunde k = *Repo::i().kunde(m_anna);
    k.kundennummer = kundennummer;
    k.ustid = ustid;
    k.leitweg_id = leitweg;
    Repo::i().speichereKunde(k);
    zeige(m_anna);
    DetailZeile *z = this->zeile(u"nummern"_s);
    // A missing row compares as an empty string, which is exactly what the none row expects.
    QCOMPARE(z ? z->text() : QString(), zeile);
    // When the row exists, tapping it must do nothing.
    if (z)
        QVERIFY(!z->tippbar());
}

void TestKundeDetail::vollerNameNurWennAnders()
{
    // A company whose display name equals its company name: no separate name row is expected.
    const qint64 firma = Repo::i().speichereKunde(Kunde{.name = u"Falk Bau"_s, .anrede = u"Firma"_s, .firma = u"Falk Bau"_s});
    zeige(firma);
    QVERIFY(!zeile(u"name"_s));
    // A card without any row is still there.
    QVERIFY(m_nav->oben()->findChild<KundeKontaktKarte *>());
    // zeile searches the whole navigation by object name, so the company screen is popped before
    // Anna's is shown.
    m_nav->pop();

    Kunde k = *Repo::i().kunde(m_anna);
    k.anrede = u"Frau"_s;
    // The markup in the notes shows whether stored text is rendered as rich text.
    k.notizen = u"<b>Hund</b>"_s;
    Repo::i().speichereKunde(k);
    zeige(m_anna);
    // Salutation, first name and last name are joined into a text that differs from the stored
    // display name, so the name row appears.
    QCOMPARE(zeile(u"name"_s)->text(), u"Frau Anna Berg"_s);
    // Stored text shows as written.
    QCOMPARE(zeile(u"notizen"_s)->textLabel()->textFormat(), Qt::PlainText);
}

void TestKundeDetail::umsatz()
{
    const qint64 b = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach"_s, .kunde_id = m_anna});
    // A report of another type, without an amount, produces no revenue cards.
    Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"zwischenbericht"_s, .datum = u"2026-03-01"_s});
    KundeDetailScreen *seite = zeige(m_anna);
    QVERIFY(!seite->findChild<QWidget *>(u"umsatz_bezahlt"_s));

    // This is saved while the screen is shown, so the cards must arrive through a live update,
    // hence QTRY.
    Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"rechnung"_s, .nummer = u"RE-2026-001"_s,
                                       .datum = u"2026-03-01"_s, .betrag = 1234.5, .status = u"bezahlt"_s});
    QTRY_VERIFY(seite->findChild<QWidget *>(u"umsatz_bezahlt"_s));
    // German number format: 1234.5 is shown as 1.234,50 € in the accessible name.
    QCOMPARE(seite->findChild<QWidget *>(u"umsatz_bezahlt"_s)->accessibleName(), u"Umsatz (bezahlt): 1.234,50 €"_s);
    // Nothing open: the plain card.
    QCOMPARE(seite->findChild<QWidget *>(u"umsatz_offen"_s)->accessibleName(), u"Offen: 0,00 €"_s);

    Repo::i().speichereBericht(Bericht{.baustelle_id = b, .typ = u"abschlag"_s, .nummer = u"RE-2026-002"_s,
                                       .datum = u"2026-03-02"_s, .betrag = 500, .status = u"offen"_s});
    // With 500 open, the open total is found under umsatz_offen_faellig instead of the plain
    // card's name.
    QTRY_VERIFY(seite->findChild<QWidget *>(u"umsatz_offen_faellig"_s));
    QCOMPARE(seite->findChild<QWidget *>(u"umsatz_offen_faellig"_s)->accessibleName(), u"Offen: 500,00 €"_s);
}

void TestKundeDetail::baustellen()
{
    KundeDetailScreen *seite = zeige(m_anna);
    // The empty state names the missing sites until the first one is stored.
    QCOMPARE(seite->findChild<QLabel *>(u"keine_baustellen"_s)->text(), u"Noch keine Baustellen für diesen Kunden."_s);

    const qint64 aktiv = Repo::i().speichereBaustelle(Baustelle{.name = u"Fassade"_s, .adresse = u"Ring 1"_s, .kunde_id = m_anna});
    // Moves the test clock on between the two saves, so the second site is the newer one in the
    // newest-first order checked below.
    m_umgebung->schiebeZeit(60);
    const qint64 fertig = Repo::i().speichereBaustelle(Baustelle{.name = u"Mauer"_s, .kunde_id = m_anna});
    Repo::i().setzeBaustellenStatus(fertig, u"abgeschlossen"_s);
    QTRY_VERIFY(!seite->findChild<QLabel *>(u"keine_baustellen"_s));
    auto *karteFertig = seite->findChild<Karte *>(u"baustelle_%1"_s.arg(fertig));
    auto *karteAktiv = seite->findChild<Karte *>(u"baustelle_%1"_s.arg(aktiv));
    // The finished site is described by its status, the active one by its address.
    QCOMPARE(karteFertig->accessibleName(), u"Mauer, fertig"_s);
    QCOMPARE(karteAktiv->accessibleName(), u"Fassade, Ring 1"_s);
    // Newest first.
    QVERIFY(karteFertig->y() < karteAktiv->y());

    // Tapping a site card pushes that site's detail screen on top.
    QTest::mouseClick(karteAktiv, Qt::LeftButton);
    QVERIFY(qobject_cast<BaustelleDetailScreen *>(m_nav->oben()));
}

void TestKundeDetail::loeschenFragtUndBehaeltBaustellen()
{
    const qint64 b1 = Repo::i().speichereBaustelle(Baustelle{.name = u"Fassade"_s, .kunde_id = m_anna});
    const qint64 b2 = Repo::i().speichereBaustelle(Baustelle{.name = u"Mauer"_s, .kunde_id = m_anna});
    KundeDetailScreen *seite = zeige(m_anna);
    // Depth 2 is the placeholder plus this screen. After the delete, the screen must pop itself
    // back to 1.
    QCOMPARE(m_nav->tiefe(), 2);
    QTest::mouseClick(aktion(seite, u"Löschen"_s), Qt::LeftButton);
    QDialog *frage = dialog(m_nav.get());
    QVERIFY(frage);
    QCOMPARE(frage->findChild<QLabel *>(u"titel"_s)->text(), u"Kunde löschen?"_s);
    // The dialog text states that the customer's sites remain and become unassigned.
    QCOMPARE(frage->findChild<QLabel *>(u"text"_s)->text(),
             u"„Anna Berg“ wird gelöscht. Seine Baustellen bleiben bestehen, sind dann aber keinem Kunden mehr zugeordnet."_s);
    QTest::mouseClick(knopf(frage, u"Löschen"_s), Qt::LeftButton);

    QVERIFY(!Repo::i().kunde(m_anna));
    // Both sites still exist, but neither has a customer id nor a customer name any more.
    for (const qint64 b : {b1, b2}) {
        const std::optional<BaustelleInfo> info = Repo::i().baustelleInfo(b);
        QVERIFY(info);
        QVERIFY(!info->baustelle.kunde_id);
        QVERIFY(!info->kunde_name);
    }
    QTRY_COMPARE(m_nav->tiefe(), 1);
}

void TestKundeDetail::loeschenAbgebrochen()
{
    KundeDetailScreen *seite = zeige(m_anna);
    QTest::mouseClick(aktion(seite, u"Löschen"_s), Qt::LeftButton);
    // Cancelling must leave the record and keep the detail screen on top.
    QTest::mouseClick(knopf(dialog(m_nav.get()), u"Abbrechen"_s), Qt::LeftButton);
    QVERIFY(Repo::i().kunde(m_anna));
    QCOMPARE(m_nav->oben(), seite);
}

// Enter right after the question opens (the rest of a double click and a key press) keeps the customer.
void TestKundeDetail::enterInDerFrageLoeschtNicht()
{
    KundeDetailScreen *seite = zeige(m_anna);
    QTest::mouseClick(aktion(seite, u"Löschen"_s), Qt::LeftButton);
    QDialog *frage = dialog(m_nav.get());
    QVERIFY(frage);
    // Return goes to whatever widget has focus when the question opens. The checks below require
    // that this closes the question without deleting anything.
    QTest::keyClick(frage->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!frage->isVisible());
    QVERIFY(Repo::i().kunde(m_anna));
    QCOMPARE(m_nav->oben(), seite);
}

void TestKundeDetail::geloeschterKunde()
{
    KundeDetailScreen *seite = zeige(m_anna);
    QCOMPARE(seite->titel(), u"Anna Berg"_s);
    // Deleted elsewhere while shown.
    Repo::i().loescheKunde(m_anna);
    // The screen reacts to the deletion by itself. It replaces its content with an empty-state
    // hint that has a title but no body text, and clears its own title.
    QTRY_VERIFY(seite->findChild<LeerHinweis *>());
    QCOMPARE(seite->findChild<LeerHinweis *>()->titel()->text(), u"Kunde wurde gelöscht"_s);
    QVERIFY(!seite->findChild<LeerHinweis *>()->text());
    QCOMPARE(seite->titel(), QString());
    // Both actions are removed, so nothing can be deleted or edited on a customer that is already
    // gone.
    QVERIFY(!aktion(seite, u"Löschen"_s));
    QVERIFY(!aktion(seite, u"Bearbeiten"_s));
}

void TestKundeDetail::bearbeitenOeffnetFormular()
{
    KundeDetailScreen *seite = zeige(m_anna);
    QTest::mouseClick(aktion(seite, u"Bearbeiten"_s), Qt::LeftButton);
    auto *form = qobject_cast<KundeFormScreen *>(m_nav->oben());
    QVERIFY(form);
    QCOMPARE(form->titel(), u"Kunde bearbeiten"_s);
    // The edit form opens prefilled from the stored record.
    QCOMPARE(feld(form, u"Vorname"_s)->text(), u"Anna"_s);
    feld(form, u"Telefon"_s)->setText(u"0761 999"_s);
    // Saving returns to this same detail screen, which must then reload and show the new phone
    // number.
    QTest::mouseClick(knopf(form, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(m_nav->oben(), seite);
    // The row may be missing between polls while the screen rebuilds, so a null row compares as
    // empty instead of being dereferenced.
    QTRY_COMPARE(zeile(u"telefon"_s) ? zeile(u"telefon"_s)->text() : QString(), u"0761 999"_s);
}

KORVI_TEST(TestKundeDetail)
#include "tst_kundedetail.moc"
