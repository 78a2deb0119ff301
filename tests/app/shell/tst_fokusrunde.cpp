/*
 * One screen, dialog or sheet is opened per data row, in light or dark theme, over a repository
 * seeded with a site, an employee and an appointment. Then Tab is pressed up to 40 times. Each
 * stop must have a name and be visible. Its look is grabbed with and without focus and compared
 * through Kontrast::aenderung. Stops whose median change stays below 3:1 are gathered and reported
 * together, and the round must end on its first stop.
 */
#include "BaustelleDetailScreen.h"
#include "BottomSheet.h"
#include "PdfOptionen.h"
#include "BueroScreen.h"
#include "EchteEingabe.h"
#include "EinrichtungsScreen.h"
#include "FotoAnsicht.h"
#include "Kontrast.h"
#include "LagerScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "SchalterZeile.h"
#include "SkizzeEditorScreen.h"
#include "Start.h"
#include "SyncScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "Thema.h"
#include "ZustimmungsScreen.h"
#include "einstellungen/FarbWahlDialog.h"
#include "fotos/FotoAnsichtScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// A keyboard user Tabs round a screen: every stop is named and on the screen, what the focus changes there
// stands out at least 3:1 against the unfocused look, in light and dark, and the round comes back to where
// it began, on every kind of control the screens are made of.
class TestFokusRunde : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;
    qint64 m_baustelle = 0;

    // The focused look of the stop against its look once the focus has gone, around the stop, where a
    // field's frame shows it.
    Kontrast::Aenderung fokusVonStopp(QWidget *w)
    {
        // Grabbing from the window rather than the widget includes a focus frame drawn by a parent
        // around the control.
        QWidget *fenster = m_nav.get();
        // The stop's rectangle in window coordinates, grown by 6 pixels on each side and clipped
        // to the window. A 100×30 button at (10,10) gives a 112×42 area at (4,4).
        const QRect feld = QRect(w->mapTo(fenster, QPoint(0, 0)), w->size()).adjusted(-6, -6, 6, 6).intersected(fenster->rect());
        // The short waits let the repaint after the focus change happen before each grab.
        QTest::qWait(10);
        const QImage mit = fenster->grab(feld).toImage().convertToFormat(QImage::Format_RGB32);
        w->clearFocus();
        QTest::qWait(10);
        const QImage ohne = fenster->grab(feld).toImage().convertToFormat(QImage::Format_RGB32);
        // The focus is handed back so the next Tab continues from this stop.
        w->setFocus(Qt::TabFocusReason);
        return Kontrast::aenderung(ohne, mit);
    }

