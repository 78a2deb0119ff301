/*
 * Qt Test cases for `_SkizzeDoc`, which turns a sketch into JSON text and back, and for the area
 * and centroid of a single `_Element`. `dekodieren` always returns a document and leaves its
 * element list empty when anything in the text is refused. `lesen` returns no value in that case,
 * so it can tell broken input apart from an empty sketch. `kodieren` writes the text, and the
 * round-trip tests feed its output back through `lesen`. The cases cover the old `striche` format,
 * defaults for missing or null fields, the exact output layout, locale independence and refusal of
 * non-finite numbers.
 */
#include "Fehler.h"
#include "SkizzeDoc.h"
#include "TestLauf.h"

#include <QLocale>
#include <QTest>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

class TestSkizzeDoc : public QObject
{
    Q_OBJECT

private slots:
    void leer_data();
    void leer();
    void altesFormat();
    void beschaedigt_data();
    void beschaedigt();
    void feldwerte();
    void rundlauf();
    void schreibform();
    void schreibtOhneGebietsschema();
    void unbekannterTypBleibt();
    void ungueltigeZahlWirdNichtGeschrieben();
    void sperrlisteOhneSperre();
    void flaeche_data();
    void flaeche();
    void zentroid();
};

void TestSkizzeDoc::leer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lesbar");
    // Empty text counts as a readable, empty sketch: `lesen` still returns a value.
    QTest::newRow("leerer Text") << QString() << true;
    QTest::newRow("leeres Objekt") << u"{}"_s << true;
    QTest::newRow("nur Version") << u"{\"version\":2}"_s << true;
    QTest::newRow("elemente null") << u"{\"version\":2,\"elemente\":null}"_s << true;
    // With an explicit version 1 the `striche` list yields no elements, unlike `altesFormat`,
    // where the version key is absent.
    QTest::newRow("Version 1 mit striche") << u"{\"version\":1,\"striche\":[{\"p\":[[40,80],[120,80]]}]}"_s << true;
    // A top-level array gives no elements from either call, but unlike the rows above `lesen`
    // reports it as unreadable.
    QTest::newRow("Liste statt Objekt") << u"[]"_s << false;
}

void TestSkizzeDoc::leer()
{
    QFETCH(QString, text);
    QFETCH(bool, lesbar);
    QVERIFY(_SkizzeDoc::dekodieren(text).elemente.isEmpty());
    QCOMPARE(_SkizzeDoc::lesen(text).has_value(), lesbar);
}

void TestSkizzeDoc::altesFormat()
{
    // Old strokes are scaled down by 40: [40,80] becomes (1, 2) and b 8 becomes 0.2. A stroke
    // without b gets 0.05 and one without f gets the standard colour.
    const _SkizzeDoc doc = _SkizzeDoc::dekodieren(u"{\"striche\":[{\"p\":[[40,80],[120,80]]},"
                                                  u"{\"p\":[[0,0],[4,0]],\"f\":4291176488,\"b\":8}]}"_s);
    QCOMPARE(doc.elemente.size(), 2);
    const _Element &e = doc.elemente[0];
    QCOMPARE(e.typ, u"frei"_s);
    QCOMPARE(e.punkte, (QList<QPointF>{{1, 2}, {3, 2}}));
    QCOMPARE(e.breite, 0.05);
    QCOMPARE(e.farbe, skizzeStandardFarbe);
    QCOMPARE(e.gesperrt, (QList<bool>{false, false}));
    QVERIFY(!e.geschlossen);
    QCOMPARE(doc.elemente[1].farbe, 4291176488);
    QCOMPARE(doc.elemente[1].breite, 0.2);
}

