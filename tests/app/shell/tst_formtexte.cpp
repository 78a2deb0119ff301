/*
 * Opens every form and dialog that has fields, at three window widths, and fails if any drawn
 * label, hint, value, note or error overlaps another, as reported by GezeichneteTexte. Each
 * surface is checked in four states: empty, with each field focused in turn, filled, and after its
 * own action is pressed with the line fields cleared. A second test pastes a multi-line, tabbed
 * text into every editable one-line field and expects one line back. A third walks each page of
 * the setup screen the same way. formen() supplies a named opener per form, and each test row
 * creates its own Navigation and a fresh TestUmgebung.
 */
#include "TestLauf.h"
#include "abnahme/AbnahmeFormularScreen.h"
#include "AngebotFormScreen.h"
#include "AusgabeFormScreen.h"
#include "BaustelleDetailScreen.h"
#include "BaustelleFormScreen.h"
#include "BestandDialog.h"
#include "EinrichtungsScreen.h"
#include "FirmendatenScreen.h"
#include "fotos/NotizDialog.h"
#include "GezeichneteTexte.h"
#include "KundeFormScreen.h"
#include "LeistungsAuswahl.h"
#include "MassDialog.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "PinDialog.h"
#include "PostenDialog.h"
#include "Repo.h"
#include "SkizzeEditorModell.h"
#include "StundenDialog.h"
#include "SyncScreen.h"
#include "TeilFormScreen.h"
#include "TerminDialog.h"
#include "TestUmgebung.h"
#include "TextAbfrage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// No label, hint, value, note or error of a form is drawn over another, at phone, tablet and desktop
// width: empty, with each field focused in turn (hints show), filled, and after a save with errors.
class TestFormTexte : public QObject
{
    Q_OBJECT

    using Oeffner = std::function<QWidget *(Navigation &)>;

    // Created by init and destroyed by cleanup, so every test row starts from its own environment
    // with a freshly opened repo.
    std::unique_ptr<TestUmgebung> m_umgebung;

    // What is checked is where the labels come to rest, not their 150 ms move: the moves of the window's
    // fields take no time here, and each state is looked at once nothing moves any more.
    static void warte(QWidget *flaeche)
    {
        // Searched on the whole top-level window, not only on flaeche, so animations owned by the
        // navigation or by a dialog's parent are caught too.
        const QList<QVariantAnimation *> bewegungen = flaeche->window()->findChildren<QVariantAnimation *>();
        for (QVariantAnimation *a : bewegungen)
            if (a->loopCount() == 1)
                a->setDuration(0);
        // Whatever still moves after a second is looked at as it stands; an overlap is retried below.
        static_cast<void>(QTest::qWaitFor([&bewegungen] {
            // True once no single-run animation is still running. Animations with any other loop
            // count, such as endless ones, are neither shortened nor waited for.
            return std::none_of(bewegungen.cbegin(), bewegungen.cend(), [](const QVariantAnimation *a) {
                return a->loopCount() == 1 && a->state() == QAbstractAnimation::Running;
            });
        }, 1000));
        // One more event pass, so that what the last animation step posted is handled before the
        // texts are measured.
        QCoreApplication::processEvents();
    }

    // Fails the test with zustand and the overlaps last found, joined by "; ", when overlaps are
    // still reported after one second of polling.
    static void pruefe(QWidget *flaeche, const QString &zustand)
    {
        warte(flaeche);
        // On a loaded machine the labels' move can outlast the wait; an overlap that is no passing frame
        // is still there a second later.
        QStringList funde;
        // funde is overwritten on each poll, so on a timeout it holds the findings of the last
        // attempt.
        const bool frei = QTest::qWaitFor([&] {
            funde = GezeichneteTexte::ueberlappungen(GezeichneteTexte::von(flaeche));
            return funde.isEmpty();
        }, 1000);
        if (!frei)
            QFAIL(qPrintable(zustand + u": "_s + funde.join(u"; "_s)));
    }