private slots:
    void initTestCase()
    {
        richteOberflaecheEin();
        verbindeAnschluesse();
    }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        // The site's id is kept for the photo and sketch screens, which are built on it.
        m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dach Lindenweg"_s});
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jonas Falk"_s, .stundenlohn = 22});
        Termin t;
        t.titel = u"Gerüst abbauen"_s;
        t.datum = u"2026-03-12"_s;
        Repo::i().speichereTermin(t);
        m_nav = Testfenster::oeffne();
        // Waits for an active window, not only an exposed one, since the Tab keys are sent to it.
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
    }

    void cleanup()
    {
        m_nav.reset();
        setzeThema({});
        m_u.reset();
    }

    void jederStoppZeigtFokus_data()
    {
        QTest::addColumn<QString>("wo");
        QTest::addColumn<bool>("dunkel");
        // Ten places, each in light and dark, give twenty rows.
        for (const char *wo : {"Lager", "Büro", "Foto der Baustelle", "Fotos der Doku", "Skizze", "Farbe der Dokumente",
                               "Synchronisation", "Zustimmung", "Katalog der Einrichtung", "PDF-Optionen"})
            for (const bool dunkel : {false, true})
                QTest::addRow("%s, %s", wo, dunkel ? "dark" : "light") << QString::fromUtf8(wo) << dunkel;
    }

    void jederStoppZeigtFokus()
    {
        QFETCH(QString, wo);
        QFETCH(bool, dunkel);
        setzeThema({.modus = dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
        // Until the theme's cross-fade has passed: it lies over what is measured.
        QTRY_VERIFY(std::none_of(m_nav->children().cbegin(), m_nav->children().cend(), [](QObject *o) {
            // Any visible child of the window that lets mouse events through counts as the fade
            // overlay. The wait ends when none is left.
            auto *w = qobject_cast<QWidget *>(o);
            return w && w->isVisible() && w->testAttribute(Qt::WA_TransparentForMouseEvents);
        }));
        // The colour and PDF-option rows get a plain page. Their controls come from the dialog or
        // sheet opened over it below.
        QWidget *seite = nullptr;
        if (wo == u"Lager"_s)
            seite = new LagerScreen;
        else if (wo == u"Büro"_s)
            seite = new BueroScreen;
        else if (wo == u"Foto der Baustelle"_s)
            seite = new FotoAnsicht(QString(), u"SF 60"_s);
        else if (wo == u"Fotos der Doku"_s)
            seite = new FotoAnsichtScreen({BaustellenFoto{.baustelle_id = m_baustelle, .datei = u"fehlt.jpg"_s}}, 0);
        else if (wo == u"Skizze"_s)
            seite = new SkizzeEditorScreen(m_baustelle, std::nullopt);
        else if (wo == u"Synchronisation"_s)
            seite = new SyncScreen;
        else if (wo == u"Zustimmung"_s)
            seite = new ZustimmungsScreen([] {});
        else if (wo == u"Katalog der Einrichtung"_s)
            seite = new EinrichtungsScreen([] {});
        else
            seite = new QWidget;
        Testfenster::zeige(*m_nav, seite);
        if (wo == u"Farbe der Dokumente"_s) {
            auto *dialog = new FarbWahlDialog(seite, wo);
            dialog->presets(0xFF6D4C41);
            dialog->open();
            QTRY_VERIFY(dialog->isVisible());
        } else if (wo == u"PDF-Optionen"_s) {
            // Small files written into the environment's temp folder give the options sheet a PDF
            // and an XML to offer.
            const QString pdf = TestUmgebung::schreibeDatei(m_u->temp() + u"/Rechnung_RE-2026-001.pdf"_s, "%PDF-1.4");
            const QString xml = TestUmgebung::schreibeDatei(m_u->temp() + u"/E-Rechnung_RE-2026-001.xml"_s, "<x/>");
            BottomSheet *sheet = zeigePdfOptionen(seite, PdfDokument{pdf, u"Rechnung"_s, xml, {u"Firmendaten: IBAN"_s}});
            QTRY_VERIFY(sheet->isVisible());
            // The sheet rises.
            QTest::qWait(400);
        } else if (wo == u"Katalog der Einrichtung"_s) {
            auto *einrichtung = static_cast<EinrichtungsScreen *>(seite);
            OberflaechenTest::klicke(OberflaechenTest::knopf(seite, u"Selbst einrichten"_s));
            OberflaechenTest::feld(seite, u"Firmenname"_s)->setText(u"Malerbetrieb Berg"_s);
            const auto katalog = [seite] {
                const auto zeilen = seite->findChildren<SchalterZeile *>();
                return std::any_of(zeilen.cbegin(), zeilen.cend(), [](auto *z) { return z->isVisible(); });
            };
            // At most four clicks on "Weiter" until a catalogue switch row is visible. Each click
            // must change the step number, so a step that does not advance fails here instead of
            // being clicked again.
            for (int i = 0; i < 4 && !katalog(); ++i) {
                const int schritt = einrichtung->seite();
                OberflaechenTest::klicke(OberflaechenTest::knopf(seite, u"Weiter"_s));
                QTRY_VERIFY(einrichtung->seite() != schritt);
            }
            QVERIFY(katalog());
            // The step slides in.
            QTest::qWait(400);
        }
        QTest::qWait(1);
        // Marks the window as having seen a keyboard focus change, so controls draw their keyboard
        // focus look from the first stop on.
        m_nav->setAttribute(Qt::WA_KeyboardFocusChange);
        QStringList schwach;
        QList<QWidget *> gesehen;
        QWidget *zurueck = nullptr;
        // The loop ends at the first widget seen twice. For the round to close, that widget must
        // be the first stop.
        for (int i = 0; i < 40 && !zurueck; ++i) {
            EchteEingabe::taste(m_nav.get(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            QVERIFY2(w, "Tab lost the focus");
            if (gesehen.contains(w)) {
                zurueck = w;
                break;
            }
            gesehen << w;
            const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            // The class name serves as the failure message, since the stop has no name to report.
            QVERIFY2(!name.isEmpty(), w->metaObject()->className());
            // The stop must be visible and overlap the window's rectangle once mapped into window
            // coordinates.
            QVERIFY2(w->isVisible() && m_nav->rect().intersects(QRect(w->mapTo(m_nav.get(), QPoint(0, 0)), w->size())),
                     qPrintable(name));
            const Kontrast::Aenderung a = fokusVonStopp(w);
            // Weak stops are collected rather than failed at once, so one run lists every one of
            // them, e.g. "Speichern 2.40:1".
            if (a.median < 3)
                schwach << u"%1 %2:1"_s.arg(name).arg(a.median, 0, 'f', 2);
        }
        // An empty list would mean Tab reached nothing, and the round comparison below would prove
        // nothing.
        QVERIFY(!gesehen.isEmpty());
        // Round and round: no stop the keyboard cannot leave, none it passes only once.
        QCOMPARE(zurueck, gesehen.first());
        QVERIFY2(schwach.isEmpty(), qPrintable(schwach.join(u" | "_s)));
    }
};

KORVI_TEST(TestFokusRunde)
#include "tst_fokusrunde.moc"
