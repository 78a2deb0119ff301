/*
 * Tests the signature controller and the box that feeds it. It covers how strokes are collected
 * and how often geaendert fires. It checks the PNG produced by _rendere and by the background
 * alsPng, and the clamping of a drag that leaves the box. Last, dragging in the box must not
 * scroll the page around it, by mouse or by finger, while a finger beside the box does scroll.
 * formular builds the scrolling page that the last two tests share; the controller is passed in so
 * the test can read the strokes afterwards.
 */
#include "Oberflaeche.h"
#include "TestLauf.h"
#include "abnahme/SignaturController.h"
#include "abnahme/SignaturFeld.h"
#include "Spalte.h"

#include <QImage>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor tinte(0x17, 0x23, 0x3A);

// A pixel counts as ink when all three channels are dark, with blue allowed a little higher. White
// fails every bound, so this separates the stroke from the background.
bool istTinte(const QColor &c) { return c.red() < 80 && c.green() < 80 && c.blue() < 110; }

// A signature box low on a page that scrolls, as the acceptance form has it.
struct Formular
{
    QScrollArea *bereich;
    SignaturFeld *feld;
    // fenster owns the whole tree: the box sits in innen, innen in bereich, and bereich in
    // fenster's layout. Dropping fenster deletes bereich and feld, which are non-owning pointers.
    std::unique_ptr<QWidget> fenster;
};

Formular formular(SignaturController *c)
{
    Formular f;
    f.fenster = std::make_unique<QWidget>();
    auto *aussen = new QVBoxLayout(f.fenster.get());
    aussen->setContentsMargins(0, 0, 0, 0);
    f.bereich = seitenFlaeche();
    auto *innen = new QWidget;
    auto *spalte = new QVBoxLayout(innen);
    // 600 px of space above and below the box, in a window only 500 high, make the page taller
    // than the view. It can then scroll both up and down from where the box is shown.
    spalte->addSpacing(600);
    f.feld = new SignaturFeld(c, 190);
    spalte->addWidget(f.feld);
    spalte->addSpacing(600);
    f.bereich->setWidget(innen);
    aussen->addWidget(f.bereich);
    f.fenster->resize(640, 500);
    f.fenster->show();
    if (!QTest::qWaitForWindowExposed(f.fenster.get()))
        qFatal("window not shown");
    // Scrolls just far enough to show the box, with a 100 px margin. This leaves the scroll bar
    // above zero, which seiteBleibtStehen relies on.
    f.bereich->ensureWidgetVisible(f.feld, 0, 100);
    return f;
}

} // namespace

