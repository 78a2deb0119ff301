/*
 * Qt Test cases for `SkizzeEditorModell`, the editor state behind the sketch screen. It holds the
 * view transform (`zoom`, `pan`), the open wall being drawn, the elements, and an undo history
 * `verlauf` of encoded sketch snapshots. The tests drive it through the calls a view would make:
 * `_tap` for taps, `_scaleStart`/`_scaleUpdate`/`_scaleEnd` for drags and pinches, the
 * context-menu calls and the measure dialog. They then check `elemente`, `offeneWand`, `verlauf`
 * and `geaendert`. A fresh model with its world origin at screen (100, 100) is made before every
 * test, so the pixel positions below follow from that mapping.
 */
#include "SkizzeEditorModell.h"
#include "Skizzenbau.h"
#include "TestLauf.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

using Skizzenbau::wand;
using Skizzenbau::nahe;

// Builds a label: a text element anchored at its single point.
_Element notiz(QPointF anker, const QString &text = u"Tür"_s)
{
    _Element e(skizzeStandardFarbe, {anker}, u"text"_s);
    e.text = text;
    return e;
}

// Builds a freehand stroke with the thin 0.05 width that freehand drawing produces.
_Element strich(QList<QPointF> punkte)
{
    _Element e(skizzeStandardFarbe, std::move(punkte), u"frei"_s);
    e.breite = 0.05;
    return e;
}

} // namespace

// At zoom 1 with the world origin at (100, 100), world (x, y) lies at screen (100 + 40x, 100 + 40y).
class TestSkizzeEditorModell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void einpassen();
    void einpassenOhneAusdehnung_data();
    void einpassenOhneAusdehnung();
    void einpassenHoechstens20();
    void einpassenVorDemLayout();
    void zoomKnoepfe();
    void zoomUmDieMitteDerLetztenMessung();
    void mausrad_data();
    void mausrad();
    void ziehenUndKneifen();
    void winkelFang_data();
    void winkelFang();
    void ohneWinkelFangZaehltDieEcke();
    void neueWandBeginntAufEcke();
    void raumSchliessen();
    void wandFortsetzen_data();
    void wandFortsetzen();
    void wandAbschliessen();
    void punktSperren();
    void punktZiehen();
    void gesperrterPunktVerschiebtDieAnsicht();
    void textZiehen();
    void freihand();
    void zweiFingerImFreihand();
    void textSetzen();
    void radieren_data();
    void radieren();
    void verlaufHoechstens40();
    void rueckgaengigMitOffenerWand();
    void allesLoeschen();
    void kontextZiel_data();
    void kontextZiel();
    void kontextEintraege();
    void kontextAktionen();
    void sperrenMitKurzerListe();
    void massDialog();
    void massMitGesperrtemEnde();
    void massBeideGesperrt();
    void massEingaben_data();
    void massEingaben();
    void massRadius();
    void massBleibtImBereich();
    void segmentEntfernen_data();
    void segmentEntfernen();
    void gesamtFlaeche();

private:
    // Recreated in `init` before each test, so no state carries over between tests.
    std::unique_ptr<SkizzeEditorModell> m;
};

void TestSkizzeEditorModell::init()
{
    m = std::make_unique<SkizzeEditorModell>();
    m->pan = {100, 100};
}

void TestSkizzeEditorModell::einpassen()
{
    m->elemente = {wand({{0, 0}, {8, 0}, {8, 5}, {0, 5}}, true)};
    m->_einpassen({800, 600});
    // The box grows by 8 × 0.15 + 1 = 2.2 m on every side to 12.4 × 9.4 m.
    QVERIFY(std::abs(m->zoom - std::min(800 / 496.0, 600 / 376.0)) < 1e-12);
    QVERIFY(std::abs(m->zoom - 1.5957) < 1e-4);
    // The room's centre (4, 2.5) lands in the middle of the 800 × 600 view.
    QVERIFY(nahe(m->_weltZuSchirm({4, 2.5}), {400, 300}));
    QCOMPARE(m->groesse, QSizeF(800, 600));
}

void TestSkizzeEditorModell::einpassenOhneAusdehnung_data()
{
    QTest::addColumn<QList<_Element>>("elemente");
    // Each row has no width, no height or neither. Fitting then falls back to zoom 1, and pan
    // moves to the view's middle, which puts the world origin there.
    QTest::newRow("leer") << QList<_Element>{};
    QTest::newRow("waagerechte Wand") << QList<_Element>{wand({{2, 3}, {7, 3}, {9, 3}})};
    QTest::newRow("senkrechter Strich") << QList<_Element>{strich({{1, 0}, {1, 4}})};
    QTest::newRow("ein Text") << QList<_Element>{notiz({5, 5})};
}

void TestSkizzeEditorModell::einpassenOhneAusdehnung()
{
    QFETCH(QList<_Element>, elemente);
    m->elemente = elemente;
    m->zoom = 3;
    m->_einpassen({800, 600});
    QCOMPARE(m->zoom, 1.0);
    QCOMPARE(m->pan, QPointF(400, 300));
}

void TestSkizzeEditorModell::einpassenHoechstens20()
{
    // A 1 cm triangle would need an enormous zoom, and it is capped at 20.
    m->elemente = {wand({{0, 0}, {0.01, 0}, {0.01, 0.01}}, true)};
    m->_einpassen({4000, 4000});
    QCOMPARE(m->zoom, 20.0);
    // The wall in progress does not count.
    m->elemente.clear();
    m->offeneWand = {{0, 0}, {10, 10}};
    m->_einpassen({800, 600});
    QCOMPARE(m->zoom, 1.0);
}

