/*
 * Checks the look that richteOberflaecheEin sets up: the German locale and Qt's translated texts,
 * one embedded Roboto face per weight, icons drawn by name or by code point, tooltips that stay
 * plain text, error messages and their snackbar, and the keyboard focus ring of dialog buttons.
 * initTestCase runs before every other slot, so each later check sees the fonts, locale and theme
 * already in place. Each slot builds its own window, and the pixel checks grab only after that
 * window is exposed.
 */
#include "Dialoge.h"
#include "Fehler.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Kontrast.h"
#include "Oberflaeche.h"
#include "Snackbar.h"
#include "Sprache.h"
#include "TestLauf.h"
#include "Thema.h"
#include "ZentrierterDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QTextDocument>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs f on a fresh 48×48 ARGB image and returns what it painted, so two drawings can be compared
// pixel for pixel. The transparent fill matters because a new QImage holds uninitialised bytes,
// and two blank images could then differ.
QImage male(const std::function<void(QPainter &)> &f)
{
    QImage img(48, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    f(p);
    return img;
}
} // namespace

class TestOberflaeche : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deutsch();
    void schriften();
    void schriftSchnitte_data();
    void schriftSchnitte();
    void iconNachNameWieNachCodepunkt();
    void tooltipBleibtText();
    void fehlerWerdenGemeldet();
    void tastaturFokusAlsRing_data();
    void tastaturFokusAlsRing();
};

void TestOberflaeche::initTestCase() { richteOberflaecheEin(); }

void TestOberflaeche::deutsch()
{
    QCOMPARE(QLocale().language(), QLocale::German);
    // With German separators, 1234.5 at two decimals becomes "1.234,50": a dot groups the
    // thousands and a comma comes before the decimals.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), u"1.234,50"_s);
    // Qt's own texts of standard dialogs.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
}

void TestOberflaeche::schriften()
{
    QVERIFY(QFontDatabase::families().contains(u"Roboto"_s));
    QVERIFY(QFontDatabase::families().contains(Icon::familie()));
    QCOMPARE(QFontInfo(QApplication::font()).family(), u"Roboto"_s);
}

// Each weight the screens ask for is drawn with its own embedded face, not a synthesised or a neighbouring one.
void TestOberflaeche::schriftSchnitte_data()
{
    QTest::addColumn<int>("gewicht");
    QTest::addColumn<QString>("schnitt");
    QTest::newRow("400") << int(QFont::Normal) << u"Regular"_s;
    QTest::newRow("500") << int(QFont::Medium) << u"Medium"_s;
    QTest::newRow("700") << int(QFont::Bold) << u"Bold"_s;
    QTest::newRow("900") << int(QFont::Black) << u"Black"_s;
}

void TestOberflaeche::schriftSchnitte()
{
    QFETCH(int, gewicht);
    QFETCH(QString, schnitt);
    QFont f(u"Roboto"_s);
    f.setWeight(QFont::Weight(gewicht));
    const QFontInfo info(f);
    QCOMPARE(info.family(), u"Roboto"_s);
    // QFontInfo reports the face that was actually matched, so a row fails if its weight is served
    // by some other face of the family.
    QCOMPARE(info.styleName(), schnitt);
}

void TestOberflaeche::iconNachNameWieNachCodepunkt()
{
    const QImage nachName = male([](QPainter &p) { Icon::male(p, QRectF(0, 0, 48, 48), u"warehouse"_s, Qt::black); });
    const QImage nachPunkt = male([](QPainter &p) { Icon::male(p, QRectF(0, 0, 48, 48), Icon::warehouse, Qt::black); });
    QCOMPARE(nachName, nachPunkt);
    const QImage leer = male([](QPainter &) {});
    QVERIFY(nachPunkt != leer);
}

