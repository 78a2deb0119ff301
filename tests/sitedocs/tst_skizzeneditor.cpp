/*
 * Tests the sketch editor screen, pushed onto a Navigation over a placeholder page. Each test gets
 * a fresh TestUmgebung, an open repo, one site, a 900 × 800 navigation and a recording Teilen from
 * init, and cleanup drops them in reverse. _oeffne builds the editor for that site, optionally
 * with a stored sketch, and lets its first fit run. Tests then act on the canvas through
 * _flaeche() and read the model through _m(). They cover zoom and pan by wheel, touchpad, fingers
 * and drag; drawing with each tool; context menus by right click, long press and accessibility;
 * saving with naming, replacing unreadable data and refusing bad numbers; the back and close
 * questions; and the picture export.
 */
#include "AufmassPainter.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Plattform.h"
#include "EchteEingabe.h"
#include "OhneOrdner.h"
#include "DateiDialog.h"
#include "Fehler.h"
#include "GezeichneteTexte.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "SkizzeEditorScreen.h"
#include "SkizzeExport.h"
#include "SkizzenStempel.h"
#include "SkizzenWerkzeugleiste.h"
#include "SkizzenZeichenflaeche.h"
#include "Snackbar.h"
#include "Teilen.h"
#include "Skizzenbau.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "Umschalter.h"
#include "Zugangsbaum.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

using Skizzenbau::wand;

// Records the files and text of the last share in static members. The test can read them after
// Teilen::setze has taken ownership of the instance. When scheitert is set, teile throws instead,
// and exportScheitert expects that message in the snackbar. init resets all three members for each
// test.
class TeilenAufzeichnung : public Teilen
{
public:
    inline static QStringList dateien;
    inline static QString text;
    inline static bool scheitert = false;
    void teile(const QStringList &d, const QString &t) override
    {
        if (scheitert)
            throw Fehler(u"Kein Ziel"_s);
        dateien = d;
        text = t;
    }
};

// Returns the text of the snackbar currently shown for w, or an empty string when none shows.
// Checks against an expected message then fail by comparison instead of through a null pointer.
QString snack(QWidget *w)
{
    Snackbar *s = Snackbar::aktuelle(w);
    return s ? s->text() : QString();
}

} // namespace

class TestSkizzenEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void farbenHebenSichAb_data();
    void farbenHebenSichAb();
    void neueSkizze();
    void gespeicherterRaumOeffnetEingepasst();
    void mausrad_data();
    void mausrad();
    void raumZeichnenZeigtGesamtflaeche();
    void rasterBleibtBeimZeichnenSichtbar_data();
    void rasterBleibtBeimZeichnenSichtbar();
    void fingerTippenUndKneifen();
    void touchpad();
    void ziehenVerschiebtDieAnsicht();
    void werkzeugleiste();
    void allesLoeschen();
    void rechtsklickMenue();
    void langerDruckOeffnetDasMenue();
    void nachLangemDruckWiederRechtsklick_data();
    void nachLangemDruckWiederRechtsklick();
    void kontextMenuePerZugang();
    void leererPlatzOeffnetKeinMenue();
    void massDialog();
    void massBeideGesperrt();
    void textWerkzeug();
    void speichernFragtNachDemNamen();
    void zweitesSpeichernAktualisiert();
    void speichernScheitert();
    void ungueltigeZahlWirdNichtGespeichert();
    void unlesbareSkizze();
    void skizzeAmRandDerZahlen();
    void fernePunkte_data();
    void fernePunkte();
    void speichernSchreibtNurLesbares();
    void zurueckOhneAenderung();
    void zurueckFragt();
    void zurueckVerwerfen();
    void fensterSchliessenFragt();
    void exportNamen_data();
    void exportNamen();
    void exportScheitert();
    void exportOhneOrdnerBietetSpeichern_data();
    void exportOhneOrdnerBietetSpeichern();

private:
    // A baustelle of 0 means the site created in init. speichernScheitert passes an id the repo
    // does not hold.
    SkizzeEditorScreen *_oeffne(std::optional<Skizze> skizze = std::nullopt, qint64 baustelle = 0);
    SkizzeEditorModell *_m() const { return m_editor->modell(); }
    QWidget *_flaeche() const { return m_editor->zeichenflaeche(); }
    // The dialog currently open over the navigation, or null. Tests use null to prove that no
    // question was asked.
    QDialog *_dialog() const { return dialog(m_nav.get()); }
    void _tippe(const QPointF &pos) { QTest::mouseClick(_flaeche(), Qt::LeftButton, {}, pos.toPoint()); }
    void _schreibeInDialog(const QString &text);
    Skizze _gespeichert(const QString &name, const QString &daten);

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Owned by m_nav once pushed. cleanup nulls it before m_nav is reset, which destroys the
    // editor.
    SkizzeEditorScreen *m_editor = nullptr;
    qint64 m_baustelle = 0;
};

void TestSkizzenEditor::initTestCase() { richteOberflaecheEin(); }

void TestSkizzenEditor::farbenHebenSichAb_data()
{
    QTest::addColumn<bool>("dunkel");
    QTest::newRow("hell") << false;
    QTest::newRow("dunkel") << true;
}

