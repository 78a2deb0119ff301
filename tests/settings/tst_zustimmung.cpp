/*
 * Drives the consent screen, the legal text pages and the changelog through their widgets. Tapping
 * the accept button must write the AGB marker before the callback given to ZustimmungsScreen runs,
 * and must not call it when the write fails. The rows for the two legal texts push a
 * RechtlichesScreen onto a Navigation, whose back button returns to the consent screen. The
 * changelog test counts the labels named versionTitel.
 */
#include "Changelog.h"
#include "ChangelogScreen.h"
#include "Navigation.h"
#include "RechtlichesScreen.h"
#include "RechtsTexte.h"
#include "OberflaechenTest.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "ZustimmungsScreen.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

class TestZustimmung : public QObject
{
    Q_OBJECT

private slots:
    void akzeptierenSchreibtMarkerUndMeldet()
    {
        TestUmgebung u;
        int gemeldet = 0;
        bool markerBeimMelden = false;
        ZustimmungsScreen s([&] {
            ++gemeldet;
            // The check runs inside the callback, so the test proves the marker exists by the time
            // consent is reported, not just afterwards.
            markerBeimMelden = QFile::exists(u.dokumente() + u"/korvi_agb_ok"_s);
        });
        s.resize(420, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTest::mouseClick(OberflaechenTest::knopf(&s, u"Akzeptieren und loslegen"_s), Qt::LeftButton);
        QCOMPARE(gemeldet, 1);
        QVERIFY(markerBeimMelden);
        // A second tap writes again; consent stays recorded.
        QTest::mouseClick(OberflaechenTest::knopf(&s, u"Akzeptieren und loslegen"_s), Qt::LeftButton);
        QCOMPARE(gemeldet, 2);
        // Accepting does not hide the screen by itself.
        QVERIFY(s.isVisible());
    }

    void ohneMarkerKeineMeldung()
    {
        TestUmgebung u;
        // A folder in the marker's place: the marker cannot be written.
        QDir(u.dokumente()).mkdir(u"korvi_agb_ok"_s);
        int gemeldet = 0;
        ZustimmungsScreen s([&] { ++gemeldet; });
        s.resize(420, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTest::mouseClick(OberflaechenTest::knopf(&s, u"Akzeptieren und loslegen"_s), Qt::LeftButton);
        // The failed write keeps the callback from running, and the button stays in place for
        // another try.
        QCOMPARE(gemeldet, 0);
        QVERIFY(OberflaechenTest::knopf(&s, u"Akzeptieren und loslegen"_s));
    }

    void zeilenOeffnenDieTexte_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::newRow("AGB") << u"Allgemeine Geschäftsbedingungen"_s << u"AGB"_s << agbText();
        QTest::newRow("Datenschutz") << u"Datenschutzerklärung"_s << u"Datenschutz"_s << datenschutzText();
    }

    void zeilenOeffnenDieTexte()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        TestUmgebung u;
        Navigation nav;
        // The callback does nothing, since only the rows are under test here.
        auto *s = new ZustimmungsScreen([] {});
        nav.push(s);
        nav.resize(420, 700);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QTest::mouseClick(OberflaechenTest::knopf(s, zeile), Qt::LeftButton);
        auto *seite = qobject_cast<RechtlichesScreen *>(nav.oben());
        QVERIFY(seite && seite->isVisible());
        QCOMPARE(seite->titel(), titel);
        QCOMPARE(seite->text(), text);

        // The back button is found by its object name. After the tap, the consent screen is on top
        // again and still offers acceptance.
        QTest::mouseClick(seite->findChild<QAbstractButton *>(u"Zurueck"_s), Qt::LeftButton);
        QCOMPARE(nav.oben(), s);
        QVERIFY(OberflaechenTest::knopf(s, u"Akzeptieren und loslegen"_s));
    }

    void rechtlichesZeigtTextUnveraendert()
    {
        // The text has markup and an empty line. Comparing toPlainText shows the tags are kept as
        // characters rather than rendered, and three newlines give four blocks, the third of them
        // empty.
        const QString text = u"<b>Zeile 1</b>\nZeile 2\n\nZeile 4"_s;
        RechtlichesScreen s(u"AGB"_s, text);
        auto *feld = s.findChild<QTextEdit *>();
        QCOMPARE(feld->toPlainText(), text);
        QVERIFY(feld->isReadOnly());
        QVERIFY(feld->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(feld->document()->blockCount(), 4);
    }

    void changelogZeigtZwanzigVersionen()
    {
        ChangelogScreen s;
        QStringList titel;
        for (QLabel *l : s.findChildren<QLabel *>(u"versionTitel"_s))
            titel << l->text();
        QCOMPARE(titel.size(), 20);
        // The titles come in widget order, newest first, as the first and last checks show.
        QCOMPARE(titel.constFirst(), u"Version 2.34.0"_s);
        QCOMPARE(titel.constLast(), u"Version 2.17.0"_s);
        QVERIFY(titel.contains(u"Version 2.26.1"_s));
        // Every changelog entry must list at least one change, and the failure message names the
        // entry's version.
        for (const ChangelogEintrag &e : changelog())
            QVERIFY2(!e.aenderungen.isEmpty(), qPrintable(e.version));
    }
};

KORVI_TEST(TestZustimmung)
#include "tst_zustimmung.moc"