void TestSkizzeEditorModell::einpassenVorDemLayout()
{
    m->elemente = {wand({{0, 0}, {8, 0}, {8, 5}}, true)};
    m->zoom = 2;
    // An empty size, as before layout, leaves zoom and pan untouched.
    m->_einpassen({});
    QCOMPARE(m->zoom, 2.0);
    QCOMPARE(m->pan, QPointF(100, 100));
}

void TestSkizzeEditorModell::zoomKnoepfe()
{
    // Starting from zoom 1, 1.3^12 ≈ 23.3 is still below the cap, while 1.3^13 ≈ 30.3 is clamped
    // to exactly 30.
    for (int i = 1; i <= 13; ++i) {
        m->_zoomUm(1.3);
        QCOMPARE(m->zoom == 30, i == 13);
    }
    m->zoom = 1;
    for (int i = 1; i <= 12; ++i) {
        // 1.3^-11 ≈ 0.0558 is still above the floor, while 1.3^-12 ≈ 0.0429 is clamped to exactly
        // 0.05.
        m->_zoomUm(1 / 1.3);
        QCOMPARE(m->zoom == 0.05, i == 12);
    }
}

void TestSkizzeEditorModell::zoomUmDieMitteDerLetztenMessung()
{
    // With no elements, fitting only records the 800 × 600 size. The following zoom step then
    // keeps the world point under that size's centre fixed.
    m->_einpassen({800, 600});
    const QPointF mitte = m->_schirmZuWelt({400, 300});
    m->_zoomUm(1.3);
    QVERIFY(nahe(m->_weltZuSchirm(mitte), {400, 300}));
    QVERIFY(std::abs(m->zoom - 1.3) < 1e-12);
}

void TestSkizzeEditorModell::mausrad_data()
{
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("faktor");
    // Negative deltas zoom in by 1.15, while positive and zero deltas zoom out.
    QTest::newRow("hoch") << -120.0 << 1.15;
    QTest::newRow("runter") << 120.0 << 1 / 1.15;
    QTest::newRow("null") << 0.0 << 1 / 1.15;
}

void TestSkizzeEditorModell::mausrad()
{
    QFETCH(double, delta);
    QFETCH(double, faktor);
    m->zoom = 2;
    const QPointF zeiger(523, 87);
    const QPointF welt = m->_schirmZuWelt(zeiger);
    m->_mausrad(zeiger, delta);
    QVERIFY(std::abs(m->zoom - 2 * faktor) < 1e-12);
    // The world point under the pointer stays under it.
    QVERIFY(nahe(m->_schirmZuWelt(zeiger), welt));
}

void TestSkizzeEditorModell::ziehenUndKneifen()
{
    m->werkzeug = _Werkzeug::wand;
    // A one-finger drag with the wall tool only pans: the pointer moves by (50, 20), and so does
    // pan.
    m->_scaleStart({100, 100}, 1);
    m->_scaleUpdate({150, 120}, 1, 1);
    QCOMPARE(m->pan, QPointF(150, 120));
    m->_scaleEnd();
    QVERIFY(m->verlauf.isEmpty());

    const QPointF fokus(300, 200);
    const QPointF welt = m->_schirmZuWelt(fokus);
    m->_scaleStart(fokus, 2);
    // The last argument is the scale since the gesture began: 2 gives zoom 2 about the focus, and
    // 100 is clamped to 30.
    m->_scaleUpdate(fokus, 2, 2);
    QCOMPARE(m->zoom, 2.0);
    QVERIFY(nahe(m->_schirmZuWelt(fokus), welt));
    m->_scaleUpdate(fokus, 2, 100);
    QCOMPARE(m->zoom, 30.0);
    // View changes do not mark the sketch as edited.
    QVERIFY(!m->geaendert);
}

void TestSkizzeEditorModell::winkelFang_data()
{
    QTest::addColumn<bool>("an");
    QTest::addColumn<QPointF>("tipp");
    QTest::addColumn<QPointF>("punkt");
    // (1, 0.2) snaps to the horizontal at the same length, √1.04 ≈ 1.0198.
    QTest::newRow("fast waagerecht") << true << QPointF(1, 0.2) << QPointF(std::sqrt(1.04), 0);
    // (1, 1.1) has length √2.21 ≈ 1.4866 and snaps to the 45° diagonal, where each coordinate is
    // 1.4866 / √2 ≈ 1.0512.
    QTest::newRow("fast diagonal") << true << QPointF(1, 1.1) << QPointF(1.0512, 1.0512);
    QTest::newRow("aus") << false << QPointF(1, 0.2) << QPointF(1, 0.2);
}

void TestSkizzeEditorModell::winkelFang()
{
    QFETCH(bool, an);
    QFETCH(QPointF, tipp);
    QFETCH(QPointF, punkt);
    m->winkelFang = an;
    // Screen (100, 100) is the world origin, which starts the wall.
    m->_tap({100, 100});
    m->_tap(m->_weltZuSchirm(tipp));
    QCOMPARE(m->offeneWand.size(), 2);
    QCOMPARE(m->offeneWand[0], QPointF(0, 0));
    QVERIFY2(nahe(m->offeneWand[1], punkt, 1e-4), qPrintable(u"%1 %2"_s.arg(m->offeneWand[1].x()).arg(m->offeneWand[1].y())));
    // Snapping turns the segment without changing its length.
    QVERIFY(std::abs(std::hypot(m->offeneWand[1].x(), m->offeneWand[1].y()) - std::hypot(tipp.x(), tipp.y())) < 1e-12);
    // An open wall marks the sketch as edited but takes no snapshot until the wall is finished.
    QVERIFY(m->geaendert);
    QVERIFY(m->verlauf.isEmpty());
}