// The ring of an unselected swatch stands out from the toolbar in both themes, also around the black one.
void TestSkizzenEditor::farbenHebenSichAb()
{
    QFETCH(bool, dunkel);
    // Switches between the light and dark modes for this row. The light mode is restored before
    // the check, because a failing QVERIFY2 returns at once and would otherwise leave the dark
    // theme for later tests.
    themaNotifier().setzeWert({0xFFE8630A, dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
    SkizzeEditorScreen *e = _oeffne();
    // Orange is chosen, so black is one of the unselected.
    OberflaechenTest::klicke(OberflaechenTest::aktion(e->werkzeugleiste(), u"Farbe Orange"_s));
    QAbstractButton *schwarz = OberflaechenTest::aktion(e->werkzeugleiste(), u"Farbe Schwarz"_s);
    QVERIFY(schwarz);
    QVERIFY(!schwarz->isChecked());
    const QImage bild = schwarz->grab().toImage();
    const QPoint mitte = schwarz->rect().center();
    // The ring lies 12 px from the centre; the toolbar shows at the corner.
    const auto hell = [](QColor c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
    qreal ring = 0;
    // Scans 10 … 14 px right of the swatch centre, around the 12 px ring. It takes the largest
    // luminance gap against pixel (1, 1), which shows the toolbar, and the ring must differ by
    // more than 0.15.
    for (int dx = 10; dx <= 14; ++dx)
        ring = qMax(ring, qAbs(hell(bild.pixelColor(mitte.x() + dx, mitte.y())) - hell(bild.pixelColor(1, 1))));
    themaNotifier().setzeWert({0xFFE8630A, ThemaModus::Hell});
    QVERIFY2(ring > 0.15, qPrintable(QString::number(ring)));
}

void TestSkizzenEditor::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    // The repo must be open before speichereBaustelle can store the site whose id every test uses.
    m_umgebung->oeffneRepo();
    m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Neubau Musterstraße"_s});
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(900, 800);
    // A placeholder page under the editor. Leaving the editor pops back to it, so m_nav->oben()
    // differs from m_editor once the editor has gone.
    m_nav->push(new QWidget);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    // Installs a fresh recorder for each test and clears what an earlier test left in the static
    // members.
    Teilen::setze(std::make_unique<TeilenAufzeichnung>());
    TeilenAufzeichnung::dateien.clear();
    TeilenAufzeichnung::scheitert = false;
}

void TestSkizzenEditor::cleanup()
{
    // The editor is owned by m_nav, so only the pointer is cleared here. Resetting the share
    // implementation before the environment keeps the order the reverse of init.
    m_editor = nullptr;
    m_nav.reset();
    Teilen::setze(nullptr);
    m_umgebung.reset();
}

SkizzeEditorScreen *TestSkizzenEditor::_oeffne(std::optional<Skizze> skizze, qint64 baustelle)
{
    m_editor = new SkizzeEditorScreen(baustelle ? baustelle : m_baustelle, std::move(skizze));
    m_nav->push(m_editor);
    // The fit runs once after the first frame.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return m_editor;
}

Skizze TestSkizzenEditor::_gespeichert(const QString &name, const QString &daten)
{
    // Looks the row up again by id, so the returned Skizze carries the fields the store filled in,
    // such as id and timestamps. Without a match the run stops with qFatal, so the function never
    // returns empty.
    const qint64 id = Repo::i().speichereSkizze(Skizze{.baustelle_id = m_baustelle, .name = name, .daten = daten});
    for (const Skizze &s : Repo::i().skizzen(m_baustelle))
        if (s.id == id)
            return s;
    qFatal("sketch not stored");
}

void TestSkizzenEditor::_schreibeInDialog(const QString &text)
{
    QDialog *d = _dialog();
    QVERIFY(d);
    auto *zeile = d->findChild<QLineEdit *>();
    QVERIFY(zeile);
    zeile->setText(text);
}

void TestSkizzenEditor::neueSkizze()
{
    _oeffne();
    QCOMPARE(m_editor->titel(), u"Neue Skizze"_s);
    QCOMPARE(_m()->zoom, 1.0);
    // A new sketch starts at zoom 1 with the world origin at the canvas centre.
    QCOMPARE(_m()->pan, QPointF(_flaeche()->width() / 2.0, _flaeche()->height() / 2.0));
    QVERIFY(!m_editor->flaechenBadge()->isVisible());
    QVERIFY(!knopf(m_editor, u"Fläche schließen"_s));
    QVERIFY(!m_editor->werkzeugleiste()->allesLoeschen()->isEnabled());
    QVERIFY(!m_editor->werkzeugleiste()->rueckgaengig()->isEnabled());
    // Each of these actions must be reachable by its name.
    for (const QString &name : {u"Umbenennen"_s, u"Als Bild teilen"_s, u"Speichern"_s, u"Vergrößern"_s,
                                u"Verkleinern"_s, u"Einpassen"_s, u"Rückgängig"_s, u"Alles löschen"_s})
        QVERIFY2(aktion(m_editor, name), qPrintable(name));
}

void TestSkizzenEditor::gespeicherterRaumOeffnetEingepasst()
{
    // A closed 8 × 5 m room.
    const Skizze s = _gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {8, 0}, {8, 5}, {0, 5}}, true)}).kodieren());
    _oeffne(s);
    QCOMPARE(m_editor->titel(), u"EG"_s);
    const QSizeF f = _flaeche()->size();
    // At 40 px per metre the room is 320 × 200 px. The expected zoom fits it plus 176 px on each
    // axis: 496 = 320 + 176 and 376 = 200 + 176.
    QVERIFY(std::abs(_m()->zoom - std::min(f.width() / 496, f.height() / 376)) < 1e-12);
    QCOMPARE(_m()->groesse, f);
    // 8 × 5 = 40 m², shown with two decimals and a decimal comma.
    QCOMPARE(m_editor->flaechenBadge()->text(), u"Gesamt 40,00 m²"_s);
    // Opening and fitting a sketch does not count as a change.
    QVERIFY(!_m()->geaendert);
}

void TestSkizzenEditor::mausrad_data()
{
    QTest::addColumn<QPoint>("winkel");
    QTest::addColumn<double>("faktor");
    // 120 is one wheel notch. Up zooms in by 1.15 and down zooms out by the same factor.
    QTest::newRow("hoch") << QPoint(0, 120) << 1.15;
    QTest::newRow("runter") << QPoint(0, -120) << 1 / 1.15;
    // A horizontal notch counts as zooming out.
    QTest::newRow("waagerecht") << QPoint(120, 0) << 1 / 1.15;
}

