#include "ErstesBild.h"
#include "Navigation.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Notes the first paint of a widget in the shared record.
class Maler : public QObject
{
public:
    Maler(QWidget *w, QStringList &protokoll, const QString &name) : QObject(w), m_protokoll(protokoll), m_name(name)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_gemalt) {
            m_gemalt = true;
            m_protokoll << m_name;
        }
        return false;
    }

private:
    QStringList &m_protokoll;
    QString m_name;
    bool m_gemalt = false;
};

// A window like the main frame: one tab shown, one kept hidden, each with a data view. As in the
// application the frame may lie on a page stack that it covers whole, so that the window itself is never
// painted, only the page.
struct Fenster
{
    explicit Fenster(QStringList &protokoll, bool imStapel = false) : fenster(imStapel ? stapel : eigenes)
    {
        QWidget *seite = &eigenes;
        if (imStapel) {
            seite = new QWidget;
            seite->setAutoFillBackground(true);
            stapel.push(seite);
        }
        auto *spalte = new QVBoxLayout(seite);
        tabs = new QStackedWidget;
        spalte->addWidget(tabs);
        for (const QString &name : {u"sichtbar"_s, u"verdeckt"_s}) {
            auto *daten = repoBuilder(
                [&protokoll, name] {
                    protokoll << u"lädt "_s + name;
                    return name;
                },
                [&protokoll](const QString &n) {
                    auto *inhalt = new QLabel(n);
                    new Maler(inhalt, protokoll, n + u" gemalt"_s);
                    return inhalt;
                });
            tabs->addWidget(daten);
            (name == u"sichtbar"_s ? sichtbar : verdeckt) = daten;
        }
        new Maler(seite, protokoll, u"erstes Bild"_s);
        fenster.resize(400, 300);
    }

    QWidget eigenes;
    Navigation stapel;
    QWidget &fenster;
    QStackedWidget *tabs = nullptr;
    RepoBuilderBasis *sichtbar = nullptr;
    RepoBuilderBasis *verdeckt = nullptr;
};

} // namespace

class TestErstesBild : public QObject
{
    Q_OBJECT

private slots:
    void reihenfolge_data()
    {
        QTest::addColumn<bool>("imStapel");
        QTest::newRow("window painted itself") << false;
        QTest::newRow("page stack covered by its page") << true;
    }

    // The window paints before anything is read; the tab on screen is read and painted before the hidden one,
    // right after the first frame, not when the wait for a window that never paints runs out.
    void reihenfolge()
    {
        QFETCH(bool, imStapel);
        TestUmgebung u;
        u.oeffneRepo();
        QStringList protokoll;
        Fenster f(protokoll, imStapel);
        ErstesBild::abwarten(&f.fenster);
        f.fenster.show();
        QVERIFY(QTest::qWaitFor([&] { return f.verdeckt->geladen(); }, 1500));
        QCOMPARE(protokoll, (QStringList{u"erstes Bild"_s, u"lädt sichtbar"_s, u"sichtbar gemalt"_s,
                                         u"lädt verdeckt"_s}));

        // Afterwards a change loads the tab on screen at once, the hidden one when it is shown.
        protokoll.clear();
        Repo::i().setzeEinstellung(u"x"_s, u"1"_s);
        QVERIFY(QTest::qWaitFor([&] { return protokoll.contains(u"sichtbar gemalt"_s); }, 5000));
        QTest::qWait(30);
        QCOMPARE(protokoll, (QStringList{u"lädt sichtbar"_s, u"sichtbar gemalt"_s}));
        f.tabs->setCurrentWidget(f.verdeckt);
        QVERIFY(QTest::qWaitFor([&] { return protokoll.contains(u"lädt verdeckt"_s); }, 5000));
        QCOMPARE(protokoll.indexOf(u"lädt verdeckt"_s), 2);
    }

    // A window that never paints (started minimised) still gets its data.
    void ohneBildNachKurzemDoch()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QStringList protokoll;
        Fenster f(protokoll);
        ErstesBild::abwarten(&f.fenster);
        QTest::qWait(300);
        QVERIFY(protokoll.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return f.sichtbar->geladen() && f.verdeckt->geladen(); }, 5000));
    }

    // Views made without the start's wait load at once.
    void ohneWartenSofort()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QStringList protokoll;
        Fenster f(protokoll);
        QVERIFY(QTest::qWaitFor([&] { return f.sichtbar->geladen() && f.verdeckt->geladen(); }, 5000));
        QVERIFY(!protokoll.contains(u"erstes Bild"_s));
    }
};

KORVI_TEST(TestErstesBild)
#include "tst_erstesbild.moc"
