/*
 * Checks _AufmassPainter, _meter and skizzeAlsPng by what they draw. male paints into a
 * Malprotokoll, and the tests pick entries by kind, colour, pen width and position. With zoom 1
 * and pan (100, 100), a metre spans 40 pixels, y grows downward, and the world origin lands on
 * (100, 100); the expected rectangles and lines follow from this, and zoom multiplies the scale.
 * The tests cover labels for lengths, areas and angles with their rounding, right-angle marks,
 * locked and single points, the wall being drawn, text notes, the grid and its ending, the preview
 * fit, clamped stroke widths, and report PNGs. The PNG tests also cover use on worker threads and
 * the refusal of empty or damaged data.
 */
#include "AufmassPainter.h"
#include "Malprotokoll.h"
#include "SkizzeBild.h"
#include "Skizzenbau.h"
#include "TestLauf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using Art = Malliste::Art;

namespace {

using Skizzenbau::wand;
using Skizzenbau::nahe;

// Paints once onto a fresh recording device of the given size and returns what was drawn. The
// painter is ended before the device goes out of scope.
Malliste male(_AufmassPainter &painter, QSize groesse = {800, 600})
{
    Malprotokoll protokoll(groesse);
    QPainter p(&protokoll);
    painter.paint(p, groesse);
    p.end();
    return protokoll.liste;
}

// Builds a painter over the given elements with false as its second argument; the grid tests pass
// true and then find grid lines. Defaults of zoom 1 and pan (100, 100) give the
// 40-pixels-per-metre picture the expectations are written for.
Malliste male(const QList<_Element> &elemente, double zoom = 1, QPointF pan = {100, 100}, bool punktModus = false)
{
    _AufmassPainter painter(elemente, false);
    painter.zoom = zoom;
    painter.pan = pan;
    painter.punktModus = punktModus;
    return male(painter);
}

// The right-angle marks: lines in the element colour at 75 %.
QList<QLineF> winkelMarken(const Malliste &p)
{
    QList<QLineF> l;
    // The marks are told apart by their stroke alone: alpha qRound(0.75 × 255) = 191 and a pen
    // width of exactly 1.4.
    for (const auto &e : p.von(Art::Linie))
        if (e.stift.alpha() == qRound(0.75 * 255) && e.stiftBreite == 1.4)
            l << e.linie;
    return l;
}

} // namespace

class TestAufmassPainter : public QObject
{
    Q_OBJECT

private slots:
    void meter_data();
    void meter();
    void dreieck();
    void rechteck();
    void dezimalGerundet_data();
    void dezimalGerundet();
    void ecken_data();
    void ecken();
    void kurzeSegmente();
    void einzelnePunkte();
    void gesperrtePunkte();
    void offeneWand();
    void textElement();
    void raster_data();
    void raster();
    void rasterUrsprung();
    void rasterEndetImmer_data();
    void rasterEndetImmer();
    void fernAbDesBildes();
    void vorschau();
    void berichtsbild();
    void berichtsbildImFadenEndet();
    void berichtsbildOhneInhalt_data();
    void berichtsbildOhneInhalt();
    void absurdeBreite_data();
    void absurdeBreite();
};

// Metres get two decimals with a comma. Below 1 m the value is shown in whole centimetres, so
// 0.999 m rounds to "100 cm" and is not switched to metres. A negative value keeps its sign.
void TestAufmassPainter::meter_data()
{
    QTest::addColumn<double>("meter");
    QTest::addColumn<QString>("text");
    QTest::newRow("2.5") << 2.5 << u"2,50 m"_s;
    QTest::newRow("1") << 1.0 << u"1,00 m"_s;
    QTest::newRow("0.35") << 0.35 << u"35 cm"_s;
    QTest::newRow("0.999") << 0.999 << u"100 cm"_s;
    QTest::newRow("1234.5") << 1234.5 << u"1234,50 m"_s;
    QTest::newRow("-2.5") << -2.5 << u"-2,50 m"_s;
}