void TestSkizzenEditor::mausrad()
{
    QFETCH(QPoint, winkel);
    QFETCH(double, faktor);
    _oeffne();
    const QPointF zeiger(213, 158);
    // The world point under the pointer before the wheel must still be under it afterwards: zoom
    // is about the pointer.
    const QPointF welt = _m()->_schirmZuWelt(zeiger);
    QWheelEvent rad(zeiger, _flaeche()->mapToGlobal(zeiger), QPoint(), winkel, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(_flaeche(), &rad);
    QVERIFY(std::abs(_m()->zoom - faktor) < 1e-12);
    const QPointF danach = _m()->_schirmZuWelt(zeiger);
    QVERIFY(std::abs(danach.x() - welt.x()) < 1e-9 && std::abs(danach.y() - welt.y()) < 1e-9);
}

void TestSkizzenEditor::raumZeichnenZeigtGesamtflaeche()
{
    _oeffne();
    // Angle snap off, so each tap lands exactly where it is made.
    _m()->setzeWinkelFang(false);
    const QPointF o = _m()->pan;
    // A 4 × 3 m room: 40 pixels per metre at zoom 1.
    for (const QPointF &p : {o, o + QPointF(160, 0), o + QPointF(160, 120)})
        _tippe(p);
    QCOMPARE(_m()->offeneWand.size(), 3);
    QAbstractButton *schliessen = knopf(m_editor, u"Fläche schließen"_s);
    QVERIFY(schliessen && schliessen->isEnabled());
    QVERIFY(knopf(m_editor, u"Linie fertig"_s));
    QVERIFY(!m_editor->werkzeugleiste()->allesLoeschen()->isEnabled());
    QVERIFY(m_editor->werkzeugleiste()->rueckgaengig()->isEnabled());
    _tippe(o + QPointF(0, 120));
    // A tap 5 px from the first corner closes the room, since (3, 4) is 5 px away.
    _tippe(o + QPointF(3, 4));
    QVERIFY(_m()->offeneWand.isEmpty());
    QCOMPARE(_m()->elemente.size(), 1);
    QVERIFY(_m()->elemente[0].geschlossen);
    QVERIFY(m_editor->flaechenBadge()->isVisible());
    // 4 × 3 = 12 m².
    QCOMPARE(m_editor->flaechenBadge()->text(), u"Gesamt 12,00 m²"_s);
    QVERIFY(!knopf(m_editor, u"Fläche schließen"_s));
    QVERIFY(_m()->geaendert);

    // A second room of 3.5 m² adds up.
    _m()->elemente.append(wand({{10, 0}, {12, 0}, {12, 1.75}, {10, 1.75}}, true));
    // Setting the current colour again refreshes the badge after elemente was changed directly.
    _m()->setzeFarbe(_m()->farbe);
    // 12 + 2 × 1.75 = 15.5 m². The badge's accessible name carries the same text.
    QCOMPARE(m_editor->flaechenBadge()->text(), u"Gesamt 15,50 m²"_s);
    QCOMPARE(m_editor->flaechenBadge()->accessibleName(), u"Gesamt 15,50 m²"_s);

    // Two rooms of 5,24 × 3,875 m: 40,61 m² exactly, each labelled 20,31 m².
    _m()->elemente = {wand({{0, 0}, {5.24, 0}, {5.24, 3.875}, {0, 3.875}}, true),
                      wand({{6, 0}, {11.24, 0}, {11.24, 3.875}, {6, 3.875}}, true)};
    _m()->setzeFarbe(_m()->farbe);
    // Each room is 5.24 × 3.875 = 20.305 m², whose label rounds to 20,31. The total comes from the
    // exact sum 40.61, not from 20,31 + 20,31 = 40,62.
    QCOMPARE(m_editor->flaechenBadge()->text(), u"Gesamt 40,61 m²"_s);
}

void TestSkizzenEditor::rasterBleibtBeimZeichnenSichtbar_data()
{
    QTest::addColumn<int>("breite");
    // A narrow phone width and a wide desktop width. Both must keep the label clear of the
    // buttons.
    QTest::newRow("412 px") << 412;
    QTest::newRow("1280 px") << 1280;
}

// The grid's label at the bottom left stays clear of "Fläche schließen" and "Linie fertig".
void TestSkizzenEditor::rasterBleibtBeimZeichnenSichtbar()
{
    QFETCH(int, breite);
    m_nav->resize(breite, 800);
    _oeffne();
    for (const QPointF &p : {QPointF(100, 100), QPointF(200, 100), QPointF(200, 200)})
        _tippe(p);
    const QSizeF text = SkizzenStempel::textGroesse(u"Raster 2,00 m"_s, 11, false);
    // Rebuilds the label's box as it is drawn. The text sits 8 px from the left and 18 px up from
    // the bottom, with 3 px padding left and right and 1 px above and below.
    const QRectF label(8 - 3, _flaeche()->height() - 18 - 1, text.width() + 6, text.height() + 2);
    for (const QString &name : {u"Fläche schließen"_s, u"Linie fertig"_s}) {
        QAbstractButton *k = knopf(m_editor, name);
        QVERIFY(k && k->isVisible());
        const QRectF feld(k->mapTo(_flaeche(), QPoint(0, 0)), QSizeF(k->size()));
        QVERIFY2(!feld.intersects(label), qPrintable(name));
    }
}

void TestSkizzenEditor::fingerTippenUndKneifen()
{
    // static: one touch device for the whole run, reused across calls.
    static QPointingDevice *finger = QTest::createTouchDevice();
    _oeffne();
    const QPoint o = _m()->pan.toPoint();
    // A one-finger tap acts as a tap. It lands on the world origin, because pan is the origin's
    // screen position.
    QTest::touchEvent(_flaeche(), finger).press(0, o);
    QTest::touchEvent(_flaeche(), finger).release(0, o);
    QCOMPARE(_m()->offeneWand, QList<QPointF>{QPointF(0, 0)});

    // Two fingers 100 pixels apart move to 200 apart about the same middle: zoom 2 about that middle.
    const QPoint mitte = o + QPoint(100, 50);
    const QPointF welt = _m()->_schirmZuWelt(mitte);
    QTest::touchEvent(_flaeche(), finger).press(0, mitte - QPoint(50, 0)).press(1, mitte + QPoint(50, 0));
    QTest::touchEvent(_flaeche(), finger).move(0, mitte - QPoint(75, 0)).move(1, mitte + QPoint(75, 0));
    QTest::touchEvent(_flaeche(), finger).move(0, mitte - QPoint(100, 0)).move(1, mitte + QPoint(100, 0));
    QTest::touchEvent(_flaeche(), finger).release(0, mitte - QPoint(100, 0)).release(1, mitte + QPoint(100, 0));
    // The fingers' distance goes from 100 to 200 px, so zoom goes from 1 to 2.
    QVERIFY(std::abs(_m()->zoom - 2) < 1e-9);
    const QPointF danach = _m()->_schirmZuWelt(mitte);
    QVERIFY(std::abs(danach.x() - welt.x()) < 1e-9 && std::abs(danach.y() - welt.y()) < 1e-9);
    // The fingers added no point to the wall.
    QCOMPARE(_m()->offeneWand.size(), 1);
}

void TestSkizzenEditor::touchpad()
{
    _oeffne();
    const QPointF zeiger(300, 200);
    const QPointF vorher = _m()->pan;
    // Sends a wheel event with the same pixel and angle delta and the given scroll phase, the way
    // a touchpad reports two-finger scrolling.
    const auto rollen = [&](Qt::ScrollPhase phase, QPoint pixel) {
        QWheelEvent e(zeiger, _flaeche()->mapToGlobal(zeiger), pixel, pixel, Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(_flaeche(), &e);
    };
    // Two fingers on the touchpad scroll in phases: that pans, it does not zoom.
    rollen(Qt::ScrollBegin, {});
    rollen(Qt::ScrollUpdate, {12, -30});
    rollen(Qt::ScrollUpdate, {8, -10});
    rollen(Qt::ScrollEnd, {});
    QCOMPARE(_m()->zoom, 1.0);
    // Pan moves by the sum of the deltas: (12 + 8, −30 − 10) = (20, −40).
    QCOMPARE(_m()->pan, vorher + QPointF(20, -40));

    // A pinch on the touchpad zooms about the pointer.
    const QPointF welt = _m()->_schirmZuWelt(zeiger);
    const auto geste = [&](Qt::NativeGestureType art, double wert) {
        QNativeGestureEvent e(art, QPointingDevice::primaryPointingDevice(), 2, zeiger, zeiger,
                              _flaeche()->mapToGlobal(zeiger), wert, QPointF());
        QApplication::sendEvent(_flaeche(), &e);
    };
    geste(Qt::BeginNativeGesture, 0);
    // Each zoom value is a step on top of the current scale: (1 + 0.5) × (1 + 1/3) = 1.5 × 4/3 =
    // 2.
    geste(Qt::ZoomNativeGesture, 0.5);
    geste(Qt::ZoomNativeGesture, 1.0 / 3);
    geste(Qt::EndNativeGesture, 0);
    QVERIFY(std::abs(_m()->zoom - 2) < 1e-9);
    const QPointF danach = _m()->_schirmZuWelt(zeiger);
    QVERIFY(std::abs(danach.x() - welt.x()) < 1e-9 && std::abs(danach.y() - welt.y()) < 1e-9);
    // Changing the view is not an edit of the sketch.
    QVERIFY(!_m()->geaendert);
}

void TestSkizzenEditor::ziehenVerschiebtDieAnsicht()
{
    _oeffne();
    // With the view tool, a left drag pans instead of drawing.
    m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::ansicht)->click();
    const QPointF vorher = _m()->pan;
    QTest::mousePress(_flaeche(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(_flaeche(), QPoint(330, 310));
    QTest::mouseMove(_flaeche(), QPoint(360, 340));
    QTest::mouseRelease(_flaeche(), Qt::LeftButton, {}, QPoint(360, 340));
    // The drag runs from (300, 300) to (360, 340), so pan moves by (60, 40).
    QCOMPARE(_m()->pan, vorher + QPointF(60, 40));
    QVERIFY(_m()->elemente.isEmpty());
    QVERIFY(!_m()->geaendert);
}

void TestSkizzenEditor::werkzeugleiste()
{
    _oeffne();
    SkizzenWerkzeugleiste *leiste = m_editor->werkzeugleiste();
    // The wall tool is chosen at start, and it shows no hint.
    QVERIFY(leiste->werkzeugKnopf(_Werkzeug::wand)->isChecked());
    QVERIFY(!leiste->hinweis()->isVisible());
    klicke(knopf(leiste, u"Punkt"_s));
    QCOMPARE(_m()->werkzeug, _Werkzeug::punkt);
    QVERIFY(leiste->hinweis()->isVisible());
    // The point tool shows a hint about moving points and texts; the eraser hides it again.
    QVERIFY(leiste->hinweis()->text().startsWith(u"Punkt/Text ziehen zum Verschieben"_s));
    klicke(knopf(leiste, u"Löschen"_s));
    QCOMPARE(_m()->werkzeug, _Werkzeug::radieren);
    QVERIFY(!leiste->hinweis()->isVisible());
    for (const QString &t : {u"Wand"_s, u"Maß"_s, u"Frei"_s, u"Text"_s, u"Ansicht"_s})
        QVERIFY(knopf(leiste, t));

    // The fourth swatch sets the model's colour, is shown checked, and is named "Farbe Blau".
    klicke(leiste->farbKnopf(3));
    QCOMPARE(_m()->farbe, 0xFF1565C0);
    QVERIFY(leiste->farbKnopf(3)->isChecked());
    QCOMPARE(leiste->farbKnopf(3)->accessibleName(), u"Farbe Blau"_s);

    // Angle snap starts on. Toggling it switches the model, while the button's accessible name
    // stays the same.
    QVERIFY(leiste->winkelFang()->isChecked());
    klicke(leiste->winkelFang());
    QVERIFY(!_m()->winkelFang);
    QCOMPARE(leiste->winkelFang()->accessibleName(), u"Winkel einrasten (45°-Schritte)"_s);
    QVERIFY(!_m()->geaendert);
}

void TestSkizzenEditor::allesLoeschen()
{
    // A stored wall of one segment, so clearing has something to remove.
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}})}).kodieren()));
    QToolButton *leeren = m_editor->werkzeugleiste()->allesLoeschen();
    QVERIFY(leeren->isEnabled());
    leeren->click();
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Skizze leeren?"_s);
    QCOMPARE(dialogText(d), u"Alle Elemente werden entfernt."_s);
    // Cancelling the question keeps every element.
    klicke(knopf(d, u"Abbrechen"_s));
    QCOMPARE(_m()->elemente.size(), 1);
    leeren->click();
    klicke(knopf(_dialog(), u"Leeren"_s));
    QVERIFY(_m()->elemente.isEmpty());
    // An empty sketch disables "Alles löschen".
    QVERIFY(!leeren->isEnabled());
    // Clearing can be undone: undo brings the wall back.
    m_editor->werkzeugleiste()->rueckgaengig()->click();
    QCOMPARE(_m()->elemente.size(), 1);
}

