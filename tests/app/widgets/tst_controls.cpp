/*
 * Unit tests for the shared controls, each slot building one control directly and checking its
 * drawing, enabled state, accessible names or signals. init opens a fresh TestUmgebung repository
 * before every slot and cleanup drops it, so settings such as the company logo do not carry over
 * between slots. Icons are checked on pixels through male and gemalt, chip codes through
 * GezeichneteTexte, which collects the texts a painter draws, and clicks go through QTest or
 * through EchteEingabe for presses timed like a user's.
 */
#include "EchteEingabe.h"
#include "FirmenLogo.h"
#include "GezeichneteTexte.h"
#include "KategorieIcon.h"
#include "KuerzelChip.h"
#include "LeerHinweis.h"
#include "Links.h"
#include "MausScrollVerhalten.h"
#include "MengenBadge.h"
#include "MengenStepper.h"
#include "Repo.h"
#include "TeilBild.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <QScrollBar>
#include <QListWidget>
#include <QPainter>
#include <QScroller>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Draws the category icon for kategorie in black on a transparent square of groesse pixels, for
// comparing icons as images or probing single pixels.
QImage male(const QString &kategorie, int groesse)
{
    QImage img(groesse, groesse, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    KategorieIcon::male(p, QRectF(0, 0, groesse, groesse), kategorie, Qt::black);
    return img;
}

bool gemalt(const QImage &img, qreal x, qreal y) { return qAlpha(img.pixel(qRound(x), qRound(y))) > 128; }

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rohreZweiKreise();
    void unbekannteSchluesselBekommenKiste();
    void neuMalenNurBeiAenderung();
    void kuerzelGanzWoEsPasst_data();
    void kuerzelGanzWoEsPasst();
    void badgeWarnt_data();
    void badgeWarnt();
    void stepperGrenzen_data();
    void stepperGrenzen();
    void stepperMeldet();
    void stepperZaehltJedenDruck();
    void leerHinweisOhneText();
    void firmenLogoQuellen();
    void teilBildOhneDatei();
    void listenMitMausZiehen();
    void linksWerdenAufgezeichnet();

private:
    // Created anew by init for every slot and released by cleanup.
    std::unique_ptr<TestUmgebung> m_umgebung;
};

void TestControls::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
}

void TestControls::cleanup() { m_umgebung.reset(); }

void TestControls::rohreZweiKreise()
{
    const QImage img = male(u"rohre"_s, 48);
    // Circles of radius 9 around (17,17) and (31,31), lines 3.6 wide.
    QVERIFY(gemalt(img, 17 + 9, 17));
    QVERIFY(gemalt(img, 17, 17 - 9));
    QVERIFY(gemalt(img, 31 - 9, 31));
    QVERIFY(gemalt(img, 31, 31 + 9));
    // Both centres stay empty: the icon draws rings, not discs.
    QVERIFY(!gemalt(img, 17, 17));
    QVERIFY(!gemalt(img, 31, 31));
    // Half of the 3.6 stroke is 1.8, so 3 px beyond the radius is off the ring while 1 px to
    // either side is still on it.
    QVERIFY(!gemalt(img, 17 + 9 + 3, 17));
    QVERIFY(gemalt(img, 17 + 9 + 1, 17));
    QVERIFY(gemalt(img, 17 + 9 - 1, 17));
}

void TestControls::unbekannteSchluesselBekommenKiste()
{
    const QImage kiste = male(u"sonstiges"_s, 24);
    // The lookup is case-sensitive: "Rahmen" is unknown and draws the same box as "sonstiges", and
    // so does the empty key.
    QCOMPARE(male(u"Rahmen"_s, 24), kiste);
    QCOMPARE(male(u""_s, 24), kiste);
    QVERIFY(male(u"rahmen"_s, 24) != kiste);
    QVERIFY(male(u"kleinmaterial"_s, 24) != kiste);
}

