/*
 * Opens every entry form and dialog inside a Navigation at 400, 900 and 1280 pixels and fails with
 * the list of overlaps whenever GezeichneteTexte finds drawn texts lying over each other. Both
 * form() and einrichtung() hand their surface to gehDurch. It checks the surface in four states:
 * empty, after focusing each editable field, after filling the fields, and after clearing the line
 * edits and pressing save. Before each data row, init builds a fresh TestUmgebung with an opened
 * repository and one stored employee, which the hours row reads back through
 * mitarbeiterListe(true). After the row, cleanup releases it.
 */
#include "BaustelleFormScreen.h"
#include "BestandDialog.h"
#include "EinrichtungsScreen.h"
#include "GezeichneteTexte.h"
#include "KundeFormScreen.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "StundenDialog.h"
#include "TeilFormScreen.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// No label, hint, value, note or error of a form is drawn over another, at phone, tablet and desktop
// width: empty, with each field focused in turn (hints show), filled, and after a save with errors.
class TestFormTexte : public QObject
{
    Q_OBJECT

    using Oeffner = std::function<QWidget *(Navigation &)>;

    // Created in init and reset in cleanup, so each data row works on the repository of its own
    // TestUmgebung.
    std::unique_ptr<TestUmgebung> m_umgebung;

    // Labels move up and down in 150 ms.
    static void warte() { QTest::qWait(220); }

    static void pruefe(QWidget *flaeche, const QString &zustand)
    {
        // Checking before the label movement has ended would measure texts in mid-flight, so the
        // wait comes first.
        warte();
        // All texts drawn on the surface are gathered, and each overlap comes back as one string.
        // The failure message is the state name followed by those strings joined with semicolons.
        const QStringList funde = GezeichneteTexte::ueberlappungen(GezeichneteTexte::von(flaeche));
        if (!funde.isEmpty())
            QFAIL(qPrintable(zustand + u": "_s + funde.join(u"; "_s)));
    }

    static QList<QWidget *> eingaben(QWidget *in)
    {
        // Only enabled line edits and plain-text edits that would be visible with the surface
        // count. Line edits whose parent is a spin box or combo box are skipped, so only the
        // form's own text fields are focused, filled and cleared.
        QList<QWidget *> liste;
        for (QWidget *w : in->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) && w->isVisibleTo(in)
                && w->isEnabled() && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                && !qobject_cast<QComboBox *>(w->parentWidget()))
                liste << w;
        return liste;
    }

    // The surface is held as a QPointer because a form whose save succeeds may be deleted. The
    // last check then sees null instead of a dangling pointer.
    static void gehDurch(QPointer<QWidget> flaeche)
    {
        pruefe(flaeche, u"leer"_s);
        const QList<QWidget *> felder = eingaben(flaeche);
        for (QWidget *f : felder) {
            // Each field is focused in turn with a tab reason, and the surface is checked while
            // that field's hint shows.
            f->setFocus(Qt::TabFocusReason);
            pruefe(flaeche, u"Fokus auf "_s + f->accessibleName());
        }
        for (QWidget *f : felder) {
            // Only empty, editable line edits get "12", so prefilled and read-only values stay as
            // they are. Every plain-text edit is overwritten with a note.
            if (auto *zeile = qobject_cast<QLineEdit *>(f); zeile && !zeile->isReadOnly() && zeile->text().isEmpty())
                zeile->setText(u"12"_s);
            else if (auto *text = qobject_cast<QPlainTextEdit *>(f))
                text->setPlainText(u"Eine Notiz"_s);
        }
        pruefe(flaeche, u"ausgefüllt"_s);
        // The line edits are emptied again while the notes stay, so the save below runs without
        // entries and a form that stays open shows its errors.
        for (QWidget *f : felder) {
            if (auto *zeile = qobject_cast<QLineEdit *>(f))
                zeile->clear();
        }
        // Only the first visible button labelled Speichern is pressed. A surface without one skips
        // straight to the last check.
        for (QAbstractButton *b : flaeche->findChildren<QAbstractButton *>())
            if (b->text() == u"Speichern"_s && b->isVisibleTo(flaeche)) {
                b->click();
                break;
            }
        // Lets the work queued by the click run before the visibility test reads its outcome.
        QCoreApplication::processEvents();
        // A form whose save succeeds closes; what stays open shows its errors.
        if (flaeche && flaeche->isVisible())
            pruefe(flaeche, u"nach Speichern ohne Angaben"_s);
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan Falk"_s});
    }

    void cleanup() { m_umgebung.reset(); }

    // Each row pairs a width with an opener that returns the surface to check. Screens are pushed
    // and read back as the Navigation's top page; dialogs are opened over the Navigation and
    // returned themselves.
    void form_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<Oeffner>("oeffne");
        const QList<std::pair<const char *, Oeffner>> formen{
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
        };
        // 3 widths × 6 forms give 18 rows, named like "site 400" or "stock 1280".
        for (int breite : {400, 900, 1280})
            for (const auto &[name, oeffne] : formen)
                QTest::addRow("%s %d", name, breite) << breite << oeffne;
    }

    void form()
    {
        QFETCH(int, breite);
        QFETCH(Oeffner, oeffne);
        // A new Navigation, 900 pixels high, is exposed at the row's width before the form opens,
        // so the form lays out at that width.
        Navigation nav;
        nav.resize(breite, 900);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QWidget *flaeche = oeffne(nav);
        QVERIFY(flaeche);
        QTest::qWait(300);  // the page slides in
        gehDurch(flaeche);
    }

    void einrichtung_data()
    {
        QTest::addColumn<int>("breite");
        for (int breite : {400, 900, 1280})
            QTest::addRow("%d", breite) << breite;
    }

    void einrichtung()
    {
        QFETCH(int, breite);
        Navigation nav;
        nav.resize(breite, 900);
        // The setup screen gets an empty callback and is pushed before the window is shown.
        nav.push(new EinrichtungsScreen([] {}));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        // The test relies on the setup screen's pages being the first QStackedWidget below it. A
        // missing stack fails the row.
        auto *seiten = nav.oben()->findChild<QStackedWidget *>();
        QVERIFY(seiten);
        // Each page is made current in turn, given 50 ms to lay out, and walked like a form.
        // gehDurch waits again before each of its checks.
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            QTest::qWait(50);
            gehDurch(seiten->currentWidget());
        }
    }
};

QTEST_MAIN(TestFormTexte)
#include "tst_formtexte.moc"
