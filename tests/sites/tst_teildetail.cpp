/*
 * Drives the part detail screen against the seeded store through the LagerTest helpers: the stock
 * dialog's input, the price line, the places and booking history rows, deletion, photo handling
 * and layout at phone width. Each test changes a part with aendere, opens its page through detail,
 * then acts with real clicks and keys. It reads back labels, drawn texts and accessible names.
 * Store changes made while a page is open are awaited through nachLaden, which waits for the
 * page's data builder to report that it applied a reload. Each test gets a fresh Umgebung in init,
 * which cleanup drops.
 */
#include "BaustelleDetailScreen.h"
#include "BestandDialog.h"
#include "BuchungenListe.h"
#include "FotoAnsicht.h"
#include "GezeichneteTexte.h"
#include "Icon.h"
#include "KuerzelChip.h"
#include "Karte.h"
#include "LagerTesthilfe.h"
#include "LeerHinweis.h"
#include "TeilBestandsKarte.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "TeilFotoBereich.h"
#include "TeilKopf.h"
#include "TeilOrteSektion.h"
#include "TestLauf.h"
#include "TextFeld.h"
#include "Thema.h"
#include "Ueberlagerung.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace LagerTest;

namespace {

// Returns the first visible push button whose text matches exactly, or null. Hidden buttons with
// the same text are passed over.
QPushButton *knopf(QWidget *in, const QString &text)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

// Collects the texts of all visible labels under the widget, in findChildren order. The tests use
// this for contains checks and, for place cards, for whole-list comparisons.
QStringList texte(const QWidget *in)
{
    QStringList liste;
    for (const QLabel *l : in->findChildren<QLabel *>())
        if (l->isVisible())
            liste << l->text();
    return liste;
}

// Builds a small single-colour JPEG in memory, which the photo test writes out as a part's photo
// file.
QByteArray jpeg()
{
    QImage bild(60, 40, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG");
    return bytes;
}

} // namespace

class TestTeilDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init() { m_u = std::make_unique<Umgebung>(); }
    void cleanup() { m_u.reset(); }

    void bestandAendern_data();
    void bestandAendern();
    void bestandUnterBaustellen();
    void bestandZuGrossWirdAbgewiesen();
    void preisZeile_data();
    void preisZeile();
    void verbrauchsmaterial();
    void orteUndVerlauf();
    void ohneOrteUndBuchungen();
    void buchungZeile_data();
    void buchungZeile();
    void loeschen();
    void geloeschtWaehrendOffen();
    void fotoEntfernenUndAnsehen();
    void fehlendeFotoDatei();
    void bearbeitenOeffnetForm();
    void langerNameUndGrosseZahlenBeiTelefon();
    void langesKuerzelBeiTelefon();

private:
    // Opens a new detail page for the part with the given code. m_u->zeige gets the page's data
    // builder along with the page, and its return value is the page the tests use.
    TeilDetailScreen *detail(const QString &kuerzel)
    {
        auto *d = new TeilDetailScreen(teilId(kuerzel));
        return m_u->zeige(d, d->daten());
    }
    // Runs an action expected to make the page reload and reports whether the builder's angewendet
    // signal came. The signal counts whether it fires during the action itself or within five
    // seconds after it. The spy is set up first so that a signal emitted synchronously is not
    // missed.
    template <typename F>
    bool nachLaden(TeilDetailScreen *d, F aktion)
    {
        QSignalSpy spy(d->daten(), &RepoBuilderBasis::angewendet);
        aktion();
        return spy.count() > 0 || spy.wait(5000);
    }
    // The overlay dialog currently in the window, or null when none is open.
    Ueberlagerung *dialog() { return m_u->fenster().findChild<Ueberlagerung *>(); }

    std::unique_ptr<Umgebung> m_u;
};