void TestSkizzenEditor::rechtsklickMenue()
{
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}, {4, 3}})}).kodieren()));
    // 5 px off the corner at (4, 0). That is close enough that the menu offers the point and its
    // wall.
    const QPoint ecke = _m()->_weltZuSchirm({4, 0}).toPoint() + QPoint(5, 5);
    QTest::mouseClick(_flaeche(), Qt::RightButton, {}, ecke);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList texte;
    for (QAction *a : menu->actions())
        texte << a->text();
    // A right click on a corner offers exactly two entries: lock the point, and delete the wall.
    QCOMPARE(texte, (QStringList{u"Punkt sperren"_s, u"Wand löschen"_s}));
    menu->actions().first()->trigger();
    menu->close();
    // Point index 1 is the corner (4, 0), which is now locked. Locking counts as a change.
    QVERIFY(_m()->elemente[0].istGesperrt(1));
    QVERIFY(_m()->geaendert);
    QTest::mouseClick(_flaeche(), Qt::RightButton, {}, ecke);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->text(), u"Punkt entsperren"_s);
    // Dismissed without a choice: nothing happens.
    menu->close();
    QVERIFY(_m()->elemente[0].istGesperrt(1));
}

void TestSkizzenEditor::langerDruckOeffnetDasMenue()
{
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}})}).kodieren()));
    // 10 px below the middle of the 4 m segment.
    const QPoint mitte = _m()->_weltZuSchirm({2, 0}).toPoint() + QPoint(0, 10);
    QTest::mousePress(_flaeche(), Qt::LeftButton, {}, mitte);
    // QTRY polls, because the menu opens only after the press has been held long enough.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // As the menu draws them: the "&" is a character, not the mark of a shortcut letter.
    QStringList texte;
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(menu))
        texte << t.text;
    // The segment menu's entries, read as drawn.
    QCOMPARE(texte, (QStringList{u"Maß & Winkel"_s, u"Nur dieses Segment entfernen"_s, u"Ganzen Zug löschen"_s}));
    // Entry 1 removes only this segment. The wall had just this one, so the sketch becomes empty.
    menu->actions()[1]->trigger();
    menu->close();
    QVERIFY(_m()->elemente.isEmpty());
    // The press that opened the menu is no tap: no wall was started.
    QTest::mouseRelease(_flaeche(), Qt::LeftButton, {}, mitte);
    QVERIFY(_m()->offeneWand.isEmpty());
}

void TestSkizzenEditor::nachLangemDruckWiederRechtsklick_data()
{
    QTest::addColumn<bool>("finger");
    QTest::addColumn<QString>("schliessen");
    QTest::newRow("Escape") << false << u"Escape"_s;
    QTest::newRow("Eintrag") << false << u"Eintrag"_s;
    QTest::newRow("daneben geklickt") << false << u"daneben"_s;
    QTest::newRow("Finger, Escape") << true << u"Escape"_s;
    QTest::newRow("Finger, Eintrag") << true << u"Eintrag"_s;
}

// A long press opens the menu, and its release goes to the menu; however the menu closes, the canvas is
// ready again: a right click opens the menu, and a tap adds exactly one point.
void TestSkizzenEditor::nachLangemDruckWiederRechtsklick()
{
    QFETCH(bool, finger);
    QFETCH(QString, schliessen);
    static QPointingDevice *touch = QTest::createTouchDevice();
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}, {4, 3}})}).kodieren()));
    const QPoint ecke = _m()->_weltZuSchirm({4, 0}).toPoint() + QPoint(5, 5);
    const QPoint leer = _m()->_weltZuSchirm({1, 2}).toPoint();
    // druecke and lasseLos take explicit timestamps. The mouse release is stamped langDruckMs +
    // 100 later, so the press counts as held past the long-press delay.
    const EchteEingabe::Punkt aufEcke = EchteEingabe::auf(_flaeche(), ecke);
    const auto offenesMenue = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };

    if (finger)
        QTest::touchEvent(_flaeche(), touch).press(0, ecke);
    else
        EchteEingabe::druecke(aufEcke, Qt::LeftButton, EchteEingabe::spaeter());
    QTRY_VERIFY(offenesMenue());
    QMenu *menu = offenesMenue();
    if (finger)
        QTest::touchEvent(_flaeche(), touch).release(0, ecke);
    else
        EchteEingabe::lasseLos(aufEcke, Qt::LeftButton, EchteEingabe::spaeter(SkizzenZeichenflaeche::langDruckMs + 100));
    // The release went to the menu, and the menu is still open.
    QCOMPARE(offenesMenue(), menu);

    if (schliessen == u"Escape") {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else if (schliessen == u"Eintrag") {
        const EchteEingabe::Punkt eintrag = EchteEingabe::auf(menu, menu->actionGeometry(menu->actions().first()).center());
        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::druecke(eintrag, Qt::LeftButton, zeit);
        EchteEingabe::lasseLos(eintrag, Qt::LeftButton, zeit + 80);
        // The first entry locks the corner.
        QVERIFY(_m()->elemente[0].istGesperrt(1));
    } else {
        const EchteEingabe::Punkt daneben = EchteEingabe::auf(_flaeche(), leer);
        const int zeit = EchteEingabe::spaeter();
        EchteEingabe::druecke(daneben, Qt::LeftButton, zeit);
        EchteEingabe::lasseLos(daneben, Qt::LeftButton, zeit + 80);
    }
    QTRY_VERIFY(!offenesMenue());
    // However the menu closed, no wall point was started by it.
    QVERIFY(_m()->offeneWand.isEmpty());

    const int zeit = EchteEingabe::spaeter();
    // Press and release 80 ms apart make a short right click, which must open the menu again.
    EchteEingabe::druecke(aufEcke, Qt::RightButton, zeit);
    EchteEingabe::lasseLos(aufEcke, Qt::RightButton, zeit + 80);
    QVERIFY(offenesMenue());
    QTest::keyClick(offenesMenue(), Qt::Key_Escape);
    QTRY_VERIFY(!offenesMenue());
    QVERIFY(_m()->offeneWand.isEmpty());

    if (finger) {
        QTest::touchEvent(_flaeche(), touch).press(0, leer);
        QTest::touchEvent(_flaeche(), touch).release(0, leer);
    } else {
        EchteEingabe::klick(EchteEingabe::auf(_flaeche(), leer), EchteEingabe::spaeter());
    }
    // A tap on empty space adds exactly one wall point.
    QCOMPARE(_m()->offeneWand.size(), 1);
}

