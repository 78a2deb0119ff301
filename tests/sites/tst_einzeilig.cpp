// Texts of one line that do not fit end in "…" and keep the whole text in the tooltip and the
// accessible name; texts that fit are drawn whole and have no tooltip.

#include "Baustellenbestand.h"
#include "BaustelleDetailScreen.h"
#include "ElidierterText.h"
#include "GezeichneteTexte.h"
#include "KundeDetailScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "TeilDetailScreen.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;
using namespace Baustellenbestand;

namespace {

// The site name is long enough that at 400 px it cannot fit on one line, yet at 1280 px the title
// built from it can. It serves as the site's name, in the booking title and in the part's history
// row.
const QString langerName = u"Schulsanierung Weststadt – Fassade Nord, Innenhof und Turnhalle"_s;

// The part name is long enough to be cut in the site's parts list at 400 px but not at 1280 px.
const QString langesTeil = u"Stahlrohrgerüst Rahmen 0,73 × 2,00 m, feuerverzinkt, mit Belagbohlen"_s;

// Selects which screen holds the single-line text under test. Data rows store it as int and the
// test casts it back with Ort(ort).
enum Ort { BuchenTitel, KundenKarte, TeilOrtKarte };
// Selects which painted list is checked: VerlaufDesTeils is the "Buchungen" view of
// TeilDetailScreen, and TeileDerBaustelle is the "TeileListe" view of BaustelleDetailScreen.
enum Liste { VerlaufDesTeils, TeileDerBaustelle };

// Returns the first visible ElidierterText whose whole text equals text, or nullptr. Because it
// returns nullptr until the screen has loaded, the tests poll it inside QTRY_VERIFY. It matches on
// text(), the full string, not on what is painted.
ElidierterText *zeigt(QWidget *seite, const QString &text)
{
    for (ElidierterText *t : seite->findChildren<ElidierterText *>())
        if (t->isVisible() && t->text() == text)
            return t;
    return nullptr;
}

} // namespace

// One customer, one site and one part are built once in initTestCase, and every data row and test
// reads these same records.
class TestEinzeilig : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    qint64 m_kunde = 0;
    qint64 m_baustelle = 0;
    qint64 m_teil = 0;