// Each row gives the typed text, whether Save or Cancel is pressed, the stock expected afterwards
// and the error shown. The part starts at 5, so an expected 5 means nothing was stored, and the
// test then also expects no change signal.
void TestTeilDetail::bestandAendern_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<bool>("speichern");
    QTest::addColumn<int>("bestand");
    QTest::addColumn<QString>("fehler"); // the dialog stays open with it
    QTest::newRow("mit Leerzeichen") << u" 10 "_s << true << 10 << QString();
    QTest::newRow("null") << u"0"_s << true << 0 << QString();
    // The dot is read as a thousands separator: 1.500 is stored as 1500, whereas 12.5 is refused.
    QTest::newRow("Tausenderpunkt") << u"1.500"_s << true << 1500 << QString();
    // Each closed the dialog without a word and left the stock as it was.
    const QString ganz = u"Ganze Zahl ab 0 angeben"_s;
    QTest::newRow("Dezimalzahl") << u"12.5"_s << true << 5 << ganz;
    QTest::newRow("Dezimalkomma") << u"12,5"_s << true << 5 << ganz;
    QTest::newRow("negativ") << u"-3"_s << true << 5 << ganz;
    QTest::newRow("Buchstaben") << u"abc"_s << true << 5 << ganz;
    QTest::newRow("leer") << u""_s << true << 5 << ganz;
    QTest::newRow("abgebrochen") << u"20"_s << false << 5 << QString();
    // The largest int value is still accepted; a larger number is refused with the limit named
    // (see bestandZuGrossWirdAbgewiesen).
    QTest::newRow("groesste Zahl") << u"2147483647"_s << true << 2147483647 << QString();
}

void TestTeilDetail::bestandAendern()
{
    QFETCH(QString, eingabe);
    QFETCH(bool, speichern);
    QFETCH(int, bestand);
    QFETCH(QString, fehler);
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 5; });
    TeilDetailScreen *d = detail(u"SF 60"_s);
    auto *karte = d->findChild<TeilBestandsKarte *>();
    QTest::mouseClick(karte->aendern(), Qt::LeftButton);
    auto *frage = qobject_cast<BestandDialog *>(dialog());
    QVERIFY(frage);
    QVERIFY(texte(frage).contains(u"Gesamtbestand ändern"_s));
    QVERIFY(texte(frage).contains(u"Wie viele Stück von SF 60 besitzt die Firma insgesamt (Lager + Baustellen)?"_s));
    QCOMPARE(frage->feld()->label(), u"Stückzahl"_s);
    QCOMPARE(frage->feld()->text(), u"5"_s);
    // Focus reaches the field only after the dialog has opened, hence the retrying check.
    QTRY_VERIFY(frage->feld()->zeile()->hasFocus());

    QSignalSpy geaendert(&Repo::i(), &Repo::geaendert);
    // The field is prefilled with the current stock, so it is cleared before the row's text is
    // typed.
    frage->feld()->zeile()->clear();
    QTest::keyClicks(frage->feld()->zeile(), eingabe);
    QTest::mouseClick(speichern ? frage->speichern() : frage->abbrechen(), Qt::LeftButton);
    QCOMPARE(frage->feld()->fehler(), fehler);
    // An error keeps the dialog open; a successful save or a cancel closes it.
    QCOMPARE(frage->isVisible(), !fehler.isEmpty());
    QCOMPARE(teil(u"SF 60"_s).teil.bestand, bestand);
    // Exactly one store change signal is expected when the stock moved, and none for the error
    // rows or for Cancel.
    QCOMPARE(geaendert.count(), bestand != 5 ? 1 : 0);
    QCOMPARE(m_u->snack(), QString());
    // The card's in-warehouse label only updates after the reload, so the test waits for it.
    if (bestand != 5)
        QTRY_COMPARE(d->findChild<TeilBestandsKarte *>()->imLager()->text(), QString::number(bestand));
}

// A whole number beyond what the stock holds keeps the dialog open with a message naming the limit.
void TestTeilDetail::bestandZuGrossWirdAbgewiesen()
{
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 5; });
    TeilDetailScreen *d = detail(u"SF 60"_s);
    QTest::mouseClick(d->findChild<TeilBestandsKarte *>()->aendern(), Qt::LeftButton);
    auto *frage = qobject_cast<BestandDialog *>(dialog());
    QVERIFY(frage);
    frage->feld()->zeile()->clear();
    QTest::keyClicks(frage->feld()->zeile(), u"99999999999"_s);
    QTest::mouseClick(frage->speichern(), Qt::LeftButton);
    QVERIFY(frage->isVisible());
    QCOMPARE(frage->feld()->fehler(), u"Höchstens 2.147.483.647"_s);
    QCOMPARE(teil(u"SF 60"_s).teil.bestand, 5);
}