    // Returns the enabled QLineEdit and QPlainTextEdit widgets that are visible relative to in, so
    // fields on hidden stacked pages are left out. A line edit whose parent is a spin box or combo
    // box is that widget's inner editor and is skipped.
    static QList<QWidget *> eingaben(QWidget *in)
    {
        QList<QWidget *> liste;
        for (QWidget *w : in->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) && w->isVisibleTo(in)
                && w->isEnabled() && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                && !qobject_cast<QComboBox *>(w->parentWidget()))
                liste << w;
        return liste;
    }

    // Held as a QPointer because pressing the action may close and delete the form. The final
    // check runs only while the pointer is still set and the widget is visible.
    static void gehDurch(QPointer<QWidget> flaeche)
    {
        pruefe(flaeche, u"leer"_s);
        const QList<QWidget *> felder = eingaben(flaeche);
        for (QWidget *f : felder) {
            // Focus is given with the tab reason, as keyboard navigation would give it. Each
            // focused state is checked before the next field takes focus.
            f->setFocus(Qt::TabFocusReason);
            pruefe(flaeche, u"Fokus auf "_s + f->accessibleName());
        }
        for (QWidget *f : felder) {
            // Only empty, editable line fields get the short digit string. Every plain-text field
            // gets the note, replacing whatever it held.
            if (auto *zeile = qobject_cast<QLineEdit *>(f); zeile && !zeile->isReadOnly() && zeile->text().isEmpty())
                zeile->setText(u"12"_s);
            else if (auto *text = qobject_cast<QPlainTextEdit *>(f))
                text->setPlainText(u"Eine Notiz"_s);
        }
        pruefe(flaeche, u"ausgefüllt"_s);
        // Only line fields are emptied; the plain-text note stays. Required single-line fields are
        // therefore blank when the action is pressed.
        for (QWidget *f : felder) {
            if (auto *zeile = qobject_cast<QLineEdit *>(f))
                zeile->clear();
        }
        // The form's own action, so that what it refuses shows its errors.
        const QStringList aktionen = {u"Speichern"_s, u"Übernehmen"_s, u"Erstellen"_s, u"Hinzufügen"_s, u"OK"_s};
        // Clicks the first visible button, in findChildren order, whose text is one of aktionen.
        // If no button matches, nothing is clicked and the last check sees the cleared state.
        for (QAbstractButton *b : flaeche->findChildren<QAbstractButton *>())
            if (aktionen.contains(b->text()) && b->isVisibleTo(flaeche)) {
                b->click();
                break;
            }
        // Lets the click take effect, for example a dialog closing, before the pointer and
        // visibility are tested.
        QCoreApplication::processEvents();
        // A form whose save succeeds closes; what stays open shows its errors.
        if (flaeche && flaeche->isVisible())
            pruefe(flaeche, u"nach Speichern ohne Angaben"_s);
    }