void TestSkizzeEditorModell::ohneWinkelFangZaehltDieEcke()
{
    m->winkelFang = false;
    m->elemente = {wand({{3, 0}, {3, 3}})};
    m->_tap({100, 100});
    // 17 pixels beside the corner (3, 0) = (220, 100): the corner itself.
    m->_tap({220 + 12, 100 + 12});
    QCOMPARE(m->offeneWand.last(), QPointF(3, 0));
    // 13 pixels each way is about 18.4 pixels off the corner, out of its reach, so the tapped
    // position itself is used.
    m->_tap({220 + 13, 100 + 13});
    QCOMPARE(m->offeneWand.last(), m->_schirmZuWelt({233, 113}));
}

void TestSkizzeEditorModell::neueWandBeginntAufEcke()
{
    m->elemente = {wand({{0, 0}, {4, 0}, {4, 3}}, true)};
    // The tap is about 14 pixels from the room's corner (4, 0) = (260, 100), so the new wall
    // starts exactly on it. Starting a wall takes no snapshot.
    m->_tap({260 + 10, 100 - 10});
    QCOMPARE(m->offeneWand, QList<QPointF>{QPointF(4, 0)});
    QVERIFY(m->verlauf.isEmpty());
}

void TestSkizzeEditorModell::raumSchliessen()
{
    m->winkelFang = false;
    m->_tap({100, 100});
    m->_tap({260, 100});
    // With two points a tap beside the first adds a third one.
    m->_tap({110, 110});
    QCOMPARE(m->offeneWand.size(), 3);
    m->offeneWand = {{0, 0}, {4, 0}, {4, 3}};
    // This tap is about 21.2 pixels from the first point and, with three points present, closes
    // the room.
    m->_tap({100 + 15, 100 + 15});
    QVERIFY(m->offeneWand.isEmpty());
    QCOMPARE(m->elemente.size(), 1);
    const _Element &raum = m->elemente[0];
    QCOMPARE(raum.typ, u"wand"_s);
    QVERIFY(raum.geschlossen);
    QCOMPARE(raum.punkte, (QList<QPointF>{{0, 0}, {4, 0}, {4, 3}}));
    QCOMPARE(raum.gesperrt, (QList<bool>{false, false, false}));
    QCOMPARE(raum.breite, 2.0);
    QCOMPARE(m->verlauf.size(), 1);
    // The single snapshot holds the empty sketch as it was before the room was added.
    QCOMPARE(m->verlauf[0], _SkizzeDoc().kodieren());
}

void TestSkizzeEditorModell::wandFortsetzen_data()
{
    QTest::addColumn<QPointF>("tipp");
    QTest::addColumn<QList<QPointF>>("offen");
    // The start (0, 0) is 25 pixels off. The points are reversed so that the tapped end becomes
    // the last one, where drawing continues.
    QTest::newRow("am Anfang") << QPointF(100 + 20, 100 + 15) << QList<QPointF>{{4, 3}, {4, 0}, {0, 0}};
    // The end (4, 3) = (260, 220) is about 25.5 pixels off, and the order is kept.
    QTest::newRow("am Ende") << QPointF(260 + 18, 220 - 18) << QList<QPointF>{{0, 0}, {4, 0}, {4, 3}};
}

void TestSkizzeEditorModell::wandFortsetzen()
{
    QFETCH(QPointF, tipp);
    QFETCH(QList<QPointF>, offen);
    _Element alt = wand({{0, 0}, {4, 0}, {4, 3}});
    alt.farbe = 0xFF2E7D32;
    alt.gesperrt = {true, false, false};
    m->elemente = {alt, wand({{10, 10}, {12, 10}, {12, 12}}, true)};
    m->farbe = 0xFF1565C0;
    m->_tap(tipp);
    QCOMPARE(m->offeneWand, offen);
    // The picked-up wall leaves `elemente`, and one snapshot records the sketch with it still
    // there.
    QCOMPARE(m->elemente.size(), 1);
    QCOMPARE(m->verlauf.size(), 1);
    m->_wandAbschliessen(false);
    // Finished again it is a new element at the end, in the editor's colour and unlocked.
    QCOMPARE(m->elemente.size(), 2);
    QCOMPARE(m->elemente[1].punkte, offen);
    QCOMPARE(m->elemente[1].farbe, 0xFF1565C0);
    QCOMPARE(m->elemente[1].gesperrt, (QList<bool>{false, false, false}));
    // Undo brings back the sketch as it was before the wall was continued.
    m->_undo();
    // The first undo reverts the finishing and the second the picking up.
    m->_undo();
    QCOMPARE(m->elemente, (QList<_Element>{alt, wand({{10, 10}, {12, 10}, {12, 12}}, true)}));

    // Closed walls are never continued.
    m->elemente = {wand({{0, 0}, {4, 0}, {4, 3}}, true)};
    m->verlauf.clear();
    m->_tap(tipp);
    QCOMPARE(m->elemente.size(), 1);
    QVERIFY(m->verlauf.isEmpty());
}

void TestSkizzeEditorModell::wandAbschliessen()
{
    m->offeneWand = {{1, 1}};
    // A single point is dropped without an element or a snapshot.
    m->_wandAbschliessen(true);
    QVERIFY(m->offeneWand.isEmpty());
    QVERIFY(m->elemente.isEmpty());
    QVERIFY(m->verlauf.isEmpty());
    m->offeneWand = {{1, 1}, {2, 2}};
    // Even with true as the argument, two points give an open wall.
    m->_wandAbschliessen(true);
    QCOMPARE(m->elemente.size(), 1);
    QVERIFY(!m->elemente[0].geschlossen);
}