void TestControls::neuMalenNurBeiAenderung()
{
    KategorieIcon icon(u"rahmen"_s, 24);
    // setze reports whether anything changed; the same key without a colour or with the theme's
    // primary colour is no change, so primary acts as the default colour.
    QVERIFY(!icon.setze(u"rahmen"_s));
    QVERIFY(!icon.setze(u"rahmen"_s, Thema::i().rollen().primary));
    QVERIFY(icon.setze(u"rahmen"_s, Qt::red));
    QVERIFY(!icon.setze(u"rahmen"_s, Qt::red));
    // A new key with an unchanged colour still counts as a change.
    QVERIFY(icon.setze(u"boeden"_s, Qt::red));
    QCOMPARE(icon.farbe(), QColor(Qt::red));
}

void TestControls::kuerzelGanzWoEsPasst_data()
{
    QTest::addColumn<QString>("kuerzel");
    // Codes whose width lies a fraction above a whole pixel were cut to "SB …" in a chip of their own width.
    for (const QString &k : {u"SB 73"_s, u"SF 60"_s, u"PR 33"_s, u"A"_s, u"ALS"_s, u"VR 100"_s, u"DIW 12"_s, u"GK-12,5"_s})
        QTest::newRow(qPrintable(k)) << k;
}

// A code is shortened only where its chip has less room than the code needs, never at its own width.
void TestControls::kuerzelGanzWoEsPasst()
{
    QFETCH(QString, kuerzel);
    for (const bool gross : {false, true}) {
        KuerzelChip chip(kuerzel, gross);
        // The chip gets exactly the size it asks for, the tightest case for a widget.
        chip.resize(chip.sizeHint());
        // Collects the texts the chip paints, which must be one text equal to the whole code.
        const QList<GezeichneteTexte::Text> texte = GezeichneteTexte::von(&chip);
        QCOMPARE(texte.size(), 1);
        QCOMPARE(texte.first().text, kuerzel);
        // As a delegate draws it with room to spare, and with exactly the room it asks for.
        for (const int platz : {400, KuerzelChip::groesse(kuerzel, gross).width()}) {
            // A 400×40 device that records drawn texts into sammler.texte rather than pixels.
            GezeichneteTexte::Geraet geraet(QSize(400, 40));
            {
                QPainter p(&geraet);
                KuerzelChip::male(p, QPointF(0, 0), kuerzel, gross, platz);
            }
            QCOMPARE(geraet.sammler.texte.size(), 1);
            QCOMPARE(geraet.sammler.texte.first().text, kuerzel);
        }
    }
}

void TestControls::badgeWarnt_data()
{
    QTest::addColumn<int>("menge");
    QTest::addColumn<bool>("warnen");
    QTest::addColumn<bool>("warnt");
    // Warning requires warnen and an amount of zero or below; 1 is already enough not to warn.
    QTest::newRow("null mit warnen") << 0 << true << true;
    QTest::newRow("null ohne warnen") << 0 << false << false;
    QTest::newRow("negativ mit warnen") << -3 << true << true;
    QTest::newRow("eins mit warnen") << 1 << true << false;
}

void TestControls::badgeWarnt()
{
    QFETCH(int, menge);
    QFETCH(bool, warnen);
    QFETCH(bool, warnt);
    MengenBadge badge(menge, u"Teile"_s, warnen);
    QCOMPARE(badge.warnt(), warnt);
    // The accessible name is amount and unit, e.g. -3 and "Teile" give "-3 Teile".
    QCOMPARE(badge.accessibleName(), u"%1 Teile"_s.arg(menge));
}

void TestControls::stepperGrenzen_data()
{
    QTest::addColumn<int>("menge");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<bool>("plus");
    // Minus is disabled at 0 and plus at the maximum; with a maximum of 0 both are disabled.
    QTest::newRow("null") << 0 << 5 << false << true;
    QTest::newRow("mitte") << 2 << 5 << true << true;
    QTest::newRow("am max") << 5 << 5 << true << false;
    QTest::newRow("max null") << 0 << 0 << false << false;
}

void TestControls::stepperGrenzen()
{
    QFETCH(int, menge);
    QFETCH(int, max);
    QFETCH(bool, minus);
    QFETCH(bool, plus);
    MengenStepper stepper(menge, max);
    QCOMPARE(stepper.minus()->isEnabled(), minus);
    QCOMPARE(stepper.plus()->isEnabled(), plus);
    // Minus keeps an accessible name in every row, including those where it is disabled.
    QVERIFY(!stepper.minus()->accessibleName().isEmpty());
}

