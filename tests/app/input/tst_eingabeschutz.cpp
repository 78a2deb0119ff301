/*
 * Checks, with input sent through EchteEingabe, that a value control ignores the mouse wheel
 * unless the user picked it, and that a double click cannot press anything on a page or question
 * it brings up. baue builds a scroll page around a combo box, spin box or slider, and wert reads
 * the control's value whatever its kind. The data functions turn each case into a row. Each row
 * builds and shows its own window, so no state carries from one row to the next.
 */
#include "EchteEingabe.h"
#include "Dialoge.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "TestLauf.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// A page taller than its window with one value control in its upper part.
class TestEingabeschutz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void rad_data();
    void rad();
    void doppelklick_data();
    void doppelklick();
    void doppelklickInDieFrage();

private:
    // flaeche owns the scroll area and through it the whole widget tree; steuerung points into
    // that tree and is valid only while flaeche lives.
    struct Seite
    {
        std::unique_ptr<QScrollArea> flaeche;
        QWidget *steuerung;
    };
    static Seite baue(const QString &art);
    static int wert(QWidget *steuerung);
};

// The empty widget puts the control below the top edge, and the 2000-pixel filler makes the
// content far taller than the 500-pixel window, so the scroll bar has a range and starts at 0.
// Every art other than "auswahl" or "zahl" gives a slider. The combo starts at index 1 and the
// number controls at 50, so a wheel step either way can change the value.
TestEingabeschutz::Seite TestEingabeschutz::baue(const QString &art)
{
    Seite s{std::make_unique<QScrollArea>(), nullptr};
    auto *innen = new QWidget;
    auto *spalte = new QVBoxLayout(innen);
    if (art == u"auswahl"_s) {
        auto *c = new QComboBox;
        c->addItems({u"Rahmen"_s, u"Böden & Beläge"_s, u"Geländer & Bordbretter"_s, u"Diagonalen & Riegel"_s});
        c->setCurrentIndex(1);
        s.steuerung = c;
    } else if (art == u"zahl"_s) {
        auto *z = new QSpinBox;
        z->setRange(0, 100);
        z->setValue(50);
        s.steuerung = z;
    } else {
        auto *r = new QSlider(Qt::Horizontal);
        r->setRange(0, 100);
        r->setValue(50);
        s.steuerung = r;
    }
    spalte->addWidget(new QWidget);
    spalte->addWidget(s.steuerung);
    auto *lang = new QWidget;
    lang->setFixedHeight(2000);
    spalte->addWidget(lang);
    s.flaeche->setWidget(innen);
    s.flaeche->setWidgetResizable(true);
    s.flaeche->resize(400, 500);
    s.flaeche->show();
    if (!QTest::qWaitForWindowExposed(s.flaeche.get()))
        qFatal("no window");
    return s;
}

// Any control that is neither a combo box nor a spin box is cast to a slider without a check, so
// this only fits the three kinds baue makes.
int TestEingabeschutz::wert(QWidget *steuerung)
{
    if (auto *c = qobject_cast<QComboBox *>(steuerung))
        return c->currentIndex();
    if (auto *z = qobject_cast<QSpinBox *>(steuerung))
        return z->value();
    return static_cast<QSlider *>(steuerung)->value();
}

void TestEingabeschutz::rad_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<bool>("nimmtRad");
    // This gives twelve rows, four per control kind; only the mouse and Tab focus reasons count as
    // the user having picked the control.
    for (const QString &art : {u"auswahl"_s, u"zahl"_s, u"schieber"_s}) {
        QTest::addRow("%s without focus", qPrintable(art)) << art << u"keiner"_s << false;
        QTest::addRow("%s focused by the program", qPrintable(art)) << art << u"programm"_s << false;
        QTest::addRow("%s clicked", qPrintable(art)) << art << u"klick"_s << true;
        QTest::addRow("%s reached by Tab", qPrintable(art)) << art << u"tab"_s << true;
    }
}

// The wheel over a control the user did not pick scrolls the page and leaves the value.
void TestEingabeschutz::rad()
{
    QFETCH(QString, art);
    QFETCH(QString, fokus);
    QFETCH(bool, nimmtRad);
    Seite s = baue(art);
    // The window gives its first control the focus when it opens; each row sets its own.
    s.steuerung->clearFocus();
    if (fokus == u"programm"_s)
        s.steuerung->setFocus(Qt::OtherFocusReason);
    else if (fokus == u"klick"_s)
        s.steuerung->setFocus(Qt::MouseFocusReason);
    else if (fokus == u"tab"_s)
        s.steuerung->setFocus(Qt::TabFocusReason);
    // This proves the focus setup before the wheel: only the "keiner" row may leave the control
    // without focus.
    QCOMPARE(s.steuerung->hasFocus(), fokus != u"keiner"_s);
    const int vorher = wert(s.steuerung);
    QScrollBar *leiste = s.flaeche->verticalScrollBar();
    // The page starts at the top, so any nonzero value afterwards comes from the wheel event.
    QCOMPARE(leiste->value(), 0);

    EchteEingabe::rad(s.steuerung, -3);

    // Exactly one thing moves. For example, in the "zahl clicked" row the value leaves 50 and the
    // scroll bar stays at 0; in "zahl without focus" the value stays at 50 and the page scrolls.
    QCOMPARE(wert(s.steuerung) != vorher, nimmtRad);
    QCOMPARE(leiste->value() != 0, !nimmtRad);
    // The wheel alone never gives the focus.
    if (fokus == u"keiner"_s)
        QVERIFY(!s.steuerung->hasFocus());
}