void TestSkizzeEditorModell::punktSperren()
{
    m->elemente = {wand({{0, 0}, {4, 0}, {4, 3}})};
    m->werkzeug = _Werkzeug::punkt;
    // The tap is about 7 pixels from the middle corner (4, 0) and toggles its lock, with one
    // snapshot per toggle.
    m->_tap({260 + 5, 100 + 5});
    QCOMPARE(m->elemente[0].gesperrt, (QList<bool>{false, true, false}));
    QCOMPARE(m->verlauf.size(), 1);
    m->_tap({260, 100});
    QCOMPARE(m->elemente[0].gesperrt, (QList<bool>{false, false, false}));
    // A tap far from every corner changes nothing and adds no snapshot.
    m->_tap({500, 500});
    QCOMPARE(m->verlauf.size(), 2);
}

void TestSkizzeEditorModell::punktZiehen()
{
    m->elemente = {wand({{0, 0}, {4, 0}, {4, 3}})};
    m->werkzeug = _Werkzeug::punkt;
    // (265, 225) is near the corner (4, 3) = (260, 220). Grabbing it takes the snapshot at once.
    m->_scaleStart({265, 225}, 1);
    QCOMPARE(m->ziehen, (Punktwahl{0, 2}));
    QCOMPARE(m->verlauf.size(), 1);
    // 10 pixels right of its neighbour's vertical line: snapped onto it.
    m->_scaleUpdate({270, 300}, 1, 1);
    QCOMPARE(m->elemente[0].punkte[2], QPointF(4, 5));
    // At (290, 300), which is world (4.75, 5), the point is 30 pixels off that line and does not
    // snap.
    m->_scaleUpdate({290, 300}, 1, 1);
    QCOMPARE(m->elemente[0].punkte[2], QPointF(4.75, 5));
    m->winkelFang = false;
    m->_scaleUpdate({270, 300}, 1, 1);
    QCOMPARE(m->elemente[0].punkte[2], QPointF(4.25, 5));
    m->_scaleEnd();
    QVERIFY(!m->ziehen);
    QCOMPARE(m->pan, QPointF(100, 100));
    // A whole drag costs one snapshot, however many updates it has.
    QCOMPARE(m->verlauf.size(), 1);
    m->_undo();
    QCOMPARE(m->elemente[0].punkte[2], QPointF(4, 3));
}

void TestSkizzeEditorModell::gesperrterPunktVerschiebtDieAnsicht()
{
    _Element w = wand({{0, 0}, {4, 0}});
    w.gesperrt = {false, true};
    m->elemente = {w};
    m->werkzeug = _Werkzeug::punkt;
    // A locked point cannot be grabbed, so the drag pans the view by (20, 30) instead.
    m->_scaleStart({260, 100}, 1);
    QVERIFY(!m->ziehen);
    m->_scaleUpdate({280, 130}, 1, 1);
    QCOMPARE(m->elemente[0].punkte[1], QPointF(4, 0));
    QCOMPARE(m->pan, QPointF(120, 130));
    QVERIFY(m->verlauf.isEmpty());
}

void TestSkizzeEditorModell::textZiehen()
{
    m->elemente = {notiz({2, 2})};
    m->werkzeug = _Werkzeug::punkt;
    // The anchor (2, 2) sits at screen (180, 180), so a press 30 and 20 pixels off still grabs the
    // label.
    m->_scaleStart({180 + 30, 180 + 20}, 1);
    QCOMPARE(m->ziehen, (Punktwahl{0, 0}));
    m->_scaleUpdate({300, 300}, 1, 1);
    QCOMPARE(m->elemente[0].punkte, QList<QPointF>{QPointF(5, 5)});
    m->_scaleEnd();
    // The anchor now lies at (300, 300), about 113 pixels away, so nothing is grabbed.
    m->_scaleStart({180 + 40, 180 + 40}, 1);
    QVERIFY(!m->ziehen);
}

void TestSkizzeEditorModell::freihand()
{
    m->werkzeug = _Werkzeug::frei;
    m->farbe = 0xFFC62828;
    m->_scaleStart({100, 100}, 1);
    QVERIFY(m->freiAktuell);
    // A stroke without movement is discarded without a snapshot.
    m->_scaleEnd();
    QVERIFY(m->elemente.isEmpty());
    QVERIFY(!m->freiAktuell);
    QVERIFY(m->verlauf.isEmpty());

    m->_scaleStart({100, 100}, 1);
    for (int x = 110; x <= 140; x += 10)
        m->_scaleUpdate({double(x), 100}, 1, 1);
    QCOMPARE(m->pan, QPointF(100, 100));
    m->_scaleEnd();
    QCOMPARE(m->elemente.size(), 1);
    const _Element &e = m->elemente[0];
    QCOMPARE(e.typ, u"frei"_s);
    // The start point plus four updates gives 5 points, and the last one, screen 140, is world x =
    // 1.
    QCOMPARE(e.punkte.size(), 5);
    QCOMPARE(e.punkte.last(), QPointF(1, 0));
    QCOMPARE(e.breite, 0.05);
    QCOMPARE(e.farbe, 0xFFC62828);
    // A new stroke gets one lock flag in total, not one per point.
    QCOMPARE(e.gesperrt, QList<bool>{false});
    QCOMPARE(m->verlauf.size(), 1);
}