void TestSkizzeDoc::beschaedigt_data()
{
    QTest::addColumn<QString>("text");
    // A valid wall is placed before several broken entries to show that one bad entry discards the
    // whole document, earlier good ones included.
    const QString gut = u"{\"t\":\"wand\",\"p\":[[0,0],[1,1]]}"_s;
    QTest::newRow("kein JSON") << u"{\"version\":2,"_s;
    QTest::newRow("Punkt mit einer Zahl") << u"{\"version\":2,\"elemente\":[%1,{\"p\":[[1]]}]}"_s.arg(gut);
    QTest::newRow("Farbe als Text") << u"{\"version\":2,\"elemente\":[%1,{\"f\":\"red\"}]}"_s.arg(gut);
    QTest::newRow("Punkt als Text") << u"{\"version\":2,\"elemente\":[{\"p\":[\"1,2\"]}]}"_s;
    QTest::newRow("Liste statt Zahl") << u"{\"version\":2,\"elemente\":[{\"b\":[2]}]}"_s;
    QTest::newRow("Sperre als Wahrheitswert") << u"{\"version\":2,\"elemente\":[{\"p\":[[0,0]],\"lock\":[true]}]}"_s;
    QTest::newRow("Eintrag kein Objekt") << u"{\"version\":2,\"elemente\":[%1,3]}"_s.arg(gut);
    QTest::newRow("elemente kein Array") << u"{\"version\":2,\"elemente\":{}}"_s;
    QTest::newRow("alter Strich ohne p") << u"{\"striche\":[{\"p\":[[0,0],[1,1]]},{\"f\":1}]}"_s;
    // 1e400 does not fit in a double at all, while 1e308 in the next row does but lies far beyond
    // the accepted range.
    QTest::newRow("Zahl zu groß") << u"{\"version\":2,\"elemente\":[{\"p\":[[1e400,0]]}]}"_s;
    QTest::newRow("Punkt bei 1e308") << u"{\"version\":2,\"elemente\":[%1,{\"p\":[[0,-1e308]]}]}"_s.arg(gut);
    // 10 000 km is 1e7 m, so 10000000.5 is just over the limit.
    QTest::newRow("Punkt jenseits von 10 000 km")
        << u"{\"version\":2,\"elemente\":[{\"t\":\"text\",\"txt\":\"x\",\"p\":[[10000000.5,0]]}]}"_s;
    // Old-format points are checked after the division by 40: 4.4e8 / 40 = 1.1e7, which is still
    // over 1e7.
    QTest::newRow("alter Strich jenseits von 10 000 km") << u"{\"striche\":[{\"p\":[[0,0],[4.4e8,1]]}]}"_s;
}

void TestSkizzeDoc::beschaedigt()
{
    QFETCH(QString, text);
    QVERIFY(_SkizzeDoc::dekodieren(text).elemente.isEmpty());
    QVERIFY(!_SkizzeDoc::lesen(text));
}

void TestSkizzeDoc::feldwerte()
{
    // The first element's g of 2 reads as closed, and its lock list is shorter than its points.
    // The second has no t, so it becomes `frei`. The third has nulls everywhere, which give
    // defaults, and its unknown key x is ignored. Fractional colours are cut down: 1.9 gives 1 and
    // 4294967295.5 gives 4294967295.
    const _SkizzeDoc doc = _SkizzeDoc::dekodieren(
        u"{\"version\":2,\"elemente\":["
        u"{\"t\":\"wand\",\"g\":2,\"p\":[[0,0],[1,0],[1,1]],\"lock\":[1]},"
        u"{\"g\":0.0,\"p\":[[0,0],[1,0]],\"f\":4294967295,\"b\":3},"
        u"{\"t\":\"wand\",\"g\":null,\"f\":1.9,\"b\":null,\"txt\":null,\"p\":null,\"lock\":null,\"x\":\"egal\"},"
        u"{\"f\":4294967295.5}]}"_s);
    QCOMPARE(doc.elemente.size(), 4);
    const _Element &wand = doc.elemente[0];
    QVERIFY(wand.geschlossen);
    QCOMPARE(wand.gesperrt, QList<bool>{true});
    // Indices past the end of the lock list read as unlocked.
    QVERIFY(wand.istGesperrt(0));
    QVERIFY(!wand.istGesperrt(1));
    QVERIFY(!wand.istGesperrt(2));

    const _Element &frei = doc.elemente[1];
    QCOMPARE(frei.typ, u"frei"_s);
    QVERIFY(!frei.geschlossen);
    QCOMPARE(frei.farbe, 4294967295);
    QCOMPARE(frei.breite, 3.0);

    const _Element &standard = doc.elemente[2];
    QVERIFY(!standard.geschlossen);
    QCOMPARE(standard.farbe, 1);
    // A version-2 element without b gets width 2.0, not the 0.05 of old strokes.
    QCOMPARE(standard.breite, 2.0);
    QVERIFY(standard.text.isEmpty());
    QVERIFY(standard.punkte.isEmpty());
    QVERIFY(standard.gesperrt.isEmpty());

    QCOMPARE(doc.elemente[3].farbe, 4294967295);
}

