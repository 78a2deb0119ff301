/*
 * Tests the Navigation page stack with Seite pages: pushing, the back button, closing a page from
 * a widget inside it, and a page's own back action. Each test builds its own Navigation on the
 * stack and pushes pages created with new.
 */
#include "Navigation.h"
#include "Seite.h"
#include "TestLauf.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void pushUndZurueck()
    {
        Navigation nav;
        auto *start = new Seite(u"Lager"_s);
        nav.push(start);
        nav.resize(400, 600);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        // The first page on the stack is expected to show no back button.
        QVERIFY(!start->findChild<QToolButton *>(u"Zurueck"_s)->isVisible());

        auto *detail = new Seite(u"SF 60"_s);
        detail->setzeInhalt(new QLabel(u"Inhalt"_s));
        oeffneSeite(start, detail);
        QCOMPARE(nav.oben(), detail);
        auto *zurueck = detail->findChild<QToolButton *>(u"Zurueck"_s);
        QVERIFY(zurueck->isVisible());

        // QPointer turns null once the page is destroyed, so the QTRY_VERIFY below waits for the
        // page that the back click left to be deleted.
        QPointer<Seite> weg = detail;
        QTest::mouseClick(zurueck, Qt::LeftButton);
        QCOMPARE(nav.oben(), start);
        QTRY_VERIFY(weg.isNull());
        // Popping the last page is expected to keep it, so the depth stays 1.
        nav.pop();
        QCOMPARE(nav.tiefe(), 1);
    }

    void schliesseSeiteVonInnen()
    {
        Navigation nav;
        auto *start = new Seite(u"Start"_s);
        nav.push(start);
        auto *a = new Seite(u"A"_s);
        auto *b = new Seite(u"B"_s);
        auto *knopf = new QLabel(u"x"_s);
        b->setzeInhalt(knopf);
        nav.push(a);
        nav.push(b);
        // The widget passed is inside b, not b itself, and the page holding it is expected to
        // close.
        schliesseSeite(knopf);
        QCOMPARE(nav.oben(), a);
        schliesseSeite(a);
        QCOMPARE(nav.oben(), start);
    }

    void eigeneZurueckAktion()
    {
        Navigation nav;
        nav.push(new Seite(u"Start"_s));
        auto *form = new Seite(u"Form"_s);
        int gefragt = 0;
        // With its own back action set, zurueck() runs the lambda and does not leave the page, so
        // form stays on top.
        form->setzeZurueckAktion([&] { ++gefragt; });
        nav.push(form);
        form->zurueck();
        QCOMPARE(gefragt, 1);
        QCOMPARE(nav.oben(), form);
    }
};

KORVI_TEST(TestNavigation)
#include "tst_navigation.moc"
