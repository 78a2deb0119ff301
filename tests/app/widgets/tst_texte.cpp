/*
 * Tests how texts behave where space is tight or the content unusual: ampersands in buttons, a
 * long number in a narrow column, a single unbreakable word, names limited to two lines, errors
 * under half-width fields, values lined up with floating labels, and snackbars. Most checks read
 * what a widget actually painted, through GezeichneteTexte::von, rather than its stored text.
 * Painted rectangles are checked against the widget's size with half a pixel of tolerance. Each
 * slot opens a fresh window through fenster(), and cleanup destroys it together with every widget
 * parented to it.
 */
#include "Chip.h"
#include "Dialoge.h"
#include "ElidierterText.h"
#include "ErweiterterFab.h"
#include "FeldRahmen.h"
#include "GezeichneteTexte.h"
#include "Icon.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Seite.h"
#include "Snackbar.h"
#include "TestLauf.h"
#include "TextFeld.h"
#include "ZahlText.h"
#include "ZentrierterDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using Macher = std::function<QAbstractButton *(QWidget *, const QString &)>;
// Registers the factory type so a QTest data column can hold it. Each row then builds a different
// kind of button for the same text.
Q_DECLARE_METATYPE(Macher)

namespace {

// Keeps only the strings recorded for w's painting, in their recorded order, and drops their
// rectangles.
QStringList gezeichnet(QWidget *w)
{
    QStringList t;
    for (const GezeichneteTexte::Text &x : GezeichneteTexte::von(w))
        t << x.text;
    return t;
}

// A text of one word far wider than any window.
QString langesWort(int laenge = 500)
{
    // Cycles through a to z. The 500 letters therefore contain no blank or hyphen where a line
    // could normally break.
    QString t;
    for (int i = 0; i < laenge; ++i)
        t += QChar(u'a' + i % 26);
    return t;
}

// Waits until a widget added to a shown window is laid out and shown there.
void ausgelegt(QWidget *w)
{
    QTRY_VERIFY(w->isVisible());
    // Activating the window's layout and then processing events applies pending geometry, so sizes
    // read right afterwards are final. This needs the window to have a layout, and every caller
    // here gives it one.
    w->window()->layout()->activate();
    QCoreApplication::processEvents();
}

} // namespace