// The menu a right click opens is in the tree while shown, named by what it acts on, with no entry chosen
// for the mouse; "Maß & Winkel" chosen through a screen reader's action opens its dialog, named so.
void TestSkizzenEditor::kontextMenuePerZugang()
{
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}})}).kodieren()));
    QTest::mouseClick(_flaeche(), Qt::RightButton, {}, _m()->_weltZuSchirm({2, 0}).toPoint());
    QAccessibleInterface *anwendung = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface *menue = nullptr;
    // The assignment sits inside QTRY_VERIFY. It polls until a popup menu named "Wandsegment"
    // appears in the accessibility tree, and keeps it for the next steps.
    QTRY_VERIFY((menue = Zugangsbaum::suche(anwendung,
                                            Zugangsbaum::rolleUndName(QAccessible::PopupMenu, u"Wandsegment"_s))));
    // No entry is preselected when the menu opens.
    QVERIFY(!static_cast<QMenu *>(menue->object())->activeAction());
    QAccessibleInterface *mass = Zugangsbaum::suche(menue, Zugangsbaum::bedienbar(u"Maß & Winkel"_s));
    QVERIFY(mass);
    // Triggers the entry through its accessible press action, as a screen reader would.
    mass->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(Zugangsbaum::suche(anwendung, Zugangsbaum::rolleUndName(QAccessible::Dialog, u"Maß & Winkel"_s)));
    // The menu has closed by the time the dialog is open.
    QVERIFY(!QApplication::activePopupWidget());
}

void TestSkizzenEditor::leererPlatzOeffnetKeinMenue()
{
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}})}).kodieren()));
    // (2, 3) lies 3 m from the only wall, too far to hit it.
    QTest::mouseClick(_flaeche(), Qt::RightButton, {}, _m()->_weltZuSchirm({2, 3}).toPoint());
    QVERIFY(!QApplication::activePopupWidget());
}

void TestSkizzenEditor::massDialog()
{
    // The segment (0, 0)–(3, −4) is 5 m long and rises at atan(4/3) ≈ 53.13°, shown rounded to 53.
    // The angle counts up the screen, so world y grows downward.
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{0, 0}, {3, -4}})}).kodieren()));
    m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::mass)->click();
    _tippe(_m()->_weltZuSchirm({1.5, -2}));
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Maß & Winkel"_s);
    QCOMPARE(dialogText(d), u"Bewegt wird der Endpunkt (der gesperrte bleibt fest)."_s);
    TextFeld *laenge = feld(d, u"Länge"_s);
    TextFeld *winkel = feld(d, u"Winkel"_s);
    QVERIFY(laenge && winkel);
    QCOMPARE(laenge->text(), u"5,00"_s);
    QCOMPARE(winkel->text(), u"53"_s);
    QVERIFY(zeigt(d, u"0 = rechts, 90 = oben, 180 = links"_s));
    laenge->setText(u"5"_s);
    winkel->setText(u"90"_s);
    klicke(knopf(d, u"Übernehmen"_s));
    const QPointF ende = _m()->elemente[0].punkte[1];
    // Length 5 at 90° puts the moving end straight up, at world (0, −5).
    QVERIFY(std::abs(ende.x()) < 1e-9 && std::abs(ende.y() + 5) < 1e-9);

    // Away from every segment.
    _tippe(_m()->_weltZuSchirm({6, 6}));
    // A tap away from every segment opens no dialog; it explains the miss in the snackbar instead.
    QVERIFY(!_dialog());
    QCOMPARE(snack(m_editor), u"Kein Wandsegment getroffen — genauer antippen."_s);

    // The length as the segment is labelled, in decimal: 1,005 m is 1,01, not the binary 1,00.
    _m()->elemente = {wand({{0, 0}, {1.005, 0}})};
    _tippe(_m()->_weltZuSchirm({0.5, 0}));
    QVERIFY(_dialog());
    QCOMPARE(feld(_dialog(), u"Länge"_s)->text(), u"1,01"_s);
}

void TestSkizzenEditor::massBeideGesperrt()
{
    _Element w = wand({{0, 0}, {3, 0}});
    // Both endpoints locked: the dialog could move neither of them.
    w.gesperrt = {true, true};
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({w}).kodieren()));
    QTest::mouseClick(_flaeche(), Qt::RightButton, {}, _m()->_weltZuSchirm({1.5, 0}).toPoint());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The first entry of a segment's menu is "Maß & Winkel".
    menu->actions().first()->trigger();
    menu->close();
    QVERIFY(!_dialog());
    QCOMPARE(snack(m_editor), u"Beide Endpunkte sind gesperrt — einen im Punkt-Werkzeug entsperren."_s);
}

void TestSkizzenEditor::textWerkzeug()
{
    _oeffne();
    m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::text)->click();
    // 80 × 40 px from the origin is (2, 1) m at zoom 1.
    const QPointF ort = _m()->pan + QPointF(80, 40);
    _tippe(ort);
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Notiz / Maß"_s);
    // Leading and trailing spaces are trimmed from the note.
    _schreibeInDialog(u"  Tür 90  "_s);
    klicke(knopf(d, u"OK"_s));
    QCOMPARE(_m()->elemente.size(), 1);
    QCOMPARE(_m()->elemente[0].text, u"Tür 90"_s);
    QCOMPARE(_m()->elemente[0].punkte, QList<QPointF>{QPointF(2, 1)});

    // Blank text adds nothing; editing a label through the menu keeps it when the answer is blank.
    _tippe(ort + QPointF(200, 0));
    _schreibeInDialog(u"   "_s);
    klicke(knopf(_dialog(), u"OK"_s));
    QCOMPARE(_m()->elemente.size(), 1);
    // A right click on the label opens a menu whose first entry edits its text.
    QTest::mouseClick(_flaeche(), Qt::RightButton, {}, ort.toPoint());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    menu->actions().first()->trigger();
    menu->close();
    QCOMPARE(_dialog()->windowTitle(), u"Text bearbeiten"_s);
    QCOMPARE(_dialog()->findChild<QLineEdit *>()->text(), u"Tür 90"_s);
    _schreibeInDialog(u"Tür 100"_s);
    // Return accepts the dialog, just as OK does.
    QTest::keyClick(_dialog()->findChild<QLineEdit *>(), Qt::Key_Return);
    QCOMPARE(_m()->elemente[0].text, u"Tür 100"_s);
}