void TestSkizzeEditorModell::zweiFingerImFreihand()
{
    m->werkzeug = _Werkzeug::frei;
    // Two pointers never start a stroke, and they zoom instead.
    m->_scaleStart({200, 200}, 2);
    QVERIFY(!m->freiAktuell);
    m->_scaleUpdate({200, 200}, 2, 1.5);
    QCOMPARE(m->zoom, 1.5);
    m->_scaleEnd();
    QVERIFY(m->elemente.isEmpty());
}

void TestSkizzeEditorModell::textSetzen()
{
    m->werkzeug = _Werkzeug::text;
    // The text and measure tools only report what the caller must ask the user for, and nothing
    // changes until `_textSetzen` or `massAnwenden` is called.
    QCOMPARE(m->_tap({140, 140}), Nachfrage::text);
    // Whitespace-only text adds nothing, and other text is trimmed before it is stored.
    m->_textSetzen({1, 1}, u"   "_s);
    QVERIFY(m->elemente.isEmpty());
    QVERIFY(m->verlauf.isEmpty());
    m->farbe = 0xFF2E7D32;
    m->_textSetzen({1, 1}, u"  Fenster 120  "_s);
    QCOMPARE(m->elemente.size(), 1);
    QCOMPARE(m->elemente[0].text, u"Fenster 120"_s);
    QCOMPARE(m->elemente[0].punkte, QList<QPointF>{QPointF(1, 1)});
    QCOMPARE(m->elemente[0].farbe, 0xFF2E7D32);
    QCOMPARE(m->elemente[0].typ, u"text"_s);

    m->werkzeug = _Werkzeug::mass;
    QCOMPARE(m->_tap({140, 140}), Nachfrage::mass);
    for (const _Werkzeug w : {_Werkzeug::frei, _Werkzeug::ansicht}) {
        m->werkzeug = w;
        QCOMPARE(m->_tap({140, 140}), Nachfrage::keine);
    }
    QCOMPARE(m->elemente.size(), 1);
    QVERIFY(m->offeneWand.isEmpty());
}

void TestSkizzeEditorModell::radieren_data()
{
    // A wall along y = 0 from (0, 0) to (4, 0), a label anchored at (2, 0.5) and a stroke through (2, -0.5).
    QTest::addColumn<QPointF>("tipp");
    QTest::addColumn<QStringList>("bleibt");
    // The wall lies at screen y 100, the label anchor at (180, 120) and the stroke at y 80. At y
    // 105 the wall is 5 pixels off and the label 15, yet the label goes.
    QTest::newRow("Text vor näherer Wand") << QPointF(180, 105) << QStringList{u"wand"_s, u"frei"_s};
    // y 84 is 4 pixels from the stroke and 16 from the wall, yet the wall goes.
    QTest::newRow("Segment vor Strich") << QPointF(180, 95 - 30 + 19) << QStringList{u"frei"_s, u"text"_s};
    // y 75 is 5 pixels from the stroke and 25 from the wall, so only the stroke is in reach.
    QTest::newRow("Strich") << QPointF(180, 80 - 5) << QStringList{u"wand"_s, u"text"_s};
    QTest::newRow("nichts") << QPointF(500, 500) << QStringList{u"wand"_s, u"frei"_s, u"text"_s};
}

void TestSkizzeEditorModell::radieren()
{
    QFETCH(QPointF, tipp);
    QFETCH(QStringList, bleibt);
    m->elemente = {wand({{0, 0}, {4, 0}}), strich({{1, -0.5}, {2, -0.5}, {3, -0.5}}), notiz({2, 0.5})};
    m->werkzeug = _Werkzeug::radieren;
    m->_tap(tipp);
    QStringList typen;
    for (const _Element &e : m->elemente)
        typen << e.typ;
    QCOMPARE(typen, bleibt);
    // Every erase takes one snapshot, and a miss takes none.
    QCOMPARE(m->verlauf.size(), bleibt.size() == 3 ? 0 : 1);
}

void TestSkizzeEditorModell::verlaufHoechstens40()
{
    m->winkelFang = false;
    for (int i = 0; i < 41; ++i) {
        m->offeneWand = {{double(i), 0}, {double(i), 1}};
        m->_wandAbschliessen(false);
    }
    QCOMPARE(m->elemente.size(), 41);
    // Each of the 41 walls took a snapshot, and only the newest 40 are kept.
    QCOMPARE(m->verlauf.size(), 40);
    // The oldest snapshot (the empty sketch) went first.
    QCOMPARE(_SkizzeDoc::dekodieren(m->verlauf.first()).elemente.size(), 1);
    for (int i = 0; i < 40; ++i)
        m->_undo();
    QCOMPARE(m->elemente.size(), 1);
    // Undo with an empty history does nothing.
    m->_undo();
    QCOMPARE(m->elemente.size(), 1);
}

void TestSkizzeEditorModell::rueckgaengigMitOffenerWand()
{
    m->elemente = {wand({{0, 0}, {1, 0}})};
    // The snapshot holds the sketch with only the first wall.
    m->_snapshot();
    m->elemente.append(wand({{5, 5}, {6, 5}}));
    m->offeneWand = {{9, 9}, {10, 9}};
    QVERIFY(m->kannRueckgaengig());
    // Undo first takes back points of the open wall, one per call, and only then restores
    // snapshots.
    m->_undo();
    QCOMPARE(m->offeneWand.size(), 1);
    QCOMPARE(m->elemente.size(), 2);
    m->_undo();
    QVERIFY(m->offeneWand.isEmpty());
    QCOMPARE(m->elemente.size(), 2);
    m->_undo();
    QCOMPARE(m->elemente.size(), 1);
    QVERIFY(!m->kannRueckgaengig());
    // Undoing still counts as an edit.
    QVERIFY(m->geaendert);
}