void TestTeilDetail::bestandUnterBaustellen()
{
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 10; });
    Repo::i().buche(baustelle(u"Neubau"_s), teilId(u"SF 60"_s), 8);
    TeilDetailScreen *d = detail(u"SF 60"_s);
    // The in-warehouse figure is the total minus the booked units: 10 − 8 = 2 here, and 6 − 8 = −2
    // once the total is set to 6.
    QCOMPARE(d->findChild<TeilBestandsKarte *>()->imLager()->text(), u"2"_s);
    QVERIFY(nachLaden(d, [] { Repo::i().setzeBestand(teilId(u"SF 60"_s), 6); }));
    // Only the total changed: the units stay booked and the store figure goes below zero, in red.
    QCOMPARE(teil(u"SF 60"_s).verbaut, 8);
    QLabel *imLager = d->findChild<TeilBestandsKarte *>()->imLager();
    QCOMPARE(imLager->text(), u"-2"_s);
    // Red is checked by finding the error colour's name in the label's style sheet.
    QVERIFY(imLager->styleSheet().contains(Thema::i().rollen().error.name()));
    QVERIFY(texte(d).contains(u"6"_s));
}

// The first column fills preis_ek and the second preis_vk; 0 means not set. With no prices there
// is no price label at all. With only preis_ek set, the invoice figure shown equals it, with a 1:1
// note.
void TestTeilDetail::preisZeile_data()
{
    QTest::addColumn<double>("ek");
    QTest::addColumn<double>("vk");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("ohne Preise") << 0.0 << 0.0 << QString();
    QTest::newRow("nur Einkauf") << 12.4 << 0.0 << u"Einkauf 12,40 €/Stk. · Rechnung 12,40 €/Stk. (1:1)"_s;
    QTest::newRow("nur Rechnung") << 0.0 << 20.0 << u"Rechnung 20,00 €/Stk."_s;
    QTest::newRow("beide") << 12.4 << 20.0 << u"Einkauf 12,40 €/Stk. · Rechnung 20,00 €/Stk."_s;
}

void TestTeilDetail::preisZeile()
{
    QFETCH(double, ek);
    QFETCH(double, vk);
    QFETCH(QString, zeile);
    aendere(u"SF 60"_s, [&](Teil &t) {
        t.preis_ek = ek;
        t.preis_vk = vk;
    });
    TeilKopf *kopf = detail(u"SF 60"_s)->findChild<TeilKopf *>();
    // kopf->preis() is null when no price line is made, and it is then compared as an empty
    // string.
    QCOMPARE(kopf->preis() ? kopf->preis()->text() : QString(), zeile);
    QCOMPARE(kopf->name()->text(), u"Fußspindel 60 cm"_s);
}

// DIW 12 carries the Verbrauchsmaterial label and its category text, and SF 60 has neither. The
// category text is read from the window's top page, which is still the DIW 12 page before the
// second detail opens.
void TestTeilDetail::verbrauchsmaterial()
{
    QVERIFY(detail(u"DIW 12"_s)->findChild<QLabel *>(u"Verbrauchsmaterial"_s));
    QVERIFY(texte(m_u->fenster().oben()).contains(u"Farben & Grundierungen"_s));
    QVERIFY(!detail(u"SF 60"_s)->findChild<QLabel *>(u"Verbrauchsmaterial"_s));
}