void TestOberflaeche::tooltipBleibtText()
{
    // The markup and the ampersand make any HTML interpretation or mnemonic handling visibly
    // change the name.
    const QString name = u"<b>Meier</b> & Co"_s;
    QWidget fenster;
    QToolButton *knopf = Knoepfe::icon(Icon::edit, name, &fenster);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCOMPARE(knopf->accessibleName(), name);
    // Screen readers read the tooltip as the description: as written, no markup around it.
    QCOMPARE(QAccessible::queryAccessibleInterface(knopf)->text(QAccessible::Description), name);
    // A ToolTip help event at the button's point (4,4), carrying its global position, makes Qt
    // show the tooltip without a real hover and its delay.
    QHelpEvent zeigen(QEvent::ToolTip, QPoint(4, 4), knopf->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(knopf, &zeigen);
    QTRY_VERIFY(QToolTip::isVisible());
    // QToolTip::text may be rich text, so it is parsed as HTML and only its plain text is
    // compared. That plain text must equal the raw name, markup characters included.
    QTextDocument doc;
    doc.setHtml(QToolTip::text());
    QCOMPARE(doc.toPlainText(), name);
    // Hides the tooltip so it does not stay up into later slots.
    QToolTip::hideText();
}

void TestOberflaeche::fehlerWerdenGemeldet()
{
    // Both kinds of exception are expected to give the same user-facing form: a Fehler loses its
    // "Exception: " prefix, and each message starts with "Fehler: ".
    QCOMPARE(fehlerMeldung(Fehler(u"Exception: Datei fehlt"_s)), u"Fehler: Datei fehlt"_s);
    QCOMPARE(fehlerMeldung(std::runtime_error("kaputt")), u"Fehler: kaputt"_s);
    QWidget fenster;
    fenster.resize(600, 400);
    fenster.show();
    mitFehlerSnack(&fenster, [] { throw Fehler(u"Baustelle nicht gefunden."_s); });
    QCOMPARE(Snackbar::aktuelle(&fenster)->text(), u"Fehler: Baustelle nicht gefunden."_s);
}

void TestOberflaeche::tastaturFokusAlsRing_data()
{
    QTest::addColumn<QString>("frage");
    QTest::addColumn<QString>("knopf");
    QTest::newRow("Abbrechen") << u"loeschen"_s << u"Abbrechen"_s;
    QTest::newRow("Verwerfen") << u"speichern"_s << u"Verwerfen"_s;
}

// The text button of a question that the keyboard reaches shows a ring along its rounded form in its text
// colour, standing out from the dialog's surface, with no frame drawn tight around its label.
void TestOberflaeche::tastaturFokusAlsRing()
{
    QFETCH(QString, frage);
    QFETCH(QString, knopf);
    QWidget fenster;
    fenster.resize(412, 600);
    fenster.show();
    // The dialog opens over an exposed window so its buttons have real geometry before they are
    // grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QDialog *d = nullptr;
    if (frage == u"loeschen"_s) {
        // The "loeschen" row uses the ready-made confirmation, whose cancel button reads
        // "Abbrechen". The other row builds a ZentrierterDialog whose cancel button is relabelled
        // "Verwerfen".
        d = bestaetigen(&fenster, u"Termin löschen?"_s, u"„Gerüst abbauen“ wird gelöscht."_s, [](bool) {});
    } else {
        auto *z = new ZentrierterDialog(&fenster, u"Änderungen speichern?"_s, 400);
        z->abbrechenKnopf(u"Verwerfen"_s);
        z->aktionKnopf(u"Speichern"_s);
        z->open();
        d = z;
    }
    QTRY_VERIFY(d->isVisible());
    QPushButton *k = nullptr;
    for (QPushButton *b : d->findChildren<QPushButton *>())
        if (b->text() == knopf)
            k = b;
    QVERIFY(k);
    // The window is marked as having had a keyboard focus change, and TabFocusReason makes
    // setFocus act like a Tab press. Together they make the button count as reached by the
    // keyboard.
    fenster.setAttribute(Qt::WA_KeyboardFocusChange);
    k->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(k->hasFocus());

    // Grabs exactly the button's rectangle from its parent. Columns 0 and width−1 are then the
    // button's outer edges at mid height.
    const QImage bild = k->parentWidget()->grab(k->geometry()).toImage();
    const int mitte = bild.height() / 2;
    const QColor flaeche = Thema::i().rollen().surfaceContainerHigh;
    const QColor ring = Thema::i().rollen().primary;
    // The two outermost columns on each side must show the primary colour, so the ring is two
    // pixels wide.
    for (const int x : {0, 1, bild.width() - 2, bild.width() - 1})
        QCOMPARE(bild.pixelColor(x, mitte), ring);
    // The ring must have at least 3:1 contrast against the dialog surface, the WCAG minimum for
    // non-text interface parts.
    QVERIFY(Kontrast::zwischen(ring.rgb(), flaeche.rgb()) >= 3);
    // Between the ring and the label (the button's inner padding): the surface, no frame line.
    for (int x = 3; x < 11; ++x)
        QCOMPARE(bild.pixelColor(x, mitte), flaeche);
    // This mirrors the loop above on the right side. For a 100-px-wide image, x runs from 89 to
    // 96.
    for (int x = bild.width() - 11; x < bild.width() - 3; ++x)
        QCOMPARE(bild.pixelColor(x, mitte), flaeche);
    // Closes the dialog before fenster is destroyed at the end of the scope.
    d->reject();
}

KORVI_TEST(TestOberflaeche)
#include "tst_oberflaeche.moc"