void TestControls::stepperMeldet()
{
    QList<int> werte;
    // The callback receives each proposed value; the owner has to pass it back through setze, as
    // the next slot does.
    MengenStepper stepper(2, 5, [&werte](int n) { werte << n; });
    stepper.show();
    QTest::mouseClick(stepper.plus(), Qt::LeftButton);
    QTest::mouseClick(stepper.minus(), Qt::LeftButton);
    // It keeps no value: both presses start from 2.
    QCOMPARE(werte, (QList<int>{3, 1}));
    QCOMPARE(stepper.menge(), 2);
}

// Six clicks 150 ms apart, as a user taps quickly: every one counts, also those Qt makes double clicks of.
void TestControls::stepperZaehltJedenDruck()
{
    int menge = 0;
    MengenStepper stepper(0, 10);
    // Feeding each value back through setze lets the next press start from it; without that every
    // press would report 1.
    QObject::connect(&stepper, &MengenStepper::geaendert, [&](int neu) {
        menge = neu;
        stepper.setze(neu, 10);
    });
    stepper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stepper));
    const EchteEingabe::Punkt plus = EchteEingabe::auf(stepper.plus());
    // Timestamps start at EchteEingabe::spaeter() and grow by 150 ms: zeit, zeit+150, up to
    // zeit+750 for the sixth press.
    const int zeit = EchteEingabe::spaeter();
    for (int i = 0; i < 6; ++i)
        EchteEingabe::klick(plus, zeit + i * 150);
    // Six presses starting from 0 must end at 6.
    QCOMPARE(menge, 6);
}

void TestControls::leerHinweisOhneText()
{
    LeerHinweis ohne(0xe872, u"Baustelle wurde gelöscht"_s);
    // Without a second text there is no text label: text() is null and the title is the only
    // QLabel child.
    QVERIFY(!ohne.text());
    QCOMPARE(ohne.findChildren<QLabel *>().size(), 1);
    LeerHinweis mit(0xe872, u"Noch nichts"_s, u"Lege etwas an."_s);
    QVERIFY(mit.text());
    // Both labels are plain text, so markup in a title or message is shown literally.
    QCOMPARE(mit.text()->textFormat(), Qt::PlainText);
    QCOMPARE(mit.titel()->textFormat(), Qt::PlainText);
}