// Books 5 units to Neubau, 3 to Altbau, then 2 back from Neubau, and afterwards closes Altbau. The
// cards therefore show Neubau holding 5 − 2 = 3 and Altbau 3 with its closed status, with Altbau
// listed first. The history has three rows, newest first, so the first booking comes last.
void TestTeilDetail::orteUndVerlauf()
{
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 20; });
    const qint64 neubau = baustelle(u"Neubau"_s);
    const qint64 altbau = baustelle(u"Altbau"_s);
    const qint64 sf60 = teilId(u"SF 60"_s);
    Repo::i().buche(neubau, sf60, 5);
    // Moving the clock a minute between bookings gives each one its own time and a fixed order in
    // the history.
    m_u->umgebung().schiebeZeit(60);
    Repo::i().buche(altbau, sf60, 3);
    m_u->umgebung().schiebeZeit(60);
    Repo::i().buche(neubau, sf60, -2);
    Repo::i().setzeBaustellenStatus(altbau, u"abgeschlossen"_s);

    TeilDetailScreen *d = detail(u"SF 60"_s);
    QCOMPARE(d->titel(), u"SF 60"_s);
    auto *orte = d->findChild<TeilOrteSektion *>();
    QVERIFY(orte);
    QVERIFY(texte(orte).contains(u"Liegt auf diesen Baustellen"_s));
    QCOMPARE(orte->karten().size(), 2);
    QCOMPARE(texte(orte->karten()[0]), (QStringList{u"Altbau"_s, u"abgeschlossen"_s, u"3 Stk."_s}));
    QCOMPARE(texte(orte->karten()[1]), (QStringList{u"Neubau"_s, u"3 Stk."_s}));

    auto *buchungen = d->findChild<BuchungenListe *>();
    QVERIFY(buchungen);
    QAccessibleInterface *zeilen = QAccessible::queryAccessibleInterface(buchungen);
    QCOMPARE(zeilen->childCount(), 3);
    QVERIFY(zeilen->child(0)->text(QAccessible::Name).startsWith(u"2 Stk. zurück ins Lager, "_s));
    QVERIFY(zeilen->child(1)->text(QAccessible::Name).startsWith(u"3 Stk. auf „Altbau“, "_s));
    // Only the oldest row's time is compared in full; the two later rows are checked by their
    // start.
    QCOMPARE(zeilen->child(2)->text(QAccessible::Name), u"5 Stk. auf „Neubau“, 10.03.2026, 09:30 Uhr"_s);
    QVERIFY(texte(d).contains(u"Verlauf"_s));

    // Clicking the second card, Neubau, opens that site's detail page.
    QTest::mouseClick(orte->karten()[1], Qt::LeftButton);
    QVERIFY(qobject_cast<BaustelleDetailScreen *>(m_u->fenster().oben()));
}

// With no bookings, neither section nor its heading is built at all, rather than merely hidden.
void TestTeilDetail::ohneOrteUndBuchungen()
{
    TeilDetailScreen *d = detail(u"SF 60"_s);
    QVERIFY(!d->findChild<TeilOrteSektion *>());
    QVERIFY(!d->findChild<BuchungenListe *>());
    QVERIFY(!texte(d).contains(u"Verlauf"_s));
    QVERIFY(!texte(d).contains(u"Liegt auf diesen Baustellen"_s));
}

// mitTeil picks the list form that names the part. Then the title is quantity × code and name, and
// the direction follows the time in the subtitle. Without it, the title carries the direction and
// the site. A negative quantity is a return, or consumption when verbrauch is set. A note is
// appended after " · ".
void TestTeilDetail::buchungZeile_data()
{
    QTest::addColumn<int>("menge");
    QTest::addColumn<bool>("verbrauch");
    QTest::addColumn<QString>("notiz");
    QTest::addColumn<bool>("mitTeil");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("untertitel");
    // The stored timestamp is shown to the minute, with the seconds dropped.
    const QString am = u"05.03.2026, 07:08 Uhr"_s;
    QTest::newRow("auf die Baustelle") << 5 << false << QString() << false << u"5 Stk. auf „Neubau“"_s << am;
    QTest::newRow("zurück") << -5 << false << QString() << false << u"5 Stk. zurück ins Lager"_s << am;
    QTest::newRow("verbraucht") << -4 << true << u"Verbraucht (Baustelle abgeschlossen)"_s << false
                                << u"4 Stk. verbraucht"_s << am + u" · Verbraucht (Baustelle abgeschlossen)"_s;
    QTest::newRow("mit Teil auf die Baustelle") << 5 << false << QString() << true << u"5 × SF 60 Fußspindel 60 cm"_s
                                                << am + u" · auf Baustelle gebucht"_s;
    QTest::newRow("mit Teil zurück") << -2 << false << u"Baustelle abgeschlossen"_s << true
                                     << u"2 × SF 60 Fußspindel 60 cm"_s
                                     << am + u" · zurück ins Lager · Baustelle abgeschlossen"_s;
    QTest::newRow("mit Teil verbraucht") << -4 << true << QString() << true << u"4 × SF 60 Fußspindel 60 cm"_s
                                         << am + u" · verbraucht"_s;
    QTest::newRow("Notiz mit Zeichen von HTML") << -1 << false << u"<b>Rest</b> & Co"_s << false
                                                << u"1 Stk. zurück ins Lager"_s << am + u" · <b>Rest</b> & Co"_s;
}