namespace {

// A page with one button at a fixed place, so that buttons of pages over each other lie on one spot.
QWidget *seiteMit(const QString &text, QPushButton **knopf)
{
    auto *seite = new QWidget;
    *knopf = new QPushButton(text, seite);
    (*knopf)->setGeometry(40, 40, 240, 48);
    return seite;
}

} // namespace

void TestEingabeschutz::doppelklick_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addRow("the click opens a page") << u"oeffnen"_s;
    QTest::addRow("the click closes the page") << u"schliessen"_s;
    QTest::addRow("the page stays") << u"bleiben"_s;
}

// The second click of a double click that brought a page up presses nothing on it; a click after the
// double-click interval does, and on a page that stays every click counts.
void TestEingabeschutz::doppelklick()
{
    QFETCH(QString, weg);
    Navigation fenster;
    fenster.resize(400, 300);
    QPushButton *a = nullptr;
    QPushButton *b = nullptr;
    fenster.push(seiteMit(u"B"_s, &b));
    int bGedrueckt = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++bGedrueckt; });
    // B's page is taken off the stack again and A's page is pushed in its place; the click on A
    // pushes B's page back, so B appears under the pointer.
    if (weg == u"oeffnen"_s) {
        fenster.removeWidget(fenster.oben());
        QWidget *unten = seiteMit(u"A"_s, &a);
        fenster.push(unten);
        QObject::connect(a, &QPushButton::clicked, &fenster, [&] { fenster.push(b->parentWidget()); });
    } else if (weg == u"schliessen"_s) {
        // A's page lies over B's, and the click on A pops it, which uncovers B at the same spot.
        fenster.push(seiteMit(u"A"_s, &a));
        QObject::connect(a, &QPushButton::clicked, &fenster, [&] { fenster.pop(); });
    } else {
        // Here both counters watch the same button, and only bGedrueckt is checked.
        a = b;
    }
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    int aGedrueckt = 0;
    QObject::connect(a, &QPushButton::clicked, [&] { ++aGedrueckt; });

    // The point is taken once, so every click lands on the same spot, which after the first click
    // lies on B.
    const EchteEingabe::Punkt stelle = EchteEingabe::auf(a);
    EchteEingabe::doppelklick(stelle);

    if (weg == u"bleiben"_s) {
        QCOMPARE(bGedrueckt, 2);
        return;
    }
    // The first click presses A once, and the second click of the double click lands on the now
    // visible B without counting. A click stamped with spaeter() falls outside the double-click
    // interval and does press B.
    QCOMPARE(aGedrueckt, 1);
    QVERIFY(b->isVisible());
    QCOMPARE(bGedrueckt, 0);
    EchteEingabe::klick(stelle, EchteEingabe::spaeter());
    QCOMPARE(bGedrueckt, 1);
}

// A question that opens under the pointer ignores the second click of the double click that asked it.
void TestEingabeschutz::doppelklickInDieFrage()
{
    Navigation fenster;
    fenster.resize(400, 300);
    QPushButton *loeschen = nullptr;
    fenster.push(seiteMit(u"Löschen"_s, &loeschen));
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QList<bool> antworten;
    QDialog *frage = nullptr;
    QObject::connect(loeschen, &QPushButton::clicked, &fenster, [&] {
        frage = bestaetigen(&fenster, u"Teil löschen?"_s, u"Wirklich?"_s, [&](bool ja) { antworten << ja; });
    });
    // The second click is stamped 150 after the first, so the guard treats it as part of the same
    // double click.
    const int zeit = EchteEingabe::spaeter();
    EchteEingabe::klick(EchteEingabe::auf(loeschen), zeit);
    QVERIFY(frage && frage->isVisible());
    QAbstractButton *ja = nullptr;
    for (QAbstractButton *b : frage->findChildren<QAbstractButton *>())
        if (b->text() == u"Löschen"_s)
            ja = b;
    QVERIFY(ja);
    EchteEingabe::klick(EchteEingabe::auf(ja), zeit + 150);
    // The dialog stays open and the callback has not run, because the second click was swallowed.
    QVERIFY(frage->isVisible());
    QVERIFY(antworten.isEmpty());
    // A separate later click confirms, and the callback runs once with true.
    EchteEingabe::klick(EchteEingabe::auf(ja), EchteEingabe::spaeter());
    QCOMPARE(antworten, QList<bool>{true});
}

KORVI_TEST(TestEingabeschutz)
#include "tst_eingabeschutz.moc"