void TestSkizzenEditor::speichernFragtNachDemNamen()
{
    _oeffne();
    _m()->setzeWinkelFang(false);
    const QPointF o = _m()->pan;
    _tippe(o);
    // Two taps 120 px (3 m) apart leave an open wall.
    _tippe(o + QPointF(120, 0));
    klicke(aktion(m_editor, u"Speichern"_s));
    // The wall in progress became an element before the name was asked.
    QCOMPARE(_m()->elemente.size(), 1);
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Skizze benennen"_s);
    QVERIFY(feld(d, u"Name"_s));
    klicke(knopf(d, u"Abbrechen"_s));
    // Cancelling the name stores nothing, and the sketch stays marked as changed.
    QVERIFY(Repo::i().skizzen(m_baustelle).isEmpty());
    QVERIFY(_m()->geaendert);

    klicke(aktion(m_editor, u"Speichern"_s));
    // A blank name falls back to "Skizze".
    _schreibeInDialog(u"   "_s);
    klicke(knopf(_dialog(), u"OK"_s));
    const QList<Skizze> gespeichert = Repo::i().skizzen(m_baustelle);
    QCOMPARE(gespeichert.size(), 1);
    QCOMPARE(gespeichert[0].name, u"Skizze"_s);
    // The stored data decodes to the same elements the editor holds.
    QCOMPARE(_SkizzeDoc::dekodieren(gespeichert[0].daten).elemente, _m()->elemente);
    QCOMPARE(m_editor->titel(), u"Skizze"_s);
    QCOMPARE(snack(m_editor), u"Skizze gespeichert."_s);
    QVERIFY(!_m()->geaendert);
    // Saving keeps the editor open.
    QCOMPARE(m_nav->oben(), m_editor);
}

void TestSkizzenEditor::zweitesSpeichernAktualisiert()
{
    _oeffne();
    // A sketch that already has a name is saved without asking for one.
    _m()->setzeName(u"Grundriss EG"_s);
    _m()->elemente = {wand({{0, 0}, {1, 0}})};
    klicke(aktion(m_editor, u"Speichern"_s));
    QVERIFY(!_dialog());
    const Skizze erste = Repo::i().skizzen(m_baustelle).value(0);
    QVERIFY(erste.id);
    // The editor's sketch takes on the created_at the store wrote.
    QCOMPARE(m_editor->skizze()->created_at, erste.created_at);

    // Moves the environment's clock on by one hour, so the second save must give a later
    // updated_at.
    m_umgebung->schiebeZeit(3600);
    _m()->elemente.append(wand({{5, 5}, {6, 5}}));
    klicke(aktion(m_editor, u"Speichern"_s));
    const QList<Skizze> alle = Repo::i().skizzen(m_baustelle);
    QCOMPARE(alle.size(), 1);
    // The second save updates the same row instead of adding one.
    QCOMPARE(alle[0].id, erste.id);
    QCOMPARE(alle[0].created_at, erste.created_at);
    QVERIFY(alle[0].updated_at > erste.updated_at);
    QCOMPARE(_SkizzeDoc::dekodieren(alle[0].daten).elemente.size(), 2);
}

void TestSkizzenEditor::speichernScheitert()
{
    // A site that does not exist: the store refuses the row.
    _oeffne(std::nullopt, 4711);
    _m()->setzeName(u"EG"_s);
    _m()->elemente = {wand({{0, 0}, {1, 0}})};
    klicke(aktion(m_editor, u"Speichern"_s));
    QVERIFY2(snack(m_editor).startsWith(u"Fehler: "_s), qPrintable(snack(m_editor)));
    QVERIFY(_m()->geaendert);
    QCOMPARE(m_nav->oben(), m_editor);
    // Also from the back question the editor stays open.
    m_editor->_zurueck();
    klicke(knopf(_dialog(), u"Speichern"_s));
    QCOMPARE(m_nav->oben(), m_editor);
    QVERIFY(snack(m_editor).startsWith(u"Fehler: "_s));
}

void TestSkizzenEditor::ungueltigeZahlWirdNichtGespeichert()
{
    const QString vorher = _SkizzeDoc({wand({{0, 0}, {1, 0}})}).kodieren();
    _oeffne(_gespeichert(u"EG"_s, vorher));
    // A NaN coordinate in an added wall.
    _m()->elemente.append(wand({{0, 0}, {std::nan(""), 1}}));
    _m()->setzeName(u"EG 2"_s);
    klicke(aktion(m_editor, u"Speichern"_s));
    QCOMPARE(snack(m_editor), u"Fehler: Die Skizze enthält eine ungültige Zahl und kann nicht gespeichert werden."_s);
    // The stored row keeps the data it had before the refused save.
    QCOMPARE(Repo::i().skizzen(m_baustelle).value(0).daten, vorher);
    QVERIFY(_m()->geaendert);
    QCOMPARE(m_nav->oben(), m_editor);
}

void TestSkizzenEditor::unlesbareSkizze()
{
    // A point with only one coordinate makes the stored document unreadable.
    const QString kaputt = u"{\"version\":2,\"elemente\":[{\"p\":[[1]]}]}"_s;
    const Skizze s = _gespeichert(u"EG"_s, kaputt);
    _oeffne(s);
    // The editor opens empty and says so in the snackbar.
    QVERIFY(_m()->elemente.isEmpty());
    QCOMPARE(snack(m_editor), u"Die gespeicherte Skizze konnte nicht gelesen werden."_s);
    _m()->elemente = {wand({{0, 0}, {1, 0}})};
    klicke(aktion(m_editor, u"Speichern"_s));
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Gespeicherte Skizze ersetzen?"_s);
    klicke(knopf(d, u"Abbrechen"_s));
    // Cancelling leaves the damaged data in place.
    QCOMPARE(Repo::i().skizzen(m_baustelle)[0].daten, kaputt);
    QCOMPARE(m_nav->oben(), m_editor);
    klicke(aktion(m_editor, u"Speichern"_s));
    // "Ersetzen" overwrites the damaged data with the editor's one element.
    klicke(knopf(_dialog(), u"Ersetzen"_s));
    QCOMPARE(_SkizzeDoc::dekodieren(Repo::i().skizzen(m_baustelle)[0].daten).elemente.size(), 1);
    // Replaced once, the next save asks no more.
    _m()->elemente.append(wand({{2, 0}, {3, 0}}));
    klicke(aktion(m_editor, u"Speichern"_s));
    QVERIFY(!_dialog());
    QCOMPARE(_SkizzeDoc::dekodieren(Repo::i().skizzen(m_baustelle)[0].daten).elemente.size(), 2);

    // Empty documents are no damage: no notice.
    m_nav->pop();
    // A document holding only a version has no elements. It opens without the damage message.
    _oeffne(_gespeichert(u"Leer"_s, u"{\"version\":2}"_s));
    QVERIFY(snack(m_editor) != u"Die gespeicherte Skizze konnte nicht gelesen werden."_s);
}

