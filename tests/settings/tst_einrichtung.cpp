/*
 * Tests for the setup wizard EinrichtungsScreen. neu() shows a wizard whose finish callback counts
 * into m_fertig, so each test can check that the wizard ended exactly once or not at all. The
 * helpers read the title of the current page, type into fields found by object name, and move
 * forward with "Selbst einrichten" and "Weiter" until a given page index is reached. Results are
 * read back through Repo::i() and through the marker file in the environment's documents folder.
 * The tests cover page order, automatic capitals, the composed address, the catalog switch,
 * skipping with and without a question, the busy lock, failures, the hand-over to SyncScreen, demo
 * data and the colour choice.
 */
#include "EinrichtungsScreen.h"
#include "Eingabetaste.h"
#include "Repo.h"
#include "SyncScreen.h"
#include "OberflaechenTest.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString seitenTitel(EinrichtungsScreen &s)
{
    // Every page of the "einrichtungsSeiten" stack carries a label "seitenTitel". The one on the
    // current widget gives the title.
    auto *seiten = s.findChild<QStackedWidget *>(u"einrichtungsSeiten"_s);
    return seiten->currentWidget()->findChild<QLabel *>(u"seitenTitel"_s)->text();
}

QLineEdit *eingabe(EinrichtungsScreen &s, const QString &name) { return s.findChild<QLineEdit *>(name); }

void tippeIn(EinrichtungsScreen &s, const QString &name, const QString &text)
{
    QLineEdit *f = eingabe(s, name);
    // The field is cleared first, so values prefilled from a saved firm are replaced. keyClicks
    // sends real key events, so the field's own input handling runs.
    f->clear();
    QTest::keyClicks(f, text);
}