void TestAufmassPainter::meter()
{
    QFETCH(double, meter);
    QFETCH(QString, text);
    QCOMPARE(_meter(meter), text);
}

void TestAufmassPainter::dreieck()
{
    // A 3-4-5 triangle: the right angle at the origin gets a mark instead of a label, the other
    // corners get 53° and 37°, and the area is 3 × 4 / 2 = 6.
    const Malliste p = male({wand({{0, 0}, {3, 0}, {0, 4}}, true)});
    const QStringList t = p.texte();
    QVERIFY2(t.contains(u"53°"_s) && t.contains(u"37°"_s), qPrintable(t.join(u" | "_s)));
    QVERIFY(!t.contains(u"90°"_s));
    QCOMPARE(t.count(u"6,00 m²"_s), 1);
    for (const QString &l : {u"3,00 m"_s, u"5,00 m"_s, u"4,00 m"_s})
        QVERIFY(t.contains(l));
    // The mark at (0, 0), which lies at (100, 100) on the screen, between the legs towards (0, 4) and (3, 0).
    const QList<QLineF> marke = winkelMarken(p);
    QCOMPARE(marke.size(), 2);
    // With legs 11 pixels long, the mark runs from (100, 111) on the leg towards (0, 4), to (111,
    // 111), and up to (111, 100) on the leg towards (3, 0).
    QVERIFY(nahe(marke[0].p1(), {100, 111}) && nahe(marke[0].p2(), {111, 111}));
    QVERIFY(nahe(marke[1].p1(), {111, 111}) && nahe(marke[1].p2(), {111, 100}));
}

void TestAufmassPainter::rechteck()
{
    const Malliste p = male({wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true)});
    // Four right angles with two lines each give 8 marks, and no degree sign appears anywhere.
    QCOMPARE(winkelMarken(p).size(), 8);
    const QStringList t = p.texte();
    QCOMPARE(t.count(u"4,00 m"_s), 2);
    QCOMPARE(t.count(u"3,00 m"_s), 2);
    QCOMPARE(t.count(u"12,00 m²"_s), 1);
    QVERIFY(!t.join(QString()).contains(u"°"_s));

    // The light fill under the outline, and the area label centred on (2, 1.5) = (180, 160).
    int fuellungen = 0;
    for (const auto &e : p.von(Art::Pfad)) {
        // The fill is recognised by alpha qRound(0.06 × 255) = 15, and it covers the 4 × 3 m
        // outline: 160 × 120 pixels from (100, 100).
        if (e.pinsel.isValid() && e.pinsel.alpha() == qRound(0.06 * 255)) {
            ++fuellungen;
            QCOMPARE(e.rahmen, QRectF(100, 100, 160, 120));
        }
        if (e.pinsel == QColor::fromRgba(0xF2FFF8E1))
            QVERIFY(std::abs(e.rahmen.center().x() - 180) < 0.01 && std::abs(e.rahmen.center().y() - 160) < 0.01);
    }
    QCOMPARE(fuellungen, 1);
    // The same outline open: no fill, no area, one corner less on each end.
    const Malliste offen = male({wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}})});
    QVERIFY(!offen.texte().contains(u"12,00 m²"_s));
    // Open, only the two inner corners remain, giving 4 mark lines, and the closing edge from (0,
    // 3) to (0, 0) is not labelled, so "3,00 m" appears once.
    QCOMPARE(winkelMarken(offen).size(), 4);
    QCOMPARE(offen.texte().count(u"4,00 m"_s), 2);
    QCOMPARE(offen.texte().count(u"3,00 m"_s), 1);
}

