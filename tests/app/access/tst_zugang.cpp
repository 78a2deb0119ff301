/*
 * Tests what assistive technology sees of overlays and controls in a 412 by 900 Navigation window
 * holding a page with a tall text. init builds that window for each test and cleanup destroys it.
 * The dialog rows cover a confirmation question, a centred dialog and a bottom sheet: each must be
 * found under the window by role and title, be modal, hold the focus, be hit at its button's place
 * and answer when that button is pressed through accessibility. Further tests check that the
 * window shows no dialog without one, that segments, chips and switches act on toggle and press
 * actions, and that a drop-down exposes its label and choice.
 */
#include "BottomSheet.h"
#include "Chip.h"
#include "Dialoge.h"
#include "FeldRahmen.h"
#include "Icon.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "SegmentKnoepfe.h"
#include "TestLauf.h"
#include "Umschalter.h"
#include "Zugangsbaum.h"
#include "ZentrierterDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using namespace Zugangsbaum;

class TestZugang : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup() { m_nav.reset(); }
    void dialogImBaum_data();
    void dialogImBaum();
    void ohneDialogKeinDialog();
    void waehlbaresHandelt_data();
    void waehlbaresHandelt();
    void auswahlZeigtWahl();

private:
    // Owning the window here lets cleanup delete it, and with it every page pushed during the
    // test.
    std::unique_ptr<Navigation> m_nav;
    QWidget *m_seite = nullptr;
};

void TestZugang::init()
{
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 900);
    // A page with a text where the dialog's buttons come to lie.
    m_seite = new QWidget;
    auto *spalte = new QVBoxLayout(m_seite);
    auto *text = new QLabel(u"Baustelle Dach, Lindenweg 4, 04109 Leipzig"_s);
    text->setWordWrap(true);
    text->setMinimumHeight(860);
    spalte->addWidget(text);
    m_nav->push(m_seite);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
}

void TestZugang::dialogImBaum_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("knopf");
    QTest::newRow("question") << u"frage"_s << u"Baustelle löschen?"_s << u"Löschen"_s;
    QTest::newRow("dialog") << u"dialog"_s << u"Stunden erfassen"_s << u"Speichern"_s;
    QTest::newRow("sheet") << u"sheet"_s << u"Bild wählen"_s << u"Aus Galerie wählen"_s;
}

// A dialog over the page is a child of the window while shown, named by its title, holds the focus,
// is what lies at its buttons' place, and its button pressed through accessibility answers it.
void TestZugang::dialogImBaum()
{
    QFETCH(QString, art);
    QFETCH(QString, titel);
    QFETCH(QString, knopf);
    QDialog *d = nullptr;
    // Stays empty until the dialog reports, so "no answer yet" differs from "declined".
    std::optional<bool> antwort;
    if (art == u"frage"_s) {
        d = bestaetigen(m_seite, titel, u"„Dach“ wird samt Buchungen gelöscht."_s, [&antwort](bool ja) { antwort = ja; });
    } else if (art == u"dialog"_s) {
        auto *z = new ZentrierterDialog(m_seite, titel);
        z->inhalt()->addWidget(new QLabel(u"8 h am 10.03.2026"_s));
        z->abbrechenKnopf();
        z->aktionKnopf(u"Speichern"_s);
        connect(z, &QDialog::finished, this, [&antwort](int e) { antwort = e == QDialog::Accepted; });
        z->open();
        d = z;
    } else {
        auto *s = new BottomSheet(m_seite);
        s->setAccessibleName(titel);
        s->eintrag(Icon::photoCamera, u"Foto aufnehmen"_s);
        s->eintrag(Icon::photoLibrary, u"Aus Galerie wählen"_s);
        // The sheet counts as confirmed only when its second entry, index 1, is chosen; that is
        // the entry the row presses.
        connect(s, &QDialog::finished, this, [&antwort, s] { antwort = s->gewaehlt() == 1; });
        s->open();
        d = s;
    }
    QTRY_VERIFY(d->isVisible());
    QVERIFY(d->isAncestorOf(m_nav->focusWidget()));

    QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(m_nav.get());
    QAccessibleInterface *dialog = suche(fenster, rolleUndName(QAccessible::Dialog, titel));
    QVERIFY2(dialog, "the dialog is not reachable from the window");
    QVERIFY(dialog->state().modal);
    // The dialog's parent must be the window and the window must also list the dialog among its
    // children, so the tree holds both ways.
    QCOMPARE(dialog->parent()->object(), m_nav.get());
    QVERIFY(dialog->parent()->indexOfChild(dialog) >= 0);
    QAccessibleInterface *taste = suche(dialog, bedienbar(knopf));
    QVERIFY(taste);

    // The pointer at the button meets the button, not the page's text underneath.
    auto *w = qobject_cast<QWidget *>(taste->object());
    QVERIFY(w);
    // Hit-tests from the window down at the button's centre in global coordinates.
    QAccessibleInterface *dort = tiefstesBei(fenster, w->mapToGlobal(w->rect().center()));
    QCOMPARE(dort->object(), w);

    taste->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(antwort.has_value());
    QCOMPARE(*antwort, true);
    // Retried because the dialog may leave the tree only after it has finished closing.
    QTRY_VERIFY(!suche(fenster, rolleUndName(QAccessible::Dialog, titel)));
}