// Forward through the pages until the one with the given index shows and is laid out.
void gehe(EinrichtungsScreen &s, int ziel)
{
    // Page 0 has no "Weiter" button, so "Selbst einrichten" leads to page 1. For example, gehe(s,
    // 4) from page 0 clicks "Selbst einrichten" once and then "Weiter" three times.
    if (s.seite() == 0 && ziel > 0)
        QTest::mouseClick(OberflaechenTest::knopf(&s, u"Selbst einrichten"_s), Qt::LeftButton);
    while (s.seite() < ziel)
        QTest::mouseClick(OberflaechenTest::knopf(&s, u"Weiter"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Outside a page stack the transfer page opens as a window of its own.
SyncScreen *offeneSync()
{
    // This returns the first visible top-level SyncScreen, or nullptr if none is open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<SyncScreen *>(w); s && s->isVisible())
            return s;
    return nullptr;
}

} // namespace

class TestEinrichtung : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    // This counts calls of the wizard's finish callback and is reset in init.
    int m_fertig = 0;

    bool marker() const { return QFile::exists(m_u->dokumente() + u"/korvi_einrichtung_ok"_s); }

    EinrichtungsScreen *neu()
    {
        // The caller owns the returned wizard. qFatal is used because QVERIFY can only return from
        // functions that return void.
        auto *s = new EinrichtungsScreen([this] { ++m_fertig; });
        s->resize(420, 760);
        s->show();
        if (!QTest::qWaitForWindowExposed(s))
            qFatal("window not exposed");
        return s;
    }

private slots:
    void init()
    {
        // No wizard is created here; each test builds its own with neu() and destroys it through
        // unique_ptr before cleanup.
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        m_fertig = 0;
    }

    void cleanup()
    {
        delete m_u;
        m_u = nullptr;
    }

    void seitenInReihenfolgeUndAbschluss()
    {
        // The IBAN and the payment term are saved beforehand and are not on any page. Checking
        // them afterwards shows that finishing keeps these fields.
        Firma vorher = Repo::i().firma();
        vorher.firma_iban = u"DE02120300000000202051"_s;
        vorher.zahlungsziel_tage = 30;
        Repo::i().speichereFirma(vorher);

        std::unique_ptr<EinrichtungsScreen> s(neu());
        QCOMPARE(seitenTitel(*s), u"Schön, dass du da bist"_s);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Selbst einrichten"_s), Qt::LeftButton);
        QCOMPARE(seitenTitel(*s), u"Dein Betrieb"_s);
        // The surrounding spaces are stored trimmed: "  Malerei Kunz " becomes "Malerei Kunz" and
        // "Hauptstr. 5 " becomes "Hauptstr. 5".
        tippeIn(*s, u"firmenname"_s, u"  Malerei Kunz "_s);
        tippeIn(*s, u"inhaber"_s, u"Max Kunz"_s);
        tippeIn(*s, u"strasse"_s, u"Hauptstr. 5 "_s);
        tippeIn(*s, u"plz"_s, u"12345"_s);
        tippeIn(*s, u"ort"_s, u"Musterstadt"_s);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Weiter"_s), Qt::LeftButton);
        QCOMPARE(seitenTitel(*s), u"Dein Look"_s);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Weiter"_s), Qt::LeftButton);
        QCOMPARE(seitenTitel(*s), u"Der Katalog"_s);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Weiter"_s), Qt::LeftButton);
        QCOMPARE(seitenTitel(*s), u"Fertig!"_s);
        // The last page has no "Weiter" button and instead offers the hand-over to the PC.
        QVERIFY(!OberflaechenTest::knopf(s.get(), u"Weiter"_s));
        QVERIFY(OberflaechenTest::knopf(s.get(), u"Jetzt mit dem PC synchronisieren"_s));
        QVERIFY(s->findChild<QLabel *>(u"pcKarte"_s)->isVisible());

        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Los geht’s"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        QVERIFY(marker());
        const Firma f = Repo::i().firma();
        QCOMPARE(f.firma_name, u"Malerei Kunz"_s);
        QCOMPARE(f.firma_inhaber, u"Max Kunz"_s);
        // The address combines street, then a newline, then PLZ and place.
        QCOMPARE(f.firma_adresse, u"Hauptstr. 5\n12345 Musterstadt"_s);
        QCOMPARE(f.firma_strasse, u"Hauptstr. 5"_s);
        QCOMPARE(f.firma_plz, u"12345"_s);
        QCOMPARE(f.firma_ort, u"Musterstadt"_s);
        QCOMPARE(f.firma_iban, vorher.firma_iban);
        QCOMPARE(f.zahlungsziel_tage, 30);
        // The default catalog stays selected, so the repo holds 306 parts.
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
        QVERIFY(!s->beschaeftigt());
    }

    // Firm name and owner begin each word with a capital as they are typed; the rest stays as typed.
    void wortanfaengeGross_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("gezeigt");
        for (const QString &feld : {u"firmenname"_s, u"inhaber"_s}) {
            const QByteArray f = feld.toUtf8();
            // Across these rows, only the first letter of each word is raised and the rest stays
            // as typed. A hyphen does not start a new word, and a word beginning with a digit
            // stays unchanged. After "inh." and a space the next word is capitalised.
            QTest::addRow("%s: Wörter", f.constData()) << feld << u"malerei kunz"_s << u"Malerei Kunz"_s;
            QTest::addRow("%s: Umlaut", f.constData()) << feld << u"ömer ünal"_s << u"Ömer Ünal"_s;
            QTest::addRow("%s: Abkürzung", f.constData()) << feld << u"inh. max muster"_s << u"Inh. Max Muster"_s;
            QTest::addRow("%s: im Wort bleibt", f.constData()) << feld << u"mcDonald bAU"_s << u"McDonald BAU"_s;
            QTest::addRow("%s: Bindestrich", f.constData()) << feld << u"müller-lüdenscheidt"_s << u"Müller-lüdenscheidt"_s;
            QTest::addRow("%s: Ziffer vorn", f.constData()) << feld << u"3d druck"_s << u"3d Druck"_s;
        }
    }

    void wortanfaengeGross()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, gezeigt);
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        QLineEdit *zeile = eingabe(*s, feld);
        zeile->setFocus();
        // Key by key with the text each key writes (QTest::keyClicks knows no umlauts).
        for (const QChar c : getippt) {
            // Each character is sent as its own press and release with Qt::Key_unknown and the
            // character as the event text.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(zeile, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(zeile, &los);
        }
        QCOMPARE(zeile->text(), gezeigt);
        // Finishing shows that the stored value equals what the field displayed.
        gehe(*s, 4);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Los geht’s"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        const Firma f = Repo::i().firma();
        QCOMPARE(feld == u"firmenname" ? f.firma_name : f.firma_inhaber, gezeigt);
    }

    void adresseAusDenTeilen_data()
    {
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("plz");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("alles") << u"Hauptstr. 5"_s << u"12345"_s << u"Ort"_s << u"Hauptstr. 5\n12345 Ort"_s;
        // Empty parts are left out together with their separator, so a street alone is stored
        // without a newline.
        QTest::newRow("nur Straße") << u"Hauptstr. 5"_s << QString() << QString() << u"Hauptstr. 5"_s;
        QTest::newRow("nur PLZ") << QString() << u"12345"_s << QString() << u"12345"_s;
        // The place is stored trimmed, both in the address and in firma_ort.
        QTest::newRow("nur Ort") << QString() << QString() << u" Ort "_s << u"Ort"_s;
        QTest::newRow("leer") << QString() << QString() << QString() << QString();
    }

    void adresseAusDenTeilen()
    {
        QFETCH(QString, strasse);
        QFETCH(QString, plz);
        QFETCH(QString, ort);
        QFETCH(QString, adresse);
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        tippeIn(*s, u"strasse"_s, strasse);
        tippeIn(*s, u"plz"_s, plz);
        tippeIn(*s, u"ort"_s, ort);
        gehe(*s, 4);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Los geht’s"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        const Firma f = Repo::i().firma();
        QCOMPARE(f.firma_adresse, adresse);
        QCOMPARE(f.firma_ort, ort.trimmed());
        // No firm name was typed, so it stays empty.
        QCOMPARE(f.firma_name, QString());
    }

    void katalogAbwaehlenLeertIhn()
    {
        const QList<TeilMitBestand> teile = Repo::i().teileMitBestand();
        // One part gets a stock of 4 before the wizard opens. After the default catalog is
        // switched off, the repo holds exactly one part.
        Repo::i().setzeBestand(*teile.first().teil.id, 4);
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 3);
        QAbstractButton *schalter = OberflaechenTest::knopf(s.get(), u"Standard-Katalog übernehmen"_s);
        QVERIFY(schalter->isChecked());
        QTest::mouseClick(schalter, Qt::LeftButton);
        QVERIFY(!schalter->isChecked());
        gehe(*s, 4);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Los geht’s"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        QCOMPARE(Repo::i().teileMitBestand().size(), 1);
    }

    void gespeicherteFirmaBleibt()
    {
        Firma gespeichert;
        gespeichert.firma_name = u"Gerüstbau Weber"_s;
        gespeichert.firma_inhaber = u"Anna Weber"_s;
        gespeichert.firma_adresse = u"Ringweg 2\n54321 Beispielort"_s;
        gespeichert.firma_strasse = u"Ringweg 2"_s;
        gespeichert.firma_plz = u"54321"_s;
        gespeichert.firma_ort = u"Beispielort"_s;
        gespeichert.firma_telefon = u"0761 1234"_s;
        Repo::i().speichereFirma(gespeichert);

        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        // The fields are prefilled from the saved firm.
        QCOMPARE(eingabe(*s, u"firmenname"_s)->text(), gespeichert.firma_name);
        QCOMPARE(eingabe(*s, u"inhaber"_s)->text(), gespeichert.firma_inhaber);
        QCOMPARE(eingabe(*s, u"strasse"_s)->text(), gespeichert.firma_strasse);
        QCOMPARE(eingabe(*s, u"plz"_s)->text(), gespeichert.firma_plz);
        QCOMPARE(eingabe(*s, u"ort"_s)->text(), gespeichert.firma_ort);
        gehe(*s, 4);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Los geht’s"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        // Finishing without changes stores a firm equal to the saved one in every field, including
        // the phone number that no page shows.
        QCOMPARE(Repo::i().firma(), gespeichert);
    }

    // Skipping after typing asks once, however often it is tapped, and ends once when confirmed.
    void ueberspringenEndetEinmal()
    {
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        tippeIn(*s, u"firmenname"_s, u"Nicht gespeichert"_s);
        QAbstractButton *ueberspringen = OberflaechenTest::knopf(s.get(), u"Überspringen"_s);
        // Two clicks are made before the event loop runs, yet only one question dialog may exist.
        QTest::mouseClick(ueberspringen, Qt::LeftButton);
        QTest::mouseClick(ueberspringen, Qt::LeftButton);
        QCoreApplication::processEvents();
        QDialog *frage = OberflaechenTest::dialog(s.get());
        QVERIFY(frage);
        QCOMPARE(s->findChildren<QDialog *>().size(), 1);
        // "Verwerfen" ends the wizard and writes the marker, but the typed name is not stored.
        OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Verwerfen"_s));
        QTRY_COMPARE(m_fertig, 1);
        QVERIFY(marker());
        QCOMPARE(Repo::i().firma().firma_name, QString());
    }

    void ueberspringenOhneEingabeFragtNicht()
    {
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Überspringen"_s), Qt::LeftButton);
        // With nothing typed, skipping ends at once without the event loop, so the count is
        // checked directly and no dialog appears.
        QCOMPARE(m_fertig, 1);
        QVERIFY(!OberflaechenTest::dialog(s.get()));
    }

    // Shift+Tab from the first field reaches "Überspringen"; Enter there asks before the typed business
    // data are dropped, and "Abbrechen" keeps them on the page.
    void umschaltTabAufUeberspringenFragt()
    {
        // Enter presses the focused button, as in the running program.
        Eingabetaste::installieren();
        std::unique_ptr<EinrichtungsScreen> s(neu());
        // The window must be active, because the focus checks that follow depend on it.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        gehe(*s, 1);
        QLineEdit *name = eingabe(*s, u"firmenname"_s);
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, u"Malerei Kunz"_s);
        QTest::keyClick(name, Qt::Key_Backtab, Qt::ShiftModifier);
        QAbstractButton *ueberspringen = OberflaechenTest::knopf(s.get(), u"Überspringen"_s);
        QCOMPARE(QApplication::focusWidget(), ueberspringen);
        QTest::keyClick(ueberspringen, Qt::Key_Return);
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = OberflaechenTest::dialog(s.get())));
        QCOMPARE(frage->windowTitle(), u"Änderungen verwerfen?"_s);
        QCOMPARE(m_fertig, 0);
        // "Abbrechen" keeps the wizard open on page 1 with the typed text and without the marker.
        OberflaechenTest::klicke(OberflaechenTest::knopf(frage, u"Abbrechen"_s));
        QTRY_VERIFY(!OberflaechenTest::dialog(s.get()));
        QCOMPARE(m_fertig, 0);
        QVERIFY(!marker());
        QCOMPARE(s->seite(), 1);
        QCOMPARE(name->text(), u"Malerei Kunz"_s);
    }

    void zweiterTippAufLosGehtsNichts()
    {
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 4);
        QAbstractButton *los = OberflaechenTest::knopf(s.get(), u"Los geht’s"_s);
        QTest::mouseClick(los, Qt::LeftButton);
        // Busy: the finishing buttons are locked, the fields are not.
        QVERIFY(s->beschaeftigt());
        QCOMPARE(los->text(), u"Richte ein …"_s);
        QVERIFY(!los->isEnabled());
        QVERIFY(!OberflaechenTest::knopf(s.get(), u"Überspringen"_s)->isEnabled());
        QVERIFY(eingabe(*s, u"firmenname"_s)->isEnabled());
        // While busy, further clicks on "Los geht’s" and "Überspringen" do nothing. After the
        // event loop has run, the count is still 1.
        QTest::mouseClick(los, Qt::LeftButton);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Überspringen"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        QCoreApplication::processEvents();
        QCOMPARE(m_fertig, 1);
    }

    void abschlussFehlerGibtKnopfFrei()
    {
        // A folder in the marker's place: the firm data are stored, the marker is not.
        QDir(m_u->dokumente()).mkdir(u"korvi_einrichtung_ok"_s);
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        tippeIn(*s, u"firmenname"_s, u"Kunz"_s);
        gehe(*s, 4);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Los geht’s"_s), Qt::LeftButton);
        // The failure ends the busy state without finishing, but the firm data are already stored
        // and the button is usable again.
        QTRY_VERIFY(!s->beschaeftigt());
        QCOMPARE(m_fertig, 0);
        QCOMPARE(Repo::i().firma().firma_name, u"Kunz"_s);
        QAbstractButton *los = OberflaechenTest::knopf(s.get(), u"Los geht’s"_s);
        QVERIFY(los && los->isEnabled());

        // The folder is empty, so rmdir removes it, and the second attempt can write the marker
        // and finish.
        QDir(m_u->dokumente()).rmdir(u"korvi_einrichtung_ok"_s);
        QTest::mouseClick(los, Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        QVERIFY(marker());
    }

    void mitPcSynchronisierenEndetErstNachDerUebertragung()
    {
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 1);
        tippeIn(*s, u"firmenname"_s, u"Kunz"_s);
        gehe(*s, 4);
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Jetzt mit dem PC synchronisieren"_s), Qt::LeftButton);
        // Everything is stored and the marker written before the transfer page opens above the wizard.
        QTRY_VERIFY(offeneSync());
        SyncScreen *sync = offeneSync();
        QVERIFY(marker());
        QCOMPARE(Repo::i().firma().firma_name, u"Kunz"_s);
        QCOMPARE(m_fertig, 0);
        QVERIFY(s->beschaeftigt());

        sync->close();
        QTRY_COMPARE(m_fertig, 1);
        QVERIFY(!s->beschaeftigt());
    }

    void beispieldatenOhneMarker()
    {
        std::unique_ptr<EinrichtungsScreen> s(neu());
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Erst mit Beispieldaten ansehen"_s), Qt::LeftButton);
        QTRY_COMPARE(m_fertig, 1);
        // Demo data switch the repo to demo mode without writing the marker.
        QVERIFY(Repo::i().demoModus());
        QVERIFY(!marker());
    }

    void beispieldatenFehlerZeigtMeldung()
    {
        // A folder where the demo database belongs: it cannot be opened.
        QDir(m_u->dokumente()).mkdir(u"korvi_demo.db"_s);
        std::unique_ptr<EinrichtungsScreen> s(neu());
        QAbstractButton *demo = OberflaechenTest::knopf(s.get(), u"Erst mit Beispieldaten ansehen"_s);
        QTest::mouseClick(demo, Qt::LeftButton);
        // The button is locked while busy. After the failure both start buttons are usable again
        // and demo mode stays off.
        QVERIFY(!demo->isEnabled());
        QTRY_VERIFY(!s->beschaeftigt());
        QVERIFY(demo->isEnabled());
        QVERIFY(OberflaechenTest::knopf(s.get(), u"Selbst einrichten"_s)->isEnabled());
        QCOMPARE(m_fertig, 0);
        QVERIFY(!Repo::i().demoModus());
        QLabel *meldung = nullptr;
        // The error label is searched across the whole window, because it may sit outside the
        // wizard's own pages.
        for (QLabel *l : s->window()->findChildren<QLabel *>())
            if (l->isVisible() && l->text().startsWith(u"Fehler: "_s))
                meldung = l;
        QVERIFY(meldung);
        // "Fehler: " is 8 characters long, so a longer text means a reason follows the prefix.
        QVERIFY(meldung->text().size() > 8);
    }

    void farbeWirdGespeichert()
    {
        std::unique_ptr<EinrichtungsScreen> s(neu());
        gehe(*s, 2);
        QAbstractButton *petrol = OberflaechenTest::knopf(s.get(), u"Petrol"_s);
        QVERIFY(petrol && !petrol->isChecked());
        QVERIFY(OberflaechenTest::knopf(s.get(), u"Baustellen-Orange (Original)"_s)->isChecked());
        QTest::mouseClick(petrol, Qt::LeftButton);
        // The colour setting is stored at the moment of the click, before the wizard finishes.
        QCOMPARE(Repo::i().einstellung(u"thema_farbe"_s), QString::number(0xFF00695Cu));
        QVERIFY(petrol->isChecked());
        QVERIFY(!OberflaechenTest::knopf(s.get(), u"Baustellen-Orange (Original)"_s)->isChecked());
        // Skipping afterwards keeps the colour.
        QTest::mouseClick(OberflaechenTest::knopf(s.get(), u"Überspringen"_s), Qt::LeftButton);
        QCOMPARE(Repo::i().einstellung(u"thema_farbe"_s), QString::number(0xFF00695Cu));
    }
};

KORVI_TEST(TestEinrichtung)
#include "tst_einrichtung.moc"