void TestSkizzeDoc::rundlauf()
{
    // Awkward decimals such as 1e-7, 123456.789 and 0.30000000000000004 must come back exactly.
    // The lock list is shorter than the points, and the last element has no points and the largest
    // colour value.
    _Element raum(0xFF1565C0, {{0, 0}, {4.25, 0}, {4.25, 3.1}, {1e-7, 123456.789}}, u"wand"_s);
    raum.geschlossen = true;
    raum.gesperrt = {false, true};
    _Element strich(0xFFC62828, {{0.1, 0.2}, {0.30000000000000004, -7.5}}, u"frei"_s);
    strich.breite = 0.05;
    _Element notiz(0xFF1A1A1A, {{2, 1.5}}, u"text"_s);
    // The quote, backslash and non-ASCII characters must survive escaping on the way out and back.
    notiz.text = u"Tür 90 \"links\" \\ Fenster …"_s;
    const _SkizzeDoc doc({raum, strich, notiz, _Element(4294967295, {}, u"wand"_s)});

    const QString text = doc.kodieren();
    const std::optional<_SkizzeDoc> zurueck = _SkizzeDoc::lesen(text);
    QVERIFY(zurueck);
    QCOMPARE(zurueck->elemente, doc.elemente);
    // Writing the read-back document reproduces the same text, so repeated saves do not drift.
    QCOMPARE(zurueck->kodieren(), text);
}

void TestSkizzeDoc::schreibform()
{
    _Element wand(skizzeStandardFarbe, {{0, 0}, {1.5, 0.25}}, u"wand"_s);
    wand.geschlossen = true;
    wand.gesperrt = {true, false};
    _Element ohne(skizzeStandardFarbe, {{2, 3}}, u"text"_s);
    // Keys come out in the fixed order t, g, f, b, p, lock, with g as 0 or 1 and whole numbers
    // written with a trailing ".0". The text element has no text and no locks, so neither txt nor
    // lock appears.
    QCOMPARE(_SkizzeDoc({wand, ohne}).kodieren(),
             u"{\"version\":2,\"elemente\":["
             u"{\"t\":\"wand\",\"g\":1,\"f\":4279900698,\"b\":2.0,\"p\":[[0.0,0.0],[1.5,0.25]],\"lock\":[1,0]},"
             u"{\"t\":\"text\",\"g\":0,\"f\":4279900698,\"b\":2.0,\"p\":[[2.0,3.0]]}]}"_s);
    // An empty document still carries the version and an empty element array.
    QCOMPARE(_SkizzeDoc().kodieren(), u"{\"version\":2,\"elemente\":[]}"_s);
}

void TestSkizzeDoc::schreibtOhneGebietsschema()
{
    // The application runs in German; a decimal comma would empty the sketch at the next read.
    const QLocale vorher;
    // The German locale would write decimal commas and group separators. The old default is
    // restored before any check, so a failing assertion does not leave later tests in German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    _Element e(skizzeStandardFarbe, {{1.5, 1234567.25}}, u"frei"_s);
    e.breite = 0.05;
    const QString text = _SkizzeDoc({e}).kodieren();
    QLocale::setDefault(vorher);
    QVERIFY2(text.contains(u"[1.5,1234567.25]"_s), qPrintable(text));
    QCOMPARE(_SkizzeDoc::dekodieren(text).elemente, QList<_Element>{e});
}