private slots:
    void initTestCase()
    {
        // The environment lives for the whole test case and is deleted in cleanupTestCase.
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        richteOberflaecheEin();
        m_kunde = kunde(u"Stadt Freiburg"_s);
        // The site gets the long name and a long address and is linked to the customer, so the
        // customer's card lists it.
        m_baustelle = baustelle(langerName, u"Lehener Straße 88, 79106 Freiburg im Breisgau, Zufahrt über den Schulhof"_s,
                                m_kunde);
        m_teil = teil(u"SF 60"_s);
        // Booking 3 pieces of this part onto the site is what puts the site under the part's
        // places and produces the history row "3 Stk. auf „…“".
        Repo::i().buche(m_baustelle, m_teil, 3);
        // A second booking onto the site gives its parts list a row carrying langesTeil.
        Repo::i().buche(m_baustelle, eigenesTeil(u"RG 73"_s, langesTeil, false, 10), 2);
    }

    void cleanupTestCase() { delete m_u; }

    void langeTexteEndenMitAuslassung_data()
    {
        QTest::addColumn<int>("ort");
        // Only the window width decides whether the text fits. The same title is expected cut at
        // 400 px and whole at 1280 px.
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("Buchen auf schmal") << int(BuchenTitel) << 400 << u"Buchen auf „%1“"_s.arg(langerName) << true;
        QTest::newRow("Buchen auf breit") << int(BuchenTitel) << 1280 << u"Buchen auf „%1“"_s.arg(langerName) << false;
        QTest::newRow("Baustelle des Kunden") << int(KundenKarte) << 400 << langerName << true;
        QTest::newRow("Liegt auf diesen Baustellen") << int(TeilOrtKarte) << 400 << langerName << true;
    }

    void langeTexteEndenMitAuslassung()
    {
        QFETCH(int, ort);
        QFETCH(int, breite);
        QFETCH(QString, text);
        QFETCH(bool, gekuerzt);
        // A fresh window per row, resized before showing, so the first layout already has the
        // row's width.
        Navigation fenster;
        fenster.resize(breite, 800);
        QWidget *seite = nullptr;
        switch (Ort(ort)) {
        case BuchenTitel:
            seite = new TeileBuchenScreen(m_baustelle, langerName);
            break;
        case KundenKarte:
            seite = new KundeDetailScreen(m_kunde);
            break;
        case TeilOrtKarte:
            seite = new TeilDetailScreen(m_teil);
            break;
        }
        fenster.push(seite);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        ElidierterText *zeile = nullptr;
        // The double parentheses keep the assignment as the condition. The check retries until the
        // loaded screen shows the text.
        QTRY_VERIFY((zeile = zeigt(seite, text)));

        QCOMPARE(zeile->gekuerzt(), gekuerzt);
        // The accessible name is always the whole text, whether or not it is cut.
        QCOMPARE(zeile->accessibleName(), text);
        QCOMPARE(zeile->toolTip(), gekuerzt ? text : QString());
        const QList<GezeichneteTexte::Text> gezeichnet = GezeichneteTexte::von(zeile);
        QCOMPARE(gezeichnet.size(), 1);
        const QString bild = gezeichnet.first().text;
        // The painted rectangle is in floating point, so half a pixel is allowed over the widget's
        // integer width.
        QVERIFY2(gezeichnet.first().feld.right() <= zeile->width() + 0.5, qPrintable(bild));
        if (gekuerzt) {
            QVERIFY2(bild.endsWith(u'…'), qPrintable(bild));
            // chopped(1) drops the "…" and trimmed() drops a space before it. The rest must be a
            // prefix of the whole text, e.g. "Buchen auf „Schulsanierung W…" gives "Buchen auf
            // „Schulsanierung W".
            QVERIFY2(text.startsWith(bild.chopped(1).trimmed()), qPrintable(bild));
        } else {
            QCOMPARE(bild, text);
        }
    }

    // A painted row draws its line cut with "…", reads it whole and shows it whole as its tooltip.
    void zeileEndetMitAuslassung_data()
    {
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("Verlauf des Teils") << int(VerlaufDesTeils) << 400 << u"3 Stk. auf „%1“"_s.arg(langerName) << true;
        QTest::newRow("Verlauf des Teils breit") << int(VerlaufDesTeils) << 1280 << u"3 Stk. auf „%1“"_s.arg(langerName)
                                                 << false;
        QTest::newRow("Teil auf der Baustelle") << int(TeileDerBaustelle) << 400 << langesTeil << true;
        QTest::newRow("Teil auf der Baustelle breit") << int(TeileDerBaustelle) << 1280 << langesTeil << false;
    }

    void zeileEndetMitAuslassung()
    {
        QFETCH(int, liste);
        QFETCH(int, breite);
        QFETCH(QString, text);
        QFETCH(bool, gekuerzt);
        Navigation fenster;
        fenster.resize(breite, 800);
        // The cast gives both branches of the conditional a common pointer type.
        QWidget *seite = liste == VerlaufDesTeils ? static_cast<QWidget *>(new TeilDetailScreen(m_teil))
                                                  : new BaustelleDetailScreen(m_baustelle);
        fenster.push(seite);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QListView *ansicht = nullptr;
        // The view is found by object name, and the check waits until it is shown and its model
        // has rows.
        QTRY_VERIFY((ansicht = seite->findChild<QListView *>(liste == VerlaufDesTeils ? u"Buchungen"_s : u"TeileListe"_s))
                    && ansicht->isVisible() && ansicht->model()->rowCount() > 0);
        int zeile = -1;
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(ansicht);
        // The last accessible child whose name contains the text decides the index, which is then
        // used as the model row.
        for (int i = 0; i < zugang->childCount(); ++i)
            if (zugang->child(i)->text(QAccessible::Name).contains(text))
                zeile = i;
        QVERIFY(zeile >= 0);
        const QRect feld = ansicht->visualRect(ansicht->model()->index(zeile, 0));

        QString bild;
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(ansicht->viewport()))
            if (feld.intersects(t.feld.toRect()) && (text.startsWith(t.text.chopped(1).trimmed()) || t.text == text)) {
                QVERIFY2(t.feld.right() <= feld.right() + 0.5, qPrintable(t.text));
                bild = t.text;
            }
        if (gekuerzt) {
            QVERIFY2(bild.endsWith(u'…') && bild.size() > 1, qPrintable(bild));
        } else {
            QCOMPARE(bild, text);
        }

        QToolTip::hideText();
        // A tooltip help event at the row's centre, with local and global positions, asks the view
        // for the tooltip just as hovering would.
        QHelpEvent hilfe(QEvent::ToolTip, feld.center(), ansicht->viewport()->mapToGlobal(feld.center()));
        QApplication::sendEvent(ansicht->viewport(), &hilfe);
        if (gekuerzt)
            QTRY_VERIFY(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().split(u'\n').contains(text));
        else
            QVERIFY(!QToolTip::isVisible() || !QToolTip::text().contains(text.left(10)));
    }

    // Widening the window shows the whole text and drops the tooltip; narrowing cuts it again.
    void breiteAendertAuslassung()
    {
        Navigation fenster;
        fenster.resize(400, 800);
        auto *seite = new TeileBuchenScreen(m_baustelle, langerName);
        fenster.push(seite);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        ElidierterText *titel = nullptr;
        QTRY_VERIFY((titel = zeigt(seite, u"Buchen auf „%1“"_s.arg(langerName))));
        QVERIFY(titel->gekuerzt());
        // The check polls because the title re-decides its cut only after the resize has been laid
        // out.
        fenster.resize(1280, 800);
        QTRY_VERIFY(!titel->gekuerzt());
        QCOMPARE(titel->toolTip(), QString());
        fenster.resize(400, 800);
        // Narrowing again must bring the tooltip back with the whole title.
        QTRY_COMPARE(titel->toolTip(), u"Buchen auf „%1“"_s.arg(langerName));
    }
};

KORVI_TEST(TestEinzeilig)
#include "tst_einzeilig.moc"