// Areas and lengths come from the coordinates as stored, in decimal, a half rounded away from zero; the
// binary products of these rooms lie just below the half and would round down.
void TestAufmassPainter::dezimalGerundet_data()
{
    QTest::addColumn<QList<QPointF>>("umriss");
    QTest::addColumn<QString>("flaeche");
    QTest::addColumn<QStringList>("laengen");
    // Traced: 5.24 × 3.875 = 20.305 gives 20,31, and 3.875 gives 3,88. 3.3 × 1.25 = 4.125 gives
    // 4,13. 2.1 × 0.3 / 2 = 0.315 gives 0,32. 0.285 m is 28.5 cm, giving 29 cm. 2.5 × 0.125 =
    // 0.3125 is not a half and gives 0,31, while 0.125 m is 12.5 cm and gives 13 cm.
    QTest::newRow("5,24 × 3,875") << QList<QPointF>{{0, 0}, {5.24, 0}, {5.24, 3.875}, {0, 3.875}} << u"20,31 m²"_s
                                  << QStringList{u"5,24 m"_s, u"3,88 m"_s};
    QTest::newRow("dieselbe, verschoben") << QList<QPointF>{{1.1, 0.3}, {6.34, 0.3}, {6.34, 4.175}, {1.1, 4.175}}
                                          << u"20,31 m²"_s << QStringList{u"5,24 m"_s, u"3,88 m"_s};
    QTest::newRow("links oben vom Ursprung") << QList<QPointF>{{-5.24, -3.875}, {0, -3.875}, {0, 0}, {-5.24, 0}}
                                             << u"20,31 m²"_s << QStringList{u"5,24 m"_s, u"3,88 m"_s};
    QTest::newRow("3,3 × 1,25") << QList<QPointF>{{0, 0}, {3.3, 0}, {3.3, 1.25}, {0, 1.25}} << u"4,13 m²"_s
                                << QStringList{u"3,30 m"_s, u"1,25 m"_s};
    QTest::newRow("1,005 × 1") << QList<QPointF>{{0, 0}, {1.005, 0}, {1.005, 1}, {0, 1}} << u"1,01 m²"_s
                               << QStringList{u"1,01 m"_s, u"1,00 m"_s};
    QTest::newRow("Dreieck 0,315") << QList<QPointF>{{0, 0}, {2.1, 0}, {0, 0.3}} << u"0,32 m²"_s
                                   << QStringList{u"2,10 m"_s, u"30 cm"_s};
    QTest::newRow("0,285 m breit") << QList<QPointF>{{0, 0}, {0.285, 0}, {0.285, 2}, {0, 2}} << u"0,57 m²"_s
                                   << QStringList{u"29 cm"_s, u"2,00 m"_s};
    QTest::newRow("2,5 × 0,125, keine Hälfte") << QList<QPointF>{{0, 0}, {2.5, 0}, {2.5, 0.125}, {0, 0.125}}
                                               << u"0,31 m²"_s << QStringList{u"2,50 m"_s, u"13 cm"_s};
}

void TestAufmassPainter::dezimalGerundet()
{
    QFETCH(QList<QPointF>, umriss);
    QFETCH(QString, flaeche);
    QFETCH(QStringList, laengen);
    const QStringList t = male({wand(umriss, true)}).texte();
    QCOMPARE(t.count(flaeche), 1);
    for (const QString &l : laengen)
        QVERIFY2(t.contains(l), qPrintable(t.join(u" | "_s)));
}

void TestAufmassPainter::ecken_data()
{
    QTest::addColumn<double>("grad");
    QTest::addColumn<QString>("label");
    QTest::newRow("90.5 ist rechtwinklig") << 90.5 << QString();
    QTest::newRow("89.0 ist rechtwinklig") << 89.0 << QString();
    QTest::newRow("91.2") << 91.2 << u"91°"_s;
    QTest::newRow("88.8") << 88.8 << u"89°"_s;
    QTest::newRow("gerade") << 180.0 << u"180°"_s;
    QTest::newRow("spitz") << 12.5 << u"13°"_s;
}

