/*
 * Checks the measure dialog that frageMass opens for one segment. For each row it types a length
 * and an angle into the dialog's two hint fields and presses "Übernehmen". It then checks the
 * error text under each field, whether the dialog is still shown, and what the callback received.
 * Plain numbers and numbers with a unit are accepted and passed on. Words keep the dialog open and
 * reach the sketch as nothing.
 */
#include "HinweisTextFeld.h"
#include "MassDialog.h"
#include "OberflaechenTest.h"
#include "SkizzeEditorModell.h"
#include "TestLauf.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

// "Maß & Winkel" typed as a user writes a measurement: with its unit it is read, words keep the dialog open
// with the reason under the field, never taken for the segment's old length.
class TestMassDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void eingaben_data()
    {
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<QString>("winkel");
        QTest::addColumn<QString>("laengeFehler");
        QTest::addColumn<QString>("winkelFehler");
        QTest::addColumn<QString>("gelesen"); // what reaches the sketch; empty: nothing
        QTest::newRow("Zahlen") << u"2,5"_s << u"90"_s << QString() << QString() << u"2,5 90"_s;
        QTest::newRow("mit Einheit") << u"2,5 m"_s << u"-45"_s << QString() << QString() << u"2,5 -45"_s;
        QTest::newRow("Wörter") << u"zwei Meter"_s << u"rechts"_s << u"Länge als Zahl angeben, z. B. 3,61"_s
                                << u"Winkel als Zahl angeben, z. B. 90"_s << QString();
    }
    void eingaben()
    {
        QFETCH(QString, laenge);
        QFETCH(QString, winkel);
        QFETCH(QString, laengeFehler);
        QFETCH(QString, winkelFehler);
        QFETCH(QString, gelesen);
        QWidget kontext;
        kontext.resize(600, 600);
        kontext.show();
        QString bekommen;
        // The callback joins length and angle with one space. The row "mit Einheit" expects "2,5
        // -45", so the unit in "2,5 m" is gone before the callback runs.
        QDialog *d = frageMass(&kontext, MassZiel{0, 0, 1, true, 3.0, 0},
                               [&](const QString &l, const QString &w) { bekommen = l + u' ' + w; });
        const QList<HinweisTextFeld *> felder = d->findChildren<HinweisTextFeld *>();
        QCOMPARE(felder.size(), 2);
        // The first hint field is the length and the second is the angle. selectAll plus Backspace
        // clears the prefilled value from MassZiel before typing, so the typed text is all the
        // field holds.
        for (const auto &[feld, text] : {std::pair(felder[0], laenge), std::pair(felder[1], winkel)}) {
            feld->zeile()->selectAll();
            QTest::keyClick(feld->zeile(), Qt::Key_Backspace);
            QTest::keyClicks(feld->zeile(), text);
        }
        QPushButton *ok = nullptr;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == u"Übernehmen"_s)
                ok = b;
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(felder[0]->fehler(), laengeFehler);
        QCOMPARE(felder[1]->fehler(), winkelFehler);
        // The dialog closes only when something was read. An empty gelesen, as in the row
        // "Wörter", means it must still be visible.
        QCOMPARE(d->isVisible(), gelesen.isEmpty());
        QCOMPARE(bekommen, gelesen);
        d->close();
    }
};

KORVI_TEST(TestMassDialog)
#include "tst_massdialog.moc"
