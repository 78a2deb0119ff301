/*
 * Drives the cost card of the site detail screen: totals and labour, progress invoices typed into
 * a dialog, final invoices, interim reports with or without photos, and the list of documents
 * already made. init gives each test a fresh repository, firm data and a 412×860 Navigation, and
 * cleanup tears these down again. Tests open a site through oeffne, which pushes a
 * BaustelleDetailScreen and waits until its builder has loaded, then find the card by the object
 * name "KostenKarte". Making a document ends in a BottomSheet that the tests close, and the
 * document rows are read through their accessible names. KeinTeilen is installed so that the
 * sheet's sharing action does nothing.
 */
#include "BaustelleDetailScreen.h"
#include "Baustellenbestand.h"
#include "BottomSheet.h"
#include "EchteEingabe.h"
#include "KostenSektion.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Snackbar.h"
#include "Teilen.h"
#include "TestLauf.h"
#include "Thema.h"
#include "TestUmgebung.h"
#include "TextFeld.h"
#include "Zugangsbaum.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Baustellenbestand;

namespace {

// The sheet's sharing goes nowhere in tests.
class KeinTeilen : public Teilen
{
public:
    // Both arguments are ignored, so sharing from a sheet has no effect in tests.
    void teile(const QStringList &, const QString &) override {}
};

// Collects the accessible names of the widgets named "Bericht" in child order. Rows hidden
// relative to the window are skipped, so the list holds only the document rows a user sees.
QStringList berichtZeilen(const QWidget *karte)
{
    QStringList namen;
    for (const QWidget *z : karte->findChildren<QWidget *>(u"Bericht"_s))
        if (z->isVisibleTo(karte->window()))
            namen << z->accessibleName();
    return namen;
}

} // namespace