void TestSkizzeEditorModell::allesLoeschen()
{
    const QList<_Element> vorher{wand({{0, 0}, {1, 0}}), notiz({3, 3})};
    m->elemente = vorher;
    m->offeneWand = {{5, 5}};
    // Clearing removes the open wall too and takes a snapshot, so the elements can be restored.
    m->_alleLoeschen();
    QVERIFY(m->elemente.isEmpty());
    QVERIFY(m->offeneWand.isEmpty());
    m->_undo();
    QCOMPARE(m->elemente, vorher);
}

void TestSkizzeEditorModell::kontextZiel_data()
{
    // A wall from (0, 0) to (4, 0) = (100, 100)–(260, 100), a label anchored on it at (3, 0) = (220, 100).
    QTest::addColumn<QPointF>("zeiger");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("index");
    // The label anchor is about 5.4 pixels away and wins over the wall beneath it.
    QTest::newRow("Text auf der Wand") << QPointF(225, 102) << int(KontextZiel::Text) << 0;
    // The point (0, 0) is 21 pixels away, which is within the point's reach.
    QTest::newRow("21 vom Punkt") << QPointF(100, 121) << int(KontextZiel::Punkt) << 0;
    // The point is √(81 + 441) ≈ 22.8 pixels away and out of reach, while the segment at 21 pixels
    // is still hit.
    QTest::newRow("23 vom Punkt, 21 vom Segment") << QPointF(109, 121) << int(KontextZiel::Segment) << 0;
    // The segment is 23 pixels away, so nothing is hit.
    QTest::newRow("nichts") << QPointF(150, 123) << -1 << 0;
}

void TestSkizzeEditorModell::kontextZiel()
{
    QFETCH(QPointF, zeiger);
    QFETCH(int, art);
    QFETCH(int, index);
    m->elemente = {wand({{0, 0}, {4, 0}}), notiz({3, 0})};
    const std::optional<KontextZiel> ziel = m->kontextZiel(zeiger);
    QCOMPARE(ziel.has_value(), art >= 0);
    if (!ziel)
        return;
    QCOMPARE(int(ziel->art), art);
    // The label is element 1, and the wall is element 0.
    QCOMPARE(ziel->element, art == KontextZiel::Text ? 1 : 0);
    QCOMPARE(ziel->index, index);
}

void TestSkizzeEditorModell::kontextEintraege()
{
    _Element w = wand({{0, 0}, {4, 0}});
    // The lock list covers only point 0, so point 1 reads as unlocked and offers locking.
    w.gesperrt = {true};
    m->elemente = {w, notiz({9, 9})};
    const auto texte = [this](KontextZiel z) {
        QStringList t;
        for (const KontextEintrag &e : m->kontextEintraege(z))
            t << e.text + u'=' + e.wert;
        return t;
    };
    QCOMPARE(texte({KontextZiel::Text, 1}), (QStringList{u"Text bearbeiten=txt"_s, u"Text löschen=del"_s}));
    QCOMPARE(texte({KontextZiel::Punkt, 0, 0}), (QStringList{u"Punkt entsperren=lock"_s, u"Wand löschen=del"_s}));
    QCOMPARE(texte({KontextZiel::Punkt, 0, 1}), (QStringList{u"Punkt sperren=lock"_s, u"Wand löschen=del"_s}));
    QCOMPARE(texte({KontextZiel::Segment, 0, 0}),
             (QStringList{u"Maß & Winkel=mass"_s, u"Nur dieses Segment entfernen=seg"_s, u"Ganzen Zug löschen=del"_s}));
}

void TestSkizzeEditorModell::kontextAktionen()
{
    m->elemente = {wand({{0, 0}, {4, 0}, {4, 3}}), notiz({9, 9})};
    m->kontextAusfuehren({KontextZiel::Punkt, 0, 2}, u"lock"_s);
    QVERIFY(m->elemente[0].istGesperrt(2));
    // Whitespace-only text leaves the label unchanged and takes no snapshot.
    m->textAendern(1, u"  "_s);
    QCOMPARE(m->elemente[1].text, u"Tür"_s);
    m->textAendern(1, u" Fenster "_s);
    QCOMPARE(m->elemente[1].text, u"Fenster"_s);
    m->kontextAusfuehren({KontextZiel::Text, 1}, u"del"_s);
    QCOMPARE(m->elemente.size(), 1);
    m->kontextAusfuehren({KontextZiel::Segment, 0, 0}, u"seg"_s);
    // Removing the first segment of an open wall drops the start point.
    QCOMPARE(m->elemente[0].punkte, (QList<QPointF>{{4, 0}, {4, 3}}));
    m->kontextAusfuehren({KontextZiel::Segment, 0, 0}, u"del"_s);
    QVERIFY(m->elemente.isEmpty());
    // The five snapshots come from lock, text change, text delete, segment removal and delete.
    QCOMPARE(m->verlauf.size(), 5);
}

void TestSkizzeEditorModell::sperrenMitKurzerListe()
{
    _Element w = wand({{0, 0}, {4, 0}, {4, 3}});
    w.gesperrt = {false};
    m->elemente = {w};
    // Locking past the end of the list pads it with false up to that index.
    m->kontextAusfuehren({KontextZiel::Punkt, 0, 2}, u"lock"_s);
    QCOMPARE(m->elemente[0].gesperrt, (QList<bool>{false, false, true}));
}