void TestAufmassPainter::ecken()
{
    QFETCH(double, grad);
    QFETCH(QString, label);
    // The first leg points grad degrees away from the second leg along +x, so the corner at the
    // origin measures exactly grad. Both legs are 2 m long.
    const double r = grad * M_PI / 180;
    const Malliste p = male({wand({{2 * std::cos(r), -2 * std::sin(r)}, {0, 0}, {2, 0}})});
    const QStringList winkel = p.texte().filter(u"°"_s);
    // The rows show 89.0 and 90.5 counted as right (two mark lines, no label), while 88.8 and 91.2
    // get whole-degree labels and no mark.
    if (label.isEmpty()) {
        QVERIFY(winkel.isEmpty());
        QCOMPARE(winkelMarken(p).size(), 2);
    } else {
        QCOMPARE(winkel, QStringList{label});
        QVERIFY(winkelMarken(p).isEmpty());
    }
    QCOMPARE(p.texte().count(u"2,00 m"_s), 2);
}

void TestAufmassPainter::kurzeSegmente()
{
    // 5 mm: no length; the corner beside it neither mark nor label.
    const Malliste p = male({wand({{0, 0}, {0.005, 0}, {0.005, 2}})});
    QCOMPARE(p.texte(), QStringList{u"2,00 m"_s});
    QVERIFY(winkelMarken(p).isEmpty());
}

void TestAufmassPainter::einzelnePunkte()
{
    // A wall of a single point and a free stroke of a single point. Only one circle is drawn, 8
    // pixels wide around (140, 140), the screen position of the wall's point (1, 1). No lines or
    // labels are drawn.
    const Malliste p = male({wand({{1, 1}}), _Element(skizzeStandardFarbe, {{2, 2}}, u"frei"_s)});
    const auto kreise = p.von(Art::Kreis);
    QCOMPARE(kreise.size(), 1);
    QCOMPARE(kreise[0].rahmen, QRectF(136, 136, 8, 8));
    QVERIFY(p.von(Art::Linie).isEmpty());
    QVERIFY(p.texte().isEmpty());
}

void TestAufmassPainter::gesperrtePunkte()
{
    _Element w = wand({{0, 0}, {2, 0}, {2, 2}});
    // Only the second point, (2, 0), is locked; on screen it lies at (180, 100).
    w.gesperrt = {false, true};
    const auto rot = [](const Malliste &p) {
        QList<QRectF> r;
        for (const auto &e : p.von(Art::Rechteck))
            if (e.pinsel == QColor::fromRgba(0xFFC62828))
                r << e.rahmen;
        return r;
    };
    const QList<QRectF> normal = rot(male({w}));
    // Normally the locked point is a 9-pixel square centred on (180, 100). In point mode the
    // square is 12 pixels, gets a white 1.2-pixel outline, and the two unlocked points get
    // 14-pixel circles at alpha qRound(0.25 × 255) = 64.
    QCOMPARE(normal, QList<QRectF>{QRectF(175.5, 95.5, 9, 9)});
    const Malliste punktModus = male({w}, 1, {100, 100}, true);
    QCOMPARE(rot(punktModus), QList<QRectF>{QRectF(174, 94, 12, 12)});
    // The white outline on the square, and the larger marks of the two unlocked points.
    bool umrandet = false;
    for (const auto &e : punktModus.von(Art::Rechteck))
        umrandet |= e.stift == Qt::white && e.stiftBreite == 1.2 && e.rahmen == QRectF(174, 94, 12, 12);
    QVERIFY(umrandet);
    int grosse = 0;
    for (const auto &e : punktModus.von(Art::Kreis))
        grosse += e.rahmen.width() == 14 && e.pinsel.alpha() == qRound(0.25 * 255);
    QCOMPARE(grosse, 2);
}

