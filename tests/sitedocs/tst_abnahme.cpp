/*
 * Drives the acceptance form and the acceptance section of a construction site through real
 * widgets, and checks validation messages, repository rows, signature image files, follow-ups,
 * deletion and PDF creation. Before each test, init builds a fresh TestUmgebung with an open
 * repository, one firm, one customer and one site, plus a Navigation window that each screen under
 * test is pushed onto. Sharing is routed to KeinTeilen, which does nothing. Private helpers open
 * the form or section, draw a signature with the mouse, collect visible cards and menus, and wait
 * for the bottom sheet that appears once a protocol is made.
 */
#include "TestLauf.h"
#include "abnahme/AbnahmeFormularScreen.h"
#include "abnahme/AbnahmeSektion.h"
#include "BottomSheet.h"
#include "DokuSymbole.h"
#include "EchteEingabe.h"
#include "GezeichneteTexte.h"
#include "Icon.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Plattform.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "abnahme/SignaturController.h"
#include "abnahme/SignaturFeld.h"
#include "Snackbar.h"
#include "Teilen.h"
#include "TestUmgebung.h"
#include "TextFeld.h"
#include "Zugangsbaum.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using OberflaechenTest::klicke;
using OberflaechenTest::knopf;

namespace {

// Installed as the share target in init and cleared in cleanup, so any file handed out for sharing
// goes nowhere.
class KeinTeilen : public Teilen
{
public:
    void teile(const QStringList &, const QString &) override {}
};

// Returns bare file names matching abnahme_*.png, not paths. A folder that does not exist gives an
// empty list, so tests that delete the folder can still use it.
QStringList signaturBilder(const QString &ordner)
{
    return QDir(ordner).entryList({u"abnahme_*.png"_s}, QDir::Files);
}

} // namespace

