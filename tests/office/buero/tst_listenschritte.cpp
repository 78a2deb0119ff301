#include "AngebotFormScreen.h"
#include "AngeboteTab.h"
#include "AusgabenTab.h"
#include "BueroScreen.h"
#include "BueroTabLeiste.h"
#include "BueroTesthilfe.h"
#include "Chip.h"
#include "LeistungsAuswahl.h"
#include "Listenschritte.h"
#include "Oberflaeche.h"
#include "RechnungenTab.h"
#include "TermineTab.h"
#include "TestLauf.h"

using namespace BueroTest;

// The first day's steps in the lists of the office tab, each reached through its tab: a row opened and
// left, its filter changed so that it goes and back where the list has one, then its last row deleted.
// Neither the list nor its accessibility may read a row that is gone.
class TestBueroListenschritte : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void seiteOeffnenUndLoeschen_data();
    void seiteOeffnenUndLoeschen();
    void rechnungBezahltUndNurOffene();
    void terminOeffnenAbhakenLoeschen();
    void wiedervorlageOeffnenUndBezahlt();
    void leistungenSucheBisNichts();

private:
    // The office tab shown, its lists watched, and the tab of that number chosen with the pointer.
    ZeilenListe *_tab(Fenster &f, int nummer);
    void _klicke(ZeilenListe *liste, const QString &titel, const QString &aktion = {});

    BueroScreen *m_buero = nullptr;
};

ZeilenListe *TestBueroListenschritte::_tab(Fenster &f, int nummer)
{
    m_buero = new BueroScreen;
    for (ZeilenListe *liste : m_buero->findChildren<ZeilenListe *>())
        new Modellwache(liste->model());
    f.zeige(m_buero);
    Listenschritte::klicke(m_buero->tabLeiste()->knopf(nummer));
    QWidget *tab = m_buero->stapel()->currentWidget();
    [&] { QTRY_VERIFY(OberflaechenTest::geladen(tab)); }();
    return tab->findChild<ZeilenListe *>();
}

void TestBueroListenschritte::_klicke(ZeilenListe *liste, const QString &titel, const QString &aktion)
{
    const int z = zeile(liste, titel);
    QVERIFY2(z >= 0, qPrintable(u"no row "_s + titel));
    liste->scrollTo(liste->modell()->index(z));
    Listenschritte::klicke(liste->viewport(), liste->klickPunkt(z, aktion));
}

// Offers and expenses open a page of their own, which deletes the row.
void TestBueroListenschritte::seiteOeffnenUndLoeschen_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("titel");
    QTest::newRow("Angebote") << 1 << u"Dachsanierung"_s;
    QTest::newRow("Ausgaben") << 3 << u"Silikon"_s;
}

void TestBueroListenschritte::seiteOeffnenUndLoeschen()
{
    QFETCH(int, tab);
    QFETCH(QString, titel);
    Fenster f;
    angebot(u"AN-2026-001"_s, u"Dachsanierung"_s);
    Repo::i().speichereAusgabe(Ausgabe{.datum = u"2026-03-09"_s, .betrag = 86.4, .beschreibung = u"Silikon"_s,
                                       .kategorie = u"Material"_s});
    ZeilenListe *liste = _tab(f, tab);
    QVERIFY(liste);
    QTRY_VERIFY(zeile(liste, titel) >= 0);

    _klicke(liste, titel);
    QVERIFY(f.nav->oben() != m_buero);
    QTRY_VERIFY(f.nav->oben()->isVisible());
    Listenschritte::zurueck(*f.nav);
    QCOMPARE(f.nav->oben(), m_buero);
    QVERIFY(liste->currentIndex().isValid());
    Listenschritte::pruefeZugang(liste);

    // Another tab and back: the list is rebuilt while hidden.
    Listenschritte::klicke(m_buero->tabLeiste()->knopf(0));
    Listenschritte::klicke(m_buero->tabLeiste()->knopf(tab));
    Listenschritte::pruefeZugang(liste);

    _klicke(liste, titel);
    Listenschritte::loescheAufSeite(*f.nav);
    QCOMPARE(f.nav->oben(), m_buero);
    QTRY_VERIFY(BueroTest::titel(liste).isEmpty());
    Listenschritte::pruefeZugang(liste);
    QVERIFY(tab == 1 ? Repo::i().angeboteListe().isEmpty() : Repo::i().ausgabenListe().isEmpty());
}

// A receivable marked paid on its card goes under "Nur offene" and comes back without it; the last one
// goes with its site, deleted on the site tab.
void TestBueroListenschritte::rechnungBezahltUndNurOffene()
{
    Fenster f;
    const qint64 ba = baustelle(u"Dach Lindenweg"_s);
    const QString titel = u"Rechnung "_s + rechnung(ba, 595, u"2026-03-02T10:00:00.000"_s, u"2026-03-16T10:00:00.000"_s).nummer;
    ZeilenListe *liste = _tab(f, 2);
    QTRY_VERIFY(zeile(liste, titel) >= 0);

    _klicke(liste, titel, u"bezahlt"_s);
    QTRY_VERIFY(Repo::i().forderungen(true).isEmpty());
    QTRY_VERIFY(liste->modell()->zeile(zeile(liste, titel)).unter.contains(u"bezahlt am"_s));
    QVERIFY(liste->currentIndex().isValid());
    Listenschritte::pruefeZugang(liste);

    auto *tab = qobject_cast<RechnungenTab *>(m_buero->stapel()->currentWidget());
    Listenschritte::klicke(tab->nurOffen());
    QTRY_VERIFY(zeile(liste, titel) < 0);
    Listenschritte::pruefeZugang(liste);
    Listenschritte::klicke(tab->nurOffen());
    QTRY_VERIFY(zeile(liste, titel) >= 0);
    Listenschritte::pruefeZugang(liste);

    _klicke(liste, titel, u"offen"_s);
    QTRY_COMPARE(Repo::i().forderungen(true).size(), 1);
    Repo::i().loescheBaustelle(ba);
    QTRY_VERIFY(BueroTest::titel(liste).isEmpty());
    Listenschritte::pruefeZugang(liste);
}

