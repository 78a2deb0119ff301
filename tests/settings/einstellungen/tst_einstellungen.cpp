/*
 * Tests the settings tab shown as tab 4 of the main screen, driving its entries by clicks, keys
 * and accessibility actions and checking the store, the theme, snackbar messages and the busy
 * state. Sharing and file dialogs are replaced by recorders that write into m_geteilt and m_wahl,
 * so each test can set failures or answers beforehand and read the calls afterwards. init builds a
 * fresh environment, store and window before every test and data row, and cleanup takes them down
 * again. Long actions run while the event loop turns; tippe, antworte and warteFertig wait for
 * them rather than assuming synchronous results.
 */
#include "DateiDialog.h"
#include "EchteEingabe.h"
#include "EinstellungenAnschluesse.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "ElidierterText.h"
#include "Fehler.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "Snackbar.h"
#include "StartMarker.h"
#include "Teilen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "ZipSchreiber.h"
#include "Zugangsbaum.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

struct Geteilt
{
    // Files and text of the last successful share; mal counts successful shares only, since a
    // throw returns before any of these are written.
    QStringList dateien;
    QString text;
    int mal = 0;
    // When set, every share throws, so the tab's error path can be checked.
    bool scheitert = false;
    // The desktop's sharing cannot open the folder of the file.
    bool ordnerZu = false;
};

class TeilenAufzeichnung : public Teilen
{
public:
    explicit TeilenAufzeichnung(Geteilt &g) : m_g(g) {}
    void teile(const QStringList &dateien, const QString &text) override
    {
        if (m_g.scheitert)
            throw Fehler(u"Exception: Teilen ist hier nicht möglich."_s);
        if (m_g.ordnerZu)
            throw OrdnerNichtOffen(u"Der Ordner "_s + QFileInfo(dateien.value(0)).absolutePath()
                                   + u" konnte nicht geöffnet werden."_s);
        m_g.dateien = dateien;
        m_g.text = text;
        ++m_g.mal;
    }

private:
    Geteilt &m_g;
};

// Answers the file-open dialog with a path set by the test, or cancels.
struct Wahl
{
    std::optional<QString> pfad;
    QStringList endungen;
    int mal = 0;
    // The save dialog puts the file into this folder under its suggested name; none cancels it.
    std::optional<QString> ablage;
    QStringList gefragt;
};

class DialogWahl : public DateiDialog
{
public:
    explicit DialogWahl(Wahl &w) : m_w(w) {}
    std::optional<QString> speichernUnter(QWidget *, const QString &, const QString &vorschlag,
                                          const QStringList &endungen) override
    {
        // The request is recorded before any answer, so a cancelled save still counts as asked
        // once; each entry joins the suggested name and the extensions, for example "a.zip zip".
        m_w.gefragt << vorschlag + u" "_s + endungen.join(u',');
        if (!m_w.ablage)
            return std::nullopt;
        // The suggested name is kept as is, so the saved file can be compared by name with the one
        // in the temporary folder.
        return *m_w.ablage + u'/' + vorschlag;
    }
    std::optional<QString> oeffnen(QWidget *, const QStringList &endungen) override
    {
        ++m_w.mal;
        m_w.endungen = endungen;
        // An empty pfad makes the tab see a cancelled open dialog.
        return m_w.pfad;
    }

private:
    Wahl &m_w;
};

QStringList kundenImTab(HauptRahmen *rahmen)
{
    QStringList namen;
    // Reads the names shown in the first list view of tab 3, one per row from column 0; this is
    // how the tests see what the customer tab holds.
    const QAbstractItemModel *m = rahmen->tabScreen(3)->findChild<QListView *>()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        namen << m->index(i, 0).data().toString();
    return namen;
}

} // namespace