// Qt runs init before each slot and cleanup after it, so m_umgebung, m_nav, m_kunde and
// m_baustelle are rebuilt for every test.
class TestAbnahme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // The order matters. The repository must be open before anything is saved, the site needs the
    // customer id that speichereKunde returns, and the site's own id is taken from
    // speichereBaustelle so that later *m_baustelle.id lookups find its rows.
    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        Teilen::setze(std::make_unique<KeinTeilen>());
        Firma f;
        f.firma_name = u"Putz & Farbe Lenz"_s;
        f.firma_inhaber = u"Mara Lenz"_s;
        Repo::i().speichereFirma(f);
        m_kunde = Repo::i().speichereKunde(Kunde{.name = u"Familie Brandt"_s});
        m_baustelle = Baustelle{.name = u"Altbau Lindenweg"_s, .adresse = u"Lindenweg 4, 79098 Freiburg"_s,
                                .kunde_id = m_kunde};
        m_baustelle.id = Repo::i().speichereBaustelle(m_baustelle);
        m_nav = std::make_unique<Navigation>();
        m_nav->resize(480, 700);
        m_nav->push(new QWidget);
        m_nav->show();
        // Clicks and mouse events sent by QTest reach widgets reliably only once the window is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    // Releases in reverse order of init: the window and its screens first, then the share target,
    // then the environment with its repository.
    void cleanup()
    {
        m_nav.reset();
        Teilen::setze(nullptr);
        m_umgebung.reset();
    }

    // The signer field is prefilled with the site's customer name. A site with no customer id, or
    // with a customer id that is not expected to resolve, leaves the field empty.
    void unterzeichnerVomKunden()
    {
        QCOMPARE(oeffneFormular()->findChild<TextFeld *>(u"Unterzeichner"_s)->text(), u"Familie Brandt"_s);
        Baustelle ohne = m_baustelle;
        ohne.kunde_id.reset();
        QVERIFY(oeffneFormular(ohne)->findChild<TextFeld *>(u"Unterzeichner"_s)->text().isEmpty());
        Baustelle weg = m_baustelle;
        weg.kunde_id = 4711;
        QVERIFY(oeffneFormular(weg)->findChild<TextFeld *>(u"Unterzeichner"_s)->text().isEmpty());
    }

    // Every row types whitespace-only defects. The defects check therefore fails only in rows that
    // choose "Mit Mängeln".
    void pruefungen_data()
    {
        QTest::addColumn<bool>("mitMaengeln");
        QTest::addColumn<QString>("unterzeichner");
        QTest::addColumn<bool>("unterschrieben");
        QTest::addColumn<QString>("meldung");
        // The checks come in this order; the first one that fails speaks.
        QTest::newRow("Mängel leer, alles leer")
            << true << QString() << false << u"Bitte die festgestellten Mängel eintragen."_s;
        // A signer made only of spaces counts as missing, so the name message appears even though
        // a signature is drawn.
        QTest::newRow("nur Leerzeichen als Unterzeichner")
            << false << u"   "_s << true << u"Bitte den Namen des Unterzeichners eintragen."_s;
        // Without defects and with a real name, only the missing signature is left to report.
        QTest::newRow("ohne Unterschrift") << false << u"Jan Brandt"_s << false << u"Bitte im Feld unterschreiben lassen."_s;
    }

    // A failed check must show its message, leave the form idle, and store neither an acceptance
    // nor a signature image.
    void pruefungen()
    {
        QFETCH(bool, mitMaengeln);
        QFETCH(QString, unterzeichner);
        QFETCH(bool, unterschrieben);
        QFETCH(QString, meldung);
        AbnahmeFormularScreen *form = oeffneFormular();
        if (mitMaengeln)
            klicke(form->findChild<SegmentKnoepfe *>(u"Ergebnis"_s)->segment(1));
        form->findChild<QPlainTextEdit *>(u"Maengel"_s)->setPlainText(u" \n "_s);
        form->findChild<TextFeld *>(u"Unterzeichner"_s)->setText(unterzeichner);
        if (unterschrieben)
            unterschreibe(form);
        klicke(form->speichernKnopf());
        QVERIFY(Snackbar::aktuelle(form));
        QCOMPARE(Snackbar::aktuelle(form)->text(), meldung);
        QVERIFY(!form->speichert());
        QVERIFY(Repo::i().abnahmen(*m_baustelle.id).isEmpty());
        QVERIFY(signaturBilder(m_umgebung->bilder()).isEmpty());
    }

    // "Ohne Mängel" stores no defects typed before; the image folder is made when it is missing, the
    // button says it is busy, and after the sheet the form closes.
    // "Ohne Mängel" carries a check circle and "Mit Mängeln" a warning sign; the chosen one shows the
    // check mark in place of its symbol.
    void ergebnisSymbole()
    {
        AbnahmeFormularScreen *form = oeffneFormular();
        auto *ergebnis = form->findChild<SegmentKnoepfe *>(u"Ergebnis"_s);
        // Collects the texts GezeichneteTexte reports for one segment. The expected lists put the
        // symbol before the label.
        const auto symbole = [](QWidget *segment) {
            QStringList t;
            for (const GezeichneteTexte::Text &text : GezeichneteTexte::von(segment))
                t << text.text;
            return t;
        };
        // Each symbol is a single code point made into a one-character string for comparison.
        const QString haken = QString::fromUcs4(&Icon::check, 1);
        const QString kreis = QString::fromUcs4(&DokuSymbole::haken, 1);
        const QString warnung = QString::fromUcs4(&Icon::warning, 1);
        // Before any click, segment 0 is the chosen one and shows the check mark.
        QCOMPARE(symbole(ergebnis->segment(0)), (QStringList{haken, u"Ohne Mängel"_s}));
        QCOMPARE(symbole(ergebnis->segment(1)), (QStringList{warnung, u"Mit Mängeln"_s}));
        klicke(ergebnis->segment(1));
        // Once segment 1 is chosen, segment 0 falls back to its own circle symbol.
        QCOMPARE(symbole(ergebnis->segment(0)), (QStringList{kreis, u"Ohne Mängel"_s}));
        QCOMPARE(symbole(ergebnis->segment(1)), (QStringList{haken, u"Mit Mängeln"_s}));
    }

    // Defects and a deadline entered under "Mit Mängeln" are dropped once "Ohne Mängel" is chosen
    // again. The work text is stored trimmed of its surrounding spaces.
    void speichernOhneMaengel()
    {
        // removeRecursively also returns true when the folder is already gone, so this holds in
        // either case.
        QVERIFY(QDir(m_umgebung->bilder()).removeRecursively());
        AbnahmeFormularScreen *form = oeffneFormular();
        auto *ergebnis = form->findChild<SegmentKnoepfe *>(u"Ergebnis"_s);
        klicke(ergebnis->segment(1));
        form->findChild<QPlainTextEdit *>(u"Maengel"_s)->setPlainText(u"Sockel fleckig"_s);
        form->setzeNachbesserungBis(QDate(2026, 3, 12));
        klicke(ergebnis->segment(0));
        form->findChild<QPlainTextEdit *>(u"Leistung"_s)->setPlainText(u"  Innenputz EG  "_s);
        unterschreibe(form);
        klicke(form->speichernKnopf());
        // Read right after the click with no event wait in between, while the save is still in
        // progress.
        QCOMPARE(form->speichernKnopf()->text(), u"Wird gespeichert …"_s);
        QVERIFY(!form->speichernKnopf()->isEnabled());

        // The repository is read only after the sheet is visible. The wait gives up after ten
        // seconds.
        BottomSheet *sheet = offenesSheet();
        const QList<Abnahme> gespeichert = Repo::i().abnahmen(*m_baustelle.id);
        QCOMPARE(gespeichert.size(), 1);
        const Abnahme &a = gespeichert.first();
        QCOMPARE(a.datum, u"2026-03-10"_s);
        QCOMPARE(a.leistung, u"Innenputz EG"_s);
        QCOMPARE(a.maengel, QString());
        QCOMPARE(a.nachbesserung_bis, QString());
        QCOMPARE(a.unterzeichner, u"Familie Brandt"_s);
        QVERIFY(!a.created_at.isEmpty());
        // The name must be abnahme_, then digits, then .png. On failure the actual name is
        // printed.
        QVERIFY2(QRegularExpression(u"^abnahme_\\d+\\.png$"_s).match(a.unterschrift_datei).hasMatch(),
                 qPrintable(a.unterschrift_datei));
        const QImage bild(m_umgebung->bilder() + u'/' + a.unterschrift_datei);
        // The stored image is the signature area scaled by 2.5 and rounded by toSize. For example,
        // a 200×80 area gives 500×200.
        QCOMPARE(bild.size(), (form->signaturFeld()->flaeche().size() * 2.5).toSize());
        QVERIFY(sheet->findChild<QWidget *>());

        // The QPointer turns null if the form is deleted, so the check passes whether the form is
        // destroyed or only hidden.
        QPointer<AbnahmeFormularScreen> offen(form);
        sheet->reject();
        QTRY_VERIFY(!offen || !offen->isVisible());
    }

    // A deadline at most seven days ahead puts the defects among the follow-ups.
    void mitMaengelnUndFrist()
    {
        AbnahmeFormularScreen *form = oeffneFormular();
        klicke(form->findChild<SegmentKnoepfe *>(u"Ergebnis"_s)->segment(1));
        // The trailing newline is not stored, as the expected defects text shows.
        form->findChild<QPlainTextEdit *>(u"Maengel"_s)->setPlainText(u"Fuge Bad nachziehen\n"_s);
        // An acceptance date set explicitly is stored exactly as given.
        form->setzeDatum(QDate(2020, 1, 1));
        form->setzeNachbesserungBis(QDate(2026, 3, 15));
        unterschreibe(form);
        klicke(form->speichernKnopf());
        offenesSheet()->reject();
        const Abnahme a = Repo::i().abnahmen(*m_baustelle.id).value(0);
        QCOMPARE(a.datum, u"2020-01-01"_s);
        QCOMPARE(a.maengel, u"Fuge Bad nachziehen"_s);
        QCOMPARE(a.nachbesserung_bis, u"2026-03-15"_s);
        // Exactly one follow-up exists, and it belongs to this site.
        const QList<Wiedervorlage> vorlagen = Repo::i().wiedervorlagen();
        QCOMPARE(vorlagen.size(), 1);
        QCOMPARE(vorlagen.first().baustelleId, m_baustelle.id);
    }

    // After a protocol that failed, saving again updates the one stored acceptance with what the form
    // shows now: no second acceptance, no second follow-up, no image left over.
    void nachFehlschlagKeineZweiteAbnahme()
    {
        AbnahmeFormularScreen *form = oeffneFormular();
        klicke(form->findChild<SegmentKnoepfe *>(u"Ergebnis"_s)->segment(1));
        form->findChild<QPlainTextEdit *>(u"Maengel"_s)->setPlainText(u"Riss Decke Flur"_s);
        form->setzeNachbesserungBis(QDate(2026, 3, 13));
        unterschreibe(form);
        // A temp folder that does not exist makes the protocol step fail, although the acceptance
        // itself is stored, as the count of 1 below shows.
        Plattform::setzeTempPfad(m_umgebung->temp() + u"/gibt/es/nicht"_s);
        klicke(form->speichernKnopf());
        // QTRY waits until the save has ended, successfully or not.
        QTRY_VERIFY(!form->speichert());
        QVERIFY(Snackbar::aktuelle(form)->text().startsWith(u"Fehler: "_s));
        QVERIFY(form->isVisible());
        QCOMPARE(Repo::i().abnahmen(*m_baustelle.id).size(), 1);
        const Abnahme erste = Repo::i().abnahmen(*m_baustelle.id).first();

        Plattform::setzeTempPfad(m_umgebung->temp());
        form->findChild<TextFeld *>(u"Unterzeichner"_s)->setText(u"Jan Brandt"_s);
        // Another stroke changes the signature, so the second save writes a new image.
        form->signatur()->strichBeginnen({5, 5});
        klicke(form->speichernKnopf());
        offenesSheet()->reject();
        const QList<Abnahme> danach = Repo::i().abnahmen(*m_baustelle.id);
        QCOMPARE(danach.size(), 1);
        // The same id and created_at show that the second save updated the first row instead of
        // adding a new one.
        QCOMPARE(danach.first().id, erste.id);
        QCOMPARE(danach.first().created_at, erste.created_at);
        QCOMPARE(danach.first().unterzeichner, u"Jan Brandt"_s);
        QCOMPARE(signaturBilder(m_umgebung->bilder()), QStringList{danach.first().unterschrift_datei});
        QCOMPARE(Repo::i().wiedervorlagen().size(), 1);
    }

    // When the acceptance cannot be stored, the image just written goes again.
    void speichernScheitertOhneBild()
    {
        // The copied site gets another id and no customer. The test expects storing the acceptance
        // to fail for it.
        Baustelle weg = m_baustelle;
        weg.id = 4711;
        weg.kunde_id.reset();
        AbnahmeFormularScreen *form = oeffneFormular(weg);
        form->findChild<TextFeld *>(u"Unterzeichner"_s)->setText(u"Jan Brandt"_s);
        unterschreibe(form);
        klicke(form->speichernKnopf());
        QTRY_VERIFY(!form->speichert());
        QVERIFY(Snackbar::aktuelle(form)->text().startsWith(u"Fehler: "_s));
        QVERIFY(signaturBilder(m_umgebung->bilder()).isEmpty());
        // After the failure, the button's accessible name is back to its idle label.
        QCOMPARE(form->speichernKnopf()->accessibleName(), u"Abnahme speichern & PDF"_s);
    }

    void block()
    {
        // The section starts empty and shows its explanatory text.
        AbnahmeSektion *block = zeigeBlock();
        QVERIFY(OberflaechenTest::zeigt(block, u"Noch keine Abnahme. Der Auftraggeber unterschreibt direkt auf dem "
                                               u"Gerät — das Protokoll kommt fertig als PDF."_s));
        const QString bild = u"abnahme_1.png"_s;
        // An empty file is enough to stand in for the image, so the test can check that deleting
        // removes it.
        TestUmgebung::schreibeDatei(m_umgebung->bilder() + u'/' + bild, QByteArray());
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = *m_baustelle.id, .datum = u"2026-03-01"_s,
                                           .unterzeichner = u"Jan Brandt"_s, .unterschrift_datei = bild});
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = *m_baustelle.id, .datum = u"2026-03-05"_s,
                                           .maengel = u"Sockel"_s, .nachbesserung_bis = u"2026-03-20"_s});
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = *m_baustelle.id, .datum = u"2026-03-04"_s,
                                           .maengel = u"Sockel"_s, .unterzeichner = u"Eva"_s});
        // QTRY waits for the section to pick up the three saved rows.
        QTRY_COMPARE(karten(block).size(), 3);
        // Cards are ordered newest date first, whatever the save order was: saved as 01, 05, 04,
        // they are shown as 05, 04, 01. The signer part appears only when a signer is set.
        QCOMPARE(karten(block), (QStringList{
                                    u"Abnahme vom 05.03.2026, mit Mängeln — Nachbesserung bis 20.03.2026"_s,
                                    u"Abnahme vom 04.03.2026, Unterzeichnet: Eva · mit Mängeln"_s,
                                    u"Abnahme vom 01.03.2026, Unterzeichnet: Jan Brandt · ohne Mängel"_s,
                                }));

        // Deleting asks first; "Abbrechen" keeps the acceptance and its image.
        waehleImMenue(block, 2, u"Löschen"_s);
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = OberflaechenTest::dialog(m_nav.get())));
        QCOMPARE(frage->windowTitle(), u"Abnahme löschen?"_s);
        QCOMPARE(OberflaechenTest::dialogText(frage),
                 u"Abnahme vom 01.03.2026 samt Unterschrift unwiderruflich löschen?"_s);
        klicke(knopf(frage, u"Abbrechen"_s));
        // A short wait gives a wrongly applied delete time to show up before the rows are counted.
        QTest::qWait(50);
        QCOMPARE(Repo::i().abnahmen(*m_baustelle.id).size(), 3);
        // Index 2 is the card dated 01.03, which owns the image file.
        waehleImMenue(block, 2, u"Löschen"_s);
        QTRY_VERIFY((frage = OberflaechenTest::dialog(m_nav.get())));
        klicke(knopf(frage, u"Löschen"_s));
        QTRY_COMPARE(karten(block).size(), 2);
        QVERIFY(!QFile::exists(m_umgebung->bilder() + u'/' + bild));
    }

    // Deleting through a screen reader alone: the row's "Aktionen" pressed through its action opens the
    // menu, which is in the tree named by its acceptance with the keyboard on its first entry; its
    // "Löschen" and then the question's "Löschen", pressed through their actions, delete the acceptance.
    void loeschenPerZugang()
    {
        AbnahmeSektion *block = zeigeBlock();
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = *m_baustelle.id, .datum = u"2026-03-01"_s});
        QTRY_COMPARE(karten(block).size(), 1);
        QAccessibleInterface *anwendung = QAccessible::queryAccessibleInterface(qApp);
        // Searched from the application's root, the same way a screen reader would reach it.
        QAccessibleInterface *aktionen = Zugangsbaum::suche(anwendung, Zugangsbaum::bedienbar(u"Aktionen"_s));
        QVERIFY(aktionen);
        aktionen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        QAccessibleInterface *menue = nullptr;
        QTRY_VERIFY((menue = Zugangsbaum::suche(
                         anwendung, Zugangsbaum::rolleUndName(QAccessible::PopupMenu, u"Abnahme vom 01.03.2026"_s))));
        // The menu must be reachable as a child of its parent in the tree, not only findable by
        // search.
        QCOMPARE(menue->parent()->indexOfChild(menue) >= 0, true);
        QCOMPARE(QApplication::activePopupWidget(), menue->object());
        QAccessibleInterface *erster = menue->child(0);
        QCOMPARE(erster->text(QAccessible::Name), u"PDF erstellen"_s);
        QVERIFY(erster->state().focused);
        QAccessibleInterface *loeschen = Zugangsbaum::suche(menue, Zugangsbaum::bedienbar(u"Löschen"_s));
        QVERIFY(loeschen);
        loeschen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        QAccessibleInterface *frage = nullptr;
        QTRY_VERIFY((frage = Zugangsbaum::suche(anwendung,
                                                Zugangsbaum::rolleUndName(QAccessible::Dialog, u"Abnahme löschen?"_s))));
        // The popup menu has closed by the time the question dialog appears.
        QVERIFY(!QApplication::activePopupWidget());
        QAccessibleInterface *ja = Zugangsbaum::suche(frage, Zugangsbaum::bedienbar(u"Löschen"_s));
        QVERIFY(ja);
        ja->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(Repo::i().abnahmen(*m_baustelle.id).size(), 0);
    }

    // Tapping a row and "PDF erstellen" from its menu both make the protocol.
    void pdfAusDemBlock()
    {
        // Here the acceptance is saved before the section is shown, so the first load already
        // contains it.
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = *m_baustelle.id, .datum = u"2026-03-01"_s});
        AbnahmeSektion *block = zeigeBlock();
        QTRY_COMPARE(karten(block).size(), 1);
        klicke(block->findChild<QWidget *>(u"Abnahme"_s));
        QVERIFY(offenesSheet()->findChildren<QLabel *>().size() > 0);
        // The file name joins "Abnahmeprotokoll", the site name with spaces turned into
        // underscores, and the acceptance date.
        QVERIFY(OberflaechenTest::zeigt(offenesSheet(), u"Abnahmeprotokoll_Altbau_Lindenweg_2026-03-01.pdf"_s));
        offenesSheet()->reject();
        // Waits until the first sheet is gone, so the next offenesSheet call cannot return it
        // again.
        QTRY_VERIFY(!m_nav->findChild<BottomSheet *>());
        waehleImMenue(block, 0, u"PDF erstellen"_s);
        QVERIFY(OberflaechenTest::zeigt(offenesSheet(), u"Abnahmeprotokoll_Altbau_Lindenweg_2026-03-01.pdf"_s));
        offenesSheet()->reject();
    }

    // A row tapped three times 15 ms apart, as a hard double tap does, makes one protocol.
    void pdfEinmalJeDreifachklick()
    {
        Repo::i().speichereAbnahme(Abnahme{.baustelle_id = *m_baustelle.id, .datum = u"2026-03-01"_s});
        AbnahmeSektion *block = zeigeBlock();
        QTRY_COMPARE(karten(block).size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        // Real input sends three clicks 15 ms apart onto the only card.
        EchteEingabe::klicks(EchteEingabe::auf(block->findChild<QWidget *>(u"Abnahme"_s)), 3, 15);
        BottomSheet *sheet = offenesSheet();
        // 300 ms gives any duplicate sheet time to appear before the sheets are counted.
        QTest::qWait(300);
        QCOMPARE(m_nav->findChildren<BottomSheet *>().size(), 1);
        sheet->reject();
    }

private:
    // Uses the site from init when no site is passed. qFatal is used because QVERIFY only works in
    // functions returning void, and no test can go on without the screen.
    AbnahmeFormularScreen *oeffneFormular(std::optional<Baustelle> baustelle = std::nullopt)
    {
        auto *form = new AbnahmeFormularScreen(baustelle.value_or(m_baustelle));
        m_nav->push(form);
        if (!QTest::qWaitForWindowExposed(m_nav.get()))
            qFatal("not shown");
        return form;
    }

    // Waits, with qWaitFor's default of five seconds, until OberflaechenTest::geladen reports the
    // section loaded. Otherwise the whole run stops.
    AbnahmeSektion *zeigeBlock()
    {
        auto *block = new AbnahmeSektion(m_baustelle);
        m_nav->push(block);
        if (!QTest::qWaitFor([block] { return OberflaechenTest::geladen(block); }))
            qFatal("not loaded");
        return block;
    }

    // Returns the accessible names of the cards visible inside the block, in findChildren order.
    static QStringList karten(const QWidget *block)
    {
        QStringList namen;
        for (const QWidget *k : block->findChildren<QWidget *>(u"Abnahme"_s))
            if (k->isVisibleTo(block))
                namen << k->accessibleName();
        return namen;
    }

    // The index counts only visible menu buttons, the same way karten counts cards. Every action
    // whose text equals eintrag is triggered, so an entry that is not there does nothing.
    void waehleImMenue(QWidget *block, int karte, const QString &eintrag)
    {
        QList<QToolButton *> menues;
        for (QToolButton *m : block->findChildren<QToolButton *>(u"AbnahmeMenue"_s))
            if (m->isVisibleTo(block))
                menues << m;
        QVERIFY(karte < menues.size());
        for (QAction *a : menues[karte]->findChild<QMenu *>()->actions())
            if (a->text() == eintrag)
                a->trigger();
    }

    // A short stroke in the box, drawn with the mouse.
    static void unterschreibe(AbnahmeFormularScreen *form)
    {
        SignaturFeld *feld = form->signaturFeld();
        // Scrolls the field into view so the synthetic mouse events land on a visible widget.
        form->findChild<QScrollArea *>()->ensureWidgetVisible(feld);
        // Press, move and release in field coordinates draw one stroke from (40, 60) to (120, 90).
        QTest::mousePress(feld, Qt::LeftButton, {}, QPoint(40, 60));
        QTest::mouseMove(feld, QPoint(120, 90));
        QTest::mouseRelease(feld, Qt::LeftButton, {}, QPoint(120, 90));
        QVERIFY(!form->signatur()->istLeer());
    }

    BottomSheet *offenesSheet()
    {
        BottomSheet *sheet = nullptr;
        // The lambda stores the found sheet in sheet as it goes. It waits up to ten seconds for a
        // visible one, then aborts the run.
        if (!QTest::qWaitFor([&] { return (sheet = m_nav->findChild<BottomSheet *>()) && sheet->isVisible(); }, 10000))
            qFatal("no sheet");
        return sheet;
    }

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // The id returned by speichereKunde, used as the site's customer.
    qint64 m_kunde = 0;
    // The site saved in init, with its id filled in from the repository.
    Baustelle m_baustelle;
};

KORVI_TEST(TestAbnahme)
#include "tst_abnahme.moc"