class TestKostenKarte : public QObject
{
    Q_OBJECT

private slots:
    // Called once for all tests, whereas the repository and window are rebuilt per test in init.
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        // The sharing stub is set before any sheet can open, and cleanup resets it to nullptr only
        // after the window is gone.
        Teilen::setze(std::make_unique<KeinTeilen>());
        Firma f;
        f.firma_name = u"Gerüstbau Berg"_s;
        f.firma_strasse = u"Am Hang 3"_s;
        f.firma_plz = u"79100"_s;
        f.firma_ort = u"Freiburg"_s;
        // Firm name and address are stored before any screen opens, so every document test runs
        // with a firm set.
        Repo::i().speichereFirma(f);
        m_nav = std::make_unique<Navigation>();
        // The narrow 412 px width is what betraegeBleibenGanz relies on to test that amounts are
        // not cut.
        m_nav->resize(412, 860);
        m_nav->show();
    }

    void cleanup()
    {
        // The window, and the screens it holds, go first, then the environment, then the sharing
        // stub.
        m_nav.reset();
        m_umgebung.reset();
        Teilen::setze(nullptr);
    }

    void ohneKosten()
    {
        oeffne(baustelle(u"Leer"_s));
        const QStringList t = OberflaechenTest::texte(karte());
        // Without hours or expenses, three amounts read 0,00 €. The internal-expenses label stays
        // hidden and the list of documents made is absent.
        QCOMPARE(t.count(u"0,00 €"_s), 3);
        QVERIFY(t.contains(u"Arbeitslohn (0 h)"_s));
        QVERIFY(!karte()->findChild<QLabel *>(u"InterneAusgaben"_s)->isVisibleTo(m_nav.get()));
        QVERIFY(!OberflaechenTest::zeigt(karte(), u"Bisher erstellt"_s));
    }

    void kostenUndAusgaben()
    {
        const qint64 id = baustelle(u"Dachausbau"_s);
        const qint64 m = mitarbeiter(u"Jonas"_s, 20, 40);
        // At 40 € per hour, 7,5 h give 300,00 €, which appears twice on the card. The 12,50 €
        // expense stays out of it and gets its own line.
        stunden(m, id, u"2026-03-09"_s, 7.5);
        Repo::i().speichereAusgabe(Ausgabe{.datum = u"2026-03-09"_s, .betrag = 12.5, .baustelle_id = id});
        oeffne(id);
        const QStringList t = OberflaechenTest::texte(karte());
        QVERIFY(t.contains(u"Arbeitslohn (7,5 h)"_s));
        QCOMPARE(t.count(u"300,00 €"_s), 2);
        QVERIFY(t.contains(u"Interne Ausgaben/Fahrten: 12,50 € (nicht auf der Rechnung)"_s));
    }

    // Labour as the invoice bills it, from the minutes: 8 h 35 min at 48,30 € are 414,58 €.
    void lohnWieAufDerRechnung()
    {
        const qint64 id = baustelle(u"Dachausbau"_s);
        const qint64 m = mitarbeiter(u"Jonas"_s, 20, 48.3);
        // startMin 420 and endeMin 935 give 515 minutes. 515 / 60 × 48,3 is 414,575, shown as
        // 414,58 €.
        Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = m, .baustelleId = id, .datum = u"2026-03-09"_s,
                                                  .startMin = 7 * 60, .endeMin = 15 * 60 + 35});
        oeffne(id);
        const QStringList t = OberflaechenTest::texte(karte());
        QCOMPARE(t.count(u"414,58 €"_s), 2);
    }

    void abschlag()
    {
        // The customer is made with only a name, which is why the sheet warns that the e-invoice
        // lacks data.
        const qint64 id = baustelle(u"Neubau"_s, {}, kunde(u"Anna Berg"_s));
        oeffne(id);
        abschlagMit(u"250,75"_s);
        // The snackbar reports the PDF being made before the sheet arrives.
        QTRY_VERIFY(Snackbar::aktuelle(m_detail) && Snackbar::aktuelle(m_detail)->text() == u"PDF wird erstellt …"_s);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
        // The customer has no e-mail address: the e-invoice lacks data, and the sheet says so.
        QVERIFY(OberflaechenTest::zeigt(sheet, u"E-Rechnung unvollständig"_s));
        QTRY_VERIFY(OberflaechenTest::zeigt(karte(), u"Bisher erstellt"_s));
        QTRY_COMPARE(berichtZeilen(karte()).size(), 1);
        // The first invoice number of the year, RE-2026-001, leads the row's accessible name.
        QVERIFY(berichtZeilen(karte()).first().startsWith(u"Abschlag RE-2026-001, "_s));
        const QList<Bericht> berichte = Repo::i().berichte(id);
        QCOMPARE(berichte.size(), 1);
        // The typed "250,75" is stored as 250.75.
        QCOMPARE(berichte.first().betrag, 250.75);
        sheet->reject();
    }

    // The focus goes into the sheet onto "Teilen"; a screen reader announces the sheet it came into with
    // its description, which holds the warning that the e-invoice lacks data.
    void eRechnungsWarnungWirdGesagt()
    {
        oeffne(baustelle(u"Neubau"_s, {}, kunde(u"Anna Berg"_s)));
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        abschlagMit(u"250,75"_s);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        // The walk goes up from the focused accessible object until it reaches the one with the
        // Dialog role, which carries the sheet's description.
        QAccessibleInterface *dialog = Zugangsbaum::fokussiert(QAccessible::queryAccessibleInterface(m_nav.get()));
        while (dialog && dialog->role() != QAccessible::Dialog)
            dialog = dialog->parent();
        QVERIFY(dialog);
        const QString beschreibung = dialog->text(QAccessible::Description);
        QVERIFY2(beschreibung.startsWith(u"E-Rechnung unvollständig. Der Empfänger wird die XML ablehnen. Es fehlt:"_s),
                 qPrintable(beschreibung));
        QVERIFY2(beschreibung.contains(u"E-Mail-Adresse"_s), qPrintable(beschreibung));
        sheet->reject();
    }

    // The dialog opens in its final state: its field, focused as it opens, does not first slide its label
    // up, which held the dialog's last frame back by the animation's length whatever the data.
    void abschlagDialogSteht()
    {
        oeffne(baustelle(u"Neubau"_s));
        OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Abschlag"_s));
        QDialog *dialog = OberflaechenTest::dialog(m_nav.get());
        QVERIFY(dialog);
        auto *feld = dialog->findChild<TextFeld *>(u"Abschlagsbetrag"_s);
        QVERIFY(feld->zeile()->hasFocus());
        // The top 24 px strip is where the field's label sits. If it is unchanged after 250 ms,
        // nothing was animating.
        const QRect label(0, 0, feld->width(), 24);
        const QImage zuerst = feld->grab(label).toImage();
        QTest::qWait(250);
        QCOMPARE(feld->grab(label).toImage(), zuerst);
        dialog->reject();
    }

    // The amount as a German user types it: what the field reads makes a progress invoice over it, anything
    // else keeps the dialog open with the reason and makes nothing.
    void abschlagEingabe_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<double>("brutto"); // 0: nothing is made
        QTest::addColumn<QString>("fehler");
        // The message for inputs whose separators cannot be read with certainty. "1.500" counts as
        // a thousands dot and gives 1500, while "1.5", "1.50" and "1,500.00" are refused.
        const QString unklar = u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s;
        QTest::newRow("1.500") << u"1.500"_s << 1500.0 << QString();
        QTest::newRow("1.500,00") << u"1.500,00"_s << 1500.0 << QString();
        QTest::newRow("12.345,67") << u"12.345,67"_s << 12345.67 << QString();
        QTest::newRow("1500") << u"1500"_s << 1500.0 << QString();
        QTest::newRow("1.5") << u"1.5"_s << 0.0 << unklar;
        QTest::newRow("1.50") << u"1.50"_s << 0.0 << unklar;
        QTest::newRow("1,500.00") << u"1,500.00"_s << 0.0 << unklar;
        QTest::newRow("abc") << u"abc"_s << 0.0 << u"Betrag als Zahl angeben, z. B. 1.500,00"_s;
        QTest::newRow("leer") << QString() << 0.0 << u"Betrag angeben"_s;
        QTest::newRow("0") << u"0"_s << 0.0 << u"Betrag über 0 € angeben"_s;
        QTest::newRow("-5") << u"-5"_s << 0.0 << u"Betrag über 0 € angeben"_s;
        QTest::newRow("1e15") << u"1e15"_s << 0.0 << u"Zahl ohne Exponent angeben"_s;
        QTest::newRow("über der Grenze") << u"100.000.000"_s << 0.0 << u"Höchstens 99.999.999,99 €"_s;
        QTest::newRow("drei Nachkommastellen") << u"250,755"_s << 0.0 << u"Höchstens zwei Nachkommastellen"_s;
    }
    void abschlagEingabe()
    {
        QFETCH(QString, betrag);
        QFETCH(double, brutto);
        QFETCH(QString, fehler);
        const qint64 id = baustelle(u"Neubau"_s, {}, kunde(u"Anna Berg"_s));
        oeffne(id);
        OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Abschlag"_s));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = OberflaechenTest::dialog(m_nav.get())));
        auto *feld = dialog->findChild<TextFeld *>(u"Abschlagsbetrag"_s);
        // Keys are typed into the field's line edit, as a user would.
        QTest::keyClicks(feld->zeile(), betrag);
        OberflaechenTest::klicke(OberflaechenTest::knopf(dialog, u"Erstellen"_s));
        // An empty error means the amount was accepted.
        QCOMPARE(feld->fehler(), fehler);
        if (brutto > 0) {
            BottomSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
            const QList<Bericht> berichte = Repo::i().berichte(id);
            QCOMPARE(berichte.size(), 1);
            QCOMPARE(berichte.first().typ, u"abschlag"_s);
            QCOMPARE(berichte.first().betrag, brutto);
            sheet->reject();
            return;
        }
        // Neither the button nor the return key closes it.
        QTest::keyClick(feld->zeile(), Qt::Key_Return);
        // The same dialog must still be the one shown after Return.
        QCOMPARE(OberflaechenTest::dialog(m_nav.get()), dialog);
        QVERIFY(dialog->isVisible());
        // The wait gives a wrongly accepted amount time to produce a report or sheet before both
        // are checked absent.
        QTest::qWait(100);
        QVERIFY(Repo::i().berichte(id).isEmpty());
        QVERIFY(!m_nav->findChild<BottomSheet *>());
        dialog->reject();
    }

    void zweiSchlussrechnungen()
    {
        const qint64 id = baustelle(u"Neubau"_s);
        oeffne(id);
        // Each sheet is closed and awaited gone before the next press, so the second invoice
        // starts from a settled card.
        for (int i = 0; i < 2; ++i) {
            OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Schlussrechnung erstellen"_s));
            BottomSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
            sheet->reject();
            QTRY_VERIFY(!m_nav->findChild<BottomSheet *>());
        }
        QTRY_COMPARE(berichtZeilen(karte()).size(), 2);
        // The newest document is listed first, so RE-2026-002 stands above RE-2026-001.
        QVERIFY(berichtZeilen(karte()).at(0).startsWith(u"Rechnung RE-2026-002, "_s));
        QVERIFY(berichtZeilen(karte()).at(1).startsWith(u"Rechnung RE-2026-001, "_s));
    }

    // A bouncing mouse button or a hard double tap: three presses 15 ms apart make one document; the
    // card's buttons take presses again once the sheet is done.
    void dreifachklickEinDokument_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("typ");
        QTest::newRow("Schlussrechnung") << u"Schlussrechnung erstellen"_s << u"rechnung"_s;
        QTest::newRow("Bericht") << u"Bericht"_s << u"zwischenbericht"_s;
        QTest::newRow("Abschlag") << u"Erstellen"_s << u"abschlag"_s;
    }
    void dreifachklickEinDokument()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, typ);
        const qint64 id = baustelle(u"Neubau"_s, {}, kunde(u"Anna Berg"_s));
        oeffne(id);
        QWidget *ziel = OberflaechenTest::knopf(karte(), knopf);
        // The target is scrolled into view so that the real pointer clicks below land on it.
        for (QScrollArea *f : m_detail->findChildren<QScrollArea *>())
            if (ziel && f->isAncestorOf(ziel))
                f->ensureWidgetVisible(ziel);
        // The page settles in its new place before the pointer goes there.
        QTest::qWait(50);
        // For a progress invoice the target is the dialog's "Erstellen" button, with 250 already
        // typed, rather than a button on the card.
        if (typ == u"abschlag"_s) {
            OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Abschlag"_s));
            QDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = OberflaechenTest::dialog(m_nav.get())));
            QTest::keyClicks(dialog->findChild<TextFeld *>(u"Abschlagsbetrag"_s)->zeile(), u"250"_s);
            ziel = OberflaechenTest::knopf(dialog, knopf);
        }
        QVERIFY(ziel);
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        // Three real clicks 15 ms apart on the target's position.
        EchteEingabe::klicks(EchteEingabe::auf(ziel), 3, 15);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
        // Time for any further document a press might have asked for.
        QTest::qWait(300);
        const QList<Bericht> berichte = Repo::i().berichte(id);
        QCOMPARE(berichte.size(), 1);
        QCOMPARE(berichte.first().typ, typ);
        // Exactly one sheet and one stored document must result from the three presses.
        QCOMPARE(m_nav->findChildren<BottomSheet *>().size(), 1);
        sheet->reject();
        // The check polls because the buttons are turned back on only after the sheet has closed.
        QTRY_VERIFY(OberflaechenTest::knopf(karte(), u"Schlussrechnung erstellen"_s)->isEnabled());
        QVERIFY(OberflaechenTest::knopf(karte(), u"Bericht"_s)->isEnabled());
        QVERIFY(OberflaechenTest::knopf(karte(), u"Abschlag"_s)->isEnabled());
    }

    // A keyboard user presses a document's button: while it is made, the card's buttons are off and Qt
    // hands the focus on; once the sheet is closed it is on the button pressed, for the keyboard and for
    // a screen reader, not on the sketches' "Neu" further down.
    void fokusBleibtAmKnopf_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Bericht") << u"Bericht"_s;
        QTest::newRow("Schlussrechnung") << u"Schlussrechnung erstellen"_s;
    }
    void fokusBleibtAmKnopf()
    {
        QFETCH(QString, knopf);
        oeffne(baustelle(u"Neubau"_s, {}, kunde(u"Anna Berg"_s)));
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        QAbstractButton *k = OberflaechenTest::knopf(karte(), knopf);
        QVERIFY(k);
        // Tab focus reason makes the button's focus look as if it came from the keyboard.
        k->setFocus(Qt::TabFocusReason);
        EchteEingabe::taste(m_nav.get(), Qt::Key_Return);
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
        // Escape closes the sheet through real key input, as a keyboard user would.
        EchteEingabe::taste(m_nav.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_nav->findChild<BottomSheet *>());
        QTRY_VERIFY(k->isEnabled());
        // Focus must come back to the pressed button both as a widget and in the accessibility
        // tree, by name and state.
        QTRY_COMPARE(QApplication::focusWidget(), k);
        QAccessibleInterface *fokus = Zugangsbaum::fokussiert(QAccessible::queryAccessibleInterface(m_nav.get()));
        QVERIFY(fokus);
        QCOMPARE(fokus->text(QAccessible::Name), knopf);
        QVERIFY(fokus->state().focused);
    }

    // Without photos the report is made at once; with photos the question names them, "Ohne Fotos"
    // makes it without them and dismissing makes none.
    void bericht()
    {
        const qint64 id = baustelle(u"Neubau"_s);
        oeffne(id);
        OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Bericht"_s));
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
        QVERIFY(OberflaechenTest::zeigt(sheet, u"Zwischenbericht_Neubau_2026-03-10.pdf"_s));
        sheet->reject();
        QTRY_VERIFY(!m_nav->findChild<BottomSheet *>());
        QCOMPARE(Repo::i().berichte(id).size(), 1);
        QTRY_VERIFY(berichtZeilen(karte()).value(0).startsWith(u"Zwischenbericht, "_s));

        // Five photos are stored directly, and the wait lets the screen's builder load them before
        // the next press.
        for (int i = 0; i < 5; ++i)
            Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = id, .datei = u"f%1.jpg"_s.arg(i)});
        QTRY_VERIFY(m_detail->builder()->geladen());
        // The helper presses "Bericht" and waits for the question. It uses qFatal because the
        // QVERIFY macros return nothing and cannot be used in a lambda that returns a dialog.
        const auto frage = [this] {
            OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Bericht"_s));
            QDialog *d = nullptr;
            if (!QTest::qWaitFor([&] { return (d = OberflaechenTest::dialog(m_nav.get())) != nullptr; }))
                qFatal("no question");
            return d;
        };
        QDialog *d = frage();
        QCOMPARE(d->windowTitle(), u"Zwischenbericht"_s);
        QVERIFY(OberflaechenTest::zeigt(d, u"Sollen die 5 Fotos dieser Baustelle mit ins PDF? Das macht die Datei "
                                           u"größer, dokumentiert den Stand aber lückenlos."_s));
        d->reject();
        QTest::qWait(100);
        // Dismissing the question makes no report, so the count stays at one.
        QCOMPARE(Repo::i().berichte(id).size(), 1);

        d = frage();
        OberflaechenTest::klicke(OberflaechenTest::knopf(d, u"Ohne Fotos"_s));
        QTRY_VERIFY((sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible());
        sheet->reject();
        // "Ohne Fotos" makes the second report.
        QCOMPARE(Repo::i().berichte(id).size(), 2);
    }

    void nurDieAchtNeuesten()
    {
        const qint64 id = baustelle(u"Viele"_s);
        // Day i gets material i and labour 1, so its total is i + 1. Day 10 shows 11,00 €, and the
        // eighth newest, day 3, shows 4,00 €.
        for (int i = 1; i <= 10; ++i)
            Repo::i().speichereBericht(Bericht{.baustelle_id = id, .typ = u"zwischenbericht"_s,
                                               .datum = u"2026-01-%1T10:00:00.000"_s.arg(i, 2, 10, QChar(u'0')),
                                               .material_kosten = double(i), .stunden_kosten = 1});
        oeffne(id);
        const QStringList zeilen = berichtZeilen(karte());
        QCOMPARE(zeilen.size(), KostenSektion::maxBerichte);
        QCOMPARE(zeilen.first(), u"Zwischenbericht, 10.01.2026 · 11,00 €"_s);
        QCOMPARE(zeilen.last(), u"Zwischenbericht, 03.01.2026 · 4,00 €"_s);
    }

    void ueberfaelligUndBezahlt()
    {
        const qint64 id = baustelle(u"Alt"_s);
        offeneRechnung(id, 612.4);
        const qint64 bezahlt = Repo::i().speichereBericht(
            Bericht{.baustelle_id = id, .typ = u"abschlag"_s, .nummer = u"RE-2026-002"_s,
                    .datum = u"2026-01-10T10:00:00.000"_s, .betrag = 100, .status = u"offen"_s});
        // Marking the second invoice paid gives its row "bezahlt" instead of a due state.
        Repo::i().setzeBezahlt(bezahlt, true);
        oeffne(id);
        const QStringList zeilen = berichtZeilen(karte());
        QCOMPARE(zeilen.size(), 2);
        QCOMPARE(zeilen.at(0), u"Rechnung RE-2026-001, überfällig, 01.02.2026 · 612,40 €"_s);
        QCOMPARE(zeilen.at(1), u"Abschlag RE-2026-002, bezahlt, 10.01.2026 · 100,00 €"_s);
        const QLabel *ueberfaellig = nullptr, *puenktlich = nullptr;
        for (const QLabel *l : karte()->findChildren<QLabel *>()) {
            if (l->text() == u"01.02.2026 · 612,40 €"_s)
                ueberfaellig = l;
            if (l->text() == u"10.01.2026 · 100,00 €"_s)
                puenktlich = l;
        }
        QVERIFY(ueberfaellig && puenktlich);
        // The "stil" property is "fehler" for the overdue amount, and its text takes the theme's
        // error colour.
        QCOMPARE(ueberfaellig->property("stil").toString(), u"fehler"_s);
        // Only the colour differs: the overdue line is as large as the paid one below it.
        QCOMPARE(ueberfaellig->palette().color(QPalette::WindowText), Thema::i().rollen().error);
        QCOMPARE(ueberfaellig->fontInfo().pixelSize(), puenktlich->fontInfo().pixelSize());
        QCOMPARE(ueberfaellig->sizeHint().height(), puenktlich->sizeHint().height());
    }

    // A final invoice its progress payments exceeded is money the firm owes: past its due day it is not
    // overdue, and not shown in red.
    void gutschriftNichtUeberfaellig()
    {
        const qint64 id = baustelle(u"Alt"_s);
        // A negative sum is a credit, and its row carries no overdue mark.
        offeneRechnung(id, -312.93);
        oeffne(id);
        QCOMPARE(berichtZeilen(karte()), QStringList{u"Rechnung RE-2026-001, 01.02.2026 · -312,93 €"_s});
        const auto zeilen = karte()->findChildren<QLabel *>();
        const auto betrag = std::find_if(zeilen.cbegin(), zeilen.cend(),
                                         [](const QLabel *l) { return l->text() == u"01.02.2026 · -312,93 €"_s; });
        QVERIFY(betrag != zeilen.cend());
        // The credit's amount is styled "gedaempft" rather than "fehler".
        QCOMPARE((*betrag)->property("stil").toString(), u"gedaempft"_s);
    }

    // At 412 px date and amount stay whole, also beside the paid mark and for five-figure sums; a name
    // that does not fit ends in "…" and is read out whole.
    void betraegeBleibenGanz()
    {
        const qint64 id = baustelle(u"Schmal"_s);
        // A five-figure open sum beside a five-figure paid one tests the widest amounts.
        offeneRechnung(id, 12345.67);
        const qint64 bezahlt = Repo::i().speichereBericht(
            Bericht{.baustelle_id = id, .typ = u"abschlag"_s, .nummer = u"RE-2026-002"_s,
                    .datum = u"2026-01-12T10:00:00.000"_s, .betrag = 11500, .status = u"offen"_s});
        Repo::i().setzeBezahlt(bezahlt, true);
        oeffne(id);
        QCOMPARE(berichtZeilen(karte()).at(1), u"Abschlag RE-2026-002, bezahlt, 12.01.2026 · 11.500,00 €"_s);
        int betraege = 0;
        for (const QLabel *l : karte()->findChildren<QLabel *>()) {
            // Amount labels are recognised by " · " and a trailing " €". Each must get at least
            // its size hint's width, so nothing of it is cut.
            if (!l->text().endsWith(u" €"_s) || !l->text().contains(u" · "_s))
                continue;
            ++betraege;
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        }
        // Exactly the two amount labels must have been found.
        QCOMPARE(betraege, 2);
    }