class TestEinstellungen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    // Set anew in each init and reset first in cleanup, so every test starts with a newly built
    // window.
    std::unique_ptr<Navigation> m_nav;
    // Points into the window built by init and is replaced by init before each test.
    HauptScreen *m_haupt = nullptr;
    EinstellungenScreen *m_tab = nullptr;
    Geteilt m_geteilt;
    Wahl m_wahl;

    // Builds a path inside the test environment's document folder, where the markers and the
    // device id live.
    QString dok(const QString &name) const { return m_u->dokumente() + u'/' + name; }

    // Taps an entry of the tab and waits until its action has run, or its first question shows.
    void tippe(const QString &titel)
    {
        EinstellungsZeile *z = m_tab->eintrag(titel);
        // The row must exist and be enabled; a disabled row would ignore the click and the test
        // would only fail later, at a timeout.
        QVERIFY2(z && z->isEnabled(), qPrintable(titel));
        klicke(z);
    }

    // The question shown over the window: its title, then the button with this label is clicked.
    void antworte(const QString &titel, const QString &knopfText)
    {
        // The question opens after the click has been handled, so its appearance is waited for.
        QTRY_VERIFY(dialog(m_tab));
        QDialog *d = dialog(m_tab);
        QCOMPARE(d->windowTitle(), titel);
        QAbstractButton *k = knopf(d, knopfText);
        QVERIFY2(k, qPrintable(knopfText));
        klicke(k);
    }

    // A restore of thousands of images takes seconds on a loaded machine; this waits, it does not time.
    void warteFertig() { QTRY_VERIFY_WITH_TIMEOUT(!m_tab->beschaeftigt(), 60000); }

    QString snack() const
    {
        const Snackbar *s = Snackbar::aktuelle(m_tab);
        // Returns an empty string when no snackbar is shown, so tests can compare against an empty
        // QString for "no message".
        return s ? s->text() : QString();
    }

    // An archive of what the store holds now, kept outside the temporary folder.
    QString sicherung()
    {
        const QString ziel = m_u->dokumente() + u"/../sicherung.zip"_s;
        // QFile::copy does not overwrite an existing file, so any earlier archive is removed
        // first.
        QFile::remove(ziel);
        QFile::copy(Repo::i().erstelleBackup(), ziel);
        return ziel;
    }

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        // The terms and setup markers are set, so the tab starts without the setup banner and the
        // tests can check that restore and delete leave them in place.
        setzeAgbAkzeptiert();
        setzeEinrichtungErledigt();
        // A device id is written, so restore and delete-all tests can check it survives them
        // unchanged.
        TestUmgebung::schreibeDatei(dok(u"korvi_geraet_id"_s), "3f1c-geraet");
        // Recorder state is cleared for every test and data row, since the recorders hold
        // references to these members.
        m_geteilt = {};
        m_wahl = {};
        Teilen::setze(std::make_unique<TeilenAufzeichnung>(m_geteilt));
        DateiDialog::setze(std::make_unique<DialogWahl>(m_wahl));
        m_nav = std::make_unique<Navigation>();
        m_nav->resize(480, 1000);
        m_haupt = new HauptScreen;
        m_nav->push(m_haupt);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        // The settings tab is selected before it is fetched, and the tests wait until it has
        // loaded its data.
        m_haupt->rahmen()->setzeTab(4);
        m_tab = qobject_cast<EinstellungenScreen *>(m_haupt->rahmen()->tabScreen(4));
        QVERIFY(m_tab);
        QTRY_VERIFY(geladen(m_tab));
    }

    void cleanup()
    {
        // The window goes first, so no screen still uses the services that are removed next.
        m_nav.reset();
        Teilen::setze(nullptr);
        DateiDialog::setze(nullptr);
        // The theme returns to the first scheme in light mode; later tests assume they start light
        // with the application's default colour.
        setzeThema(ThemaWahl{.seed = farbschemata().first().seed, .modus = ThemaModus::Hell});
        m_u.reset();
    }

    void aufbauOhneFirmendaten()
    {
        QCOMPARE(m_tab->titel(), u"Einstellungen"_s);
        QVERIFY(zeigt(m_tab, u"Firmendaten ausfüllen"_s));
        QVERIFY(zeigt(m_tab, u"Mehr → Firmendaten: Name, Anschrift, Bank & Steuernummer eintragen"_s));
        QVERIFY(zeigt(m_tab, u"Baustellen- & Lager-App · Version 2.34.0"_s));
        for (const QString &t : {u"FIRMA"_s, u"SYNCHRONISATION"_s, u"DATENSICHERUNG"_s, u"KATALOG"_s, u"DARSTELLUNG"_s,
                                 u"APP"_s, u"RECHTLICHES"_s, u"GEFAHRENZONE"_s})
            QVERIFY2(zeigt(m_tab, t), qPrintable(t));
        QCOMPARE(m_tab->eintrag(u"Nach Update suchen"_s)->untertitel(), u"Version 2.34.0 ist installiert"_s);
        QCOMPARE(m_tab->eintrag(u"Backup erstellen & teilen"_s)->untertitel(),
                 u"Alles als ZIP-Datei. Zusätzlich sichert die App täglich automatisch (Ordner „backups\", letzte 7)"_s);
        // Hidden because init marked setup as done.
        QVERIFY(!m_tab->findChild<QWidget *>(u"einrichtungsBanner"_s)->isVisible());
        // Without their libraries wired, the transfer, update and feedback entries cannot be used.
        for (const QString &t : {u"Mit anderem Gerät synchronisieren"_s, u"Nach Update suchen"_s, u"Feedback senden"_s})
            QVERIFY2(!m_tab->eintrag(t)->isEnabled(), qPrintable(t));
    }

    void kopfFolgtDenFirmendaten()
    {
        Firma f = Repo::i().firma();
        f.firma_name = u"Malerei Kunz"_s;
        f.firma_inhaber = u"Inh. Max Kunz"_s;
        Repo::i().speichereFirma(f);
        // The header changes only after the store reports the save, so it is waited for.
        QTRY_VERIFY(zeigt(m_tab, u"Malerei Kunz"_s));
        QVERIFY(zeigt(m_tab, u"Inh. Max Kunz"_s));
        QVERIFY(!zeigt(m_tab, u"Firmendaten ausfüllen"_s));
    }

    void bannerBisZurEinrichtung()
    {
        // Only the marker file is removed; the banner appears once the store changes, here by
        // turning demo mode on.
        QFile::remove(dok(u"korvi_einrichtung_ok"_s));
        Repo::i().setzeDemoModus(true);
        QWidget *banner = m_tab->findChild<QWidget *>(u"einrichtungsBanner"_s);
        QTRY_VERIFY(banner->isVisible());
        klicke(knopf(banner, u"Einrichtung noch nicht abgeschlossen"_s));
        // The banner's button opens the setup screen on top; skipping it returns to the main
        // screen and writes the marker again.
        QTRY_COMPARE(m_nav->oben()->objectName(), u"einrichtungsScreen"_s);
        klicke(knopf(m_nav->oben(), u"Überspringen"_s));
        QTRY_COMPARE(m_nav->oben(), m_haupt);
        QVERIFY(einrichtungErledigt());
        QTRY_VERIFY(!banner->isVisible());
    }

    void backupWirdGeteilt()
    {
        tippe(u"Backup erstellen & teilen"_s);
        // Still busy right after the tap, so the work runs after the click has returned and must
        // be waited for.
        QVERIFY(m_tab->beschaeftigt());
        warteFertig();
        QCOMPARE(m_geteilt.mal, 1);
        QCOMPARE(m_geteilt.text, u"Varlonde — Datensicherung"_s);
        // The name carries a timestamp down to the minute, so only its start is compared.
        QVERIFY2(QFileInfo(m_geteilt.dateien.value(0)).fileName().startsWith(u"korvi_backup_2026-03-10_09-30"_s),
                 qPrintable(m_geteilt.dateien.value(0)));
        // A successful share shows no message.
        QVERIFY(snack().isEmpty());
    }

    void exporte_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("text");
        QTest::newRow("Lagerliste") << u"Lagerliste exportieren (CSV)"_s << u"korvi_lagerliste_"_s
                                    << u"Varlonde — Lagerliste"_s;
        QTest::newRow("Rechnungsjournal") << u"DATEV-Anbindung (Basis)"_s << u"korvi_rechnungsjournal_"_s
                                          << u"Varlonde — Rechnungsjournal"_s;
    }

    void exporte()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, datei);
        QFETCH(QString, text);
        tippe(eintrag);
        warteFertig();
        QCOMPARE(m_geteilt.text, text);
        QVERIFY(QFileInfo(m_geteilt.dateien.value(0)).fileName().startsWith(datei));
        // The recorder keeps only the path, so the file must still exist after the share for the
        // receiving program to read it.
        QVERIFY(QFile::exists(m_geteilt.dateien.value(0)));
    }

    // Where the system cannot open the temporary folder, the file is not left hidden there: the save
    // dialog puts it where the user chooses, and no failure is reported.
    void ohneOrdnerWirdGespeichert_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("waehlt");
        QTest::newRow("Backup") << u"Backup erstellen & teilen"_s << u"korvi_backup_2026-03-10_09-30"_s << true;
        QTest::newRow("Lagerliste") << u"Lagerliste exportieren (CSV)"_s << u"korvi_lagerliste_"_s << true;
        QTest::newRow("Rechnungsjournal") << u"DATEV-Anbindung (Basis)"_s << u"korvi_rechnungsjournal_"_s << true;
        QTest::newRow("abgebrochen") << u"Backup erstellen & teilen"_s << u"korvi_backup_"_s << false;
    }

    void ohneOrdnerWirdGespeichert()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, datei);
        QFETCH(bool, waehlt);
        const QString ablage = dok(u"ablage"_s);
        QVERIFY(QDir().mkpath(ablage));
        // Sharing fails because the folder cannot be opened, which sends the tab to its save
        // dialog; without ablage the recorder cancels that dialog.
        m_geteilt.ordnerZu = true;
        if (waehlt)
            m_wahl.ablage = ablage;
        tippe(eintrag);
        warteFertig();
        QCOMPARE(m_wahl.gefragt.size(), 1);
        QVERIFY2(m_wahl.gefragt[0].startsWith(datei), qPrintable(m_wahl.gefragt[0]));
        const QStringList da = QDir(ablage).entryList(QDir::Files);
        QCOMPARE(da.size(), waehlt ? 1 : 0);
        if (waehlt) {
            QVERIFY(da[0].startsWith(datei));
            // The saved copy must match the generated file in the temporary folder byte for byte.
            QCOMPARE(TestUmgebung::leseDatei(ablage + u'/' + da[0]),
                     TestUmgebung::leseDatei(m_u->temp() + u'/' + da[0]));
        }
        // The message names the saved file when one was saved, and otherwise states that nothing
        // was saved.
        QCOMPARE(snack(), waehlt ? u"Kein Programm zum Teilen gefunden. Gespeichert: "_s + da.value(0)
                                 : u"Kein Programm zum Teilen gefunden. Nichts gespeichert."_s);
        // The tab is usable again after the fallback, whichever way it ended.
        QVERIFY(m_tab->eintrag(eintrag)->isEnabled());
    }

    // A firm name and an owner line of 500 characters without a blank: the header card shows two lines of
    // each, the last ending in "…", and the tab stays as wide as its window.
    void langerKopfBleibtImFenster_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("Telefon") << 412;
        QTest::newRow("Tablet") << 900;
        QTest::newRow("Rechner") << 1280;
    }

    void langerKopfBleibtImFenster()
    {
        QFETCH(int, breite);
        m_nav->resize(breite, 900);
        QString lang;
        // Builds 500 letters repeating the alphabet: 19 full rounds of 26 make 494, then "ABCDEF";
        // with no blank, the text can only be cut, never wrapped at a word.
        for (int i = 0; i < 500; ++i)
            lang += QChar(u'A' + i % 26);
        Firma f = Repo::i().firma();
        f.firma_name = lang;
        f.firma_inhaber = lang.toLower();
        Repo::i().speichereFirma(f);
        // The waits after the header shows let the layout settle at the new width before widths
        // are measured.
        QTRY_VERIFY(zeigt(m_tab, lang));
        QTest::qWait(50);
        QCoreApplication::processEvents();
        for (const QString &name : {u"firmenName"_s, u"firmenZeile"_s}) {
            auto *l = m_tab->findChild<ElidierterText *>(name);
            QVERIFY(l);
            const QStringList zeilen = l->gezeigteZeilen();
            QCOMPARE(zeilen.size(), 2);
            QVERIFY2(zeilen[1].endsWith(u'…'), qPrintable(zeilen[1]));
            // Two lines plus one pixel of slack bound the height, so the label cannot grow to show
            // a third line.
            QVERIFY(l->height() <= 2 * l->fontMetrics().lineSpacing() + 1);
        }
        // Nothing of the tab reaches past the window.
        const QRect fenster = m_nav->rect();
        for (QWidget *w : m_tab->findChildren<QWidget *>()) {
            // Hidden widgets and separate windows such as dialogs do not lie inside the window, so
            // they are skipped.
            if (!w->isVisible() || w->isWindow())
                continue;
            const QRect feld(w->mapTo(m_nav.get(), QPoint()), w->size());
            // QRect::right() is left plus width minus one, so a widget that ends exactly at the
            // window's edge passes.
            QVERIFY2(feld.left() >= fenster.left() && feld.right() <= fenster.right(),
                     qPrintable(u"%1 %2: %3..%4 in %5"_s.arg(QString::fromLatin1(w->metaObject()->className()),
                                                             w->objectName())
                                    .arg(feld.left())
                                    .arg(feld.right())
                                    .arg(fenster.width())));
        }
    }

    // Scrolled to its end, the list stops 16 below the footer line, at any width.
    void endetUnterDemFuss_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("Telefon") << 412;
        QTest::newRow("Tablet") << 900;
        QTest::newRow("Rechner") << 1280;
    }

    void endetUnterDemFuss()
    {
        QFETCH(int, breite);
        m_nav->resize(breite, 800);
        QTest::qWait(50);
        QCoreApplication::processEvents();
        // The first scroll area found is taken as the tab's list.
        auto *flaeche = m_tab->findChild<QScrollArea *>();
        QVERIFY(flaeche);
        QScrollBar *leiste = flaeche->verticalScrollBar();
        leiste->setValue(leiste->maximum());
        QCoreApplication::processEvents();
        auto *fuss = m_tab->findChild<QWidget *>(u"versionsZeile"_s);
        QVERIFY(fuss);
        // Bottom edge of the footer line in viewport coordinates, after scrolling fully down.
        const int unten = fuss->mapTo(flaeche->viewport(), QPoint(0, fuss->height())).y();
        // The gap between the footer and the viewport's bottom must be exactly 16 pixels; a gap of
        // zero or a clipped footer both fail.
        QCOMPARE(flaeche->viewport()->height() - unten, 16);
    }

    // A failing share shows the store's words without "Exception: " and frees the tab again.
    void fehlerFreigibtDenTab()
    {
        m_geteilt.scheitert = true;
        tippe(u"Backup erstellen & teilen"_s);
        warteFertig();
        QCOMPARE(snack(), u"Fehler: Teilen ist hier nicht möglich."_s);
        // A different row is checked to show that the whole tab is freed, not only the row that
        // failed.
        QVERIFY(m_tab->eintrag(u"Backup wiederherstellen"_s)->isEnabled());
    }

    void wiederherstellen()
    {
        Firma f = Repo::i().firma();
        f.firma_name = u"Sicherung GmbH"_s;
        Repo::i().speichereFirma(f);
        // The archive holds this state: one firm name and one customer; afterwards the store moves
        // on to a later name and a second customer.
        Repo::i().speichereKunde(Kunde{.name = u"Kundin aus der Sicherung"_s});
        m_wahl.pfad = sicherung();
        f.firma_name = u"Später GmbH"_s;
        Repo::i().speichereFirma(f);
        Repo::i().speichereKunde(Kunde{.name = u"Neu nach dem Backup"_s});
        // A hidden tab reads the store's changes when it is shown.
        m_haupt->rahmen()->setzeTab(3);
        // The customer tab is loaded with both customers before the restore, so the later check
        // shows that it drops the newer one.
        QTRY_COMPARE(kundenImTab(m_haupt->rahmen()).size(), 2);
        m_haupt->rahmen()->setzeTab(4);

        tippe(u"Backup wiederherstellen"_s);
        antworte(u"Backup wiederherstellen?"_s, u"Weiter"_s);
        warteFertig();
        // The open dialog is asked for ZIP files only.
        QCOMPARE(m_wahl.endungen, QStringList{u"zip"_s});
        QCOMPARE(snack(), u"Backup wurde wiederhergestellt."_s);
        // Every screen shows the restored data: this tab's header, and the customer tab once shown.
        QTRY_VERIFY(zeigt(m_tab, u"Sicherung GmbH"_s));
        m_haupt->rahmen()->setzeTab(3);
        QTRY_COMPARE(kundenImTab(m_haupt->rahmen()), QStringList{u"Kundin aus der Sicherung"_s});
        m_haupt->rahmen()->setzeTab(4);
        // The device id, terms and setup markers are kept by the restore, though everything else
        // returns to the archive's state.
        QCOMPARE(TestUmgebung::leseDatei(dok(u"korvi_geraet_id"_s)), QByteArray("3f1c-geraet"));
        QVERIFY(agbAkzeptiert());
        QVERIFY(einrichtungErledigt());
    }

    // Started from the keyboard, the restore disables the tab's rows while it runs, and Qt hands the
    // focus on to the theme's first choice; when it is done the focus is on the row again.
    void wiederherstellenLaesstFokusAmEintrag()
    {
        m_wahl.pfad = sicherung();
        // Key events reach the focused row only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        EinstellungsZeile *z = m_tab->eintrag(u"Backup wiederherstellen"_s);
        z->setFocus(Qt::TabFocusReason);
        // Space on the focused row starts the restore as a click would.
        EchteEingabe::taste(m_nav.get(), Qt::Key_Space);
        antworte(u"Backup wiederherstellen?"_s, u"Weiter"_s);
        warteFertig();
        QCOMPARE(snack(), u"Backup wurde wiederhergestellt."_s);
        QTRY_COMPARE(QApplication::focusWidget(), z);
        QAccessibleInterface *fokus = Zugangsbaum::fokussiert(QAccessible::queryAccessibleInterface(m_nav.get()));
        // The accessible name may carry more than the title, such as the subtitle, so only its
        // start is compared.
        QVERIFY(fokus && fokus->text(QAccessible::Name).startsWith(u"Backup wiederherstellen"_s));
    }

    // Invoices issued after the archive was made: the restore says so, and the message stays until it is read.
    void wiederherstellenNenntSpaetereNummern()
    {
        // One invoice is issued before the archive and one after, so the restored store has issued
        // fewer numbers than the later one did.
        const qint64 haus = Repo::i().speichereBaustelle(Baustelle{.name = u"Haus"_s});
        Repo::i().speichereRechnung(Bericht{.baustelle_id = haus, .typ = u"rechnung"_s});
        m_wahl.pfad = sicherung();
        Repo::i().speichereRechnung(Bericht{.baustelle_id = haus, .typ = u"abschlag"_s});

        tippe(u"Backup wiederherstellen"_s);
        antworte(u"Backup wiederherstellen?"_s, u"Weiter"_s);
        warteFertig();
        const QString text = u"Backup wurde wiederhergestellt. Nach dieser Sicherung wurden noch Nummern vergeben (bis "
                             u"RE-2026-002); die nächste Rechnung erhält RE-2026-003."_s;
        QCOMPARE(snack(), text);
        Snackbar *s = Snackbar::aktuelle(m_tab);
        QCOMPARE(s->accessibleName(), text);
        // The message is checked again after its standard time plus half a second: it must still
        // be showing until OK is pressed.
        QTest::qWait(Snackbar::standardDauer + 500);
        QCOMPARE(Snackbar::aktuelle(m_tab), s);
        klicke(knopf(s, u"OK"_s));
        QTRY_VERIFY(!Snackbar::aktuelle(m_tab));
        // The next number continues after the one issued later, so no number is given out twice.
        QCOMPARE(Repo::i().naechsteRechnungsnummer(), u"RE-2026-003"_s);
    }

    // An archive of many images is taken apart beside the window: meanwhile the event loop turns and the
    // share done shows under the busy layer, growing.
    void wiederherstellenZeigtFortschritt()
    {
        // 6000 files of 100 bytes each make the restore long enough for the bar to be seen part
        // way.
        for (int i = 0; i < 6000; ++i)
            TestUmgebung::schreibeDatei(m_u->bilder() + u"/foto_%1.jpg"_s.arg(i), QByteArray(100, char('a' + i % 26)));
        m_wahl.pfad = sicherung();
        QList<int> gesehen;
        QTimer blick;
        // Every 5 ms, while the tab is busy and the bar visible, the bar's value is sampled; the
        // timer can only fire because the restore lets the event loop turn.
        connect(&blick, &QTimer::timeout, this, [this, &gesehen] {
            const auto *balken = m_tab->findChild<QProgressBar *>(u"fortschritt"_s);
            if (m_tab->beschaeftigt() && balken && balken->isVisible())
                gesehen << balken->value();
        });
        blick.start(5);
        tippe(u"Backup wiederherstellen"_s);
        antworte(u"Backup wiederherstellen?"_s, u"Weiter"_s);
        warteFertig();
        blick.stop();
        QCOMPARE(snack(), u"Backup wurde wiederhergestellt."_s);
        // At least one sample must lie strictly between 0 and 100, and the samples must never go
        // down.
        QVERIFY2(std::any_of(gesehen.cbegin(), gesehen.cend(), [](int v) { return v > 0 && v < 100; }),
                 qPrintable(u"%1 looks"_s.arg(gesehen.size())));
        QVERIFY(std::is_sorted(gesehen.cbegin(), gesehen.cend()));
        QVERIFY(!m_tab->findChild<QProgressBar *>(u"fortschritt"_s)->isVisible());
        // Every image comes back, and the bar is hidden once the restore is done.
        QCOMPARE(QDir(m_u->bilder()).entryList(QDir::Files).size(), 6000);
    }

    void kaputteSicherungAendertNichts_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("ohne korvi.db") << u"ohneDb"_s
                                       << u"Fehler: Keine gültige Sicherung: \"korvi.db\" fehlt in der ZIP-Datei."_s;
        // For a file that is no ZIP, and for a database that cannot be read, the rest of the
        // message comes from lower layers, so only the start is compared.
        QTest::newRow("kein ZIP") << u"keinZip"_s << u"Fehler: Keine gültige Sicherung: "_s;
        QTest::newRow("Datenbank unlesbar") << u"kaputteDb"_s << u"Fehler: Keine gültige Sicherung: "_s;
    }

    void kaputteSicherungAendertNichts()
    {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        Repo::i().speichereKunde(Kunde{.name = u"Bleibt"_s});
        TestUmgebung::schreibeDatei(m_u->bilder() + u"/teil_1.jpg"_s, "jpeg");
        const QString pfad = m_u->dokumente() + u"/../kaputt.zip"_s;
        if (art == u"keinZip"_s) {
            TestUmgebung::schreibeDatei(pfad, "das ist kein Archiv");
        } else {
            // The same non-database content serves both ZIP cases: under an image path it leaves
            // the archive with no database file, and under the database name it gives a database
            // that cannot be read.
            const QString inhalt = TestUmgebung::schreibeDatei(m_u->temp() + u"/inhalt.bin"_s, "kein SQLite");
            ZipSchreiber zip(pfad);
            zip.fuegeDateiHinzu(art == u"ohneDb"_s ? u"bilder/logo.png"_s : u"korvi.db"_s, inhalt,
                                ZipSchreiber::Methode::Packen);
            zip.schliesse();
        }
        m_wahl.pfad = pfad;
        tippe(u"Backup wiederherstellen"_s);
        antworte(u"Backup wiederherstellen?"_s, u"Weiter"_s);
        warteFertig();
        QVERIFY2(art == u"ohneDb"_s ? snack() == meldung : snack().startsWith(meldung), qPrintable(snack()));
        // The customer and the image file made before the attempt remain as they were, so a failed
        // restore changes nothing.
        QCOMPARE(Repo::i().kunden().size(), 1);
        QCOMPARE(TestUmgebung::leseDatei(m_u->bilder() + u"/teil_1.jpg"_s), QByteArray("jpeg"));
    }

    void wiederherstellenAbgebrochen_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("dialoge");
        QTest::newRow("Abbrechen") << u"Abbrechen"_s << 0;
        // Continuing with no path set lets the open dialog be shown once and cancelled.
        QTest::newRow("keine Datei") << u"Weiter"_s << 1;
    }

    void wiederherstellenAbgebrochen()
    {
        QFETCH(QString, antwort);
        QFETCH(int, dialoge);
        Repo::i().speichereKunde(Kunde{.name = u"Bleibt"_s});
        tippe(u"Backup wiederherstellen"_s);
        antworte(u"Backup wiederherstellen?"_s, antwort);
        warteFertig();
        QCOMPARE(m_wahl.mal, dialoge);
        QVERIFY(snack().isEmpty());
        // Neither way shows a message or touches the data.
        QCOMPARE(Repo::i().kunden().size(), 1);
    }

    // While an action waits for its question, the tab is covered and its actions are locked.
    void beschaeftigtSperrt()
    {
        tippe(u"Alle Daten löschen"_s);
        // The delete question keeps the tab busy while it is open.
        QTRY_VERIFY(dialog(m_tab));
        QVERIFY(m_tab->beschaeftigt());
        QVERIFY(m_tab->findChild<QWidget *>(u"beschaeftigtSchicht"_s)->isVisible());
        for (const QString &t : {u"Backup erstellen & teilen"_s, u"Firmendaten"_s, u"Farbschema"_s, u"Demomodus"_s})
            QVERIFY2(!m_tab->eintrag(t)->isEnabled(), qPrintable(t));
        // Reading the terms and the light or dark choice stay usable while busy.
        QVERIFY(m_tab->eintrag(u"Allgemeine Geschäftsbedingungen"_s)->isEnabled());
        QVERIFY(knopf(m_tab, u"Dunkel"_s)->isEnabled());
        // Rejecting the question ends the busy state and removes the layer.
        dialog(m_tab)->reject();
        warteFertig();
        QVERIFY(!m_tab->findChild<QWidget *>(u"beschaeftigtSchicht"_s)->isVisible());
        QVERIFY(m_tab->eintrag(u"Backup erstellen & teilen"_s)->isEnabled());
    }

    void katalogErgaenzen()
    {
        tippe(u"Standard-Katalog ergänzen"_s);
        warteFertig();
        // Right after setup the standard catalogue is complete.
        QCOMPARE(snack(), u"Alle Standard-Teile sind bereits vorhanden."_s);
        const QList<TeilMitBestand> teile = Repo::i().teileMitBestand();
        for (int i = 0; i < 3; ++i)
            Repo::i().loescheTeil(teile[i].teil);
        tippe(u"Standard-Katalog ergänzen"_s);
        warteFertig();
        QCOMPARE(snack(), u"3 Standard-Teile ergänzt."_s);
        // The full count returns: 306 parts in this environment's catalogue.
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    void allesLoeschenNachZweiFragen_data()
    {
        QTest::addColumn<QStringList>("antworten");
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("beide bestätigt") << QStringList{u"Löschen"_s, u"Endgültig löschen"_s} << true;
        QTest::newRow("erste abgebrochen") << QStringList{u"Abbrechen"_s} << false;
        QTest::newRow("zweite abgebrochen") << QStringList{u"Löschen"_s, u"Abbrechen"_s} << false;
    }

    void allesLoeschenNachZweiFragen()
    {
        QFETCH(QStringList, antworten);
        QFETCH(bool, geloescht);
        const qint64 k = Repo::i().speichereKunde(Kunde{.name = u"Weg"_s});
        Repo::i().speichereBaustelle(Baustelle{.name = u"Dach"_s, .kunde_id = k});
        Repo::i().speichereTeil(Teil{.kuerzel = u"EIGEN-1"_s, .name = u"Eigenes Teil"_s, .bestand = 4});
        TestUmgebung::schreibeDatei(m_u->bilder() + u"/baustelle_1.jpg"_s, "jpeg");

        tippe(u"Alle Daten löschen"_s);
        antworte(u"Wirklich alles löschen?"_s, antworten.value(0));
        if (antworten.size() > 1)
            antworte(u"Letzte Warnung"_s, antworten.value(1));
        warteFertig();
        QVERIFY(!dialog(m_tab));
        QCOMPARE(Repo::i().kunden().isEmpty(), geloescht);
        // 307 is the 306 standard parts plus the one made here; deleting removes the custom part
        // and sets every remaining part's stock to 0.
        QCOMPARE(Repo::i().teileMitBestand().size(), geloescht ? 306 : 307);
        QCOMPARE(QFile::exists(m_u->bilder() + u"/baustelle_1.jpg"_s), !geloescht);
        QCOMPARE(snack(), geloescht ? u"Alle Daten wurden gelöscht."_s : QString());
        if (geloescht) {
            QVERIFY(Repo::i().baustellenListe(true).isEmpty());
            for (const TeilMitBestand &t : Repo::i().teileMitBestand())
                QCOMPARE(t.teil.bestand, 0);
        }
        // The terms, setup markers and device id survive even a full delete.
        QVERIFY(agbAkzeptiert());
        QVERIFY(einrichtungErledigt());
        QCOMPARE(TestUmgebung::leseDatei(dok(u"korvi_geraet_id"_s)), QByteArray("3f1c-geraet"));
    }

    void farbschemaPetrol()
    {
        tippe(u"Farbschema"_s);
        QCOMPARE(m_tab->eintrag(u"Farbschema"_s)->untertitel(), u"Baustellen-Orange (Original)"_s);
        antworte(u"Farbschema wählen"_s, u"Petrol"_s);
        // The setting stores the ARGB value as decimal text: 0xFF00695C is 4278190080 plus 26972,
        // which is 4278217052.
        QCOMPARE(Repo::i().einstellung(u"thema_farbe"_s), u"4278217052"_s);
        QCOMPARE(quint32(themaNotifier().wert().seed), 0xFF00695Cu);
        QCOMPARE(m_tab->eintrag(u"Farbschema"_s)->untertitel(), u"Petrol"_s);
        QCOMPARE(m_tab->eintrag(u"Farbschema"_s)->kreis(), QColor::fromRgba(0xFF00695C));
        // The open window takes the new colours at once.
        const FarbRollen petrol = FarbRollen::ausSeed(0xFF00695C, Thema::i().dunkel());
        // The application palette and the tab's own palette both take the new primary colour for
        // this mode at once.
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), petrol.primary);
        QCOMPARE(m_tab->palette().color(QPalette::Highlight), petrol.primary);
        // Documents follow the application colour until they get one of their own.
        QCOMPARE(m_tab->eintrag(u"Farbe der Dokumente (PDF)"_s)->kreis(), QColor::fromRgba(0xFF00695C));
    }

    void themaModus()
    {
        klicke(knopf(m_tab, u"Dunkel"_s));
        QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"dunkel"_s);
        QVERIFY(Thema::i().dunkel());
        klicke(knopf(m_tab, u"Hell"_s));
        QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"hell"_s);
        QVERIFY(!Thema::i().dunkel());
    }

    void perZugangWieGeklickt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("segment") << u"Dunkel"_s;
        QTest::newRow("switch") << u"Demomodus"_s;
    }

    // "Dunkel" and the demo switch chosen through a screen reader's action, found as it finds them from the
    // window, change the theme or the data in use and show their new state, as a click does.
    void perZugangWieGeklickt()
    {
        QFETCH(QString, name);
        QAccessibleInterface *zugang =
            Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_nav.get()), Zugangsbaum::bedienbar(name));
        QVERIFY(zugang);
        QVERIFY(zugang->state().checkable);
        QVERIFY(!zugang->state().checked);
        QVERIFY(!Thema::i().dunkel());
        // The toggle action is the one a screen reader would trigger; warteFertig covers the demo
        // switch, whose change runs as a busy action.
        zugang->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        warteFertig();
        QVERIFY(zugang->state().checked);
        if (name == u"Dunkel"_s) {
            QVERIFY(Thema::i().dunkel());
            QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"dunkel"_s);
        } else {
            QVERIFY(Repo::i().demoModus());
            QVERIFY(m_tab->eintrag(u"Demomodus"_s)->isChecked());
        }
    }

    void dokumentFarbe()
    {
        EinstellungsZeile *pdf = m_tab->eintrag(u"Farbe der Dokumente (PDF)"_s);
        QCOMPARE(pdf->untertitel(), u"Wie das App-Farbschema"_s);
        tippe(u"Farbe der Dokumente (PDF)"_s);
        antworte(u"Farbe der Dokumente"_s, u"Petrol"_s);
        QCOMPARE(Repo::i().einstellung(u"pdf_farbe"_s), u"4278217052"_s);
        QCOMPARE(pdf->untertitel(), u"Petrol"_s);
        QCOMPARE(pdf->kreis(), QColor::fromRgba(0xFF00695C));
        // The application keeps its colour.
        QCOMPARE(quint32(themaNotifier().wert().seed), 0xFFE8630Au);

        tippe(u"Farbe der Dokumente (PDF)"_s);
        antworte(u"Farbe der Dokumente"_s, u"Wie das App-Farbschema"_s);
        // Choosing the application colour clears the setting, and pdfFarbe reports 0; the circle
        // then shows the application's colour again.
        QCOMPARE(Repo::i().einstellung(u"pdf_farbe"_s), QString());
        QCOMPARE(m_tab->pdfFarbe(), 0u);
        QCOMPARE(pdf->untertitel(), u"Wie das App-Farbschema"_s);
        QCOMPARE(pdf->kreis(), QColor::fromRgba(0xFFE8630A));
    }

    // The stored document colour is read once, when the tab is built.
    void dokumentFarbeBeimStart_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("untertitel");
        QTest::addColumn<quint32>("farbe");
        QTest::newRow("Preset") << u"4281558410"_s << u"Stahlblau"_s << 4281558410u;
        QTest::newRow("eigene") << u"4278190335"_s << u"Eigene Farbe"_s << 4278190335u;
        // Text that is not a whole number is treated as no colour of its own.
        QTest::newRow("keine Zahl") << u"blau"_s << u"Wie das App-Farbschema"_s << 0u;
        QTest::newRow("Bruch") << u"12.5"_s << u"Wie das App-Farbschema"_s << 0u;
    }

    void dokumentFarbeBeimStart()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, untertitel);
        QFETCH(quint32, farbe);
        Repo::i().setzeEinstellung(u"pdf_farbe"_s, gespeichert);
        EinstellungenScreen tab;
        QCOMPARE(tab.pdfFarbe(), farbe);
        QCOMPARE(tab.eintrag(u"Farbe der Dokumente (PDF)"_s)->untertitel(), untertitel);
        // A change to the setting after the tab is built is not read: pdfFarbe keeps the value it
        // had.
        Repo::i().setzeEinstellung(u"pdf_farbe"_s, u"4278217052"_s);
        QCOMPARE(tab.pdfFarbe(), farbe);
    }

    void demoSchalter()
    {
        EinstellungsZeile *demo = m_tab->eintrag(u"Demomodus"_s);
        QVERIFY(!demo->isChecked());
        klicke(demo);
        warteFertig();
        QVERIFY(Repo::i().demoModus());
        QVERIFY(demo->isChecked());
        QVERIFY(snack().isEmpty());
        // Switched elsewhere, the entry follows.
        Repo::i().setzeDemoModus(false);
        // The switch follows the store's change, which arrives later, so it is waited for.
        QTRY_VERIFY(!demo->isChecked());
    }

    void demoSchalterVomStartAn_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("started in demo mode") << true;
        QTest::newRow("started without") << false;
    }

    // A tab built while demo mode is on draws its switch on from the start, as the entry's state says.
    void demoSchalterVomStartAn()
    {
        QFETCH(bool, demo);
        Repo::i().setzeDemoModus(demo);
        EinstellungenScreen tab;
        tab.resize(480, 3000);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        EinstellungsZeile *zeile = tab.eintrag(u"Demomodus"_s);
        QCOMPARE(zeile->isChecked(), demo);
        QCOMPARE(QAccessible::queryAccessibleInterface(zeile)->state().checked, demo);
        // Inside the switch's track near its start: filled in the primary colour only while on.
        const QImage bild = zeile->grab().toImage();
        const QColor spur = bild.pixelColor(zeile->width() - 16 - 52 + 5, zeile->height() / 2);
        const QColor primaer = Thema::i().rollen().primary;
        // Colour distance is the sum of the channel differences; for example 10, 10 and 5 give 25,
        // which counts as the primary colour.
        const int abstand = qAbs(spur.red() - primaer.red()) + qAbs(spur.green() - primaer.green())
                            + qAbs(spur.blue() - primaer.blue());
        QCOMPARE(abstand < 30, demo);
    }

    void seitenOeffnen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Firmendaten") << u"Firmendaten"_s << u"Firmendaten"_s;
        QTest::newRow("Mitarbeiter") << u"Mitarbeiter & Löhne"_s << u"Mitarbeiter & Löhne"_s;
        QTest::newRow("Statistik") << u"Geschäftsführer-Übersicht"_s << u"Geschäftsführer-Übersicht"_s;
        QTest::newRow("Changelog") << u"Was ist neu"_s << u"Was ist neu"_s;
        // A page's title can differ from its entry, as here and for the privacy statement.
        QTest::newRow("AGB") << u"Allgemeine Geschäftsbedingungen"_s << u"AGB"_s;
        QTest::newRow("Datenschutz") << u"Datenschutzerklärung"_s << u"Datenschutz"_s;
    }

    void seitenOeffnen()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, titel);
        tippe(eintrag);
        // The top of the stack must be a page other than the main screen.
        QTRY_VERIFY(qobject_cast<Seite *>(m_nav->oben()) && m_nav->oben() != m_haupt);
        QCOMPARE(static_cast<Seite *>(m_nav->oben())->titel(), titel);
    }

    void anschluesseWerdenGerufen()
    {
        QStringList gerufen;
        // The hooks are set before this tab is built; the tab built in init has these entries
        // disabled because no hooks were set then.
        einstellungenAnschluesse() = {
            .syncScreen = [&gerufen] { gerufen << u"sync"_s; return new Seite(u"Synchronisation"_s); },
            .sucheUpdate = [&gerufen](QWidget *k) { gerufen << u"update:"_s + k->objectName(); },
            .feedbackDialog = [&gerufen](QWidget *k) { gerufen << u"feedback:"_s + k->objectName(); },
        };
        EinstellungenScreen *tab = new EinstellungenScreen;
        m_nav->push(tab);
        for (const QString &t : {u"Nach Update suchen"_s, u"Feedback senden"_s, u"Mit anderem Gerät synchronisieren"_s})
            klicke(tab->eintrag(t));
        // The update and feedback hooks run during the click and receive the tab; the sync hook
        // returns a page that is then shown on top.
        QCOMPARE(gerufen, QStringList({u"update:einstellungenScreen"_s, u"feedback:einstellungenScreen"_s, u"sync"_s}));
        QTRY_COMPARE(static_cast<Seite *>(m_nav->oben())->titel(), u"Synchronisation"_s);
        // The hooks are cleared, so later tests see the entries unwired again.
        einstellungenAnschluesse() = {};
    }
};

KORVI_TEST(TestEinstellungen)
#include "tst_einstellungen.moc"