// Without a dialog the window offers its page only, and the page's text lies at its place.
void TestZugang::ohneDialogKeinDialog()
{
    QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(m_nav.get());
    // Matches any node with the Dialog role, whatever its name.
    QVERIFY(!suche(fenster, [](QAccessibleInterface *i) { return i->role() == QAccessible::Dialog; }));
    auto *text = m_seite->findChild<QLabel *>();
    QCOMPARE(tiefstesBei(fenster, text->mapToGlobal(text->rect().center()))->object(), text);
}

void TestZugang::waehlbaresHandelt_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("aktion");
    // Six rows: each of the three kinds once with the toggle action and once with the press
    // action.
    for (const QString &art : {u"segment"_s, u"chip"_s, u"schalter"_s}) {
        QTest::addRow("%s toggled", qPrintable(art)) << art << QAccessibleActionInterface::toggleAction();
        QTest::addRow("%s pressed", qPrintable(art)) << art << QAccessibleActionInterface::pressAction();
    }
}

// A segment, a chip and a switch chosen through accessibility are clicked, so the screen acts on them,
// and their state follows.
void TestZugang::waehlbaresHandelt()
{
    QFETCH(QString, art);
    QFETCH(QString, aktion);
    auto *halter = new QWidget;
    auto *spalte = new QVBoxLayout(halter);
    QAbstractButton *knopf = nullptr;
    std::unique_ptr<QSignalSpy> spion;
    SegmentKnoepfe *segmente = nullptr;
    if (art == u"segment"_s) {
        segmente = new SegmentKnoepfe({u"Aktiv"_s, u"Abgeschlossen"_s});
        segmente->setzeAuswahl(0);
        spalte->addWidget(segmente);
        // Segment 1 is taken because 0 is preselected, so it starts unchecked and its change can
        // be seen.
        knopf = segmente->segment(1);
        spion = std::make_unique<QSignalSpy>(segmente, &SegmentKnoepfe::gewaehlt);
    } else {
        if (art == u"chip"_s) {
            knopf = new Chip(u"Nur offene"_s);
        } else {
            knopf = new Umschalter;
            knopf->setAccessibleName(u"Demomodus"_s);
        }
        spalte->addWidget(knopf);
        // Chips and switches are watched through clicked; segments through gewaehlt, which also
        // carries the chosen index.
        spion = std::make_unique<QSignalSpy>(knopf, &QAbstractButton::clicked);
    }
    m_nav->push(halter);
    QTRY_VERIFY(knopf->isVisible());

    QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(m_nav.get());
    // Read from the widget, so the lookup also requires the accessible node to report the same
    // name.
    const QString name = knopf->accessibleName();
    QAccessibleInterface *zugang = suche(fenster, [&](QAccessibleInterface *i) {
        return i->object() == knopf && i->text(QAccessible::Name) == name;
    });
    QVERIFY(zugang);
    QVERIFY(zugang->state().checkable);
    QVERIFY(!zugang->state().checked);
    QVERIFY(zugang->actionInterface()->actionNames().contains(aktion));

    zugang->actionInterface()->doAction(aktion);

    // Each action must emit exactly once.
    QCOMPARE(spion->size(), 1);
    QVERIFY(knopf->isChecked());
    QVERIFY(zugang->state().checked);
    if (segmente) {
        QCOMPARE(spion->first().first().toInt(), 1);
        QCOMPARE(segmente->auswahl(), 1);
    }
}

// A drop-down is named by its label; its choice is its value and its text.
void TestZugang::auswahlZeigtWahl()
{
    auto *halter = new QWidget;
    auto *spalte = new QVBoxLayout(halter);
    auto *kunde = new QComboBox;
    kunde->addItems({u"— kein Kunde —"_s, u"Anna Berg"_s, u"Musterbau GmbH"_s});
    spalte->addWidget(new FeldRahmen(u"Kunde (optional)"_s, kunde));
    kunde->setCurrentIndex(2);
    m_nav->push(halter);
    QTRY_VERIFY(kunde->isVisible());

    QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(m_nav.get());
    QAccessibleInterface *zugang = suche(fenster, rolleUndName(QAccessible::ComboBox, u"Kunde (optional)"_s));
    QVERIFY(zugang);
    QCOMPARE(zugang->text(QAccessible::Value), u"Musterbau GmbH"_s);
    QAccessibleTextInterface *text = zugang->textInterface();
    QVERIFY2(text, "the choice is not offered as text");
    QCOMPARE(text->text(0, text->characterCount()), u"Musterbau GmbH"_s);

    // The same interface is read again after the change, so value and text must follow the current
    // choice without a new lookup.
    kunde->setCurrentIndex(0);
    QCOMPARE(zugang->text(QAccessible::Name), u"Kunde (optional)"_s);
    QCOMPARE(zugang->text(QAccessible::Value), u"— kein Kunde —"_s);
    QCOMPARE(text->text(0, text->characterCount()), u"— kein Kunde —"_s);
}

KORVI_TEST(TestZugang)
#include "tst_zugang.moc"
