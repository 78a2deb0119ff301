#include "BaustellenScreen.h"
#include "BueroScreen.h"
#include "KundenScreen.h"
#include "LagerScreen.h"
#include "LeistungsAuswahl.h"
#include "Listenbestand.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "SuchFeld.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

double leuchtdichte(QRgb c)
{
    const auto kanal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(qRed(c)) + 0.7152 * kanal(qGreen(c)) + 0.0722 * kanal(qBlue(c));
}

double kontrast(QRgb a, QRgb b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Along a middle line of the row: the runs of pixels that change at least 3:1 between the focused and
// the unfocused look (a ring crosses the line twice), and the largest change in each run.
struct Lauf
{
    int anfang = 0;
    int pixel = 0;
    double hoechst = 1;
};

QList<Lauf> laeufe(const QImage &mit, const QImage &ohne, QPoint von, QPoint schritt, int laenge)
{
    QList<Lauf> l;
    bool drin = false;
    for (int i = 0; i < laenge; ++i) {
        const QPoint p = von + schritt * i;
        const double c = mit.rect().contains(p) ? kontrast(mit.pixel(p), ohne.pixel(p)) : 1;
        if (c >= 3) {
            if (!drin)
                l.append(Lauf{.anfang = i});
            ++l.last().pixel;
            l.last().hoechst = qMax(l.last().hoechst, c);
        }
        drin = c >= 3;
    }
    return l;
}

} // namespace