private slots:
    // Runs once before all rows.
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        // One employee is stored so that forms listing employees, such as the hours dialog fed by
        // mitarbeiterListe(true), have an entry to show.
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan Falk"_s});
    }

    void cleanup() { m_umgebung.reset(); }

    // A dialog a function opens over the window without handing it back.
    static QWidget *offenerDialog(Navigation &n)
    {
        // Waits with qWaitFor's default timeout. It returns null if no dialog appears, and the
        // calling test rejects that through QVERIFY(flaeche).
        if (!QTest::qWaitFor([&n] { return OberflaechenTest::dialog(&n) != nullptr; }))
            return nullptr;
        return OberflaechenTest::dialog(&n);
    }

    static qint64 baustelle()
    {
        // Saves a new site and returns the id the repo gives it. The detail and acceptance openers
        // build on that id.
        return Repo::i().speichereBaustelle(Baustelle{.name = u"Neubau Kita Sonnenschein"_s});
    }

    // Every form and dialog with fields, each opened over the navigation it is given.
    static QList<std::pair<const char *, Oeffner>> formen()
    {
        // Three ways of opening appear: screens are pushed and read back with oben(); dialogs are
        // built and shown with open(); helpers that show a dialog without returning it are looked
        // up through offenerDialog.
        return {
            {"site", [](Navigation &n) -> QWidget * { n.push(new BaustelleFormScreen); return n.oben(); }},
            {"customer", [](Navigation &n) -> QWidget * { n.push(new KundeFormScreen); return n.oben(); }},
            {"part", [](Navigation &n) -> QWidget * { n.push(new TeilFormScreen); return n.oben(); }},
            {"employee", [](Navigation &n) -> QWidget * { n.push(new MitarbeiterFormScreen); return n.oben(); }},
            {"hours", [](Navigation &n) -> QWidget * {
                 auto *d = new StundenDialog(&n, 0, Repo::i().mitarbeiterListe(true));
                 d->open();
                 return d;
             }},
            {"stock", [](Navigation &n) -> QWidget * {
                 auto *d = new BestandDialog(&n, u"SB 7"_s, 12);
                 d->open();
                 return d;
             }},
            {"progress invoice", [](Navigation &n) -> QWidget * {
                 auto *detail = new BaustelleDetailScreen(baustelle());
                 n.push(detail);
                 // The Abschlag button is looked for only after the detail's builder reports
                 // loaded and a further 300 ms have passed. Either failure yields null.
                 if (!QTest::qWaitFor([detail] { return detail->builder()->geladen(); }))
                     return nullptr;
                 QTest::qWait(300);
                 QAbstractButton *abschlag = OberflaechenTest::knopf(detail, u"Abschlag"_s);
                 if (!abschlag)
                     return nullptr;
                 abschlag->click();
                 return offenerDialog(n);
             }},
            {"measurement", [](Navigation &n) -> QWidget * {
                 return frageMass(&n, MassZiel{0, 0, 1, true, 2.5, 90}, {});
             }},
            {"text prompt", [](Navigation &n) -> QWidget * {
                 return frageText(&n, {u"Skizze benennen"_s, u"Name"_s, u"z. B. Grundriss EG"_s, {}}, {});
             }},
            {"text prompt without label", [](Navigation &n) -> QWidget * {
                 // Same prompt with its second entry left empty, covering the layout without a
                 // label that the row name refers to.
                 return frageText(&n, {u"Notiz / Maß"_s, {}, u"z. B. Tür 90, Fenster …"_s, {}}, {});
             }},
            {"photo note", [](Navigation &n) -> QWidget * {
                 _notizDialog(&n, {}, {});
                 return offenerDialog(n);
             }},
            {"pin", [](Navigation &n) -> QWidget * {
                 pinAbfragen(&n, u"Büro-PC"_s, {});
                 return offenerDialog(n);
             }},
            {"offer", [](Navigation &n) -> QWidget * { n.push(new AngebotFormScreen); return n.oben(); }},
            {"offer item", [](Navigation &n) -> QWidget * {
                 auto *d = new PostenDialog(&n, std::nullopt);
                 d->open();
                 return d;
             }},
            {"service choice", [](Navigation &n) -> QWidget * {
                 auto *d = new LeistungsAuswahl(&n);
                 d->open();
                 return d;
             }},
            {"expense", [](Navigation &n) -> QWidget * { n.push(new AusgabeFormScreen); return n.oben(); }},
            {"appointment", [](Navigation &n) -> QWidget * { return terminDialog(&n); }},
            {"company", [](Navigation &n) -> QWidget * { n.push(new FirmendatenScreen); return n.oben(); }},
            {"transfer", [](Navigation &n) -> QWidget * { n.push(new SyncScreen); return n.oben(); }},
            {"acceptance", [](Navigation &n) -> QWidget * {
                 n.push(new AbnahmeFormularScreen(Repo::i().baustelleInfo(baustelle())->baustelle));
                 return n.oben();
             }},
        };
    }

    // Rows run for every opener at each of the widths 400, 900 and 1280. They are tagged "name
    // width", for example "customer 900".
    void form_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<Oeffner>("oeffne");
        for (int breite : {400, 900, 1280})
            for (const auto &[name, oeffne] : formen())
                QTest::addRow("%s %d", name, breite) << breite << oeffne;
    }

    void form()
    {
        QFETCH(int, breite);
        QFETCH(Oeffner, oeffne);
        Navigation nav;
        // The height of 900 is the same for every width, so only the width changes the layout.
        nav.resize(breite, 900);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QWidget *flaeche = oeffne(nav);
        QVERIFY(flaeche);
        QTest::qWait(300);  // the page slides in
        gehDurch(flaeche);
    }

    // Same openers at one width, plus the setup screen, whose fields lie on the pages of a stacked
    // widget.
    void einfuegen_data()
    {
        QTest::addColumn<Oeffner>("oeffne");
        for (const auto &[name, oeffne] : formen())
            QTest::addRow("%s", name) << oeffne;
        QTest::addRow("setup") << Oeffner([](Navigation &n) -> QWidget * {
            n.push(new EinrichtungsScreen([] {}));
            return n.oben();
        });
    }

    // A text of several lines with tabs, pasted with Ctrl+V into each field of one line, arrives as one
    // line: each break or tab, with the blanks around it, as one space.
    void einfuegen()
    {
        QFETCH(Oeffner, oeffne);
        Navigation nav;
        // A single phone-like width; this test is about pasted content, not layout.
        nav.resize(412, 900);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QWidget *flaeche = oeffne(nav);
        QVERIFY(flaeche);
        QList<QLineEdit *> zeilen;
        const auto sammle = [&](QWidget *in) {
            for (QWidget *w : eingaben(in))
                if (auto *zeile = qobject_cast<QLineEdit *>(w); zeile && !zeile->isReadOnly() && !zeilen.contains(zeile))
                    zeilen << zeile;
        };
        // Only the first QStackedWidget found is walked. Each page is made current so that
        // eingaben, which keeps only fields visible relative to the page, sees its fields.
        if (auto *seiten = flaeche->findChild<QStackedWidget *>()) {
            for (int i = 0; i < seiten->count(); ++i) {
                seiten->setCurrentIndex(i);
                sammle(seiten->currentWidget());
            }
        } else {
            sammle(flaeche);
        }
        QVERIFY(!zeilen.isEmpty());
        // Expected result, traced through the rule: "\r\n" becomes one space, "\t \t" becomes one
        // space, and the trailing "\n" becomes a trailing space. That gives "Lehener Straße 88
        // 79106 Freiburg Hinterhaus ".
        const QString mehrzeilig = u"Lehener Straße 88\r\n79106 Freiburg\t \tHinterhaus\n"_s;
        int ganz = 0;
        bool ohneGrenze = false;
        for (QLineEdit *zeile : zeilen) {
            // Climbs from the field up to flaeche and makes each ancestor current in any stacked
            // widget that holds it, so the field is on screen before it takes focus and keys.
            for (QWidget *w = zeile; w && w != flaeche; w = w->parentWidget())
                if (auto *seiten = qobject_cast<QStackedWidget *>(w->parentWidget()))
                    seiten->setCurrentWidget(w);
            zeile->clear();
            zeile->setFocus(Qt::TabFocusReason);
            QApplication::clipboard()->setText(mehrzeilig);
            // Records whether at least one field is long enough to take the whole text. A line
            // field's maxLength caps what a paste can leave in it.
            ohneGrenze |= zeile->maxLength() >= mehrzeilig.size();
            QTest::keyClick(zeile, Qt::Key_V, Qt::ControlModifier);
            const QString text = zeile->text();
            for (QChar c : {u'\n', u'\r', u'\t'})
                QVERIFY2(!text.contains(c), qPrintable(zeile->accessibleName() + u": "_s + text));
            // Counts the fields that received the full joined line.
            ganz += text == u"Lehener Straße 88 79106 Freiburg Hinterhaus "_s;
        }
        // Fields that take only a few characters (a PIN, a country code) keep what they allow.
        QVERIFY2(ganz > 0 || !ohneGrenze, qPrintable(QString::number(zeilen.size())));
    }

    // Setup pages at the same three widths as the form rows.
    void einrichtung_data()
    {
        QTest::addColumn<int>("breite");
        for (int breite : {400, 900, 1280})
            QTest::addRow("%d", breite) << breite;
    }

    // Each page of the setup screen's stack is made current in turn. After a 50 ms pause, gehDurch
    // runs on that page alone, so only buttons inside the page can be clicked as its action.
    void einrichtung()
    {
        QFETCH(int, breite);
        Navigation nav;
        nav.resize(breite, 900);
        nav.push(new EinrichtungsScreen([] {}));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        auto *seiten = nav.oben()->findChild<QStackedWidget *>();
        QVERIFY(seiten);
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            QTest::qWait(50);
            gehDurch(seiten->currentWidget());
        }
    }
};

KORVI_TEST(TestFormTexte)
#include "tst_formtexte.moc"