void TestAufmassPainter::offeneWand()
{
    // The ring is an outline-only circle, with no brush and a pen 2 pixels wide in this colour.
    const auto ring = [](const Malliste &p) {
        for (const auto &e : p.von(Art::Kreis))
            if (!e.pinsel.isValid() && e.stift == QColor::fromRgba(0xFFE8630A) && e.stiftBreite == 2)
                return true;
        return false;
    };
    _AufmassPainter painter({}, false);
    painter.pan = {100, 100};
    // With two points the wall being drawn shows its length but no ring. The same painter is
    // painted again, and nothing from the first paint carries over.
    painter.offeneWand = {{0, 0}, {3, 0}};
    QVERIFY(!ring(male(painter)));
    const Malliste zwei = male(painter);
    QCOMPARE(zwei.texte(), QStringList{u"3,00 m"_s});
    // A third point adds a right-angle corner at (3, 0), which gets its two mark lines, while the
    // segments are drawn with 2.5-pixel pens in the same colour as the ring.
    painter.offeneWand.append({3, 3});
    const Malliste drei = male(painter);
    QVERIFY(ring(drei));
    QVERIFY(drei.texte().contains(u"3,00 m"_s));
    QCOMPARE(winkelMarken(drei).size(), 2);
    int orange = 0;
    for (const auto &e : drei.von(Art::Linie))
        orange += e.stift == QColor::fromRgba(0xFFE8630A) && e.stiftBreite == 2.5;
    QCOMPARE(orange, 2);
}

void TestAufmassPainter::textElement()
{
    _Element t(0xFF2E7D32, {{1, 1}}, u"text"_s);
    t.text = u"Tür 90"_s;
    // The second text element has no anchor point and draws nothing, so exactly one text is drawn.
    // It is drawn at 13 pixels in bold, in a pen colour that is not the element's own, over a
    // background path whose top left lies at (137, 139), near the anchor's (140, 140).
    const Malliste p = male({t, _Element(skizzeStandardFarbe, {}, u"text"_s)});
    const auto texte = p.von(Art::Text);
    QCOMPARE(texte.size(), 1);
    QCOMPARE(texte[0].text, u"Tür 90"_s);
    QCOMPARE(texte[0].stift, QColor::fromRgba(0xFF7A3E00));
    QCOMPARE(texte[0].pixel, 13);
    QVERIFY(texte[0].fett);
    bool hintergrund = false;
    for (const auto &e : p.von(Art::Pfad))
        hintergrund |= e.pinsel == QColor::fromRgba(0xF2FFF3E0) && e.rahmen.topLeft() == QPointF(137, 139);
    QVERIFY(hintergrund);
}

void TestAufmassPainter::raster_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("abstand");
    // The line spacing is the step times 40 × zoom: 2 m at zoom 1 is 80 pixels, 25 cm at zoom 10
    // is 100, 25 m at zoom 0.05 is 50, and 10 cm at zoom 30 is 120.
    QTest::newRow("1") << 1.0 << u"Raster 2,00 m"_s << 80.0;
    QTest::newRow("10") << 10.0 << u"Raster 25 cm"_s << 100.0;
    QTest::newRow("0.05") << 0.05 << u"Raster 25,00 m"_s << 50.0;
    QTest::newRow("30") << 30.0 << u"Raster 10 cm"_s << 120.0;
    // Even 50 m spans less than 45 pixels: the fallback of 1 m is below 6 pixels, so nothing.
    QTest::newRow("0.01") << 0.01 << QString() << 0.0;
}

void TestAufmassPainter::raster()
{
    QFETCH(double, zoom);
    QFETCH(QString, label);
    QFETCH(double, abstand);
    _AufmassPainter painter({}, true);
    painter.zoom = zoom;
    // An odd pan puts the first line away from the edge. The first line must lie within one
    // spacing of x = 0, and the last line within one spacing before x = 800.
    painter.pan = {37, 11};
    const Malliste p = male(painter);
    QList<double> xe;
    for (const auto &e : p.von(Art::Linie))
        if (e.linie.x1() == e.linie.x2())
            xe << e.linie.x1();
    if (label.isEmpty()) {
        QVERIFY(p.texte().isEmpty());
        QVERIFY(xe.isEmpty());
        return;
    }
    QCOMPARE(p.texte(), QStringList{label});
    QVERIFY(xe.size() >= 2);
    for (qsizetype i = 1; i < xe.size(); ++i)
        QVERIFY(std::abs(xe[i] - xe[i - 1] - abstand) < 1e-6);
    QVERIFY(xe.first() >= 0 && xe.first() < abstand);
    QVERIFY(xe.last() <= 800 && xe.last() + abstand > 800);
}

