#include "BaustelleFormScreen.h"
#include "FarbRollen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TeilFormScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The drop-down lists open as the menus do: a list on the menu's surface with an outline and a
// shadow's edge, under (or over) the field and inside the window, scrolling for what does not fit.
class TestAuswahllisten : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        for (int i = 1; i <= 30; ++i)
            Repo::i().speichereKunde(Kunde{.name = u"Kunde %1"_s.arg(i, 2, 10, QChar(u'0'))});
        m_nav = std::make_unique<Navigation>();
        m_nav->push(new QWidget);
        m_nav->move(0, 0);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    void cleanup()
    {
        m_nav.reset();
        m_umgebung.reset();
        themaNotifier().setzeWert({0xFFE8630A, ThemaModus::Hell});
    }

    void wieEinMenue_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QSize>("fenster");
        for (const bool dunkel : {false, true}) {
            const char *thema = dunkel ? "dunkel" : "hell";
            QTest::addRow("Kategorie %s 412", thema) << u"teil"_s << dunkel << QSize(412, 560);
            QTest::addRow("Kategorie %s 800", thema) << u"teil"_s << dunkel << QSize(800, 560);
            QTest::addRow("Kunde %s 412", thema) << u"baustelle"_s << dunkel << QSize(412, 560);
        }
    }

    void wieEinMenue()
    {
        QFETCH(QString, form);
        QFETCH(bool, dunkel);
        QFETCH(QSize, fenster);
        themaNotifier().setzeWert({0xFFE8630A, dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
        m_nav->resize(fenster);
        QWidget *seite = form == u"teil"_s ? static_cast<QWidget *>(new TeilFormScreen) : new BaustelleFormScreen;
        m_nav->push(seite);
        QComboBox *auswahl = form == u"teil"_s ? seite->findChildren<QComboBox *>().value(0)
                                                : seite->findChild<QComboBox *>(u"Kunde"_s);
        QVERIFY(auswahl);
        QTRY_VERIFY(auswahl->count() > 15);
        auswahl->setFocus();
        QTest::keyClick(auswahl, Qt::Key_F4);
        QWidget *liste = auswahl->view()->window();
        QTRY_VERIFY(liste->isVisible());
        QTest::qWait(50);

        // Inside the window, beside the field, not over it.
        const QRect raum(m_nav->mapToGlobal(QPoint()), m_nav->size());
        const QRect g = liste->frameGeometry();
        QVERIFY2(raum.contains(g), qPrintable(u"%1,%2 %3×%4"_s.arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
        const QRect feld(auswahl->mapToGlobal(QPoint()), auswahl->size());
        QVERIFY(g.top() > feld.bottom() || g.bottom() < feld.top());
        // What does not fit scrolls.
        QVERIFY(auswahl->view()->verticalScrollBar()->isVisible());
        QVERIFY(auswahl->view()->verticalScrollBar()->maximum() > 0);

        // The menu's surface, an outline on the left and top, a darker edge on the right and below.
        const FarbRollen &r = Thema::i().rollen();
        const QImage bild = liste->grab().toImage();
        const auto farbe = [&bild](int x, int y) { return bild.pixelColor(x, y).rgb(); };
        const int mitte = bild.height() / 2;
        QCOMPARE(farbe(0, mitte), r.outlineVariant.rgb());
        QCOMPARE(farbe(bild.width() / 3, 1), r.surfaceContainer.rgb());  // the padding above the first row
        const QColor schatten = bild.pixelColor(bild.width() / 3, bild.height() - 1);
        QVERIFY2(schatten.lightness() < r.surfaceContainer.lightness() - 15, qPrintable(schatten.name()));
        QVERIFY(bild.pixelColor(bild.width() - 1, mitte).lightness() < r.surfaceContainer.lightness() - 15);

        // Still a choice by the keyboard.
        QTest::keyClick(auswahl->view(), Qt::Key_Down);
        QTest::keyClick(auswahl->view(), Qt::Key_Return);
        QTRY_VERIFY(!liste->isVisible());
        QCOMPARE(auswahl->currentIndex(), 1);
    }
};

KORVI_TEST(TestAuswahllisten)
#include "tst_auswahllisten.moc"
