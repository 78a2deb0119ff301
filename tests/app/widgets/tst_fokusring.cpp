/*
 * Measures focus visibility from screenshots: for thirteen kinds of control, each in light and
 * dark, the control is grabbed once while a preceding button holds focus and once after it takes
 * Tab focus itself, and Kontrast::aenderung compares the two grabs by their median change.
 * hinweisIstLesbar grabs an unfocused search field and measures its hint against the field's
 * background with Kontrast::textGegenGrund. initTestCase applies the application setup once, while
 * init and cleanup give every run a fresh TestUmgebung.
 */
#include "Chip.h"
#include "ErweiterterFab.h"
#include "Icon.h"
#include "Kalender.h"
#include "Karte.h"
#include "Knoepfe.h"
#include "Kontrast.h"
#include "Oberflaeche.h"
#include "SegmentKnoepfe.h"
#include "SuchFeld.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "Umschalter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// What the keyboard focus changes on a control stands out at least 3:1 against the control's unfocused
// look, light and dark, whatever its form; the search field's hint, its only label, reads at 4.5:1.
class TestFokusring : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;

    // Grabs the part of fenster that w covers, mapped into fenster coordinates, and drops alpha so
    // both grabs compare as plain RGB.
    static QImage bild(QWidget *fenster, QWidget *w)
    {
        return fenster->grab(QRect(w->mapTo(fenster, QPoint(0, 0)), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Turns a kind name into a new, unparented control; any unmatched name, in practice "karte",
    // becomes a clickable card. Kinds starting with "chip" or "schalter" differ only in whether
    // the control is checked.
    static QWidget *steuerung(const QString &art)
    {
        if (art == u"gefüllt"_s)
            return Knoepfe::gefuellt(u"Speichern"_s);
        if (art == u"tonal"_s)
            return Knoepfe::tonal(u"Gesamtbestand ändern"_s);
        if (art == u"umrandet"_s)
            return Knoepfe::umrandet(u"Frei"_s);
        if (art == u"text"_s)
            return Knoepfe::text(u"Abbrechen"_s);
        if (art == u"symbol"_s) {
            QToolButton *k = Knoepfe::icon(Icon::deleteOutline, u"Löschen"_s);
            // A fixed 48×48 gives the icon button a defined area to compare.
            k->setFixedSize(48, 48);
            return k;
        }
        if (art == u"fab"_s)
            return new ErweiterterFab(Icon::add, u"Kunde anlegen"_s);
        if (art.startsWith(u"chip"_s)) {
            auto *c = new Chip(u"Rahmen"_s, Chip::Art::Auswahl);
            c->setChecked(art == u"chip an"_s);
            return c;
        }
        if (art.startsWith(u"schalter"_s)) {
            auto *s = new Umschalter;
            s->setFixedSize(52, 32);
            s->setChecked(art == u"schalter an"_s);
            return s;
        }
        auto *k = new Karte;
        k->setzeKlickbar(true);
        k->setFixedSize(300, 56);
        (new QVBoxLayout(k))->addWidget(new QLabel(u"SF 60 Fußspindel 60 cm"_s));
        return k;
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
    }

    void cleanup() { m_u.reset(); }

    void fokusStichtHervor_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("dunkel");
        for (const char *art : {"gefüllt", "tonal", "umrandet", "text", "symbol", "fab", "chip aus", "chip an",
                                "segment", "schalter aus", "schalter an", "karte", "kalendertag"})
            for (const bool dunkel : {false, true})
                QTest::addRow("%s, %s", art, dunkel ? "dark" : "light") << QString::fromUtf8(art) << dunkel;
    }

    void fokusStichtHervor()
    {
        QFETCH(QString, art);
        QFETCH(bool, dunkel);
        setzeThema({.modus = dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
        QWidget fenster;
        fenster.resize(420, 420);
        auto *spalte = new QVBoxLayout(&fenster);
        auto *anfang = new QPushButton(u"Anfang"_s);
        spalte->addWidget(anfang);
        QWidget *w = nullptr;
        // Segments and calendar days are parts of a larger control, so the container is added and
        // w is the part that takes focus.
        if (art == u"segment"_s) {
            auto *segmente = new SegmentKnoepfe({u"Aktiv"_s, u"Abgeschlossen"_s});
            segmente->setzeAuswahl(0);
            spalte->addWidget(segmente);
            w = segmente->segment(0);
        } else if (art == u"kalendertag"_s) {
            auto *kalender = new Kalender(QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1), QDate(2026, 3, 9));
            spalte->addWidget(kalender);
            w = kalender->tag(QDate(2026, 3, 10));
        } else {
            w = steuerung(art);
            auto *zeile = new QHBoxLayout;
            zeile->addWidget(w);
            zeile->addStretch();
            spalte->addLayout(zeile);
        }
        spalte->addStretch();
        fenster.show();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        // Marks the window as if focus had moved by keyboard, so controls that show focus only for
        // keyboard focus draw it.
        fenster.setAttribute(Qt::WA_KeyboardFocusChange);
        // Focus starts on the button so the first grab shows w unfocused.
        anfang->setFocus(Qt::TabFocusReason);
        const QImage ohne = bild(&fenster, w);
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
        const QImage mit = bild(&fenster, w);
        const Kontrast::Aenderung a = Kontrast::aenderung(ohne, mit);
        // On failure the message shows the measured ratio, e.g. "2.41:1".
        QVERIFY2(a.median >= 3, qPrintable(u"%1:1"_s.arg(a.median, 0, 'f', 2)));
    }

    void hinweisIstLesbar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void hinweisIstLesbar()
    {
        QFETCH(bool, dunkel);
        setzeThema({.modus = dunkel ? ThemaModus::Dunkel : ThemaModus::Hell});
        QWidget fenster;
        fenster.resize(400, 120);
        auto *spalte = new QVBoxLayout(&fenster);
        // The focus elsewhere: the hint is what the field shows before the user comes to it.
        auto *anfang = new QPushButton(u"Anfang"_s);
        spalte->addWidget(anfang);
        auto *feld = new SuchFeld(u"Kürzel oder Name suchen …"_s);
        spalte->addWidget(feld);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // The button holds focus so the field shows its hint, not an edit state.
        anfang->setFocus();
        const QImage b = bild(&fenster, feld);
        // The text area runs from x 44 to mid-width over the middle half of the height, and the
        // background is sampled 60 px from the right edge, 4 px down. For a 380×48 grab: rectangle
        // (44, 12, 146, 24), background at (320, 4).
        const double k = Kontrast::textGegenGrund(b, QRect(44, b.height() / 4, b.width() / 2 - 44, b.height() / 2),
                                                  QPoint(b.width() - 60, 4), dunkel);
        QVERIFY2(k >= 4.5, qPrintable(u"%1:1"_s.arg(k, 0, 'f', 2)));
    }
};

KORVI_TEST(TestFokusring)
#include "tst_fokusring.moc"