void TestAufmassPainter::rasterUrsprung()
{
    _AufmassPainter painter({}, true);
    painter.pan = {100, 100};
    const Malliste p = male(painter);
    int ursprung = 0;
    for (const auto &e : p.von(Art::Linie)) {
        // Only the two lines through the origin's screen position (100, 100) carry the darker
        // colour; every other grid line carries the lighter one.
        const bool durchNull = (e.linie.x1() == 100 && e.linie.x2() == 100) || (e.linie.y1() == 100 && e.linie.y2() == 100);
        QCOMPARE(e.stift, QColor::fromRgba(durchNull ? 0xFFB8C0CE : 0xFFE9ECF2));
        ursprung += durchNull;
    }
    QCOMPARE(ursprung, 2);
}

void TestAufmassPainter::rasterEndetImmer_data()
{
    QTest::addColumn<QPointF>("pan");
    QTest::addColumn<double>("zoom");
    QTest::newRow("weit weg") << QPointF(1e18, -1e18) << 1.0;
    QTest::newRow("am Rand der Zahlen") << QPointF(1e300, 1e300) << 30.0;
    QTest::newRow("keine Zahl") << QPointF(std::nan(""), 0) << 1.0;
}

void TestAufmassPainter::rasterEndetImmer()
{
    QFETCH(QPointF, pan);
    QFETCH(double, zoom);
    _AufmassPainter painter({}, true);
    painter.pan = pan;
    painter.zoom = zoom;
    const Malliste p = male(painter);
    // However far away the pan or the zoom, at most 2 × (800 / 45 + 3) = 40 lines are drawn, in
    // integer arithmetic, and a pan that is not a number still ends.
    QVERIFY(p.von(Art::Linie).size() <= 2 * (800 / 45 + 3));
}

// Labels and dots 1.2 billion pixels beyond the picture are left out (a little further, their whole pixels
// would overflow); what lies in the picture is drawn.
void TestAufmassPainter::fernAbDesBildes()
{
    // At zoom 30 a metre spans 1200 pixels, so the 2000 km square's corners lie 1.2 billion pixels
    // away, while the 4 × 3 m room lies inside the 800 × 600 picture.
    _AufmassPainter painter({wand({{-1e6, -1e6}, {1e6, -1e6}, {1e6, 1e6}, {-1e6, 1e6}}, true),
                             wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true)},
                            true);
    painter.zoom = 30;
    painter.pan = {100, 100};
    // Painting onto a real raster image as well, so the room is shown to reach actual pixels and
    // not only the recording.
    QImage bild(800, 600, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&bild);
        painter.paint(p, bild.size());
    }
    // The small room's outline at (100, 100).
    QVERIFY(bild.pixelColor(100, 100) != QColor(Qt::white));
    const Malliste liste = male(painter);
    QVERIFY(liste.texte().contains(u"4,00 m"_s));
    QVERIFY(!liste.texte().contains(u"2000000,00 m"_s));
}