void TestSkizzeEditorModell::massDialog()
{
    m->elemente = {wand({{0, 0}, {3, -4}})};
    // The wall runs from screen (100, 100) to (220, -60), and (160, 20) is its midpoint.
    const auto ziel = m->massZiel({160, 20});
    QVERIFY(std::holds_alternative<MassZiel>(ziel));
    const MassZiel z = std::get<MassZiel>(ziel);
    QVERIFY(z.endeBewegt);
    QCOMPARE(z.fest, 0);
    QCOMPARE(z.bewegt, 1);
    QVERIFY(std::abs(z.laenge - 5) < 1e-12);
    // Length 5 from the 3-4-5 triangle. Angles count upward on screen, so world (3, -4) gives
    // atan(4 / 3) ≈ 53.13°.
    QVERIFY(std::abs(z.winkel - 53.130102354) < 1e-6);
    // 90° points straight up, so the end moves to world (0, -5) while the start stays.
    m->massAnwenden(z, u"5"_s, u"90"_s);
    QVERIFY(nahe(m->elemente[0].punkte[1], {0, -5}));
    QCOMPARE(m->elemente[0].punkte[0], QPointF(0, 0));
    QCOMPARE(m->verlauf.size(), 1);
    QVERIFY(m->geaendert);
}

void TestSkizzeEditorModell::massMitGesperrtemEnde()
{
    _Element w = wand({{0, 0}, {3, 0}, {3, 3}});
    w.gesperrt = {false, true, false};
    m->elemente = {w};
    // (180, 100) is world (2, 0) on the first segment, whose end (3, 0) is locked, so the start
    // moves instead.
    const MassZiel z = std::get<MassZiel>(m->massZiel({180, 100}));
    QVERIFY(!z.endeBewegt);
    QCOMPARE(z.bewegt, 0);
    QCOMPARE(z.fest, 1);
    // Measured from the locked end towards the start: pointing left.
    QCOMPARE(std::abs(z.winkel), 180.0);
    // A decimal comma is accepted: 2.5 m leftward from (3, 0) puts the start at (0.5, 0).
    m->massAnwenden(z, u"2,5"_s, u"180"_s);
    QVERIFY(nahe(m->elemente[0].punkte[0], {0.5, 0}));
    QCOMPARE(m->elemente[0].punkte[1], QPointF(3, 0));
    QCOMPARE(m->elemente[0].gesperrt, (QList<bool>{false, true, false}));
}

void TestSkizzeEditorModell::massBeideGesperrt()
{
    _Element w = wand({{0, 0}, {3, 0}});
    w.gesperrt = {true, true};
    m->elemente = {w};
    QCOMPARE(std::get<QString>(m->massZiel({180, 100})),
             u"Beide Endpunkte sind gesperrt — einen im Punkt-Werkzeug entsperren."_s);
    QCOMPARE(std::get<QString>(m->massZiel({180, 200})), u"Kein Wandsegment getroffen — genauer antippen."_s);
}

void TestSkizzeEditorModell::massEingaben_data()
{
    QTest::addColumn<QString>("laenge");
    QTest::addColumn<QString>("winkel");
    QTest::addColumn<QPointF>("ende");
    QTest::addColumn<bool>("geaendert");
    const double wurzel = std::sqrt(13.0);
    // The wall has length √13 ≈ 3.606 and angle about -33.69°. Entering the rounded values shown,
    // 3.61 and -34, still moves the end to match them.
    QTest::newRow("angezeigte Werte runden") << u"3,61"_s << u"-34"_s
                                             << QPointF(3.61 * std::cos(-34 * M_PI / 180), 3.61 * std::sin(34 * M_PI / 180))
                                             << true;
    // Unreadable or empty input keeps the current length and angle, and the end stays at (3, 2).
    // It still counts as an edit with one snapshot.
    QTest::newRow("unlesbar behält beides") << u"abc"_s << u""_s << QPointF(3, 2) << true;
    // A length over 100 km keeps the old length √13 while the angle 0 is applied. Exactly 100 km
    // is accepted.
    QTest::newRow("über 100 km behält die Länge") << u"100000,5"_s << u"0"_s << QPointF(wurzel, 0) << true;
    QTest::newRow("genau 100 km") << u"100000"_s << u"0"_s << QPointF(100000, 0) << true;
    // Zero or negative lengths change nothing and take no snapshot.
    QTest::newRow("Null ändert nichts") << u"0"_s << u"45"_s << QPointF(3, 2) << false;
    QTest::newRow("negativ ändert nichts") << u"-2"_s << u"45"_s << QPointF(3, 2) << false;
}

void TestSkizzeEditorModell::massEingaben()
{
    QFETCH(QString, laenge);
    QFETCH(QString, winkel);
    QFETCH(QPointF, ende);
    QFETCH(bool, geaendert);
    m->elemente = {wand({{0, 0}, {3, 2}})};
    // (160, 140) is world (1.5, 1), the midpoint of the wall.
    const MassZiel z = std::get<MassZiel>(m->massZiel({160, 140}));
    m->massAnwenden(z, laenge, winkel);
    QVERIFY2(nahe(m->elemente[0].punkte[1], ende, 1e-9),
             qPrintable(u"%1 %2"_s.arg(m->elemente[0].punkte[1].x()).arg(m->elemente[0].punkte[1].y())));
    QCOMPARE(m->geaendert, geaendert);
    QCOMPARE(m->verlauf.size(), geaendert ? 1 : 0);
}

