#include "EchteEingabe.h"
#include "Kalender.h"
#include "TestLauf.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The year choice of the calendar: a far year is reached with two taps on the month title and a year,
// not with hundreds of presses on the month arrows.
class TestKalender : public QObject
{
    Q_OBJECT

    std::unique_ptr<Kalender> m_k;

    Kalender *oeffne(const QDate &wahl, const QDate &erster, const QDate &letzter)
    {
        m_k = std::make_unique<Kalender>(wahl, erster, letzter, QDate(2026, 3, 10));
        m_k->resize(360, 360);
        m_k->show();
        if (!QTest::qWaitForWindowExposed(m_k.get()))
            qFatal("the calendar did not show");
        return m_k.get();
    }

    static void tippe(QWidget *w)
    {
        QVERIFY(w);
        QVERIFY(w->isVisible());
        EchteEingabe::klick(EchteEingabe::auf(w), EchteEingabe::spaeter());
    }

private slots:
    void cleanup() { m_k.reset(); }

    void fernesJahrMitZweiTipps_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("monat");
        QTest::newRow("erstes erlaubtes Jahr") << 2020 << QDate(2020, 6, 1);
        QTest::newRow("letztes erlaubtes Jahr, Monat nach dem letzten Tag") << 2100 << QDate(2100, 1, 1);
        QTest::newRow("Jahr dazwischen") << 2063 << QDate(2063, 6, 1);
    }

    void fernesJahrMitZweiTipps()
    {
        QFETCH(int, jahr);
        QFETCH(QDate, monat);
        Kalender *k = oeffne(QDate(2026, 6, 15), QDate(2020, 1, 1), QDate(2100, 1, 1));
        QCOMPARE(k->monatsKnopf()->text(), u"Juni 2026"_s);
        QVERIFY(!k->jahreOffen());
        tippe(k->monatsKnopf());
        QVERIFY(k->jahreOffen());
        // The month arrows make no sense over the years.
        QVERIFY(!k->vor()->isVisible());
        QVERIFY(!k->zurueck()->isVisible());
        // Only the allowed years are offered.
        QVERIFY(!k->jahr(2019));
        QVERIFY(!k->jahr(2101));
        QAbstractButton *ziel = k->jahr(jahr);
        QVERIFY(ziel);
        auto *liste = k->findChild<QScrollArea *>(u"KalenderJahre"_s);
        liste->ensureWidgetVisible(ziel);
        tippe(ziel);
        QVERIFY(!k->jahreOffen());
        QCOMPARE(k->monat(), monat);
        QVERIFY(k->vor()->isVisible());
        // Choosing a year shows it; the day chosen stays until a day is tapped.
        QCOMPARE(k->wahl(), QDate(2026, 6, 15));
        tippe(k->tag(monat));
        QCOMPARE(k->wahl(), monat);
    }

    void jahrDesMonatsStehtImBlick()
    {
        Kalender *k = oeffne(QDate(2095, 3, 1), QDate(2020, 1, 1), QDate(2100, 12, 31));
        tippe(k->monatsKnopf());
        auto *liste = k->findChild<QScrollArea *>(u"KalenderJahre"_s);
        QAbstractButton *jahr = k->jahr(2095);
        QVERIFY(jahr);
        QVERIFY(jahr->isChecked());
        const QRect sichtbar = liste->viewport()->rect();
        const QRect feld(jahr->mapTo(liste->viewport(), QPoint()), jahr->size());
        QVERIFY2(sichtbar.contains(feld), "the year shown is scrolled into view");
        // A second tap on the title goes back to the days unchanged.
        tippe(k->monatsKnopf());
        QVERIFY(!k->jahreOffen());
        QCOMPARE(k->monat(), QDate(2095, 3, 1));
    }

    // The years take the room of the days: the calendar keeps its size when they swap.
    void jahreBrauchenKeinenPlatz()
    {
        Kalender *k = oeffne(QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1));
        auto *stapel = k->findChild<QStackedWidget *>();
        QCOMPARE(stapel->sizeHint().height(), stapel->widget(0)->sizeHint().height());
        const QSize vorher = k->sizeHint();
        tippe(k->monatsKnopf());
        QCOMPARE(k->sizeHint(), vorher);
    }

    void jahrMitTasten()
    {
        Kalender *k = oeffne(QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1));
        k->setFocus();
        tippe(k->monatsKnopf());
        QTest::keyClick(k, Qt::Key_Down);  // three years on, one row of the grid
        QTest::keyClick(k, Qt::Key_Right);
        QTest::keyClick(k, Qt::Key_Return);
        QVERIFY(!k->jahreOffen());
        QCOMPARE(k->monat(), QDate(2030, 3, 1));
        // Up from the first year stays there.
        tippe(k->monatsKnopf());
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(k, Qt::Key_Up);
        QTest::keyClick(k, Qt::Key_Space);
        QCOMPARE(k->monat(), QDate(2020, 3, 1));
    }

    void jahrUeberZugang()
    {
        Kalender *k = oeffne(QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1));
        QAccessibleInterface *titel = QAccessible::queryAccessibleInterface(k->monatsKnopf());
        QVERIFY(titel);
        QCOMPARE(titel->text(QAccessible::Name), u"März 2026, Jahr wählen"_s);
        titel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(k->jahreOffen());
        QAccessibleInterface *jahr = QAccessible::queryAccessibleInterface(k->jahr(2088));
        QVERIFY(jahr);
        QCOMPARE(jahr->text(QAccessible::Name), u"2088"_s);
        jahr->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(k->monat(), QDate(2088, 3, 1));
    }
};

KORVI_TEST(TestKalender)
#include "tst_kalender.moc"