void TestAufmassPainter::vorschau()
{
    _Element notiz(skizzeStandardFarbe, {{1, 1}}, u"text"_s);
    notiz.text = u"Notiz"_s;
    _Element strich(skizzeStandardFarbe, {{0, 0}, {1, 3}}, u"frei"_s);
    strich.breite = 0.05;
    _AufmassPainter painter({wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true), strich, notiz}, false);
    painter.vorschau = true;
    // A 260 × 200 target, which the existing scale comment works from.
    const Malliste p = male(painter, {260, 200});
    // The preview draws no labels and no paths, so neither the note's text nor a fill appears.
    QVERIFY(p.texte().isEmpty());
    QVERIFY(p.von(Art::Pfad).isEmpty());
    // Box 4.6 × 3.6 m from (-0.3, -0.3): the scale is min(240 / 4.6, 180 / 3.6) = 50, the drawing sits at the top left.
    QRectF wandRahmen, strichRahmen;
    for (const auto &e : p.von(Art::Linie)) {
        const QRectF r = QRectF(e.linie.p1(), e.linie.p2()).normalized();
        if (e.stiftBreite == 1.5)
            wandRahmen = wandRahmen.isNull() ? r : wandRahmen.united(r);
        else if (std::abs(e.stiftBreite - 2.5) < 1e-9)
            strichRahmen = strichRahmen.isNull() ? r : strichRahmen.united(r);
    }
    // Traced: the margin is 10 pixels, so the wall starts at 10 + 0.3 × 50 = 25 on both axes and
    // spans 4 × 50 = 200 by 3 × 50 = 150 pixels. The stroke ends at 10 + 3.3 × 50 = 175, and its
    // 2.5-pixel pen is 0.05 m × 50.
    QVERIFY(std::abs(wandRahmen.left() - 25) < 1e-9 && std::abs(wandRahmen.top() - 25) < 1e-9);
    QVERIFY(std::abs(wandRahmen.width() - 200) < 1e-9 && std::abs(wandRahmen.height() - 150) < 1e-9);
    QVERIFY(std::abs(strichRahmen.left() - 25) < 1e-9 && std::abs(strichRahmen.bottom() - 175) < 1e-9);
}

void TestAufmassPainter::berichtsbild()
{
    const QString daten = _SkizzeDoc({wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true)}).kodieren();
    const std::optional<QByteArray> png = skizzeAlsPng(daten);
    QVERIFY(png);
    // The bytes must begin with the PNG signature.
    QVERIFY(png->startsWith("\x89PNG"));
    const QImage bild = QImage::fromData(*png, "PNG");
    // The report image is 1100 × 750 and white in its corner.
    QCOMPARE(bild.size(), QSize(1100, 750));
    QCOMPARE(bild.pixelColor(50, 50), QColor(Qt::white));
    // The room is centred: its middle (the light fill) lies at the centre of the image.
    QVERIFY(bild.pixelColor(550, 300) != QColor(Qt::white));

    _Element notiz(skizzeStandardFarbe, {{5, 5}}, u"text"_s);
    notiz.text = u"Nur ein Text"_s;
    // A document holding only a text note still yields a picture.
    QVERIFY(skizzeAlsPng(_SkizzeDoc({notiz}).kodieren()));
}