// A point the reader would refuse (beyond 10 000 km) would cost the sketch at its next opening: not set.
void TestSkizzeEditorModell::massBleibtImBereich()
{
    m->elemente = {wand({{9950000, 0}, {9950003, 0}})};
    const MassZiel z = std::get<MassZiel>(m->massZiel(m->_weltZuSchirm({9950001.5, 0})));
    // 9 950 000 + 100 000 would place the end beyond 10 000 km, so nothing changes.
    m->massAnwenden(z, u"100000"_s, u"0"_s);
    QCOMPARE(m->elemente[0].punkte[1], QPointF(9950003, 0));
    QVERIFY(!m->geaendert);
    // 50 000 m lands exactly on 10 000 000, which is still accepted.
    m->massAnwenden(z, u"50000"_s, u"0"_s);
    QCOMPARE(m->elemente[0].punkte[1], QPointF(10000000, 0));
}

void TestSkizzeEditorModell::massRadius()
{
    // 25 pixels from the segment: the dialog finds it, the context menu (22) does not.
    m->elemente = {wand({{0, 0}, {4, 0}})};
    QVERIFY(std::holds_alternative<MassZiel>(m->massZiel({180, 125})));
    QVERIFY(!m->kontextZiel({180, 125}));
    // One pixel further, at 26, the dialog reports a miss instead.
    QVERIFY(std::holds_alternative<QString>(m->massZiel({180, 126})));
}

void TestSkizzeEditorModell::segmentEntfernen_data()
{
    const QPointF p0(0, 0), p1(4, 0), p2(4, 3), p3(0, 3);
    QTest::addColumn<_Element>("vorher");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QList<QList<QPointF>>>("nachher");
    // Removing a segment of a closed wall reopens it at that gap: without p0–p1 it runs p1, p2,
    // p0, and without the closing p2–p0 it runs p0, p1, p2.
    QTest::newRow("Dreieck Segment 0") << wand({p0, p1, p2}, true) << 0 << QList<QList<QPointF>>{{p1, p2, p0}};
    QTest::newRow("Dreieck letztes Segment") << wand({p0, p1, p2}, true) << 2 << QList<QList<QPointF>>{{p0, p1, p2}};
    // A middle segment of an open wall splits it into two walls, and an end segment just drops the
    // end point.
    QTest::newRow("vier Punkte Segment 1") << wand({p0, p1, p2, p3}) << 1 << QList<QList<QPointF>>{{p0, p1}, {p2, p3}};
    QTest::newRow("vier Punkte Segment 0") << wand({p0, p1, p2, p3}) << 0 << QList<QList<QPointF>>{{p1, p2, p3}};
    // A two-point wall disappears entirely.
    QTest::newRow("zwei Punkte") << wand({p0, p1}) << 0 << QList<QList<QPointF>>{};
}

void TestSkizzeEditorModell::segmentEntfernen()
{
    QFETCH(_Element, vorher);
    QFETCH(int, segment);
    QFETCH(QList<QList<QPointF>>, nachher);
    vorher.farbe = 0xFF1565C0;
    vorher.breite = 3;
    // Only p1 = (4, 0) is locked, and the list is shorter than the points.
    vorher.gesperrt = {false, true};
    const _Element davor = notiz({9, 9}, u"davor"_s), danach = notiz({9, 9}, u"danach"_s);
    m->elemente = {davor, vorher, danach};
    m->_segmentEntfernen(1, segment);
    // The pieces replace the wall in place, between the unchanged neighbours.
    QCOMPARE(m->elemente.size(), nachher.size() + 2);
    QCOMPARE(m->elemente.first(), davor);
    QCOMPARE(m->elemente.last(), danach);
    for (qsizetype k = 0; k < nachher.size(); ++k) {
        const _Element &teil = m->elemente[1 + k];
        QCOMPARE(teil.punkte, nachher[k]);
        QVERIFY(!teil.geschlossen);
        QCOMPARE(teil.typ, u"wand"_s);
        QCOMPARE(teil.farbe, 0xFF1565C0);
        QCOMPARE(teil.breite, 3.0);
        QCOMPARE(teil.gesperrt.size(), teil.punkte.size());
        // Each point keeps its flag: only (4, 0) was locked.
        for (qsizetype i = 0; i < teil.punkte.size(); ++i)
            QCOMPARE(teil.gesperrt[i], teil.punkte[i] == QPointF(4, 0));
    }
    QCOMPARE(m->elemente[1].flaeche(), 0.0);
    QCOMPARE(m->verlauf.size(), 1);
    m->_undo();
    // Undo brings back the original element, closed flag and short lock list included.
    QCOMPARE(m->elemente[1], vorher);
}

void TestSkizzeEditorModell::gesamtFlaeche()
{
    m->elemente = {wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true), wand({{10, 0}, {12, 0}, {12, 1.75}, {10, 1.75}}, true),
                   wand({{0, 0}, {9, 0}, {9, 9}}), strich({{0, 0}, {5, 0}, {5, 5}})};
    // Only the closed walls count: 4 × 3 = 12 plus 2 × 1.75 = 3.5 gives 15.5. The open wall and
    // the stroke add nothing.
    QCOMPARE(m->gesamtFlaeche(), 15.5);
    _Element geschlossenerStrich = strich({{0, 0}, {5, 0}, {5, 5}});
    geschlossenerStrich.geschlossen = true;
    m->elemente.append(geschlossenerStrich);
    // A closed stroke has an area of its own but still adds nothing, since only walls are summed.
    QCOMPARE(m->gesamtFlaeche(), 15.5);
}

KORVI_TEST_OHNE_GUI(TestSkizzeEditorModell)
#include "tst_skizzeeditormodell.moc"