void TestControls::firmenLogoQuellen()
{
    FirmenLogo logo(48, 12);
    QCOMPARE(logo.quelle(), FirmenLogo::Quelle::Laedt);
    // The logo starts in the loading state and settles later, hence QTRY_COMPARE; with the fresh
    // repository's settings it ends on the application logo.
    QTRY_COMPARE(logo.quelle(), FirmenLogo::Quelle::AppLogo);

    QImage bild(64, 64, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    bild.save(m_umgebung->bilder() + u"/firma_logo_1.png"_s);
    // Changing the setting alone makes the logo load again; nothing is called on logo itself.
    Repo::i().setzeEinstellung(u"firma_logo"_s, u"firma_logo_1.png"_s);
    QTRY_COMPARE(logo.quelle(), FirmenLogo::Quelle::Datei);

    // Deleted file: the application's logo.
    QFile::remove(m_umgebung->bilder() + u"/firma_logo_1.png"_s);
    // The same value set again after removing the file still makes the logo look again, and the
    // missing file gives AppLogo.
    Repo::i().setzeEinstellung(u"firma_logo"_s, u"firma_logo_1.png"_s);
    QTRY_COMPARE(logo.quelle(), FirmenLogo::Quelle::AppLogo);

    // A file that does not decode: the house-and-office symbol.
    TestUmgebung::schreibeDatei(m_umgebung->bilder() + u"/firma_logo_2.jpg"_s, "kaputt"_ba);
    Repo::i().setzeEinstellung(u"firma_logo"_s, u"firma_logo_2.jpg"_s);
    QTRY_COMPARE(logo.quelle(), FirmenLogo::Quelle::Ersatz);

    // A name that is no bare file name is no file.
    Repo::i().setzeEinstellung(u"firma_logo"_s, u"../korvi.db"_s);
    QTRY_COMPARE(logo.quelle(), FirmenLogo::Quelle::AppLogo);
}

void TestControls::teilBildOhneDatei()
{
    Teil teil;
    teil.kuerzel = u"RA"_s;
    teil.name = u"Rahmen"_s;
    teil.kategorie = u"rahmen"_s;
    teil.bild_datei = u"teil_1.jpg"_s;
    // The content "x" suffices for zeigtFoto to be true once the named file exists.
    TestUmgebung::schreibeDatei(m_umgebung->bilder() + u"/teil_1.jpg"_s, "x"_ba);
    TeilBild bild(teil, 48, 12);
    QVERIFY(bild.zeigtFoto());
    QFile::remove(m_umgebung->bilder() + u"/teil_1.jpg"_s);
    // setzeTeil with the unchanged part looks at the file again; with it gone the category drawing
    // is shown and the accessible name is the category label.
    bild.setzeTeil(teil);
    QVERIFY(!bild.zeigtFoto());
    QCOMPARE(bild.accessibleName(), kategorieLabel(u"rahmen"_s));
}

void TestControls::listenMitMausZiehen()
{
    // Installs drag scrolling for the whole application; lists shown afterwards get a QScroller on
    // their viewport unless their property mausScroll is false.
    _MausScrollVerhalten::installieren();
    QListWidget liste;
    for (int i = 0; i < 200; ++i)
        liste.addItem(u"Zeile %1"_s.arg(i));
    liste.resize(300, 200);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QVERIFY(QScroller::hasScroller(liste.viewport()));
    // A plain click still selects the row under it.
    QSignalSpy klicks(&liste, &QListWidget::itemClicked);
    const QRect zeile = liste.visualItemRect(liste.item(3));
    // A plain click at the centre of row 3, sent to the viewport widget.
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, zeile.center());
    QTRY_COMPARE(liste.currentRow(), 3);
    // Dragging up with the button held scrolls; as the system delivers them, through the window.
    QWindow *fenster = liste.windowHandle();
    const QPoint start = liste.viewport()->mapTo(&liste, QPoint(100, 180));
    // Press at y 180, then 16 moves of 10 px upward, 10 ms apart, ending at y 20, and release
    // there.
    QTest::mousePress(fenster, Qt::LeftButton, {}, start);
    for (int dy = 10; dy <= 160; dy += 10) {
        QTest::qWait(10);
        QTest::mouseMove(fenster, start - QPoint(0, dy));
    }
    QTest::mouseRelease(fenster, Qt::LeftButton, {}, start - QPoint(0, 160));
    // The list must have scrolled by more than 100 scroll-bar units.
    QTRY_VERIFY(liste.verticalScrollBar()->value() > 100);
    // The drag ends without a click on the row it started on.
    QCOMPARE(klicks.size(), 1);
    // Opting out is respected.
    QListWidget ohne;
    // Set before the list is shown; it then gets no scroller.
    ohne.setProperty("mausScroll", false);
    ohne.show();
    QVERIFY(!QScroller::hasScroller(ohne.viewport()));
}

void TestControls::linksWerdenAufgezeichnet()
{
    auto aufzeichner = std::make_unique<TestLinks>();
    // Links takes ownership of the recorder; this raw pointer is kept only to read what it
    // recorded.
    TestLinks *links = aufzeichner.get();
    Links::setzeOeffner(std::move(aufzeichner));
    Links::i().oeffne(QUrl(u"tel:+497611234"_s));
    Links::i().oeffne(QUrl(u"mailto:info@example.de"_s));
    QCOMPARE(links->geoeffnet.size(), 2);
    QCOMPARE(links->geoeffnet.first(), QUrl(u"tel:+497611234"_s));
    // Clears the opener again so the recorder does not stay installed for other slots.
    Links::setzeOeffner(nullptr);
}

KORVI_TEST(TestControls)
#include "tst_controls.moc"