// The focused row of every list stands out from its unfocused look at least 3:1, in light and dark: on
// each of its four sides at least two pixels' width change that much.
class TestFokusRing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;
    Listenbestand::Ids m_ids;

    QWidget *zeige(const QString &liste)
    {
        QWidget *seite = nullptr;
        if (liste == u"Teile im Lager")
            seite = new LagerScreen;
        else if (liste == u"Baustellen")
            seite = new BaustellenScreen;
        else if (liste == u"Kunden")
            seite = new KundenScreen;
        else if (liste == u"Mitarbeiter")
            seite = new MitarbeiterScreen;
        else if (liste == u"Verfügbare Teile")
            seite = new TeileBuchenScreen(m_ids.baustelle, u"Dach Lindenweg"_s);
        else if (liste == u"Leistungen")
            seite = new QWidget;
        else
            seite = new BueroScreen;
        m_nav->push(seite);
        if (liste == u"Leistungen") {
            auto *auswahl = new LeistungsAuswahl(seite);
            auswahl->open();
            return seite;
        }
        [&] { QTRY_VERIFY(OberflaechenTest::geladen(seite)); }();
        if (auto *buero = qobject_cast<BueroScreen *>(seite))
            buero->zeigeTab(liste == u"Rechnungen" ? 2 : 0);
        if (auto *lager = qobject_cast<LagerScreen *>(seite))
            lager->suchFeld()->setText(u"ZT"_s);
        return seite;
    }

    void zeigeFenster(bool dunkel)
    {
        // Before the window: a change of theme over a shown window blends for a moment.
        themaNotifier().setzeWert({0xFFE8630A, dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
        m_nav = Testfenster::oeffne();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_nav.get())); }();
    }

    // The smallest contrast of the ring's four sides between the row focused (by `fokussiere`) and the
    // list without the focus; 0 when a side changes less than 3:1 or over less than two pixels.
    double ringKontrast(QAbstractItemView *v, const QModelIndex &index, const std::function<void()> &fokussiere)
    {
        fokussiere();
        [&] { QTRY_VERIFY(v->hasFocus()); }();
        QTest::qWait(20);
        // The window's pixels, with what lies under a transparent list.
        const auto bild = [&] {
            return m_nav->grab(QRect(v->viewport()->mapTo(m_nav.get(), QPoint()), v->viewport()->size())).toImage();
        };
        const QImage mit = bild();
        v->clearFocus();
        [&] { QTRY_VERIFY(!v->hasFocus()); }();
        QTest::qWait(20);
        const QImage ohne = bild();

        const QRect r = v->visualRect(index);
        // Down the middle first: a row may keep free room below its card, and the line across goes through
        // the middle of what changed.
        const QList<Lauf> senkrecht = laeufe(mit, ohne, QPoint(r.center().x(), r.top()), {0, 1}, r.height());
        if (senkrecht.isEmpty())
            return 0;
        const int mitte = r.top() + (senkrecht.first().anfang + senkrecht.last().anfang + senkrecht.last().pixel) / 2;
        const QList<Lauf> waagerecht = laeufe(mit, ohne, QPoint(r.left(), mitte), {1, 0}, r.width());
        double kleinster = 100;
        for (const QList<Lauf> *l : {&waagerecht, &senkrecht}) {
            // Both edges of the card, each at least two pixels wide.
            if (l->size() < 2 || l->first().pixel < 2 || l->last().pixel < 2)
                return 0;
            kleinster = std::min({kleinster, l->first().hoechst, l->last().hoechst});
        }
        return kleinster;
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        m_ids = Listenbestand::fuelle();
    }

    void cleanup()
    {
        m_nav.reset();
        m_u.reset();
        themaNotifier().setzeWert({});
    }

    void ring_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("dunkel");
        const QList<std::pair<QString, QString>> zeilen{
            {u"Teile im Lager"_s, u"Zugangstafel"_s},
            {u"Baustellen"_s, u"Dach Lindenweg"_s},
            {u"Kunden"_s, u"Musterbau GmbH"_s},
            {u"Wiedervorlagen und Termine"_s, u"offen, Gerüst abbauen"_s},
            // A card on the error colours.
            {u"Wiedervorlagen und Termine"_s, u"Zahlung überfällig"_s},
            {u"Rechnungen"_s, u"Rechnung RE-2026-004"_s},
            {u"Mitarbeiter"_s, u"Jonas Falk"_s},
            {u"Verfügbare Teile"_s, u"ZT 1"_s},
            {u"Leistungen"_s, QString()},
        };
        for (const bool dunkel : {false, true})
            for (const auto &[liste, zeile] : zeilen)
                QTest::addRow("%s %s %s", qPrintable(liste), qPrintable(zeile), dunkel ? "dark" : "light")
                    << liste << zeile << dunkel;
    }

    void ring()
    {
        QFETCH(QString, liste);
        QFETCH(QString, zeile);
        QFETCH(bool, dunkel);
        zeigeFenster(dunkel);
        // As after the user's first Tab.
        m_nav->setAttribute(Qt::WA_KeyboardFocusChange);
        zeige(liste);
        QAbstractItemView *v = nullptr;
        QTRY_VERIFY([&] {
            for (QAbstractItemView *a : m_nav->findChildren<QAbstractItemView *>())
                if (a->accessibleName() == liste && a->isVisible())
                    v = a;
            return v != nullptr;
        }());
        QPersistentModelIndex index;
        // The row of the last load: a search given to the list reloads it once more.
        QTest::qWait(100);
        QTRY_VERIFY([&] {
            for (int i = 0; i < v->model()->rowCount() && !index.isValid(); ++i) {
                const QModelIndex z = v->model()->index(i, 0);
                // Without a row named, the first that acts (a heading does not).
                const bool passt = zeile.isEmpty() ? bool(z.flags() & Qt::ItemIsSelectable)
                                                   : z.data(Qt::AccessibleTextRole).toString().startsWith(zeile);
                if (passt)
                    index = z;
            }
            return index.isValid();
        }());
        const double kleinster = ringKontrast(v, index, [&] {
            v->setFocus(Qt::TabFocusReason);
            v->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        });
        QVERIFY2(kleinster >= 3, qPrintable(u"%1:1"_s.arg(kleinster, 0, 'f', 2)));
        qInfo("focus ring %s / %s / %s: %.2f:1", qPrintable(liste), qPrintable(zeile), dunkel ? "dark" : "light",
              kleinster);
    }

    // Reached without Tab (the list had the focus from a click), the arrow keys bring the ring.
    void pfeilTasteZeigtRing()
    {
        Repo::i().speichereKunde(Kunde{.name = u"Berger"_s});
        zeigeFenster(false);
        zeige(u"Kunden"_s);
        auto *v = m_nav->oben()->findChild<QAbstractItemView *>();
        QTRY_COMPARE(v->model()->rowCount(), 2);
        const QModelIndex zweite = v->model()->index(1, 0);
        const double kontrast = ringKontrast(v, zweite, [&] {
            v->setFocus(Qt::MouseFocusReason);
            v->selectionModel()->setCurrentIndex(v->model()->index(0, 0), QItemSelectionModel::NoUpdate);
            QTest::keyClick(v, Qt::Key_Down);
        });
        QCOMPARE(v->currentIndex(), zweite);
        QVERIFY2(kontrast >= 3, qPrintable(u"%1:1"_s.arg(kontrast, 0, 'f', 2)));
    }
};

KORVI_TEST(TestFokusRing)
#include "tst_fokusring.moc"