class TestSignatur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void striche()
    {
        SignaturController c;
        QSignalSpy meldungen(&c, &SignaturController::geaendert);
        // Continuing with no stroke begun is ignored. It adds no point and emits no signal.
        c.strichFortsetzen({5, 5});
        QVERIFY(c.istLeer());
        QCOMPARE(meldungen.count(), 0);

        c.strichBeginnen({1, 2});
        c.strichFortsetzen({3, 4});
        c.strichBeginnen({7, 8});
        // strichBeginnen always opens a new stroke, and strichFortsetzen appends to the last one.
        // Each of the three calls emits geaendert once, and leeren emits a fourth.
        QCOMPARE(c.striche(), (QList<Strich>{{{1, 2}, {3, 4}}, {{7, 8}}}));
        QCOMPARE(meldungen.count(), 3);
        c.leeren();
        QVERIFY(c.istLeer());
        QCOMPARE(meldungen.count(), 4);
    }

    // The image is 2.5 times the area, white, with the ink and nothing of the box's line or hint.
    void bild()
    {
        SignaturController c;
        c.setzeGroesse({600, 188});
        c.strichBeginnen({100, 50});
        c.strichFortsetzen({300, 50});
        c.strichBeginnen({500, 100});
        const QImage bild = QImage::fromData(SignaturController::_rendere(c.striche(), c.groesse()), "PNG");
        // 600 × 188 at scale 2.5 gives 1500 × 470.
        QCOMPARE(bild.size(), QSize(1500, 470));
        QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::white));
        // Where the box draws its line (16 … width − 16 at height − 34) the image stays white.
        for (int x = 50; x < 1450; x += 25)
            QCOMPARE(bild.pixelColor(x, qRound((188 - 34) * 2.5)), QColor(Qt::white));
        // The first stroke runs from x 100 to 300 at y 50, which is 250 … 750 at y 125 in the
        // image. Pixel (500, 125) lies on it.
        QVERIFY(istTinte(bild.pixelColor(500, 125)));
        // A tap is a dot of 1.4 × 2.5 = 3.5 pixels radius.
        QVERIFY(istTinte(bild.pixelColor(1250, 250)));
        // The tap at (500, 100) is centred at (1250, 250). 2 px off centre is inside the 3.5 px
        // radius; 6 px right or 5 px down is outside.
        QVERIFY(istTinte(bild.pixelColor(1252, 250)));
        QCOMPARE(bild.pixelColor(1256, 250), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(1250, 255), QColor(Qt::white));
    }

    void bildUeberDenWorker()
    {
        SignaturController c;
        c.setzeGroesse({100.2, 40.2}); // 250.5 rounds away from zero
        c.strichBeginnen({10, 10});
        auto zukunft = c.alsPng();
        c.strichBeginnen({50, 20}); // after the picture was taken
        const QImage bild = QImage::fromData(zukunft.result(), "PNG");
        // 100.2 × 2.5 = 250.5 rounds to 251, and 40.2 × 2.5 = 100.5 rounds to 101.
        QCOMPARE(bild.size(), QSize(251, 101));
        // The stroke begun after alsPng would land at (125, 50). White there shows the picture
        // holds the strokes as they were when alsPng was called.
        QCOMPARE(bild.pixelColor(125, 50), QColor(Qt::white));

        SignaturController ohneFlaeche;
        ohneFlaeche.strichBeginnen({1, 1});
        // With no size set, the rendering cannot succeed. result() rethrows the failure as
        // QUnhandledException.
        QVERIFY_THROWS_EXCEPTION(QUnhandledException, ohneFlaeche.alsPng().result());
    }

    void begrenzt_data()
    {
        QTest::addColumn<QPoint>("nach");
        QTest::addColumn<QPointF>("erwartet");
        // The box is 640 − 18 wide (page margins), its area 2 pixels less, 188 high.
        QTest::newRow("über den rechten Rand") << QPoint(900, 90) << QPointF(-1, 89);
        // Widget x 200 is area x 199. y 400 clamps to the area's height, 188.
        QTest::newRow("über den unteren Rand") << QPoint(200, 400) << QPointF(199, 188);
        // Past the top left corner, both coordinates clamp to 0.
        QTest::newRow("über die linke obere Ecke") << QPoint(-50, -50) << QPointF(0, 0);
    }

    // A stroke that leaves the box runs along its edge.
    void begrenzt()
    {
        QFETCH(QPoint, nach);
        QFETCH(QPointF, erwartet);
        SignaturController c;
        auto f = formular(&c);
        const qreal breite = f.feld->flaeche().width();
        // After layout, the controller's size equals the box's area, so the picture matches what
        // is on screen.
        QCOMPARE(c.groesse(), f.feld->flaeche().size());
        QTest::mousePress(f.feld, Qt::LeftButton, {}, QPoint(100, 100));
        // The move is built by hand with LeftButton held, so the box receives a drag to a point
        // outside itself.
        QMouseEvent zug(QEvent::MouseMove, QPointF(nach), f.feld->mapToGlobal(QPointF(nach)), Qt::NoButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(f.feld, &zug);
        QTest::mouseRelease(f.feld, Qt::LeftButton, {}, nach);
        QCOMPARE(c.striche().size(), 1);
        const QPointF ende = c.striche().first().last();
        QCOMPARE(ende, QPointF(erwartet.x() < 0 ? breite : erwartet.x(), erwartet.y()));
    }

    // Dragging in the box signs; the page around it stays where it was, with the mouse (whose drags
    // scroll pages) and with a finger.
    void seiteBleibtStehen()
    {
        SignaturController c;
        auto f = formular(&c);
        QScrollBar *leiste = f.bereich->verticalScrollBar();
        const int vorher = leiste->value();
        // Starting above zero means the page could scroll either way. An unchanged value
        // afterwards therefore shows that nothing scrolled.
        QVERIFY(vorher > 0);

        QTest::mousePress(f.feld, Qt::LeftButton, {}, QPoint(100, 150));
        // An upward mouse drag of 130 px inside the box. On this page such a drag would otherwise
        // scroll.
        for (int y = 140; y >= 20; y -= 20)
            QTest::mouseMove(f.feld, QPoint(110, y));
        QTest::mouseRelease(f.feld, Qt::LeftButton, {}, QPoint(110, 20));
        QCOMPARE(leiste->value(), vorher);
        QCOMPARE(c.striche().size(), 1);
        // More than three points means the moves became ink, not a scroll.
        QVERIFY(c.striche().first().size() > 3);

        // static: one touch device is created for the whole run and reused if the test runs again.
        static QPointingDevice *finger = QTest::createTouchDevice();
        QWidget *ansicht = f.bereich->viewport();
        const QPoint start = f.feld->mapTo(ansicht, QPoint(200, 160));
        // Touches go to the scroll area's viewport, the way a finger reaches the page, and not
        // straight to the box.
        QTest::touchEvent(ansicht, finger).press(0, start, ansicht);
        for (int d = 20; d <= 140; d += 20) {
            QTest::qWait(10);
            QTest::touchEvent(ansicht, finger).move(0, start - QPoint(0, d), ansicht);
        }
        QTest::touchEvent(ansicht, finger).release(0, start - QPoint(0, 140), ansicht);
        // Waits after release so any scrolling that follows the lift would have shown before the
        // value is read.
        QTest::qWait(300);
        QCOMPARE(leiste->value(), vorher);
        QCOMPARE(c.striche().size(), 2);

        // The same finger beside the box does scroll: the page is one that scrolls by touch.
        const QPoint daneben = f.feld->mapTo(ansicht, QPoint(200, -40));
        QTest::touchEvent(ansicht, finger).press(0, daneben, ansicht);
        for (int d = 20; d <= 200; d += 20) {
            QTest::qWait(10);
            QTest::touchEvent(ansicht, finger).move(0, daneben - QPoint(0, d), ansicht);
        }
        QTest::touchEvent(ansicht, finger).release(0, daneben - QPoint(0, 200), ansicht);
        // QTRY polls, because touch scrolling may move the bar only after the events are
        // processed.
        QTRY_VERIFY(leiste->value() != vorher);
    }
};

KORVI_TEST(TestSignatur)
#include "tst_signatur.moc"