// An appointment opened in its dialog and left, ticked so that it moves among the done ones and back,
// then deleted by its bin.
void TestBueroListenschritte::terminOeffnenAbhakenLoeschen()
{
    Fenster f;
    Termin t;
    t.titel = u"Gerüst abbauen"_s;
    t.datum = u"2026-03-12"_s;
    Repo::i().speichereTermin(t);
    ZeilenListe *liste = _tab(f, 0);
    QTRY_VERIFY(zeile(liste, t.titel) >= 0);

    _klicke(liste, t.titel);
    QDialog *dialog = OberflaechenTest::dialog(f.nav.get());
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    Listenschritte::klicke(OberflaechenTest::knopf(dialog, u"Abbrechen"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(f.nav.get()));
    QVERIFY(liste->currentIndex().isValid());
    Listenschritte::pruefeZugang(liste);

    for (const bool erledigt : {true, false}) {
        _klicke(liste, t.titel, u"haken"_s);
        QTRY_COMPARE(Repo::i().termine().value(0).termin.erledigt, erledigt);
        QTRY_COMPARE(liste->modell()->zeile(zeile(liste, t.titel)).abgehakt, erledigt);
        Listenschritte::pruefeZugang(liste);
    }

    _klicke(liste, t.titel, u"loeschen"_s);
    QDialog *frage = OberflaechenTest::dialog(f.nav.get());
    QVERIFY(frage);
    QVERIFY(QTest::qWaitForWindowExposed(frage));
    Listenschritte::klicke(OberflaechenTest::knopf(frage, u"Löschen"_s));
    QTRY_VERIFY(BueroTest::titel(liste).isEmpty());
    Listenschritte::pruefeZugang(liste);
    QVERIFY(Repo::i().termine().isEmpty());
}

// An invoice due soon as the follow-up list's only row: its site opened from the row's sheet and left,
// then marked paid from the sheet, which takes the row away.
void TestBueroListenschritte::wiedervorlageOeffnenUndBezahlt()
{
    Fenster f;
    const qint64 ba = baustelle(u"Dach Lindenweg"_s);
    rechnung(ba, 595, u"2026-03-02T10:00:00.000"_s, u"2026-03-11T10:00:00.000"_s);
    ZeilenListe *liste = _tab(f, 0);
    const auto vorlage = [liste] {
        const QList<Kartenzeile> &z = liste->modell()->zeilen();
        for (int i = 0; i < z.size(); ++i)
            if (z[i].art == Kartenzeile::Art::Karte && z[i].id < 0)
                return i;
        return -1;
    };
    QTRY_VERIFY(vorlage() >= 0);
    const auto waehle = [&](const QString &eintrag) {
        Listenschritte::klicke(liste->viewport(), liste->klickPunkt(vorlage(), {}));
        QDialog *sheet = OberflaechenTest::dialog(f.nav.get());
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        Listenschritte::klicke(OberflaechenTest::knopf(sheet, eintrag));
        QTRY_VERIFY(!OberflaechenTest::dialog(f.nav.get()));
    };

    waehle(u"Baustelle öffnen"_s);
    QTRY_VERIFY(f.nav->oben() != m_buero);
    QTRY_VERIFY(OberflaechenTest::geladen(f.nav->oben()));
    Listenschritte::zurueck(*f.nav);
    QCOMPARE(f.nav->oben(), m_buero);
    QVERIFY(liste->currentIndex().isValid());
    Listenschritte::pruefeZugang(liste);

    waehle(u"Als bezahlt markieren"_s);
    QTRY_VERIFY(vorlage() < 0);
    QVERIFY(BueroTest::titel(liste).isEmpty());
    Listenschritte::pruefeZugang(liste);
    QVERIFY(Repo::i().forderungen(true).isEmpty());
}

// The services of the catalogue offered for an offer: a row made current by keyboard, then the search
// narrowed until that row goes and then the last one.
void TestBueroListenschritte::leistungenSucheBisNichts()
{
    Fenster f;
    auto *form = f.zeige(new AngebotFormScreen);
    Listenschritte::klicke(form->findChild<QPushButton *>(u"AusKatalog"_s));
    LeistungsAuswahl *sheet = nullptr;
    QTRY_VERIFY((sheet = qobject_cast<LeistungsAuswahl *>(OberflaechenTest::dialog(f.nav.get()))));
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QListView *liste = sheet->liste();
    new Modellwache(liste->model());
    QLineEdit *suche = sheet->suche()->zeile();
    Listenschritte::klicke(suche);
    QTest::keyClicks(suche, u"eckschienen"_s);
    QTRY_COMPARE(liste->model()->rowCount(), 2);
    liste->setFocus();
    EchteEingabe::taste(liste, Qt::Key_Down);
    QTRY_VERIFY(liste->currentIndex().isValid());
    Listenschritte::pruefeZugang(liste);

    QTest::keyClicks(suche, u"x"_s);
    QTRY_COMPARE(liste->model()->rowCount(), 0);
    Listenschritte::pruefeZugang(liste);
    QTest::keyClick(suche, Qt::Key_Backspace);
    QTRY_COMPARE(liste->model()->rowCount(), 2);
    Listenschritte::pruefeZugang(liste);
}

KORVI_TEST(TestBueroListenschritte)
#include "tst_listenschritte.moc"