// A stored room with corners at ±1e308 m (no editor draws that; an archive or a transfer can bring it):
// every product is infinite. It reads as damaged: the editor opens empty with the message, fitting
// and drawing it are harmless, and no total shows.
void TestSkizzenEditor::skizzeAmRandDerZahlen()
{
    const QString rand = u"{\"version\":2,\"elemente\":[{\"t\":\"wand\",\"g\":1,\"p\":"
                         u"[[-1e308,-1e308],[1e308,-1e308],[1e308,1e308],[-1e308,1e308]]},"
                         u"{\"t\":\"text\",\"txt\":\"Tür\",\"p\":[[1.7e308,0]]}]}"_s;
    _oeffne(_gespeichert(u"EG"_s, rand));
    QVERIFY(_m()->elemente.isEmpty());
    QCOMPARE(snack(m_editor), u"Die gespeicherte Skizze konnte nicht gelesen werden."_s);
    klicke(aktion(m_editor, u"Einpassen"_s));
    // Fitting an empty view after the failed read keeps zoom and pan finite.
    QVERIFY(std::isfinite(_m()->zoom) && std::isfinite(_m()->pan.x()) && std::isfinite(_m()->pan.y()));
    QVERIFY(!m_editor->flaechenBadge()->isVisible());
    // The canvas can still be drawn into a pixmap.
    QVERIFY(!_flaeche()->grab().isNull());
}

void TestSkizzenEditor::fernePunkte_data()
{
    QTest::addColumn<QString>("weg");
    QTest::newRow("Wand antippen") << u"wand"_s;
    QTest::newRow("Punkt ziehen") << u"ziehen"_s;
    QTest::newRow("Freihand") << u"frei"_s;
    QTest::newRow("Beschriftung") << u"text"_s;
    QTest::newRow("Maß") << u"mass"_s;
}

// A plan 2 m short of the reader's 10 000 km bound: whatever is added or moved beside it, by the
// pointer or the measure dialog, stays inside the bound, and the saved sketch opens again whole.
void TestSkizzenEditor::fernePunkte()
{
    QFETCH(QString, weg);
    constexpr double rand = 1e7;
    _oeffne(_gespeichert(u"EG"_s, _SkizzeDoc({wand({{rand - 6, 0}, {rand - 2, 0}})}).kodieren()));
    _m()->setzeWinkelFang(false);
    // The plan's end in the middle of the canvas, 5 m past it still on it.
    _m()->zoom = 1;
    // Screen position = pan + world × 40 at zoom 1. Subtracting (rand − 2) × 40 from the centre
    // puts the plan's end at the centre.
    _m()->pan = QPointF(_flaeche()->width() / 2.0, _flaeche()->height() / 2.0) - QPointF(rand - 2, 0) * 40;
    const auto schirm = [this](double x, double y) { return _m()->_weltZuSchirm({x, y}).toPoint(); };
    const auto ziehe = [this](QPoint von, QPoint nach) {
        QTest::mousePress(_flaeche(), Qt::LeftButton, {}, von);
        QTest::mouseMove(_flaeche(), (von + nach) / 2);
        QTest::mouseMove(_flaeche(), nach);
        QTest::mouseRelease(_flaeche(), Qt::LeftButton, {}, nach);
    };
    if (weg == u"wand"_s) {
        // The second tap is 3 m past the bound. The point that lands must stop at the bound.
        _tippe(schirm(rand - 4, 2));
        _tippe(schirm(rand + 3, 2));
        klicke(knopf(m_editor, u"Linie fertig"_s));
    } else if (weg == u"ziehen"_s) {
        m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::punkt)->click();
        // Drags the wall's end 5 m outward, 3 m past the bound.
        ziehe(schirm(rand - 2, 0), schirm(rand + 3, 0));
    } else if (weg == u"frei"_s) {
        m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::frei)->click();
        // A freehand stroke from 1 m inside the bound to 3 m past it.
        ziehe(schirm(rand - 1, 2), schirm(rand + 3, 2));
    } else if (weg == u"text"_s) {
        m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::text)->click();
        // A label placed 3 m past the bound.
        _tippe(schirm(rand + 3, -1));
        _schreibeInDialog(u"Tür"_s);
        klicke(knopf(_dialog(), u"OK"_s));
    } else {
        m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::mass)->click();
        _tippe(schirm(rand - 4, 0));
        QVERIFY(_dialog());
        // A length of 10 m at 0° from this 4 m segment would reach past the bound.
        feld(_dialog(), u"Länge"_s)->setText(u"10"_s);
        feld(_dialog(), u"Winkel"_s)->setText(u"0"_s);
        klicke(knopf(_dialog(), u"Übernehmen"_s));
    }
    // The measure path alone may leave the sketch unchanged, and it is excused from the equality
    // check below.
    QVERIFY(_m()->geaendert || weg == u"mass"_s);
    double weitester = 0;
    for (const _Element &e : _m()->elemente)
        for (const QPointF &p : e.punkte)
            weitester = std::max({weitester, std::abs(p.x()), std::abs(p.y())});
    QVERIFY2(weitester <= rand, qPrintable(QString::number(weitester, 'f', 3)));
    // Something reached the bound where the pointer went past it.
    if (weg != u"mass"_s)
        QCOMPARE(weitester, rand);

    klicke(aktion(m_editor, u"Speichern"_s));
    QCOMPARE(snack(m_editor), u"Skizze gespeichert."_s);
    const QList<Skizze> gespeichert = Repo::i().skizzen(m_baustelle);
    QCOMPARE(gespeichert.size(), 1);
    // lesen yields nothing for data it cannot read. The saved sketch must come back with every
    // element.
    const std::optional<_SkizzeDoc> gelesen = _SkizzeDoc::lesen(gespeichert[0].daten);
    QVERIFY(gelesen);
    QCOMPARE(gelesen->elemente.size(), _m()->elemente.size());
}

// A point beyond the bound that got into the editor some other way is not written: the save is
// refused with a message, and the stored sketch stays readable as it was.
void TestSkizzenEditor::speichernSchreibtNurLesbares()
{
    const QString vorher = _SkizzeDoc({wand({{0, 0}, {4, 0}})}).kodieren();
    _oeffne(_gespeichert(u"EG"_s, vorher));
    // A wall at twice the bound, put into the model directly.
    _m()->elemente.append(wand({{2e7, 0}, {2e7 + 1, 0}}));
    _m()->setzeFarbe(_m()->farbe);
    klicke(aktion(m_editor, u"Speichern"_s));
    QVERIFY2(snack(m_editor).startsWith(u"Fehler: "_s), qPrintable(snack(m_editor)));
    // The refused save leaves the stored row as it was.
    QCOMPARE(Repo::i().skizzen(m_baustelle).value(0).daten, vorher);
}

void TestSkizzenEditor::zurueckOhneAenderung()
{
    // A stored sketch with empty data. Zooming only changes the view, so going back asks nothing.
    _oeffne(_gespeichert(u"EG"_s, QString()));
    m_editor->werkzeugleiste()->werkzeugKnopf(_Werkzeug::ansicht)->click();
    m_editor->modell()->_zoomUm(1.3);
    klicke(aktion(m_editor, u"Zurück"_s));
    QVERIFY(!_dialog());
    QVERIFY(m_nav->oben() != m_editor);
}