// Builds one booking by hand and draws it in a standalone list. Texts in the icon font are
// filtered out, so only the two drawn text lines remain for the comparison.
void TestTeilDetail::buchungZeile()
{
    QFETCH(int, menge);
    QFETCH(bool, verbrauch);
    QFETCH(QString, notiz);
    QFETCH(bool, mitTeil);
    QFETCH(QString, titel);
    QFETCH(QString, untertitel);
    Buchung b;
    b.menge = menge;
    b.verbrauch = verbrauch;
    b.notiz = notiz;
    b.datum = u"2026-03-05T07:08:09.000"_s;
    b.t_kuerzel = u"SF 60"_s;
    b.t_name = u"Fußspindel 60 cm"_s;
    b.ba_name = u"Neubau"_s;
    BuchungenListe liste(mitTeil);
    liste.resize(480, 80);
    liste.zeige({b});
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QStringList gemalt;
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(liste.viewport()))
        if (t.familie != Icon::familie())
            gemalt << t.text;
    // Drawn as stored, never read as markup.
    QCOMPARE(gemalt, (QStringList{titel, untertitel}));
    // The row's accessible name joins the title and subtitle with a comma.
    QCOMPARE(QAccessible::queryAccessibleInterface(&liste)->child(0)->text(QAccessible::Name), titel + u", "_s + untertitel);
}

// The part has 4 units booked on Neubau. Cancelling the confirm keeps the part; confirming removes
// it together with its bookings and site holdings and leaves its page.
void TestTeilDetail::loeschen()
{
    const qint64 neubau = baustelle(u"Neubau"_s);
    aendere(u"SF 60"_s, [](Teil &t) { t.bestand = 4; });
    Repo::i().buche(neubau, teilId(u"SF 60"_s), 4);
    TeilDetailScreen *d = detail(u"SF 60"_s);

    QTest::mouseClick(d->loeschen(), Qt::LeftButton);
    QVERIFY(dialog());
    QVERIFY(texte(dialog()).contains(u"„SF 60 – Fußspindel 60 cm“ wird samt allen Buchungen endgültig gelöscht."_s));
    QTest::mouseClick(knopf(dialog(), u"Abbrechen"_s), Qt::LeftButton);
    // The overlay goes away only after Abbrechen has been handled, so the test waits for it.
    QTRY_VERIFY(!dialog());
    QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"SF 60"_s).size(), 1);

    QTest::mouseClick(d->loeschen(), Qt::LeftButton);
    QTest::mouseClick(knopf(dialog(), u"Löschen"_s), Qt::LeftButton);
    QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"SF 60"_s).size(), 0);
    QVERIFY(Repo::i().buchungen(neubau).isEmpty());
    QVERIFY(Repo::i().teileAufBaustelle(neubau).isEmpty());
    QVERIFY(m_u->fenster().oben() != d);
}

// The part is deleted from the store while its page is open. After the reload the page stays on
// top but shows a titled empty hint with no body text and an empty title, and it hides edit and
// delete.
void TestTeilDetail::geloeschtWaehrendOffen()
{
    TeilDetailScreen *d = detail(u"SF 60"_s);
    QVERIFY(d->bearbeiten()->isVisible());
    QVERIFY(nachLaden(d, [] { Repo::i().loescheTeil(teil(u"SF 60"_s).teil); }));
    auto *leer = d->findChild<LeerHinweis *>();
    QVERIFY(leer);
    QCOMPARE(leer->titel()->text(), u"Teil wurde gelöscht"_s);
    QCOMPARE(leer->text(), nullptr);
    QCOMPARE(d->titel(), QString());
    QVERIFY(!d->bearbeiten()->isVisible());
    QVERIFY(!d->loeschen()->isVisible());
    QCOMPARE(m_u->fenster().oben(), d);
}