// Texts where the screens are narrow or the data unusual: a "&" in a button, figures in a narrow column,
// words longer than their line, errors under narrow fields and long short messages.
class TestTexte : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;

    // Replaces any earlier window, destroying it with its children, and shows the new one. qFatal
    // stops the whole run, because nothing later could be measured without an exposed window.
    QWidget *fenster(int breite = 412, int hoehe = 800)
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(breite, hoehe);
        m_fenster->show();
        if (!QTest::qWaitForWindowExposed(m_fenster.get()))
            qFatal("the window did not show");
        return m_fenster.get();
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    // Dropping the window after each slot also removes any snackbar, dialog or page parented to
    // it.
    void cleanup() { m_fenster.reset(); }

    // Buttons that draw their own text show the "&" as it is; none of them may take Alt and the key
    // after it as a shortcut.
    void eigeneKnoepfeOhneKuerzel()
    {
        QWidget *f = fenster(412, 200);
        auto *chip = new Chip(u"Farben & Grundierungen"_s, Chip::Art::Filter, f);
        // An ordinary QAbstractButton given the text "&Notiz" would take Alt+N as a mnemonic.
        // shortcut() must nevertheless stay empty here.
        auto *fab = new ErweiterterFab(Icon::add, u"Termin &Notiz"_s, f);
        chip->show();
        fab->show();
        QVERIFY(chip->shortcut().isEmpty());
        QVERIFY(fab->shortcut().isEmpty());
        QVERIFY(gezeichnet(chip).contains(u"Farben & Grundierungen"_s));
    }

    void undZeichenBleibt_data()
    {
        QTest::addColumn<Macher>("macher");
        // There is one row per button kind. Each lambda returns the button that carries the text,
        // so the test can treat them all alike.
        QTest::newRow("gefüllt") << Macher([](QWidget *f, const QString &t) { return Knoepfe::gefuellt(t, f); });
        QTest::newRow("tonal") << Macher([](QWidget *f, const QString &t) { return Knoepfe::tonal(t, f); });
        QTest::newRow("umrandet") << Macher([](QWidget *f, const QString &t) { return Knoepfe::umrandet(t, f); });
        QTest::newRow("Text") << Macher([](QWidget *f, const QString &t) { return Knoepfe::text(t, f); });
        // Starts with another text and replaces it through Knoepfe::setzeText. The ampersand must
        // therefore also survive text set after the button is created.
        QTest::newRow("später gesetzt") << Macher([](QWidget *f, const QString &t) {
            QPushButton *k = Knoepfe::gefuellt(u"Wird gespeichert …"_s, f);
            Knoepfe::setzeText(k, t);
            return k;
        });
        QTest::newRow("Dialog") << Macher([](QWidget *f, const QString &t) {
            auto *d = new ZentrierterDialog(f, u"Frage"_s);
            QPushButton *k = d->aktionKnopf(t);
            d->open();
            return k;
        });
        QTest::newRow("Bestätigen") << Macher([](QWidget *f, const QString &t) -> QAbstractButton * {
            QDialog *d = bestaetigen(f, u"Frage"_s, u"Wirklich?"_s, t, [](bool) {});
            for (QPushButton *k : d->findChildren<QPushButton *>())
                if (k->text() != u"Abbrechen"_s)
                    return k;
            return nullptr;
        });
        QTest::newRow("App-Leiste") << Macher([](QWidget *f, const QString &t) {
            auto *s = new Seite(u"Seite"_s, f);
            s->resize(f->size());
            s->show();
            return s->textAktion(t);
        });
        QTest::newRow("Snack") << Macher([](QWidget *f, const QString &t) {
            // Takes the snackbar's first QPushButton child as its action button.
            return Snackbar::zeige(f, u"Gespeichert."_s, t, [] {})->findChild<QPushButton *>();
        });
    }

    void undZeichenBleibt()
    {
        QFETCH(Macher, macher);
        QWidget *f = fenster(800, 600);
        // "Maß & Winkel" puts a blank right after the ampersand, the case the comment below the
        // comparison addresses.
        QAbstractButton *k = macher(f, u"Maß & Winkel"_s);
        QVERIFY(k);
        k->show();
        QTRY_VERIFY(k->isVisible());
        // adjustSize gives the button its size hint, so the whole text is painted and not clipped.
        k->adjustSize();
        QCOMPARE(gezeichnet(k), QStringList{u"Maß & Winkel"_s});
        // Nor does the blank after the "&" become a shortcut (Alt+Space belongs to the window menu).
        QVERIFY(k->shortcut().isEmpty());
    }

    void zahlSchrumpftOderEndetMitPunkten_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("kleiner");
        QTest::addColumn<bool>("gekuerzt");
        // The columns are the window width, whether the font must shrink below 24 px, and whether
        // the text must end in an ellipsis. At 400 px the digits fit at full size, at 110 px they
        // fit only smaller, and at 50 px they must be cut even after shrinking.
        QTest::newRow("passt") << 400 << false << false;
        QTest::newRow("schrumpft") << 110 << true << false;
        QTest::newRow("zu schmal auch klein") << 50 << true << true;
    }

    void zahlSchrumpftOderEndetMitPunkten()
    {
        QFETCH(int, breite);
        QFETCH(bool, kleiner);
        QFETCH(bool, gekuerzt);
        QWidget *f = fenster(breite, 100);
        auto *spalte = new QVBoxLayout(f);
        spalte->setContentsMargins(0, 0, 0, 0);
        // Ten digits drawn at 24 px in the Black weight; the rows expect this to need more than
        // 110 px at full size.
        auto *zahl = new ZahlText(u"4294967470"_s);
        QFont schrift = zahl->font();
        schrift.setPixelSize(24);
        schrift.setWeight(QFont::Black);
        zahl->setFont(schrift);
        spalte->addWidget(zahl);
        ausgelegt(zahl);
        QCOMPARE(zahl->width(), breite);
        const PassendeZahl z = zahl->gezeigt();
        // gezeigt() reports the font and string that ZahlText chose. A pixel size below 24 means
        // the number shrank.
        QCOMPARE(z.schrift.pixelSize() < 24, kleiner);
        QCOMPARE(z.text.endsWith(u'…'), gekuerzt);
        if (!gekuerzt)
            QCOMPARE(z.text, u"4294967470"_s);
        // What is drawn never reaches past the column at either end.
        const QList<GezeichneteTexte::Text> texte = GezeichneteTexte::von(zahl);
        QCOMPARE(texte.size(), 1);
        QCOMPARE(texte[0].text, z.text);
        // The half-pixel tolerance allows for fractional text rectangles.
        QVERIFY(texte[0].feld.left() >= -0.5);
        QVERIFY2(texte[0].feld.right() <= breite + 0.5, qPrintable(QString::number(texte[0].feld.right())));
        // The accessible name keeps the full number even when the shown text is cut.
        QCOMPARE(zahl->accessibleName(), u"4294967470"_s);
    }

    void langesWortWeitetKeineSeite()
    {
        QWidget *f = fenster(412, 800);
        auto *spalte = new QVBoxLayout(f);
        const QString wort = langesWort();
        QLabel *l = klartextLabel(wort);
        spalte->addWidget(l);
        spalte->addStretch();
        ausgelegt(l);
        QVERIFY(f->minimumSizeHint().width() <= 412);
        QCOMPARE(f->width(), 412);
        QVERIFY(l->width() <= 412);
        QCOMPARE(l->text(), wort);
        const QList<GezeichneteTexte::Text> texte = GezeichneteTexte::von(l);
        QString gelesen;
        for (const GezeichneteTexte::Text &t : texte) {
            QVERIFY(t.feld.right() <= l->width() + 0.5);
            QVERIFY(t.feld.bottom() <= l->height() + 0.5);
            gelesen += t.text;
        }
        // Broken into lines, nothing lost.
        QVERIFY(texte.size() > 5);
        // Joining all painted pieces in order must give back the word exactly, with no letter
        // dropped or doubled at the breaks.
        QCOMPARE(gelesen, wort);
    }

    // A short wrapped label beside others in a row keeps its one line.
    void kurzerTextInDerReiheBleibtGanz()
    {
        QWidget *f = fenster(412, 200);
        auto *spalte = new QVBoxLayout(f);
        auto *reihe = new QHBoxLayout;
        auto *symbol = new QWidget;
        symbol->setFixedSize(18, 18);
        reihe->addWidget(symbol);
        QLabel *l = klartextLabel(u"Rahmen"_s, u"gedaempft"_s);
        reihe->addWidget(l);
        reihe->addStretch();
        spalte->addLayout(reihe);
        spalte->addStretch();
        ausgelegt(l);
        // A wrapping label in a row can be handed less width than its text needs. Here it must get
        // the width of the whole word and show it as a single line.
        QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(u"Rahmen"_s));
        // The cast relies on klartextLabel returning an ElidierterText.
        QCOMPARE(static_cast<ElidierterText *>(l)->gezeigteZeilen(), QStringList{u"Rahmen"_s});
    }

    void hoechstensZweiZeilenMitPunkten()
    {
        QWidget *f = fenster(412, 300);
        auto *spalte = new QVBoxLayout(f);
        auto *name = new ElidierterText(langesWort());
        // Limits the name to two lines. The 500 letters need far more at 412 px, so the second
        // line must end in an ellipsis and the full text goes into the tooltip.
        name->setzeZeilen(2);
        spalte->addWidget(name);
        spalte->addStretch();
        ausgelegt(name);
        const QStringList zeilen = name->gezeigteZeilen();
        QCOMPARE(zeilen.size(), 2);
        QVERIFY(zeilen[1].endsWith(u'…'));
        QVERIFY(name->gekuerzt());
        QCOMPARE(name->toolTip(), langesWort());
        // The height is exactly two line spacings, with no extra margin.
        QCOMPARE(name->height(), 2 * name->fontMetrics().lineSpacing());
        // A short name keeps one line and no tooltip.
        name->setzeText(u"Malerbetrieb Kunz"_s);
        // QTRY waits in case the height follows the new text only after events have run.
        QTRY_COMPARE(name->height(), name->fontMetrics().lineSpacing());
        QCOMPARE(name->gezeigteZeilen(), QStringList{u"Malerbetrieb Kunz"_s});
        QVERIFY(name->toolTip().isEmpty());
    }

    void fehlerUnterSchmalemFeldBrichtUm()
    {
        QWidget *f = fenster(412, 400);
        auto *spalte = new QVBoxLayout(f);
        auto *reihe = new QHBoxLayout;
        // The two fields share the 412-px row, so each is too narrow for the error sentence on one
        // line.
        auto *ek = new TextFeld(u"Einkauf (€)"_s);
        auto *vk = new TextFeld(u"Verkauf (€)"_s);
        reihe->addWidget(ek);
        reihe->addWidget(vk);
        spalte->addLayout(reihe);
        spalte->addStretch();
        ausgelegt(ek);
        const int ohne = ek->height();
        const QString fehler = u"Der Preis darf nicht negativ sein."_s;
        ek->setzeFehler(fehler);
        // The field must grow by more than one line spacing, which means the error takes at least
        // two lines.
        QTRY_VERIFY(ek->height() > ohne + QFontMetrics(ek->font()).lineSpacing());
        QString gelesen;
        int zeilen = 0;
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(ek)) {
            // Skips texts whose top lies above y 56 and keeps the lower ones, which are read here
            // as the error lines.
            if (t.feld.top() < 56)
                continue;
            QVERIFY2(t.feld.right() <= ek->width() + 0.5, qPrintable(t.text));
            QVERIFY2(t.feld.bottom() <= ek->height() + 0.5, qPrintable(t.text));
            // Joins the lines with single blanks, so the comparison holds when the wrapping falls
            // at blanks.
            gelesen += (gelesen.isEmpty() ? QString() : u" "_s) + t.text;
            ++zeilen;
        }
        QVERIFY(zeilen >= 2);
        QCOMPARE(gelesen, fehler);
        // Without the error the field is as high as before.
        ek->setzeFehler(QString());
        // Clearing the error must return the field to its original height.
        QTRY_COMPARE(ek->height(), ohne);
    }

    void wertBeginntMitDemLabel_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        // The rows are a plain text field, a text field with a "€ " prefix whose start is compared
        // with the label, a combo box and a multi-line editor, the last two wrapped in FeldRahmen.
        QTest::newRow("text field") << u"text"_s << u"Malerbetrieb"_s;
        QTest::newRow("with prefix") << u"praefix"_s << u"€"_s;
        QTest::newRow("drop-down") << u"auswahl"_s << u"Malerbetrieb"_s;
        QTest::newRow("several lines") << u"zeilen"_s << u"Malerbetrieb"_s;
    }

    // In every filled field the value begins where its floating label does.
    void wertBeginntMitDemLabel()
    {
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QWidget *f = fenster(412, 300);
        auto *spalte = new QVBoxLayout(f);
        QWidget *w = nullptr;
        if (feld == u"auswahl"_s) {
            auto *auswahl = new QComboBox;
            auswahl->addItem(wert);
            w = new FeldRahmen(u"Name"_s, auswahl);
        } else if (feld == u"zeilen"_s) {
            auto *zeilen = new QPlainTextEdit(wert);
            zeilen->setFixedHeight(60);
            w = new FeldRahmen(u"Name"_s, zeilen);
        } else {
            auto *text = new TextFeld(u"Name"_s);
            // The rows without a prefix get an empty one.
            text->setzePraefix(feld == u"praefix"_s ? u"€ "_s : QString());
            text->setText(u"Malerbetrieb"_s);
            w = text;
        }
        spalte->addWidget(w);
        spalte->addStretch();
        ausgelegt(w);
        QTest::qWait(200); // the label has floated up
        qreal label = -1;
        qreal links = -1;
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(w)) {
            if (t.text == u"Name"_s)
                label = t.feld.left();
            if (t.text == wert)
                links = t.feld.left();
        }
        QVERIFY(label >= 0);
        QVERIFY(links >= 0);
        // The label and the value must start within one pixel of each other.
        QVERIFY2(qAbs(label - links) < 1.0, qPrintable(u"label %1, value %2"_s.arg(label).arg(links)));
    }

    void snackBrichtUmHoechstensDreiZeilen()
    {
        QWidget *f = fenster(412, 800);
        // "Fehler: " followed by 400 letters needs more than three lines at 412 px. It is
        // therefore cut to three lines that end in an ellipsis.
        Snackbar *s = Snackbar::zeige(f, u"Fehler: "_s + langesWort(400));
        auto *text = s->findChild<ElidierterText *>(u"SnackText"_s);
        QVERIFY(text);
        QTest::qWait(250); // slid in
        const QStringList zeilen = text->gezeigteZeilen();
        QCOMPARE(zeilen.size(), 3);
        QVERIFY(zeilen.first().startsWith(u"Fehler: "_s));
        QVERIFY(zeilen.last().endsWith(u'…'));
        // The snackbar must stay inside the window on the right.
        QVERIFY(s->geometry().right() < f->width());
        QVERIFY(s->height() >= 3 * text->fontMetrics().lineSpacing());
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(s))
            QVERIFY2(t.feld.right() <= s->width() + 0.5 && t.feld.bottom() <= s->height() + 0.5, qPrintable(t.text));
        // text() keeps the whole message; only the display is cut.
        QCOMPARE(s->text(), u"Fehler: "_s + langesWort(400));
        // A short one is one line.
        Snackbar *kurz = Snackbar::zeige(f, u"Gespeichert."_s);
        QCOMPARE(kurz->findChild<ElidierterText *>(u"SnackText"_s)->gezeigteZeilen(), QStringList{u"Gespeichert."_s});
    }

    void snackUeberDemFabDerSeite()
    {
        // A Navigation on this slot's stack stands in for fenster(), so cleanup does not own it.
        Navigation nav;
        nav.resize(412, 800);
        auto *seite = new Seite(u"Baustelle"_s);
        auto *fab = new ErweiterterFab(Icon::add, u"Teile buchen"_s);
        seite->setzeFab(fab);
        nav.push(seite);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QTRY_VERIFY(fab->isVisible());
        // Maps the FAB into nav's coordinates and requires the snackbar's bottom edge to lie above
        // the FAB's top.
        const auto ueber = [&](Snackbar *s) {
            const QRect fabFeld(fab->mapTo(&nav, QPoint()), fab->size());
            return s->geometry().bottom() < fabFeld.top();
        };
        Snackbar *s = Snackbar::zeige(seite, u"Gespeichert."_s);
        QTest::qWait(250);
        QVERIFY(ueber(s));

        // The message of a page that closes at once, as booking does: the page below comes back with
        // its button, and the message moves above it.
        auto *buchen = new Seite(u"Teile buchen"_s);
        nav.push(buchen);
        // Pushing a second page hides the first page's FAB.
        QTRY_VERIFY(!fab->isVisible());
        Snackbar *gebucht = Snackbar::zeige(buchen, u"3 Teile auf „Neubau“ gebucht."_s);
        // The snackbar is shown on buchen and the page closes at once. The message is expected to
        // stay up and move above the FAB of the page below.
        schliesseSeite(buchen);
        QTRY_VERIFY(fab->isVisible());
        QTRY_VERIFY(ueber(gebucht));
        // Waits past the slide-in and checks again, so the snackbar must not end up over the
        // button once its movement has finished.
        QTest::qWait(250);
        QVERIFY(ueber(gebucht));
    }
};

KORVI_TEST(TestTexte)
#include "tst_texte.moc"