void TestSkizzeDoc::unbekannterTypBleibt()
{
    // An unknown type is kept as it is and written back to the identical text.
    const QString text = u"{\"version\":2,\"elemente\":[{\"t\":\"kreis\",\"g\":0,\"f\":5,\"b\":1.0,\"p\":[[1.0,2.0]]}]}"_s;
    const _SkizzeDoc doc = _SkizzeDoc::dekodieren(text);
    QCOMPARE(doc.elemente.size(), 1);
    QCOMPARE(doc.elemente[0].typ, u"kreis"_s);
    QCOMPARE(doc.kodieren(), text);
}

void TestSkizzeDoc::ungueltigeZahlWirdNichtGeschrieben()
{
    // Both NaN and infinity, whether in a point or in the width, make `kodieren` throw `Fehler`
    // instead of returning text.
    for (const double x : {std::nan(""), double(INFINITY)}) {
        const _Element e(skizzeStandardFarbe, {{x, 0}}, u"wand"_s);
        QVERIFY_THROWS_EXCEPTION(Fehler, _SkizzeDoc({e}).kodieren());
        _Element breit(skizzeStandardFarbe, {}, u"frei"_s);
        breit.breite = x;
        QVERIFY_THROWS_EXCEPTION(Fehler, _SkizzeDoc({breit}).kodieren());
    }
}

void TestSkizzeDoc::sperrlisteOhneSperre()
{
    // Without a lock nothing is written, so an odd-length list comes back as one flag per point.
    const _SkizzeDoc doc =
        _SkizzeDoc::dekodieren(u"{\"version\":2,\"elemente\":[{\"t\":\"wand\",\"p\":[[0,0],[1,0],[2,0]],\"lock\":[0]}]}"_s);
    QCOMPARE(doc.elemente[0].gesperrt, QList<bool>{false});
    const QString text = doc.kodieren();
    QVERIFY(!text.contains(u"lock"_s));
    QVERIFY(!text.contains(u"txt"_s));
    QCOMPARE(_SkizzeDoc::dekodieren(text).elemente[0].gesperrt, (QList<bool>{false, false, false}));
}

void TestSkizzeDoc::flaeche_data()
{
    QTest::addColumn<QList<QPointF>>("punkte");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<double>("flaeche");
    // The 4 × 3 rectangle has area 12 in either winding order, so the sign of the shoelace sum
    // does not matter.
    const QList<QPointF> rechteck{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    QList<QPointF> umgekehrt = rechteck;
    std::reverse(umgekehrt.begin(), umgekehrt.end());
    QTest::newRow("Rechteck") << rechteck << true << 12.0;
    QTest::newRow("Rechteck andersherum") << umgekehrt << true << 12.0;
    // The L shape is 6 × 3 plus 3 × 2, which gives 18 + 6 = 24.
    QTest::newRow("L-Form") << QList<QPointF>{{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 5}, {0, 5}} << true << 24.0;
    // An open outline and a two-point outline both have area 0.
    QTest::newRow("offen") << rechteck << false << 0.0;
    QTest::newRow("zwei Punkte") << QList<QPointF>{{0, 0}, {4, 3}} << true << 0.0;
}

void TestSkizzeDoc::flaeche()
{
    QFETCH(QList<QPointF>, punkte);
    QFETCH(bool, geschlossen);
    QFETCH(double, flaeche);
    // The same area is expected for walls and freehand strokes, so only the points and
    // `geschlossen` matter here.
    for (const QString &typ : {u"wand"_s, u"frei"_s}) {
        _Element e(skizzeStandardFarbe, punkte, typ);
        e.geschlossen = geschlossen;
        QCOMPARE(e.flaeche(), flaeche);
    }
}

void TestSkizzeDoc::zentroid()
{
    const _Element raum(skizzeStandardFarbe, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, u"wand"_s);
    QCOMPARE(raum.zentroid(), QPointF(2, 1.5));
    // An element without points has no centroid, which is signalled by a NaN coordinate.
    QVERIFY(std::isnan(_Element().zentroid().x()));
}

KORVI_TEST_OHNE_GUI(TestSkizzeDoc)
#include "tst_skizzedoc.moc"