// The photo file is written into the environment's image folder, and the part stores only its file
// name.
void TestTeilDetail::fotoEntfernenUndAnsehen()
{
    const QString datei =
        TestUmgebung::schreibeDatei(m_u->umgebung().bilder() + u"/teil_1.jpg"_s, jpeg());
    aendere(u"SF 60"_s, [](Teil &t) { t.bild_datei = u"teil_1.jpg"_s; });
    TeilDetailScreen *d = detail(u"SF 60"_s);
    auto *foto = d->findChild<TeilFotoBereich *>();
    QVERIFY(foto->hatFoto());
    QCOMPARE(foto->fotoKnopf()->text(), u"Foto ändern"_s);
    QVERIFY(foto->entfernen());

    // A tap shows the photo full screen under the code, to be zoomed.
    QTest::mouseClick(foto->foto(), Qt::LeftButton);
    auto *ansicht = qobject_cast<FotoAnsicht *>(m_u->fenster().oben());
    QVERIFY(ansicht);
    QCOMPARE(ansicht->titel(), u"SF 60"_s);
    // An upward wheel turn of 240, two standard notches, over the image must zoom it past 1.5.
    QWheelEvent rad(QPointF(100, 100), ansicht->bild()->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 240),
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ansicht->bild(), &rad);
    QVERIFY(ansicht->zoom() > 1.5);
    // Escape leaves the viewer and returns to the detail page.
    QTest::keyClick(ansicht, Qt::Key_Escape);
    QCOMPARE(m_u->fenster().oben(), d);

    // The confirm and the removal happen inside nachLaden, so the test continues only after the
    // page has reloaded. The photo area is then looked up anew.
    QVERIFY(nachLaden(d, [&] {
        QTest::mouseClick(foto->entfernen(), Qt::LeftButton);
        QVERIFY(texte(dialog()).contains(u"Foto entfernen?"_s));
        QVERIFY(texte(dialog()).contains(u"Das Foto wird gelöscht, das Teil bleibt bestehen."_s));
        QTest::mouseClick(knopf(dialog(), u"Entfernen"_s), Qt::LeftButton);
    }));
    QVERIFY(!QFile::exists(datei));
    QCOMPARE(teil(u"SF 60"_s).teil.bild_datei, std::nullopt);
    foto = d->findChild<TeilFotoBereich *>();
    QVERIFY(!foto->hatFoto());
    QCOMPARE(foto->fotoKnopf()->text(), u"Foto hinzufügen"_s);
}

// A stored file name whose file does not exist counts as no photo: the add button shows and there
// is no remove button.
void TestTeilDetail::fehlendeFotoDatei()
{
    aendere(u"SF 60"_s, [](Teil &t) { t.bild_datei = u"teil_weg.jpg"_s; });
    auto *foto = detail(u"SF 60"_s)->findChild<TeilFotoBereich *>();
    QVERIFY(!foto->hatFoto());
    QCOMPARE(foto->fotoKnopf()->text(), u"Foto hinzufügen"_s);
    QCOMPARE(foto->entfernen(), nullptr);
}

void TestTeilDetail::bearbeitenOeffnetForm()
{
    TeilDetailScreen *d = detail(u"SF 60"_s);
    QTest::mouseClick(d->bearbeiten(), Qt::LeftButton);
    auto *form = qobject_cast<TeilFormScreen *>(m_u->fenster().oben());
    QVERIFY(form);
    QVERIFY(!form->istNeu());
    QCOMPARE(form->titel(), u"Teil bearbeiten"_s);
}