// A report's picture is drawn on a document worker, which then ends: on Windows a thread that kept its
// label stamps in thread_local storage corrupted the heap as it ended (this toolchain frees that storage
// before its destructors run). Several at once, so what one frees another takes up.
void TestAufmassPainter::berichtsbildImFadenEndet()
{
    const QString daten = _SkizzeDoc({wand({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true)}).kodieren();
    // 20 rounds of 8 threads, each rendering the same data. Every thread must end within 30
    // seconds and report a picture.
    for (int runde = 0; runde < 20; ++runde) {
        std::vector<std::unique_ptr<QThread>> faeden;
        std::vector<int> gemalt(8, 0);
        for (size_t i = 0; i < gemalt.size(); ++i) {
            // Each thread writes only its own slot of gemalt, and the vector is read only after
            // every thread has been waited for.
            faeden.emplace_back(QThread::create([&daten, &gemalt, i] { gemalt[i] = skizzeAlsPng(daten) ? 1 : 0; }));
            faeden.back()->start();
        }
        for (auto &f : faeden)
            QVERIFY(f->wait(30000));
        for (const int g : gemalt)
            QVERIFY(g);
    }
}

void TestAufmassPainter::berichtsbildOhneInhalt_data()
{
    // Empty data, a wall without points, a point with one coordinate, and a triangle reaching
    // ±1e308 all give no picture.
    QTest::addColumn<QString>("daten");
    QTest::newRow("leer") << QString();
    QTest::newRow("ohne Punkte") << u"{\"version\":2,\"elemente\":[{\"t\":\"wand\"}]}"_s;
    QTest::newRow("beschädigt") << u"{\"version\":2,\"elemente\":[{\"p\":[[1]]}]}"_s;
    QTest::newRow("am Rand der Zahlen")
        << u"{\"version\":2,\"elemente\":[{\"t\":\"wand\",\"g\":1,\"p\":[[-1e308,0],[1e308,0],[0,1e308]]}]}"_s;
}

void TestAufmassPainter::berichtsbildOhneInhalt()
{
    QFETCH(QString, daten);
    QVERIFY(!skizzeAlsPng(daten));
}

// A stored width far beyond what the editor makes (a restored archive or a transfer brings it) is kept as
// read, but drawn no wider than a line on a plan is: drawn as read, a 100 m stroke took gigabytes.
void TestAufmassPainter::absurdeBreite_data()
{
    QTest::addColumn<QString>("typ");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("gezeichnet");
    // At zoom 10 a metre spans 400 pixels. Traced: 0.05 m gives 0.05 × 40 × 10 = 20 pixels. Free
    // strokes of 100 m or 1e9 m and walls of 1e6 pixels are drawn at 100 pixels, and a negative
    // free width is drawn at 1.5.
    QTest::newRow("Freihand 0,05 m wie im Editor") << u"frei"_s << 0.05 << 0.05 * 40 * 10;
    QTest::newRow("Freihand 100 m") << u"frei"_s << 100.0 << 100.0;
    QTest::newRow("Freihand 1e9 m") << u"frei"_s << 1e9 << 100.0;
    QTest::newRow("Freihand negativ") << u"frei"_s << -3.0 << 1.5;
    QTest::newRow("Wand 2 px") << u"wand"_s << 2.0 << 2.0;
    QTest::newRow("Wand 1e6 px") << u"wand"_s << 1e6 << 100.0;
}

void TestAufmassPainter::absurdeBreite()
{
    QFETCH(QString, typ);
    QFETCH(double, breite);
    QFETCH(double, gezeichnet);
    _Element e(skizzeStandardFarbe, {{0, 0}, {1, 0.5}, {2, 0}}, typ);
    e.breite = breite;
    const QString daten = _SkizzeDoc({e}).kodieren();
    // Encoding and decoding keep the stored width unchanged, however large.
    QCOMPARE(_SkizzeDoc::dekodieren(daten).elemente.first().breite, breite);

    const Malliste p = male({e}, 10);
    double breitester = 0;
    for (const auto &l : p.von(Art::Linie))
        breitester = std::max(breitester, l.stiftBreite);
    QCOMPARE(breitester, gezeichnet);
    // No joint circle is wider than the drawn line, or 7 pixels if that is larger.
    for (const auto &k : p.von(Art::Kreis))
        QVERIFY2(k.rahmen.width() <= std::max(gezeichnet, 7.0) + 1e-9, qPrintable(QString::number(k.rahmen.width())));

    // The report image paints on a raster target, where joints are stamped.
    const std::optional<QByteArray> png = skizzeAlsPng(daten);
    QVERIFY(png);
    const QImage bild = QImage::fromData(*png, "PNG");
    QCOMPARE(bild.size(), QSize(1100, 750));
    // The report image keeps its usual size and stays white in the corner, even with a clamped,
    // very wide stroke.
    QCOMPARE(bild.pixelColor(5, 5), QColor(Qt::white));
}

KORVI_TEST(TestAufmassPainter)
#include "tst_aufmasspainter.moc"