private:
    // A failing QTRY_VERIFY here marks the test failed but returns only from this helper.
    void oeffne(qint64 id)
    {
        // m_detail is set before the push so later helpers reach the screen.
        m_detail = new BaustelleDetailScreen(id);
        m_nav->push(m_detail);
        QTRY_VERIFY(m_detail->builder()->geladen());
    }

    // The card is looked up by name on every call, so it returns nullptr if the screen holds no
    // widget of that name.
    QWidget *karte() const { return m_detail->findChild<QWidget *>(u"KostenKarte"_s); }

    // Opens the progress-invoice dialog from the card, types the amount and presses "Erstellen".
    // It then waits until that dialog is gone or another has replaced it.
    void abschlagMit(const QString &betrag)
    {
        OberflaechenTest::klicke(OberflaechenTest::knopf(karte(), u"Abschlag"_s));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = OberflaechenTest::dialog(m_nav.get())));
        QCOMPARE(dialog->objectName(), u"AbschlagDialog"_s);
        auto *feld = dialog->findChild<TextFeld *>(u"Abschlagsbetrag"_s);
        QVERIFY(feld);
        QTest::keyClicks(feld->zeile(), betrag);
        OberflaechenTest::klicke(OberflaechenTest::knopf(dialog, u"Erstellen"_s));
        QTRY_VERIFY(!OberflaechenTest::dialog(m_nav.get()) || OberflaechenTest::dialog(m_nav.get()) != dialog);
    }

    // Both are destroyed in cleanup, the window before the environment.
    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Set by oeffne. The screen is pushed into m_nav and is not deleted here.
    BaustelleDetailScreen *m_detail = nullptr;
};

KORVI_TEST(TestKostenKarte)
#include "tst_kostenkarte.moc"