// At 412 px: a name of one long word wraps inside the word and is read whole, the stock figures of ten
// digits stay in their columns, and nothing of the page reaches past the window.
void TestTeilDetail::langerNameUndGrosseZahlenBeiTelefon()
{
    // A 160-letter name without spaces, cycling A to Z, so it can only wrap inside the word.
    QString name;
    for (int i = 0; i < 160; ++i)
        name += QChar(u'A' + i % 26);
    aendere(u"SF 60"_s, [&](Teil &t) {
        t.name = name;
        // The largest int as the total, so both stock figures on the card have ten digits.
        t.bestand = 2147483647;
    });
    TeilDetailScreen *d = detail(u"SF 60"_s);
    QCOMPARE(m_u->fenster().width(), 412);
    // A short wait so the layouts settle before any geometry is read.
    QTest::qWait(50);
    const QRect fenster = m_u->fenster().rect();
    // Every visible child widget, mapped into window coordinates, must lie between x 0 and the
    // window's right edge. The message names the offending widget and its span.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        const QRect feld(w->mapTo(&m_u->fenster(), QPoint()), w->size());
        QVERIFY2(feld.left() >= 0 && feld.right() <= fenster.right(),
                 qPrintable(u"%1 %2: %3..%4"_s.arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                .arg(feld.left())
                                .arg(feld.right())));
    }
    QLabel *titel = d->findChild<QLabel *>(u"TeilName"_s);
    QVERIFY(titel);
    QString gelesen;
    // The title's drawn pieces are joined in order and must give the full name. Each piece must
    // stay inside the label's width, with half a pixel allowed for rounding.
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(titel)) {
        QVERIFY(t.feld.right() <= titel->width() + 0.5);
        gelesen += t.text;
    }
    QCOMPARE(gelesen, name);

    auto *karte = d->findChild<TeilBestandsKarte *>();
    QVERIFY(karte);
    int zahlen = 0;
    // Only drawn texts starting with 2147 are counted. Each must be either all ten digits or cut
    // with an ellipsis.
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(karte)) {
        if (!t.text.startsWith(u"2147"_s))
            continue;
        ++zahlen;
        QVERIFY2(t.text == u"2147483647"_s || t.text.endsWith(u'…'), qPrintable(t.text));
        // Inside the card and inside one third of it.
        QVERIFY(t.feld.left() >= 0 && t.feld.right() <= karte->width());
        QVERIFY(t.feld.width() <= karte->width() / 3.0);
    }
    QCOMPARE(zahlen, 2); // the total and what is in the warehouse
}

// At 412 px a long code's chip ends in "…" inside the page, which keeps its width, so the name below
// shows every line; the whole code stays in the chip's tooltip and accessible name.
void TestTeilDetail::langesKuerzelBeiTelefon()
{
    const QString kuerzel = u"GELÄNDERPFOSTEN-ZWISCHEN-2000-VERZINKT-SCHWARZ"_s;
    const QString name = u"Geländerpfosten für Zwischengeländer, 2,00 m, verzinkt und schwarz pulverbeschichtet"_s;
    aendere(u"SF 60"_s, [&](Teil &t) {
        t.kuerzel = kuerzel;
        t.name = name;
    });
    TeilDetailScreen *d = detail(kuerzel);
    QCOMPARE(m_u->fenster().width(), 412);
    QTest::qWait(50);
    auto *chip = d->findChild<KuerzelChip *>();
    QVERIFY(chip);
    const QRect feld(chip->mapTo(&m_u->fenster(), QPoint()), chip->size());
    // At least 16 px must stay free at the window's right edge.
    QVERIFY2(feld.right() <= m_u->fenster().width() - 16, qPrintable(QString::number(feld.right())));
    const QList<GezeichneteTexte::Text> code = GezeichneteTexte::von(chip);
    QCOMPARE(code.size(), 1);
    // The drawn code, without its final ellipsis, must be the start of the full code.
    QVERIFY2(code[0].text.endsWith(u'…') && kuerzel.startsWith(code[0].text.chopped(1)), qPrintable(code[0].text));
    QVERIFY(code[0].feld.right() <= chip->width());
    QCOMPARE(chip->accessibleName(), kuerzel);
    QCOMPARE(chip->toolTip(), kuerzel);

    QLabel *titel = d->findChild<QLabel *>(u"TeilName"_s);
    QVERIFY(titel);
    QVERIFY(titel->mapTo(&m_u->fenster(), QPoint(titel->width(), 0)).x() <= m_u->fenster().width());
    // The label is at least as tall as its wrapped text needs at its width, so no line is cut off.
    QVERIFY(titel->height() >= titel->heightForWidth(titel->width()));
    QString gelesen;
    for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(titel)) {
        QVERIFY(t.feld.right() <= titel->width() + 0.5 && t.feld.bottom() <= titel->height() + 0.5);
        gelesen += t.text;
    }
    // Spaces are removed before comparing, since wrapped lines may drop the space where they
    // break.
    QCOMPARE(gelesen.remove(u' '), QString(name).remove(u' '));
}

KORVI_TEST(TestTeilDetail)
#include "tst_teildetail.moc"
