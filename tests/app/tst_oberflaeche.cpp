/*
 * Checks what the application looks like after richteOberflaecheEin has run once in initTestCase:
 * German locale and Qt's translated dialog texts, the Roboto and icon fonts as installed families
 * and default font, icons drawn by name and by constant, plain-text tooltips on icon buttons, and
 * how exceptions turn into messages and snackbars. The slots create nothing global themselves, so
 * each one only observes state left by that single setup call.
 */
#include "Dialoge.h"
#include "Fehler.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Oberflaeche.h"
#include "Snackbar.h"
#include "Sprache.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QTextDocument>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs f on a fresh 48×48 ARGB image filled transparent, so untouched pixels keep alpha 0 and two
// drawings can be compared pixel by pixel.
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
    void iconNachNameWieNachCodepunkt();
    void tooltipBleibtText();
    void fehlerWerdenGemeldet();
};

void TestOberflaeche::initTestCase() { richteOberflaecheEin(); }

void TestOberflaeche::deutsch()
{
    QCOMPARE(QLocale().language(), QLocale::German);
    // German grouping and decimal marks: 1234.5 with two decimals must read 1.234,50.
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

void TestOberflaeche::iconNachNameWieNachCodepunkt()
{
    const QImage nachName = male([](QPainter &p) { Icon::male(p, QRectF(0, 0, 48, 48), u"warehouse"_s, Qt::black); });
    const QImage nachPunkt = male([](QPainter &p) { Icon::male(p, QRectF(0, 0, 48, 48), Icon::warehouse, Qt::black); });
    // Drawing by the name "warehouse" and by the constant Icon::warehouse must give identical
    // pixels.
    QCOMPARE(nachName, nachPunkt);
    const QImage leer = male([](QPainter &) {});
    // Without this, two calls that both drew nothing would also pass the comparison above.
    QVERIFY(nachPunkt != leer);
}

void TestOberflaeche::tooltipBleibtText()
{
    // Markup and an ampersand in the name must come out literally, not as bold text or an entity.
    const QString name = u"<b>Meier</b> & Co"_s;
    QToolButton *knopf = Knoepfe::icon(Icon::edit, name);
    QTextDocument doc;
    // Parsing the tooltip as HTML and reading back plain text shows the name was escaped; the
    // accessible name stays the raw text.
    doc.setHtml(knopf->toolTip());
    QCOMPARE(doc.toPlainText(), name);
    QCOMPARE(knopf->accessibleName(), name);
    delete knopf;
}

void TestOberflaeche::fehlerWerdenGemeldet()
{
    // A leading "Exception: " is replaced by "Fehler: ", and a standard exception's what() gets
    // the same "Fehler: " prefix.
    QCOMPARE(fehlerMeldung(Fehler(u"Exception: Datei fehlt"_s)), u"Fehler: Datei fehlt"_s);
    QCOMPARE(fehlerMeldung(std::runtime_error("kaputt")), u"Fehler: kaputt"_s);
    QWidget fenster;
    fenster.resize(600, 400);
    fenster.show();
    // The lambda throws; mitFehlerSnack must catch it and show its message as the window's current
    // snackbar instead of letting it escape.
    mitFehlerSnack(&fenster, [] { throw Fehler(u"Baustelle nicht gefunden."_s); });
    QCOMPARE(Snackbar::aktuelle(&fenster)->text(), u"Fehler: Baustelle nicht gefunden."_s);
}

QTEST_MAIN(TestOberflaeche)
#include "tst_oberflaeche.moc"