void TestSkizzenEditor::zurueckFragt()
{
    _oeffne();
    // A tap at the origin starts a wall, which is an edit.
    _m()->_tap(_m()->pan);
    // Escape on the editor asks the same question as going back.
    QTest::keyClick(m_editor, Qt::Key_Escape);
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Änderungen speichern?"_s);
    QVERIFY(knopf(d, u"Verwerfen"_s));
    klicke(knopf(d, u"Speichern"_s));
    // Unnamed: the name is asked; cancelling it keeps the editor open.
    QCOMPARE(_dialog()->windowTitle(), u"Skizze benennen"_s);
    klicke(knopf(_dialog(), u"Abbrechen"_s));
    QCOMPARE(m_nav->oben(), m_editor);
    QVERIFY(Repo::i().skizzen(m_baustelle).isEmpty());

    m_editor->_zurueck();
    klicke(knopf(_dialog(), u"Speichern"_s));
    _schreibeInDialog(u"Keller"_s);
    klicke(knopf(_dialog(), u"OK"_s));
    QCOMPARE(Repo::i().skizzen(m_baustelle).value(0).name, u"Keller"_s);
    // QTRY polls, because the editor leaves only after saving.
    QTRY_VERIFY(m_nav->oben() != m_editor);
}

void TestSkizzenEditor::zurueckVerwerfen()
{
    _oeffne();
    // Renaming alone counts as a change, so going back asks.
    _m()->setzeName(u"EG"_s);
    m_editor->_zurueck();
    QDialog *d = _dialog();
    QVERIFY(d);
    // Dismissing the question (Escape) closes without saving, like "Verwerfen".
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(m_nav->oben() != m_editor);
    QVERIFY(Repo::i().skizzen(m_baustelle).isEmpty());
}

void TestSkizzenEditor::fensterSchliessenFragt()
{
    _oeffne();
    _m()->setzeName(u"EG"_s);
    QCloseEvent vomNutzer;
    // Marks the close as spontaneous, like one from the window system. Only such a close asks
    // about unsaved changes.
    QSpontaneKeyEvent::setSpontaneous(&vomNutzer);
    QApplication::instance()->notify(m_nav.get(), &vomNutzer);
    // The close is ignored while the question is open, so the window stays shown.
    QVERIFY(!vomNutzer.isAccepted());
    QVERIFY(m_nav->isVisible());
    QDialog *d = _dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"Änderungen speichern?"_s);
    klicke(knopf(d, u"Speichern"_s));
    QCOMPARE(Repo::i().skizzen(m_baustelle).size(), 1);
    // Saving from the question then closes the window.
    QTRY_VERIFY(!m_nav->isVisible());

    // Closed by the program (as the self-update does): no question.
    m_nav->show();
    _oeffne();
    _m()->setzeName(u"OG"_s);
    // A close from the program is accepted at once. It asks nothing and saves nothing, so the
    // count stays at one.
    QVERIFY(m_nav->close());
    QVERIFY(!_dialog());
    QCOMPARE(Repo::i().skizzen(m_baustelle).size(), 1);
}

void TestSkizzenEditor::exportNamen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    // With no sketch name the file is named after "Baustelle".
    QTest::newRow("ohne Namen") << QString() << u"Skizze_Baustelle.png"_s;
    QTest::newRow("Leerzeichen") << u"Grundriss EG"_s << u"Skizze_Grundriss_EG.png"_s;
    QTest::newRow("Schrägstrich") << u"a/b"_s << u"Skizze_a_b.png"_s;
    // Backslashes, colon, star and question mark each become "_". The dots stay, but nothing is
    // left that separates path parts.
    QTest::newRow("Pfad nach oben") << u"..\\..\\x:y*?"_s << u"Skizze_.._.._x_y__.png"_s;
}

void TestSkizzenEditor::exportNamen()
{
    QFETCH(QString, name);
    QFETCH(QString, datei);
    QCOMPARE(skizzenExportName(name), datei);
    _oeffne(_gespeichert(name, _SkizzeDoc({wand({{0, 0}, {4, 0}, {4, 3}}, true)}).kodieren()));
    klicke(aktion(m_editor, u"Als Bild teilen"_s));
    // The picture is written to the platform's temp folder under the export name and shared there.
    // The sketch name becomes the share text.
    QCOMPARE(TeilenAufzeichnung::dateien, QStringList{Plattform::pfad(Plattform::tempPfad(), datei)});
    QCOMPARE(TeilenAufzeichnung::text, name);
    const QImage bild(TeilenAufzeichnung::dateien.value(0));
    // The picture is the canvas at 2.5 times its size.
    QCOMPARE(bild.size(), (QSizeF(_flaeche()->size()) * 2.5).toSize());
    // The badge at the top left is not in the picture.
    QVERIFY(m_editor->flaechenBadge()->isVisible());
    QVERIFY(bild.pixelColor(int(16 * 2.5), int(16 * 2.5)) != QColor(255, 248, 225));
}

void TestSkizzenEditor::exportScheitert()
{
    _oeffne();
    TeilenAufzeichnung::scheitert = true;
    klicke(aktion(m_editor, u"Als Bild teilen"_s));
    // The share's Fehler text follows "Export fehlgeschlagen: ".
    QCOMPARE(snack(m_editor), u"Export fehlgeschlagen: Kein Ziel"_s);
}

void TestSkizzenEditor::exportOhneOrdnerBietetSpeichern_data()
{
    QTest::addColumn<QStringList>("oeffner");  // empty: a share that says at once it cannot open
    QTest::newRow("Ordner nicht zu öffnen") << QStringList();
    QTest::newRow("Öffner scheitert nach dem Start") << OhneOrdner::oeffner(4, true);
    QTest::newRow("kein Öffner da") << QStringList{u"/nicht/da/xdg-open"_s};
}

// Where the desktop cannot open the temporary folder, also when its opener starts and fails later, the
// picture is offered in the save dialog, and a message says why and where it went.
void TestSkizzenEditor::exportOhneOrdnerBietetSpeichern()
{
    QFETCH(QStringList, oeffner);
    // The folder the replaced save dialog writes into.
    const QString ablage = m_umgebung->dokumente() + u"/ablage"_s;
    QVERIFY(QDir().mkpath(ablage));
    QStringList vorschlaege;
    // An empty row installs a share that fails at once. Other rows use OrdnerTeilen with the row's
    // opener command.
    if (oeffner.isEmpty())
        Teilen::setze(std::make_unique<OhneOrdner::Teilen>());
    else
        Teilen::setze(std::make_unique<OrdnerTeilen>(oeffner));
    // The save dialog records each suggestion it is offered in vorschlaege.
    DateiDialog::setze(std::make_unique<OhneOrdner::Ablage>(ablage, &vorschlaege));
    _oeffne(_gespeichert(u"Grundriss EG"_s, _SkizzeDoc({wand({{0, 0}, {4, 0}, {4, 3}}, true)}).kodieren()));
    klicke(aktion(m_editor, u"Als Bild teilen"_s));
    // The dialog is reset before the checks, so a failing comparison does not leave this save
    // dialog installed.
    DateiDialog::setze(nullptr);
    // One suggestion: the export file name followed by "png".
    QCOMPARE(vorschlaege, QStringList{u"Skizze_Grundriss_EG.png png"_s});
    const QImage bild(ablage + u"/Skizze_Grundriss_EG.png"_s);
    QCOMPARE(bild.size(), (QSizeF(_flaeche()->size()) * 2.5).toSize());
    QCOMPARE(snack(m_editor), u"Kein Programm zum Teilen gefunden. Gespeichert: Skizze_Grundriss_EG.png"_s);
}

KORVI_TEST(TestSkizzenEditor)
#include "tst_skizzeneditor.moc"
