// Pictures of the document options sheet with a row focused by the keyboard, light and dark, and the
// contrast of the focused row against its unfocused look at the pixels the focus changes:
//   build/tests/app/shell/shell_bilder_sheetfokus <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "BottomSheet.h"
#include "Kontrast.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "PdfOptionen.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

// For each theme, measures how much keyboard focus changes every button row of the options sheet,
// then saves one picture with a chosen row focused.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    richteOberflaecheEin();
    // Two small files in the temporary folder give the sheet a PDF and an XML file to offer.
    const QString pdf = TestUmgebung::schreibeDatei(umgebung.temp() + u"/Rechnung_RE-2026-001_Haus.pdf"_s, "%PDF-1.4");
    const QString xml = TestUmgebung::schreibeDatei(umgebung.temp() + u"/E-Rechnung_RE-2026-001.xml"_s, "<x/>");

    for (const bool dunkel : {false, true}) {
        setzeThema({.modus = dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
        Navigation nav;
        nav.resize(412, 800);
        nav.push(new QWidget);
        nav.show();
        (void)QTest::qWaitForWindowActive(&nav);
        // Opens the sheet over the top page with the PDF, its type "Rechnung", the XML file and
        // one hint line.
        BottomSheet *sheet = zeigePdfOptionen(nav.oben(), PdfDokument{pdf, u"Rechnung"_s, xml, {u"Firmendaten: IBAN"_s}});
        QTest::qWait(500);
        // Without this flag a focus set by code would not be drawn as keyboard focus.
        nav.setAttribute(Qt::WA_KeyboardFocusChange);
        for (QAbstractButton *zeile : sheet->findChildren<QAbstractButton *>()) {
            // The row's rectangle in window coordinates, so only that row is grabbed before and
            // after focusing.
            const QRect r(zeile->mapTo(&nav, QPoint(0, 0)), zeile->size());
            zeile->clearFocus();
            QTest::qWait(30);
            // Both images are converted to RGB32 so Kontrast::aenderung compares pixels of the
            // same format.
            const QImage ohne = nav.grab(r).toImage().convertToFormat(QImage::Format_RGB32);
            zeile->setFocus(Qt::TabFocusReason);
            QTest::qWait(30);
            const QImage mit = nav.grab(r).toImage().convertToFormat(QImage::Format_RGB32);
            // Prints one line per row with the largest and the median contrast ratio among the
            // pixels that changed.
            const Kontrast::Aenderung a = Kontrast::aenderung(ohne, mit);
            std::printf("%-6s %-40s groesste %5.2f:1  median %5.2f:1\n", dunkel ? "dunkel" : "hell",
                        qPrintable(zeile->text()), a.groesste, a.median);
        }
        // Focuses the save-to-device row for the picture of the whole window.
        for (QAbstractButton *zeile : sheet->findChildren<QAbstractButton *>())
            if (zeile->text() == u"PDF auf Gerät speichern"_s)
                zeile->setFocus(Qt::TabFocusReason);
        QTest::qWait(30);
        nav.grab().save(ziel + (dunkel ? u"/sheetfokus_dunkel.png"_s : u"/sheetfokus_hell.png"_s));
        // Closes the sheet before the next theme's window is built.
        sheet->reject();
    }
    return 0;
}
